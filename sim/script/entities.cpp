// Script commands that take any entity.
#include "kit/host_records.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

// Moving a ped takes him out of his vehicle first, as the host's own teleport does.
void SetEntityCoords(HostAddr entity, float x, float y, float z) {
  Record(866, Entity{entity}, x, y, z);
  const HostAddr e = Resolve(entity, kAnyEntity);
  if (e == 0) return;
  if (PedPool().Contains(e)) {
    const HostAddr vehicle = kPedVehicle.Read(e);
    if (vehicle != 0) {
      if (kVehicleDriver.Read(vehicle) == e) kVehicleDriver.Write(vehicle, 0);
      for (uint32_t i = 0; i < 8; ++i) {
        if (kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, i)) == e) kit::Write<HostAddr>(kVehiclePassengers.At(vehicle, i), 0);
      }
      kPedVehicle.Write(e, 0);
    }
  }
  kEntityPosition.Write(e, x);
  kit::Write<float>(kEntityPosition.Addr(e) + 4, y);
  kit::Write<float>(kEntityPosition.Addr(e) + 8, z);
}

void BindEntityCommands() { kScriptSetEntityCoords.Simulate(SetEntityCoords); }

const detail::BootStep kBoot{"script: entities", &BindEntityCommands};

}  // namespace
}  // namespace sim::script
