#include "plugin/game_logic.h"

#include <cstdlib>
#include <string>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/ini_file.h"
#include "core/mission_request.h"
#include "core/pad_presses.h"
#include "core/module.h"
#include "core/patches.h"
#include "core/player_skin.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "core/texture_swap.h"
#include "core/vehicle_clearing.h"
#include "effects/control_effects.h"
#include "effects/screen_overlays.h"
#include "effects/vehicle_pool_effects.h"
#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/pad_words.h"
#include "movement/flying_handling.h"
#include "movement/iv_controls.h"
#include "movement/quake_movement.h"
#include "plugin/achievement_checks.h"
#include "plugin/hook_bodies.h"
#include "plugin/saves.h"
#include "trainer/autosave.h"
#include "trainer/bodyguards.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"
#include "trainer/hydraulics.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/vehicle_ohko.h"

uint8_t g_bGeoguessrSaveChecked = 0;
uint8_t g_bChaosWasEnabled = 0;

namespace {

// Entities queued anywhere in the module are deleted here, once a frame, if the host still has them: a
// queued entity the game deleted since is skipped, and so is whatever took its slot.
void DeleteQueuedPeds() {
  for (const KeptEntity& queued : g_apPedDeletionList) {
    if (const HostAddr ped = queued.Get(); IsInPedPool(ped)) ScriptDeletePed(ped);
  }
  g_apPedDeletionList.clear();
}

// The host's deletion takes whoever the vehicle names in a seat with it: a car the player's pad drives goes back to
// its own driver first, and the player leaves every seat that names him (the game's command for that clears the space
// he lands on, so the car may already be gone then). What the game's own clearing would keep by now (someone started
// getting in, a mission took it, it stands in a hideout) stays: the game rule is asked again here, where every deletion
// of the module passes.
void DeleteQueuedVehicles() {
  for (const KeptEntity& queued : g_apVehicleDeletionList) {
    const HostAddr vehicle = queued.Get();
    if (!IsInVehiclePool(vehicle)) continue;
    GiveBackTakenCar(vehicle);
    if (!TheGameWouldClear(vehicle)) continue;
    TakePlayerOutOfSeats(vehicle);
    ScriptDeleteVehicle(vehicle);
  }
  g_apVehicleDeletionList.clear();
}

// The pad words first-person movement takes over; the buttons the pad's mode reads as the camera's (Select, or the
// D-pad's up and down in mode 1) are cleared so that first person keeps its view.
void CaptureFirstPersonInput() {
  using namespace pad_words;
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_Quake.bQuakeMovementEnabled || pad == 0) return;
  QuakeMovement::CapturePadButtons(Word(pad, kBrakeOrJump) != 0, kPadButtonK(pad));
  if (!g_Quake.bQuakeMovementApplied) return;
  if (!g_Quake.bQuakeRocketLauncher) SetWords(pad, {kBrakeOrJump, kGasOrSprint}, 0);
  else SetWord(pad, kFire, 0);
  const int16_t mode = kPadMode.Read(pad);
  SetWord(pad, CameraViewWord(mode), 0);
  if (const auto down = CameraViewDownWord(mode)) SetWord(pad, *down, 0);
}

// Once per process, at the first step in normal play with chaos on: a chase that a reload interrupted.
void ReadSavedGeoguessr() {
  if (g_bGeoguessrSaveChecked || !g_bChaosEnabled || !IsGameDirectorySet() || GetLocalPlayerPed() == 0) return;
  if (kCameraGetState(kTheCamera.Addr()) != 0) return;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0 || kPadDisabledControls.Read(pad) != 0) return;
  g_bGeoguessrSaveChecked = 1;
  CIniFile save("Pandrel/Save.ini", true);
  if (!save.HasSection("Geoguessr")) return;
  // Both are read as whole numbers, as the timer's decimals do not matter here; a missing key gives -1. Target 0 is
  // the first of the table; a target that is none of the chase's (a hand-edited file) counts as none saved: the
  // chase draws one anew.
  const long target = std::strtol(save.GetValue("ID", "-1").c_str(), nullptr, 10);
  if (IsGeoguessrTarget(target)) g_nGeoguessrTarget = static_cast<int32_t>(target);
  const long seconds = std::strtol(save.GetValue("Timer", "-1").c_str(), nullptr, 10);
  if (seconds != 0) g_dGeoguessrSavedTime = static_cast<double>(seconds);
}

void ResumeGeoguessr() {
  if (!(g_dGeoguessrSavedTime > 10.0) || g_bGeoguessrRunning) return;
  StartEffect(kForcedGeoguessrEffect.Record());
  g_bGeoguessrRunning = 1;
  g_dGeoguessrSavedTime = -1.0;
  UnlockAchievement("geoguessr_restart");
}

