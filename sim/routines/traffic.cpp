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
#include "kit/host_vehicles.h"
#include "sim/physics.h"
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
}

void BindCarMakers() { kAutomobileConstructor.Simulate(ConstructAutomobile); }

const detail::BootStep kBoot{"car makers", &BindCarMakers};

}  // namespace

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
