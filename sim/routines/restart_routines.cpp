// The game's new game and load, as its outer loop runs them between frames. A load: ShutDownForRestart tears the
// world down, InitialiseWhenRestarting starts it again through its call at RestartSite of ReInitGameObjectVariables,
// then the save comes back and the call after a successful load is reached; a load that fails tears down and starts
// again once more and goes on as a new game. The pause menu's new game (or a plug-in's, through the menu's restart
// flag): the frame that asks it draws nothing more, then CGame::ShutDown deletes the world and reaches its call of
// CPools::ShutDown at PoolsShutDownSite, and CGame::Initialise makes a new game, the game's time carrying on. A new
// game ends with its first script pass, which makes the player.
#include <cstring>
#include <optional>
#include <utility>

#include "kit/host_frontend.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "sim/cutscenes.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/traffic.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// What the next start again is for: a new game (nothing asked), the load of a save, or a load that fails.
struct Asked {
  std::optional<int32_t> slot;
  bool fails = false;
};
Asked g_asked;

// A playback under way ends first. Every ped, vehicle and object goes through its destructor's work (RemoveEntity);
// player info is cleared and the scripts' building swaps are undone. The fire table stays as it is.
void TearDownWorld() {
  DropPlayback();
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()}) pool.ForEach([](HostAddr entity) { RemoveEntity(entity); });
  std::memset(kit::HostPtr(PlayerInfo(0)), 0, kPlayerInfoSize);
  UndoBuildingSwaps();
  for (HostLog::Projectile& projectile : Log().projectiles) projectile.object = 0;
  ForgetInterestingVehicles();
  SetCraneTarget(0);
  Log().pedsToRemove.clear();
}

void ShutDownForRestart() {
  RecordEvent("host ", kShutDownForRestart.name);
  TearDownWorld();
}

// The module only forgets at the calls it keeps where the game is torn down: a call of the game from there counts
// as a host fault until the game's own routine behind the site runs.
template <class Site>
void RunTornDownSite(const Site& site) {
  kit::detail::t_hostCallsBarredUntil = site.callee;
  RunSite(site);
  kit::detail::t_hostCallsBarredUntil = 0;
}

// What a load's ReInitGameObjectVariables and a new game's initialise both start again: the radar's traces freed,
// the scripts loaded again without a mission (their next SET_PLAYER_CONTROL 1 delayed), the stats zeroed, the clock
// and the weather as at the start, the traffic and ped densities 1.0 (the population's and the car control's
// initialise).
void StartScriptsAndStatsAgain() {
  ReInitialiseRadarTraces();
  DelayMakingPlayerUnsafeAtNextControl();
  Script().densityA = Script().densityB = 1.0f;
  SetMissionRunning(false);
  Saves().safehouseAsking = Saves().safehouseWaiting = false;  // its script, too, starts again
  kFailCurrentMission.Write(0);
  kOnMissionFlag.Write(0);
  for (const auto& stat : {kKillCounter, kGameStatCounter, kStatMissionAttempts}) stat.Write(0);
  StartClockAndWeatherAgain();
}

// The radar's traces freed, the scripts loaded again without a mission, the stats zeroed.
void ReInitGameObjectVariables() {
  RecordEvent("host ", kReInitGameObjectVariables.name);
  StartScriptsAndStatsAgain();
}

bool g_startScriptWaits = false;  // a new game's start script has not run yet: the player is not made

// The end of a new game's initialise (and of a restart that loads no save): the clock at noon, then the first script
// pass before the first frame, the scripts' process once and the camera's process right after it. The start script
// makes the player in that pass; the scripts' entry returning at once skips it, and the camera then runs with no
// player.
void BeginNewGame() {
  ResetHideoutGarage();
  SetGameClock(12, 0);
  g_startScriptWaits = true;
  RecordEvent("host first script pass");
  kit::CallAt<void>(kMissionScriptsEntry, "ScriptsProcess");
  kCameraProcess(kTheCamera.Addr());
}

// Both the game's initialise and its initialise when restarting clear pad 0's reasons for the player to have no
// control.
void ClearPadControlsOff() { kPadDisabledControls.Write(kPads.Addr(), 0); }

void InitialiseWhenRestarting() {
  RecordEvent("host ", kInitialiseWhenRestarting.name);
  InitialiseCameraNearClip();
  ClearPadControlsOff();
  const Asked asked = std::exchange(g_asked, {});
  g_startScriptWaits = false;  // a save's scripts stand where it was made; a new game's start again below
  SetGameTime(0);
  TakeShownMessageOff();
  RunTornDownSite(kRestartSite);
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
  ResetMusicAfterReload();
  RunSite(kAfterLoadSite);
}

