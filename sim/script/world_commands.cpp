// Script commands on the world: ground, buildings, explosions, traffic, weather, clock.
#include <algorithm>
#include <map>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/geometry.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

void GetGroundZ(float x, float y, float z, float* height) {
  Record(718, x, y, z);
  *height = GroundBelow(x, y, z);
}

// The model each swapped building had before its first swap: a restart gives it back.
std::map<HostAddr, int16_t> g_modelsBeforeSwaps;

// The main script's used objects, as the game fills its table by name when the script loads: entries 1-20 are the
// objects 151-170; the rest of the 200 hold model 0, as the game's zeroed table does.
constexpr int32_t kUsedObjectEntries = 200, kFirstUsedObjectModel = 151, kUsedObjectsNamed = 20;

// A negative model is the used object of that number to the game, with no bound check: past the table is a fault.
bool ResolveUsedObject(int32_t& model) {
  if (model >= 0) return true;
  const int64_t entry = -static_cast<int64_t>(model);
  if (entry >= kUsedObjectEntries) return false;
  model = entry <= kUsedObjectsNamed ? kFirstUsedObjectModel + static_cast<int32_t>(entry) - 1 : 0;
  return true;
}

// Buildings of the one model within the radius take the other; a model the host has no record of is a fault.
void SwapBuildingModel(float x, float y, float z, float radius, int32_t from, int32_t to) {
  Record(950, x, y, z, radius, from, to);
  if (!ResolveUsedObject(from) || !ResolveUsedObject(to)) {
    ++Script().faults;
    return;
  }
  if (to < 0 || to >= 5500 || kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(to) * 4) == 0) {
    ++Script().faults;
    return;
  }
  BuildingPool().ForEach([&](HostAddr building) {
    if (kEntityModelIndex.Read(building) != from) return;
    const Vec3 p = EntityPosition(building);
    const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
    if (dx * dx + dy * dy + dz * dz > radius * radius) return;
    g_modelsBeforeSwaps.try_emplace(building, kEntityModelIndex.Read(building));
    kEntityModelIndex.Write(building, static_cast<int16_t>(to));
  });
}

void AddExplosion(float x, float y, float z, int32_t type) {
  Record(524, x, y, z, type);
  sim::AddExplosion({x, y, z}, type);
}

void SetTimeOfDay(int32_t hours, int32_t minutes) {
  Record(192, hours, minutes);
  detail::SetGameClock(hours, minutes);
}

void BindWorldCommands() {
  kScriptGetGroundZ.Simulate(GetGroundZ);
  kScriptSwapBuildingModel.Simulate(SwapBuildingModel);
  kScriptAddExplosion.Simulate(AddExplosion);
  kScriptSetDensityA.Simulate([](float density) {
    Record(491, density);
    Script().densityA = density;
  });
  kScriptSetDensityB.Simulate([](float density) {
    Record(990, density);
    Script().densityB = density;
  });
  kScriptForceWeather.Simulate([](int32_t weather) {
    Record(438, weather);
    Script().forcedWeather = weather;
    for (const auto& word : {kWeatherOld, kWeatherNew, kWeatherForced}) word.Write(static_cast<int16_t>(weather));
    kWeatherBlend.Write(0.0f);
  });
  kScriptSetTimeOfDay.Simulate(SetTimeOfDay);
}

const detail::BootStep kBoot{"script: world", &BindWorldCommands};

}  // namespace
}  // namespace sim::script

namespace sim::detail {

void UndoBuildingSwaps() {
  for (const auto& [building, model] : script::g_modelsBeforeSwaps) kEntityModelIndex.Write(building, model);
  script::g_modelsBeforeSwaps.clear();
}

}  // namespace sim::detail