void RunInVehicleOptions() {
  if (!IsPlayerInVehicle()) return;
  if (IsPlayerInCar()) {
    ApplyHydraulics();
    ApplySpeedBoost();
    ApplySuperbrake();
    ApplyFastCornering();
    ApplyAdvancedFastCornering();
  }
  ApplyDriveOnWalls();
  ApplySpecialCarGodmode();
  ApplyCarFixLoop();
  ApplyCarNoDamage();
  ApplySpinningCar();
  ApplyCarGravityModifier();
  ApplyAirControl();
}

}  // namespace

void GameProcessStep() {
  NoteFrameStart();
  // First in the frame after a restart: the new game's or the save's values stand, no holder has written since.
  RestartedHold::TakeEveryOwnAfresh();
  PutHeldValuesBackAfterSave();
  RunGameLogic();
  SettleScriptedRadioStation();
  WriteRainbowCarColour();
  ApplyModelQualityOverrides();
  ApplyDisableHints();
  ApplyNoTrafficTraction();
}

void RunGameLogic() {
  DeleteQueuedPeds();
  DeleteQueuedVehicles();
  // God mode holds the car he sat down in since the last step before anything of this step can blow it up (the
  // one-hit-kill, "1% chance of Explode Car" on the step he first sits); its place in the options below stands too.
  HoldPlayerImmunity();
  UpdateMissionRequest();
  ApplyPendingPlayerSkin();
  UpdateScriptFires();
  ForgetBlipsTakenBack();
  // The flight models take the driver's update over; the calls are written every step and stay when the
  // option goes off, the hook then passing every call to the host.
  if (g_Flying.bFlyingHandling) {
    for (const auto& site : kVehicleDriverSites) kit::InstallCall(site, &VehicleDriverHook);
  }
  FlyingHandling::Update();
  UpdateVehicleOhko();
  // The presses queued since the last step, as if the player had pressed them: what follows treats them as his.
  WriteQueuedPadPresses();
  CaptureFirstPersonInput();
  // Phase 0's pad effects act on the replayed input of this frame.
  UpdateInputDelay();
  IVControls::Process(&g_IVControls);
  if (g_bDrunkCam) {
    UpdateDrunkCamOscillators();
    ApplyDrunkCarAccelerate();
  }
  UpdateAutosave();
  PutHeldValuesBackAfterSave();  // an autosave is written by now
  RebuildRecentTextures();
  AdvanceUnawareFrame();
  ApplyOneBulletMags();
  ApplyTrafficMultiplier();
  UpdateAchievementChecks();
  ReadSavedGeoguessr();

  if (CanChaosRunNow()) {
    ResumeGeoguessr();
    g_bChaosWasEnabled = 1;
    // Effects scale fresh vectors every frame.
    ResetEntityScales();
    ProcessChaosPhase(EFFECT_PHASE_PROCESS);
  } else {
    // No effect can hold the mission scripts while chaos cannot run.
    SetMissionScriptsSuspended(false);
    // Nor tick its pause block: a safehouse's save asked meanwhile (its scene takes the player's controls) opens.
    UpdatePauseBlock();
  }
  if (!g_bChaosEnabled && g_bChaosWasEnabled) ResetEntityScales();
  g_bChaosWasEnabled = g_bChaosEnabled;

  g_dStep = GetTimeStep() * 10.0;
  ApplyAirbreak();
  RunInVehicleOptions();
  UndoHydraulicsLeftBehind();
  ApplyBouncyCars();
  if (g_bGravityField) ApplyGravityField(kFieldStrength);
  if (g_bForcefield) ApplyForcefield(kFieldStrength);
  ApplyFreezeWeather();
  ApplyFreezeTime();
  ApplySyncWithSystemTime();
  UpdateRainbowColour();
  ApplyRecoil();
  ApplyAlwaysGodMode();
  ApplySpecialGodMode();
  ApplyHealthLoop();
  ApplyMirrorControls();
  ApplyNeverWanted();
  ApplyUnlimitedAmmo();
  ApplyNoReload();
  ApplyDisablePlayerControl();
  ApplyNoWastedBullets();
  ApplyAutoChangeAutoaimTarget();
  ApplyStickInversions();
  ApplyNumberKeyWeaponSelect();
  ApplyOneHitKo();
  ApplyNoHealthGain();
  ApplyFullySimulatedTraffic();
  ApplyRemoveGodmodeFromEntities();
  ApplyRainbowTraffic();
  ApplyCarsNeverLocked();
  ApplyFreeCutscenes();
  ApplyFreeCutsceneCamera();
  ApplyMiddleMouseFly();
  ApplyPad0Mirror();
  // Last: every move of the player in this step is done before the game's ped step measures his followers' reach.
  KeepBodyguardsWithPlayer();
}
