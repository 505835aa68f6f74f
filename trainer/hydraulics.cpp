#include "trainer/hydraulics.h"

#include <algorithm>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/kept_entity.h"

namespace {

// The cars the game's hydraulics marked, each with its slot's id byte: a car the game deleted took its mark with it.
std::vector<KeptEntity> g_MarkedCars;

// The status the game's routine sets the special model up at (the player's); any other undoes it.
constexpr uint8_t kStatusPlayer = 0;

uint8_t StatusOf(HostAddr car) { return static_cast<uint8_t>(kEntityTypeStatus.Read(car) >> 3); }
bool IsMarked(HostAddr car) { return (kVehicleFlags1F7.Read(car) & kVehicleSpecialCollision) != 0; }

// The car whose driver the player is, the one the game's call marks.
HostAddr CarHeDrives() {
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr car = ped != 0 ? kPedVehicle.Read(ped) : 0;
  return car != 0 && kVehicleDriver.Read(car) == ped ? car : 0;
}

}  // namespace

void RunHydraulics(HostAddr car) {
  kVehicleHydraulics(car);
  if (std::none_of(g_MarkedCars.begin(), g_MarkedCars.end(), [&](const KeptEntity& m) { return m.Addr() == car; })) {
    if (const KeptEntity kept(car); kept.IsSet()) g_MarkedCars.push_back(kept);
  }
}

// The routine decides by the car's status, not by who drives it: on a car whose status still reads the player's (a
// warp, or an effect that writes it on every car) it would mark the car again and fill the shared model with it. So
// such a car waits, and a car stays listed until its mark is gone.
void UndoHydraulicsLeftBehind() {
  const HostAddr driven = CarHeDrives();
  std::erase_if(g_MarkedCars, [&](const KeptEntity& marked) {
    const HostAddr car = marked.Get();
    if (car == 0) return true;
    if (car == driven) return false;
    if (!IsMarked(car)) return true;
    if (StatusOf(car) == kStatusPlayer) return false;
    kVehicleHydraulics(car);
    return !IsMarked(car);
  });
}

void ForgetHydraulicsCarsAtRestart() { g_MarkedCars.clear(); }
