// The host's routines over vehicles.
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// The repair is logged; the simulated cars carry no damage to undo.
void VehicleFix(HostAddr vehicle) { Log().vehicleFixes.push_back(vehicle); }

void BindVehicleRoutines() { kVehicleFix.Simulate(VehicleFix); }

const BootStep kBoot{"vehicle routines", &BindVehicleRoutines};

}  // namespace
}  // namespace sim::detail
