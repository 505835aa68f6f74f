// The game's new game and load, as its front end runs them between frames: ShutDownForRestart tears the world down,
// InitialiseWhenRestarting starts it again through its call at RestartSite of ReInitGameObjectVariables, then a
// load gives the save back and reaches the call after a successful load; a load that fails tears down and starts
// again once more and goes on as a new game. "New Game :tf:" calls the first two itself.
#include <cstring>
#include <optional>
#include <utility>

#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// What the next start again is for: a new game (nothing asked), the load of a save, or a load that fails.
struct Asked {
  std::optional<int32_t> slot;
  bool fails = false;
};
Asked g_asked;

// Every ped, vehicle and object goes through its destructor's work (RemoveEntity); player info is cleared and the
// scripts' building swaps are undone. The fire table stays as it is.
void TearDownWorld() {
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()}) pool.ForEach([](HostAddr entity) { RemoveEntity(entity); });
  std::memset(kit::HostPtr(PlayerInfo(0)), 0, kPlayerInfoSize);
  UndoBuildingSwaps();
  for (HostLog::Projectile& projectile : Log().projectiles) projectile.object = 0;
}

void ShutDownForRestart() {
  RecordEvent("host ", kShutDownForRestart.name);
  TearDownWorld();
}

// The radar's traces freed, the scripts loaded again without a mission, the stats zeroed.
void ReInitGameObjectVariables() {
  RecordEvent("host ", kReInitGameObjectVariables.name);
  ReInitialiseRadarTraces();
  SetMissionRunning(false);
  kFailCurrentMission.Write(0);
  kOnMissionFlag.Write(0);
  for (const auto& stat : {kKillCounter, kGameStatCounter, kStatMissionAttempts}) stat.Write(0);
}

// The game's own scripts make the player at the start of a new game: here at once, at noon.
void BeginNewGame() {
  SetPlayerPed(CreatePed(0, kPlayerStart));
  SetGameClock(12, 0);
}

void InitialiseWhenRestarting() {
  RecordEvent("host ", kInitialiseWhenRestarting.name);
  InitialiseCameraNearClip();
  const Asked asked = std::exchange(g_asked, {});
  SetGameTime(0);
  TakeShownMessageOff();
  RunSite(kRestartSite);
  if (!asked.slot) {
    ++Log().newGames;
    return BeginNewGame();
  }
  if (asked.fails) {
    ++Saves().failedLoads;
    TearDownWorld();
    kReInitGameObjectVariables();  // its own call after a failed load, not the one at RestartSite
    return BeginNewGame();
  }
  GiveBackSave(*asked.slot);
  RunSite(kAfterLoadSite);
}

void Restart(Asked asked) {
  g_asked = asked;
  kShutDownForRestart();
  kInitialiseWhenRestarting();
}

void BindRestartRoutines() {
  kShutDownForRestart.Simulate(ShutDownForRestart);
  kInitialiseWhenRestarting.Simulate(InitialiseWhenRestarting);
  kReInitGameObjectVariables.Simulate(ReInitGameObjectVariables);
}

const BootStep kBoot{"restart routines", &BindRestartRoutines};

}  // namespace
}  // namespace sim::detail

namespace sim {

void NewGame() { detail::Restart({}); }

bool LoadSave(int32_t slot) {
  if (!Saves().saves.contains(slot)) return false;
  detail::Restart({slot, false});
  return true;
}

// The slot does not matter: the save is never read.
void FailedLoad() { detail::Restart({0, true}); }

}  // namespace sim
