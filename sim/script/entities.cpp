// Script commands that take any entity.
#include <cmath>

#include "kit/host_records.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

constexpr float kPi = 3.14159265358979f;

// Moving a ped takes him out of his vehicle first, as the host's own teleport does, then clears the space where he
// lands: the car he leaves, where he lands in it, goes at once when the game's clearing may take it.
void SetEntityCoords(HostAddr entity, float x, float y, float z) {
  Record(866, Entity{entity}, x, y, z);
  const HostAddr e = Resolve(entity, kAnyEntity);
  if (e == 0) return;
  const bool ped = PedPool().Contains(e);
  if (ped) LeaveVehicle(e);
  MoveEntity(e, {x, y, z});
  if (ped) ClearSpaceAround(e);
}

// Heading turns the matrix about the up axis: 0 degrees faces +y.
void SetHeading(HostAddr entity, float degrees) {
  Record(373, Entity{entity}, degrees);
  const HostAddr e = Resolve(entity, kAnyEntity);
  if (e == 0) return;
  SetEntityHeading(e, degrees);
}

void GetHeading(HostAddr entity, float* degrees) {
  Record(372, Entity{entity});
  const HostAddr e = Resolve(entity, kAnyEntity);
  if (e == 0) return;
  const HostAddr forward = kEntityMatrix.Addr(e) + kMatrixForward;
  float h = std::atan2(-kit::Read<float>(forward), kit::Read<float>(forward + 4)) * 180.0f / kPi;
  if (h < 0) h += 360.0f;
  *degrees = h;
}

// A ped is dead at no health, a vehicle once wrecked; an object never.
void IsDead(HostAddr entity, bool* dead) {
  const HostAddr e = Resolve(entity, kAnyEntity);
  if (e == 0) {
    *dead = true;
    return;
  }
  if (PedPool().Contains(e)) *dead = kPedHealth.Read(e) <= 0.0f;
  else if (VehiclePool().Contains(e)) *dead = (kEntityTypeStatus.Read(e) >> 3) == kStatusWrecked;
  else *dead = false;
}

void BindEntityCommands() {
  kScriptSetEntityCoords.Simulate(SetEntityCoords);
  kScriptSetHeading.Simulate(SetHeading);
  kScriptGetHeading.Simulate(GetHeading);
  kScriptIsDead.Simulate([](HostAddr entity) {
    Record(281, Entity{entity});
    bool dead = false;
    IsDead(entity, &dead);
    return dead;
  });
}

const detail::BootStep kBoot{"script: entities", &BindEntityCommands};

}  // namespace
}  // namespace sim::script
