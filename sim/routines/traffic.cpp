// The host's traffic generator: it picks a model of its own for each new car, keeps it in a local of its
// routine and reads it back through the code at its traffic-model site, where a module may have put another.
#include "sim/traffic.h"

#include <cmath>
#include <functional>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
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

// The local at [esp+0xC0] of the host's routine.
HostAddr ModelLocal() {
  static const HostAddr local = detail::HeapAlloc(4, 4);
  return local;
}

void BindTrafficSite() { kit::WriteBytes(kTrafficModelSite.addr, kTrafficModelSite.Code()); }

const detail::BootStep kBoot{"traffic site", &BindTrafficSite};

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
    kit::Write<int32_t>(ModelLocal(), own);
    detail::RunSite(kTrafficModelSite, std::function<void(HostAddr)>([](HostAddr) {}), ModelLocal());
    const int32_t model = kit::Read<int32_t>(ModelLocal());
    if (!IsModelLoaded(model)) {
      ++EntityRoutines().faults;
      continue;
    }
    const float along = kAhead + kSpacing * static_cast<float>(i / 2), side = i % 2 == 0 ? -kRoadside : kRoadside;
    const HostAddr vehicle = CreateVehicle(static_cast<int16_t>(model), {at.x + forward.x * along + right.x * side,
                                                                         at.y + forward.y * along + right.y * side, at.z});
    if (vehicle == 0) break;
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
