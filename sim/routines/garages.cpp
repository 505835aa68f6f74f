// The player's hideout garage: its door, what it stores and how it gives it back, and the game's test whether a
// point lies inside it.
#include "sim/garages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/host_records.h"
#include "kit/host_vehicles.h"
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

// The door shuts: the list is made anew from the cars standing inside (not a mission's), which are then deleted.
void StoreAndRemoveCars() {
  HideoutGarage& garage = Hideout();
  garage.stored.clear();
  std::vector<HostAddr> inside;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!IsPointWithinHideOutGarage(EntityPosition(vehicle)) || kVehicleOwnership.Read(vehicle) == kCreatedByMission) return;
    garage.stored.push_back({kEntityModelIndex.Read(vehicle), EntityPosition(vehicle), detail::HeadingOf(vehicle),
                             kVehicleColour1.Read(vehicle), kVehicleColour2.Read(vehicle)});
    inside.push_back(vehicle);
  });
  for (const HostAddr vehicle : inside) script::DeleteEntity(vehicle);
  garage.carsMade = false;
  RecordEvent("host HideoutStore " + std::to_string(garage.stored.size()));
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

HideoutGarage& Hideout() {
  static HideoutGarage garage;
  return garage;
}

void ResetHideoutGarage() { Hideout() = {}; }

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
