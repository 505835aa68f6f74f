// The host's car makers: the automobile's constructor, which builds a car's record in a slot of the vehicle pool,
// and the traffic generator, which picks a model of its own for each new random car and reaches the constructor
// through its call at the random-traffic site, where a module may have put something else. The host's other car
// makers (the script's command 165) call the constructor without that site.
#include "sim/traffic.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "sim/garages.h"
#include "sim/physics.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim {
namespace {

// The host's own choice goes round the plain cars 90..139 (the boats, train, aircraft and bike come after).
constexpr int kFirstTrafficModel = 90, kTrafficModels = 50;
constexpr float kAhead = 15.0f, kSpacing = 12.0f, kRoadside = 5.0f;
constexpr uint8_t kStatusSimplified = 2;

int g_nextModel = 0;

// A car of a model the streamer does not hold: the game would build it from nothing and crash, so nothing is built
// and a fault counted.
void ConstructAutomobile(HostAddr vehicle, int32_t model, uint8_t createdBy) {
  RecordEvent("host AutomobileConstructor " + std::to_string(model) + " " + std::to_string(createdBy));
  if (!IsModelLoaded(model)) {
    ++EntityRoutines().faults;
    return;
  }
  detail::BuildVehicle(vehicle, static_cast<int16_t>(model), {});
  kVehicleOwnership.Write(vehicle, createdBy);
}

void BindCarMakers() {
  kAutomobileConstructor.Simulate(ConstructAutomobile);
  kVehicleCanBeDeleted.Simulate(VehicleCanBeDeleted);
}

// Farther from the player than this the game deletes its traffic, the nearer one while the camera does not see it.
constexpr float kRemoveOffScreen = 50.0f, kRemoveOnScreen = 130.0f;

// Stuck cars go this long after they were made, off screen and this far away; wrecks this long after they were
// wrecked, off screen and this far away.
constexpr uint32_t kStuckAfterMs = 5000, kWreckAfterMs = 60000;
constexpr float kStuckDistance = 25.0f, kWreckDistance = 7.5f;
// A car fading out loses this much of its alpha (255 at the start) a frame; at 0 it is deleted (a choice).
constexpr int kFadeStep = 16, kOpaque = 255;

bool IsLocked(HostAddr vehicle) { return (kVehicleFlags1F5.Read(vehicle) & kVehicleLocked) != 0; }

// A ped in a seat keeps the car: a mission's ped, or the player (the game counts him as one), or one neither driving
// nor dead (getting in or out, dragged out, arrested).
bool KeepsCar(HostAddr ped) {
  if (ped == 0 || !PedPool().Contains(ped)) return false;
  if (ped == PlayerPed() || kPedCreator.Read(ped) == kCreatedByMission) return true;
  const int32_t state = kPedState.Read(ped);
  return state != kPedStateDriving && state != kPedStateDead;
}

// What the simulated host keeps of a car of its own traffic or one fading out, by the car's slot (its flag byte
// tells it from a later car there): when the generator made it, and its alpha while it fades.
struct TrafficCar {
  uint8_t slotFlag;
  uint32_t madeAt;
  int alpha;
};
std::map<HostAddr, TrafficCar>& TrafficCars() {
  static std::map<HostAddr, TrafficCar> cars;
  return cars;
}
uint8_t SlotFlag(HostAddr vehicle) {
  const HostPool pool = VehiclePool();
  return pool.Flag(pool.SlotOf(vehicle));
}
TrafficCar* TrafficCarOf(HostAddr vehicle) {
  auto it = TrafficCars().find(vehicle);
  return it != TrafficCars().end() && it->second.slotFlag == SlotFlag(vehicle) ? &it->second : nullptr;
}
TrafficCar& TakeTrafficCar(HostAddr vehicle) {
  TrafficCar* car = TrafficCarOf(vehicle);
  if (car == nullptr) car = &(TrafficCars()[vehicle] = {SlotFlag(vehicle), kTimeInMilliseconds.Read(), kOpaque});
  return *car;
}

float GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

const detail::BootStep kBoot{"car makers", &BindCarMakers};

}  // namespace

