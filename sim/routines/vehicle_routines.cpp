// The host's routines over vehicles.
#include <string>

#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// The repair is logged; the simulated cars carry no damage to undo.
void VehicleFix(HostAddr vehicle) { Log().vehicleFixes.push_back(vehicle); }

void VehicleDriverUpdate(HostAddr vehicle, uint32_t value) {
  RecordEvent("host VehicleDriverUpdate");
  Log().driverUpdates.push_back({vehicle, value});
}

// Upside down while the vehicle's up axis points below the horizon.
bool VehicleIsUpsideDown(HostAddr vehicle) {
  return kit::Read<float>(kEntityMatrix.Addr(vehicle) + kMatrixUp + 8) < 0.0f;
}

void BindVehicleRoutines() {
  kVehicleFix.Simulate(VehicleFix);
  kVehicleDriverUpdate.Simulate(VehicleDriverUpdate);
  kVehicleIsUpsideDown.Simulate(VehicleIsUpsideDown);
}

const BootStep kBoot{"vehicle routines", &BindVehicleRoutines};

}  // namespace

void RunVehicleDriverUpdates() {
  const uint32_t now = kTimeInMilliseconds.Read();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const HostAddr driver = kVehicleDriver.Read(vehicle);
    const auto& site = driver == 0 ? kVehicleDriverSites[2] : driver == PlayerPed() ? kVehicleDriverSites[0] : kVehicleDriverSites[1];
    RunSite(site, vehicle, now);
  });
}

}  // namespace sim::detail
