// The player's hideout garage: its door, what it stores and how it gives it back, and the game's test whether a
// point lies inside it.
#include "sim/garages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/traffic.h"

namespace sim {
namespace {

// How near the player (across the ground, to the garage's box) the door opens and past which it shuts again, and
// how near he must come to a shut door for the stored cars to be made: nearer than it shuts, so that a door shut
// behind him does not make them again at once (choices: sim/HOST.md).
constexpr float kDoorOpensWithin = 10.0f, kDoorShutsBeyond = 30.0f, kCarsMadeWithin = 20.0f;
constexpr uint8_t kStatusAbandoned = 4;

float DistanceToBox(Vec3 p) {
  const float dx = std::max({kHideoutMin.x - p.x, 0.0f, p.x - kHideoutMax.x});
  const float dy = std::max({kHideoutMin.y - p.y, 0.0f, p.y - kHideoutMax.y});
  return std::hypot(dx, dy);
}

bool IsPointWithin(HostAddr point) { return IsPointWithinHideOutGarage(kit::Read<Vec3>(point)); }

// The game's NUM_GARAGE_STORED_CARS, and how far past the box a car may reach and still be stored.
constexpr size_t kMaxStoredCars = 6;
constexpr float kStoredReach = 1.0f;

bool IsMissionsCar(HostAddr vehicle) { return kVehicleOwnership.Read(vehicle) == kCreatedByMission; }

// The game measures a car's collision spheres against the box; the simulated host's cars have a box, whose corners
// stand in for them.
bool ReachesNoFurtherOut(HostAddr vehicle, float reach) {
  Vec3 lo, hi;
  EntityWorldBounds(vehicle, lo, hi);
  return lo.x >= kHideoutMin.x - reach && lo.y >= kHideoutMin.y - reach && lo.z >= kHideoutMin.z - reach &&
         hi.x <= kHideoutMax.x + reach && hi.y <= kHideoutMax.y + reach && hi.z <= kHideoutMax.z + reach;
}

// The door shuts: the list is made anew from the cars standing inside (not a mission's), at most six in pool order
// and only those that reach no more than 1 past the box; every one of them, stored or not, is then deleted.
void StoreAndRemoveCars() {
  HideoutGarage& garage = Hideout();
  garage.stored.clear();
  std::vector<HostAddr> inside = VehiclesInHideoutGarage();
  std::erase_if(inside, IsMissionsCar);
  for (const HostAddr vehicle : inside) {
    if (garage.stored.size() < kMaxStoredCars && ReachesNoFurtherOut(vehicle, kStoredReach))
      garage.stored.push_back({kEntityModelIndex.Read(vehicle), EntityPosition(vehicle), detail::HeadingOf(vehicle),
                               kVehicleColour1.Read(vehicle), kVehicleColour2.Read(vehicle)});
  }
  for (const HostAddr vehicle : inside) script::DeleteEntity(vehicle);
  garage.carsMade = false;
  RecordEvent("host HideoutStore " + std::to_string(garage.stored.size()) + " of " + std::to_string(inside.size()));
}

// A car standing outside the box across its door, the east side (not a mission's).
bool BlocksTheDoor(HostAddr vehicle) {
  if (IsPointWithinHideOutGarage(EntityPosition(vehicle)) || IsMissionsCar(vehicle)) return false;
  Vec3 lo, hi;
  EntityWorldBounds(vehicle, lo, hi);
  return lo.x <= kHideoutMax.x && hi.x > kHideoutMax.x && lo.y < kHideoutMax.y && hi.y > kHideoutMin.y &&
         lo.z < kHideoutMax.z && hi.z > kHideoutMin.z;
}

// Each a new automobile of random traffic, abandoned and unlocked, where it was stored.
void MakeStoredCars() {
  HideoutGarage& garage = Hideout();
  garage.carsMade = true;
  if (garage.stored.empty()) return;
  for (const StoredCar& car : garage.stored) {
    LoadModel(car.model);
    const HostAddr vehicle = detail::AllocateVehicle();
    if (vehicle == 0) break;
    kAutomobileConstructor(vehicle, car.model, kCreatedByRandomTraffic);
    MoveEntity(vehicle, car.position);
    detail::SetHeading(vehicle, car.heading);
    SetEntityStatus(vehicle, kStatusAbandoned);
    kVehicleFlags1F5.Write(vehicle, static_cast<uint8_t>(kVehicleFlags1F5.Read(vehicle) & ~kVehicleLocked));
    kVehicleColour1.Write(vehicle, car.colour1);
    kVehicleColour2.Write(vehicle, car.colour2);
  }
  RecordEvent("host HideoutMake " + std::to_string(garage.stored.size()));
}

void BindGarageRoutines() { kIsPointWithinHideOutGarage.Simulate(IsPointWithin); }

const detail::BootStep kBoot{"garages", &BindGarageRoutines};

}  // namespace

bool IsPointWithinHideOutGarage(Vec3 p) {
  return p.x >= kHideoutMin.x && p.x <= kHideoutMax.x && p.y >= kHideoutMin.y && p.y <= kHideoutMax.y &&
         p.z >= kHideoutMin.z && p.z <= kHideoutMax.z;
}

std::vector<HostAddr> VehiclesInHideoutGarage() {
  std::vector<HostAddr> inside;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (IsPointWithinHideOutGarage(EntityPosition(vehicle))) inside.push_back(vehicle);
  });
  return inside;
}

HideoutGarage& Hideout() {
  static HideoutGarage garage;
  return garage;
}

void ResetHideoutGarage() { Hideout() = {}; }

void ShutHideoutForSave() {
  HideoutGarage& garage = Hideout();
  if (!garage.doorOpen) return;
  garage.doorOpen = false;
  StoreAndRemoveCars();
  std::vector<HostAddr> blocking;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (BlocksTheDoor(vehicle)) blocking.push_back(vehicle);
  });
  for (const HostAddr vehicle : blocking) script::DeleteEntity(vehicle);
  RecordEvent("host HideoutShutForSave " + std::to_string(blocking.size()));
}

void UpdateHideoutGarage() {
  const HostAddr player = PlayerPed();
  if (player == 0) return;
  HideoutGarage& garage = Hideout();
  const float distance = DistanceToBox(EntityPosition(player));
  // Made while the door is still shut, also when he lands right at it.
  if (!garage.doorOpen && !garage.carsMade && distance <= kCarsMadeWithin) MakeStoredCars();
  if (garage.doorOpen && distance > kDoorShutsBeyond) {
    garage.doorOpen = false;
    StoreAndRemoveCars();
  } else if (!garage.doorOpen && distance <= kDoorOpensWithin) {
    garage.doorOpen = true;
  }
}

}  // namespace sim