// ---- the PC's own new game ----

bool g_newGameChosen = false;  // the pause menu's "new game" chosen, for its next process

// The game's shutdown: the player's ped and records, then every vehicle, ped and object of the world through their
// destructors' work, then the call that frees the pools. The fire table stays as it is.
void GameShutDown() {
  RecordEvent("host CGame::ShutDown");
  if (const HostAddr player = PlayerPed()) RemoveEntity(player);
  TearDownWorld();
  // The level's buildings are placed again from its files by the initialise: the scripts' swaps are gone with them.
  UndoBuildingSwaps();
  RunTornDownSite(kPoolsShutDownSite);
}

void PoolsShutDown() {
  RecordEvent("host ", kPoolsShutDown.name);
  ++Log().poolsShutDowns;
}

// The game's initialise: the pools made again, the model information from the data files, the cutscene manager,
// the radar's traces, the scripts, the stats and the clock from the start; the game's time carries on.
void GameInitialise() {
  RecordEvent("host CGame::Initialise");
  MakePoolsAgain();
  BuildModelInfoAgain();
  ForgetSpecialModels();
  ResetCutscenes();
  StartScriptsAndStatsAgain();
  ClearPadControlsOff();
  TakeShownMessageOff();
  ++Log().newGames;
  BeginNewGame();
}

void Restart(Asked asked) {
  g_asked = asked;
  ResetCheatsBeforeRestart();
  kShutDownForRestart();
  kInitialiseWhenRestarting();
}

void BindRestartRoutines() {
  kPoolsShutDown.Simulate(PoolsShutDown);
  kShutDownForRestart.Simulate(ShutDownForRestart);
  kInitialiseWhenRestarting.Simulate(InitialiseWhenRestarting);
  kReInitGameObjectVariables.Simulate(ReInitGameObjectVariables);
}

const BootStep kBoot{"restart routines", &BindRestartRoutines};

}  // namespace

// The menu's new game, as its settings before a game leave it: the restart flag set, the menu shut, its pause ended,
// both fade volumes 0 and the audio's timers reset (nothing plays on into the loading).
void ProcessFrontEndMenu() {
  if (!std::exchange(g_newGameChosen, false)) return;
  kFrontEndWantToRestart.Write(kFrontEndMenu, 1);
  kFrontEndMenuOpen.Write(kFrontEndMenu, 0);
  kUserPause.Write(0);
  const HostAddr audio = kAudioEngine.Addr();
  kAudioSetEffectsFadeVolume(audio, 0);
  kAudioSetMusicFadeVolume(audio, 0);
  kAudioResetTimers(audio, kTimeInMilliseconds.Read());
}

// The start script's work, at the first scripts' process that runs after a new game: the player at his start.
void RunStartScript() {
  if (!std::exchange(g_startScriptWaits, false)) return;
  SetPlayerPed(CreatePed(0, kPlayerStart));
}

bool NewGameAsked() { return kFrontEndWantToRestart.Read(kFrontEndMenu) != 0; }

// Between frames: the cheats' reset (the weather released, the time scale 1.0), then, in play and past the game's first
// start, the shutdown and the initialise of a new game.
void StartNewGameBetweenFrames() {
  RecordEvent("host new game between frames");
  ResetCheatsBeforeRestart();
  const bool playing = kGameState.Read() == kGameStatePlaying;
  const bool firstStart = kFrontEndFirstTime.Read(kFrontEndMenu) != 0;
  kFrontEndWantToRestart.Write(kFrontEndMenu, 0);
  if (!playing || firstStart) {
    // The game would initialise a second world over the first, or go to its start menu: neither is modelled.
    ++Log().newGamesOutOfPlay;
    return;
  }
  GameShutDown();
  kGameState.Write(kGameStateInitPlaying);
  GameInitialise();
  kGameState.Write(kGameStatePlaying);
}

}  // namespace sim::detail

namespace sim {

// Chosen in the pause menu: the next frame's menu process asks it, and the game starts it after that frame.
void NewGame() {
  detail::g_newGameChosen = true;
  RunFrames(1);
}

bool LoadSave(int32_t slot) {
  if (!Saves().saves.contains(slot)) return false;
  detail::Restart({slot, false});
  return true;
}

// The slot does not matter: the save is never read.
void FailedLoad() { detail::Restart({0, true}); }

}  // namespace sim
