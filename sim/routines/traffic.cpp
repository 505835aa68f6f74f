// The host's car makers: the automobile's constructor, which builds a car's record in a slot of the vehicle pool,
// and the traffic generator, which picks a model of its own for each new random car and reaches the constructor
// through its call at the random-traffic site, where a module may have put something else. The host's other car
// makers (the script's command 165) call the constructor without that site.
#include "sim/traffic.h"

#include <cmath>
#include <string>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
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

void BindCarMakers() { kAutomobileConstructor.Simulate(ConstructAutomobile); }

// Farther from the player than this the game deletes its traffic, the nearer one while the camera does not see it.
constexpr float kRemoveOffScreen = 50.0f, kRemoveOnScreen = 130.0f;

// Whether the frame's camera sees the point: in front of it and inside the drawn field of view across the screen's
// width and, by the screen's shape, its height.
bool OnScreen(Vec3 p) {
  const detail::CameraView& view = detail::DerivedCameraView();
  const Vec3 d{p.x - view.position.x, p.y - view.position.y, p.z - view.position.z};
  auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const float depth = dot(d, view.forward);
  if (!(depth > 0.0f)) return false;
  const float halfWidth = std::tan(detail::DrawnFov() * 3.14159265f / 360.0f) * depth;
  const float w = static_cast<float>(kScreenWidth.Read(kScreenRecord));
  const float h = static_cast<float>(kScreenHeight.Read(kScreenRecord));
  const float halfHeight = w > 0 ? halfWidth * h / w : 0.0f;
  return std::fabs(dot(d, view.right)) <= halfWidth && std::fabs(dot(d, view.up)) <= halfHeight;
}

// The game's own traffic, which it may delete: random cars, not a mission's, not locked and not driven by a
// mission's ped.
bool IsDeletableTraffic(HostAddr vehicle) {
  if (kVehicleOwnership.Read(vehicle) != kCreatedByRandomTraffic) return false;
  if ((kVehicleFlags1F5.Read(vehicle) & kVehicleLocked) != 0) return false;
  const HostAddr driver = kVehicleDriver.Read(vehicle);
  return !(PedPool().Contains(driver) && kPedCreator.Read(driver) == kCreatedByMission);
}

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

void RemoveDistantTraffic() {
  const HostAddr player = PlayerPed();
  if (player == 0) return;
  const Vec3 at = EntityPosition(player);
  std::vector<HostAddr> distant;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!IsDeletableTraffic(vehicle)) return;
    const Vec3 p = EntityPosition(vehicle);
    const float distance = std::hypot(p.x - at.x, p.y - at.y);  // across the ground (a choice: see sim/HOST.md)
    if (distance > kRemoveOnScreen || (distance > kRemoveOffScreen && !OnScreen(p))) distant.push_back(vehicle);
  });
  for (const HostAddr vehicle : distant) {
    RecordEvent("host RemoveDistantCar");
    ++Log().distantCarsRemoved;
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
    // A traffic car wears its model's first colours.
    const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
    kVehicleColour1.Write(vehicle, kModelInfoColour1.Read(info));
    kVehicleColour2.Write(vehicle, kModelInfoColour2.Read(info));
    made.push_back(vehicle);
  }
  return made;
}

}  // namespace sim