std::vector<HostAddr> MakeTrain(Vec3 front, float headingDegrees) {
  constexpr int16_t kTrainModel = 144;
  constexpr float kCarriageSpacing = 5.5f;
  const float heading = headingDegrees * 3.14159265f / 180.0f;
  const Vec3 back{std::sin(heading), -std::cos(heading), 0.0f};  // against the forward row (-sin, cos, 0)
  std::vector<HostAddr> carriages;
  for (int i = 0; i < kTrainCarriages; ++i) {
    const float along = kCarriageSpacing * static_cast<float>(i);
    const HostAddr carriage = CreateVehicle(kTrainModel, {front.x + back.x * along, front.y + back.y * along, front.z});
    if (carriage == 0) break;
    SetEntityHeading(carriage, headingDegrees);
    carriages.push_back(carriage);
  }
  return carriages;
}

HostAddr MakeMissionCar(int16_t model, Vec3 position, float headingDegrees) {
  if (script::ModelType(model) != kModelInfoVehicle) return 0;
  LoadModel(model);
  const HostAddr vehicle = detail::AllocateVehicle();
  if (vehicle == 0) return 0;
  kAutomobileConstructor(vehicle, model, kCreatedByMission);
  MoveEntity(vehicle, position);
  SetEntityHeading(vehicle, headingDegrees);
  return vehicle;
}

// Who made it past the four the game names (0: a test's or the runner's) is no refusal.
bool VehicleCanBeDeleted(HostAddr vehicle) {
  if (kVehicleNumGettingIn.Read(vehicle) != 0 || kVehicleGettingOutFlags.Read(vehicle) != 0) return false;
  if (KeepsCar(kVehicleDriver.Read(vehicle))) return false;
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat)
    if (KeepsCar(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)))) return false;
  const uint8_t madeBy = kVehicleOwnership.Read(vehicle);
  return madeBy != kCreatedByMission && madeBy != kCreatedPermanent;
}

// The game's own traffic, which it may delete: unlocked, the game's CanBeDeleted, and made by the game's traffic or
// a car generator (not by a test or the runner).
bool IsDeletableTraffic(HostAddr vehicle) {
  const uint8_t madeBy = kVehicleOwnership.Read(vehicle);
  return !IsLocked(vehicle) && (madeBy == kCreatedByRandomTraffic || madeBy == kCreatedByParked) &&
         VehicleCanBeDeleted(vehicle);
}

void ClearExcitingStuffFromArea(Vec3 at, float radius) {
  const HostAddr player = PlayerPed();
  auto near = [&](HostAddr entity) { return GroundDistance(EntityPosition(entity), at) <= radius; };
  std::vector<HostAddr> peds, vehicles;
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player && VehicleSatIn(ped) == 0 && kPedCreator.Read(ped) != kCreatedByMission && near(ped))
      peds.push_back(ped);
  });
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (IsDeletableTraffic(vehicle) && near(vehicle)) vehicles.push_back(vehicle);
  });
  for (const HostAddr ped : peds) script::DeleteEntity(ped);
  for (const HostAddr vehicle : vehicles) {
    RecordEvent("host ClearExcitingStuff vehicle");
    RemoveFromInterestingVehicleList(vehicle);
    script::DeleteEntity(vehicle);  // its occupants first, as the game's does
  }
  PutOutFiresNear(at, radius);
  EndExplosionsNear(at, radius);
  detail::RemoveAllProjectiles();
}

