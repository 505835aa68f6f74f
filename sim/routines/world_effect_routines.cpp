// The host's drawing switches, far clip, point lights and new game that the world effects reach.
#include <cmath>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr Vec3 kPlayerStart{811.875f, -939.9375f, 35.75f};

bool g_newGameAsked = false;

void AddPointLight(HostAddr entity, uint8_t, int32_t, HostAddr position, float frontX, float, float, float, int16_t,
                   uint8_t red, uint8_t green, uint8_t blue, float, float, float, uint8_t, float) {
  Log().pointLights.push_back({entity, kit::Read<Vec3>(position), std::fabs(frontX), red, green, blue});
}

// The second call starts the game the first asked for: the player back at his start at noon, no mission.
void NewGameQuery() {
  RecordEvent("host NewGameQuery");
  if (!g_newGameAsked) return;
  g_newGameAsked = false;
  ++Log().newGames;
  if (const HostAddr player = PlayerPed()) MoveEntity(player, kPlayerStart);
  kClockHours.Write(12);
  kClockMinutes.Write(0);
  kOnMissionFlag.Write(0);
}

void BindWorldEffectRoutines() {
  kit::WriteBytes(kSkyRenderEntry, kSkyRenderEntryOwn);
  kit::WriteBytes(kPedRenderEntry, kPedRenderEntryOwn);
  kit::WriteBytes(kVehicleRenderEntry, kVehicleRenderEntryOwn);
  kit::WriteBytes(kRenderOperand, kRenderOperandOwn);
  kit::WriteBytes(kLodBranch, kLodBranchOwn);
  kCameraSetFarClip.Simulate([](HostAddr, float distance) { Log().farClip = distance; });
  kAddPointLight.Simulate(AddPointLight);
  kNewGameStart.Simulate([] {
    RecordEvent("host NewGameStart");
    g_newGameAsked = true;
  });
  kNewGameQuery.Simulate(NewGameQuery);
}

const BootStep kBoot{"world effect routines", &BindWorldEffectRoutines};

}  // namespace
}  // namespace sim::detail
