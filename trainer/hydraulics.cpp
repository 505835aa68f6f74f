#include "trainer/hydraulics.h"

#include <algorithm>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"

namespace {

// A car the game's hydraulics marked: where it stands and its pool slot's flag byte, which changes when the slot
// holds another car.
struct MarkedCar {
  HostAddr car;
  uint8_t slotFlag;
};
std::vector<MarkedCar> g_MarkedCars;

bool StillThere(const MarkedCar& marked) {
  const HostPool pool = VehiclePool();
  const int32_t slot = pool.SlotOf(marked.car);
  return slot >= 0 && pool.IsUsed(slot) && pool.Flag(slot) == marked.slotFlag;
}

// The car whose driver the player is, the one the game's call marks.
HostAddr CarHeDrives() {
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr car = ped != 0 ? kPedVehicle.Read(ped) : 0;
  return car != 0 && kVehicleDriver.Read(car) == ped ? car : 0;
}

}  // namespace

void RunHydraulics(HostAddr car) {
  kVehicleHydraulics(car);
  if (std::none_of(g_MarkedCars.begin(), g_MarkedCars.end(), [&](const MarkedCar& m) { return m.car == car; })) {
    const HostPool pool = VehiclePool();
    const int32_t slot = pool.SlotOf(car);
    if (slot >= 0) g_MarkedCars.push_back({car, pool.Flag(slot)});
  }
}

void UndoHydraulicsLeftBehind() {
  const HostAddr driven = CarHeDrives();
  std::erase_if(g_MarkedCars, [&](const MarkedCar& marked) {
    if (marked.car == driven) return false;
    // A car gone from the world took its mark with it.
    if (StillThere(marked)) kVehicleHydraulics(marked.car);
    return true;
  });
}

void ForgetHydraulicsCarsAtRestart() { g_MarkedCars.clear(); }