void RemoveDistantTraffic() {
  const HostAddr player = PlayerPed();
  if (player == 0) return;
  const Vec3 at = EntityPosition(player);
  const uint32_t now = kTimeInMilliseconds.Read();
  NoteInterestingVehicle(VehicleSatIn(player));
  std::vector<HostAddr> gone;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const Vec3 p = EntityPosition(vehicle);
    if (IsPointWithinHideOutGarage(p)) return;  // a hideout's stored cars, whatever else holds
    const float distance = GroundDistance(p, at);  // across the ground (a choice: see sim/HOST.md)
    const bool seen = detail::SeenByCamera(p, 0.0f);
    if (EntityStatus(vehicle) == script::kStatusWrecked) {
      if (now > kVehicleTimeOfDeath.Read(vehicle) + kWreckAfterMs && !seen && distance > kWreckDistance)
        gone.push_back(vehicle);
      return;
    }
    // The cars he last entered (any car at their addresses) are neither faded, removed by distance nor taken as stuck;
    // the crane's is not faded or removed by distance.
    if (!IsDeletableTraffic(vehicle) || IsInterestingVehicle(vehicle)) return;
    const uint8_t flags = kVehicleFlags1F7.Read(vehicle);
    const bool held = vehicle == CraneTarget();
    if (!held && (flags & kVehicleFadingOut) != 0) {
      TrafficCar& car = TakeTrafficCar(vehicle);
      car.alpha = std::max(car.alpha - kFadeStep, 0);
      if (car.alpha == 0) gone.push_back(vehicle);
      return;
    }
    if (!held && (distance > kRemoveOnScreen || (distance > kRemoveOffScreen && !seen))) {
      if (seen) kVehicleFlags1F7.Write(vehicle, static_cast<uint8_t>(flags | kVehicleFadingOut));
      else gone.push_back(vehicle);
      return;
    }
    const TrafficCar* made = TrafficCarOf(vehicle);
    if (made != nullptr && EntityStatus(vehicle) == kStatusSimplified && now > made->madeAt + kStuckAfterMs && !seen &&
        distance > kStuckDistance)
      gone.push_back(vehicle);
  });
  for (const HostAddr vehicle : gone) {
    RecordEvent("host RemoveDistantCar");
    ++Log().distantCarsRemoved;
    TrafficCars().erase(vehicle);
    script::DeleteEntity(vehicle);
  }
}

std::vector<HostAddr> GenerateTraffic(int count) {
  std::vector<HostAddr> made;
  const HostAddr player = PlayerPed();
  if (player == 0) return made;
  const Vec3 at = EntityPosition(player);
  const HostAddr matrix = kEntityMatrix.Addr(player);
  const Vec3 forward = kit::Read<Vec3>(matrix + kMatrixForward), right = kit::Read<Vec3>(matrix + kMatrixRight);
  const float heading = detail::HeadingOf(player) * 180.0f / 3.14159265f;
  for (int i = 0; i < count; ++i) {
    const int own = kFirstTrafficModel + g_nextModel++ % kTrafficModels;
    LoadModel(own);  // the host picks among the models it holds
    const HostAddr vehicle = detail::AllocateVehicle();
    if (vehicle == 0) break;
    detail::RunSite(kRandomTrafficCarSite, vehicle, own, kCreatedByRandomTraffic);
    if ((kEntityTypeStatus.Read(vehicle) & 7) != kEntityTypeVehicle) {  // the constructor built nothing there
      RemoveEntity(vehicle);
      continue;
    }
    const int16_t model = kEntityModelIndex.Read(vehicle);
    const float along = kAhead + kSpacing * static_cast<float>(i / 2), side = i % 2 == 0 ? -kRoadside : kRoadside;
    MoveEntity(vehicle, {at.x + forward.x * along + right.x * side, at.y + forward.y * along + right.y * side, at.z});
    SetEntityHeading(vehicle, heading);
    SetEntityStatus(vehicle, kStatusSimplified);
    TrafficCars().erase(vehicle);
    TakeTrafficCar(vehicle);
    // A traffic car wears its model's first colours.
    const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
    kVehicleColour1.Write(vehicle, kModelInfoColour1.Read(info));
    kVehicleColour2.Write(vehicle, kModelInfoColour2.Read(info));
    made.push_back(vehicle);
  }
  return made;
}

}  // namespace sim
