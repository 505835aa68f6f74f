// The host routines that the redirected sites reach: each does something a test can see in the host log.
#include <cstring>
#include <string>
#include <utility>

#include "kit/device.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "sim/cutscenes.h"
#include "sim/garages.h"
#include "sim/ped_routines.h"
#include "sim/saves.h"
#include "sim/physics.h"
#include "sim/script/runner.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/traffic.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// Peds sitting in a vehicle ride along: each takes its vehicle's position.
void CarryOccupants() {
  VehiclePool().ForEach([](HostAddr vehicle) {
    const Vec3 position = kit::Read<Vec3>(kEntityPosition.Addr(vehicle));
    // Only a ped whose own vehicle it is: a car that merely names him its driver does not take him along.
    auto carry = [&](HostAddr ped) {
      if (ped != 0 && VehicleSatIn(ped) == vehicle) kit::Write(kEntityPosition.Addr(ped), position);
    };
    carry(kVehicleDriver.Read(vehicle));
    for (uint32_t seat = 0; seat < 8; ++seat) carry(kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)));
  });
}

// The ice-cream van's jingle: a new press of pad 0's left stick button (the horn on the pad) while the player
// drives a van of the model "mrwhoop" switches it on or off.
void ToggleVanJingle(HostAddr pad) {
  const HostAddr player = PlayerPed();
  const HostAddr van = player ? VehicleSatIn(player) : 0;
  if (van == 0 || kVehicleDriver.Read(van) != player) return;
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(kEntityModelIndex.Read(van)) * 4);
  if (info == 0 || std::strcmp(kit::HostPtr<char>(kModelInfoName.Addr(info)), "mrwhoop") != 0) return;
  if (pad_words::Word(pad, pad_words::kHorn) == 0 || pad_words::PreviousWord(pad, pad_words::kHorn) != 0) return;
  kVehicleJingle.Write(van, kVehicleJingle.Read(van) != 0 ? 0 : 1);
}

void RunScriptsFiresAndExplosions();
void ProcessWorld();

bool g_inGameProcess = false;

// The game's process for one frame, as the game runs it: the pause menu's process; while it is not paused and no
// replay plays back, the scripts, the fires and the explosions, then the cranes' update through `GameProcessSite`
// (where the module's game-logic step runs), then the clock, the player's control, the physics, the vehicles'
// processing with its sites and a wasted or busted player's restart; the replay; and, still only while not paused,
// the camera's process through `CameraProcessCallSite`. Each part reads the pause and the replay as it is reached.
void GameProcess() {
  RecordEvent("host GameProcess");
  ++Log().gameProcess;
  g_inGameProcess = true;
  RunMenuProcess();
  ProcessFrontEndMenu();
  if (!HostPaused() && !ReplayPlaying()) {
    RunScriptsFiresAndExplosions();
    RunSite(kGameProcessSite);
  }
  if (!HostPaused() && !ReplayPlaying()) ProcessWorld();
  StepReplay();
  if (!HostPaused()) RunSite(kCameraProcessCallSite, kTheCamera.Addr());
  g_inGameProcess = false;
}

// The host's scripts run (unless their entry returns at once), then the collision update's island change, the running
// cutscene with them; then the fires run (the fire update: flees, what burns, +0x1C) and the explosions age.
void RunScriptsFiresAndExplosions() {
  kit::CallAt<void>(kMissionScriptsEntry, "ScriptsProcess");
  UpdateCollisionIsland();
  StepCutscene();
  UpdateFires();
  AgeExplosions();
}

// The remote cars the game took back go, each taking one off the random cars' count; the player record's remote
// vehicle, a reference to the car, goes with it.
void RemoveCarsTakenBack() {
  for (const HostAddr car : std::exchange(Log().carsToRemove, {})) {
    if (!VehiclePool().Contains(car)) continue;
    --Log().randomCars;
    const HostAddr info = PlayerInfo(0);
    if (kPlayerInfoRemoteVehicle.Read(info) == car) kPlayerInfoRemoteVehicle.Write(info, 0);
    script::DeleteEntity(car);
  }
}

// The peds a car's blow-up flagged go, each still the ped it was (one deleted since, or made anew in its slot, is not).
void RemovePedsFlaggedForRemoval() {
  for (const HostLog::PedToRemove& flagged : std::exchange(Log().pedsToRemove, {})) {
    if (ScriptHandle(flagged.ped) == flagged.handle) script::DeleteEntity(flagged.ped);
  }
}

void ProcessWorld() {
  HostLog& log = Log();
  RemoveCarsTakenBack();
  RemovePedsFlaggedForRemoval();
  AdvanceGameClock();
  StepPhysics();
  StepProjectiles();
  FinishPlayerReload();
  ProcessPeds();
  CarryOccupants();
  RunVehicleDriverUpdates();
  ProcessDamagedEngines();
  RemoveDistantTraffic();
  UpdateHideoutGarage();
  const HostAddr pad0 = kPads.Addr();
  log.hydraulicsFB = RunSite(kPadHydraulicsFBSite, pad0);
  log.hydraulicsLR = RunSite(kPadHydraulicsLRSite, pad0);
  log.radioDown = RunSite(kPadRadioDownSite, pad0);
  log.horn = RunSite(kPadHornSite, pad0);
  ToggleVanJingle(pad0);

  const HostAddr player = PlayerPed();
  const HostAddr vehicle = player ? VehicleSatIn(player) : 0;
  if (vehicle != 0) {
    // The pedals from the pad, then the site where the module may change them, then the car driven with them.
    if (HostPhysicsOn()) SetPedalsFromPad(vehicle);
    RunSite(kVehicleGasPedalSite, std::function<void()>([] {}));
    log.gasPedalRead = kVehicleGasPedal.Read(vehicle);
    if (HostPhysicsOn()) DriveFromPedals(vehicle, kTimeStep.Read());
  }
  // Any other vehicle with the player at its wheel and status 0 takes the same pad, as the game's do.
  if (player != 0 && HostPhysicsOn()) {
    VehiclePool().ForEach([&](HostAddr other) {
      if (other == vehicle || kVehicleDriver.Read(other) != player || EntityStatus(other) != 0) return;
      SetPedalsFromPad(other);
      DriveFromPedals(other, kTimeStep.Read());
    });
  }
  DoDriveByShootings();

  RespawnPlayerIfDown();
}

// A host routine behind a redirected site whose only visible work is that it ran.
void BindCountingRoutine(HostAddr addr, const char* name, int HostLog::*counter) {
  HostFunction<void()>{addr, name, kSimChoice}.Simulate([=] {
    RecordEvent(std::string("host ") + name);
    ++(Log().*counter);
  });
}

void BindFrameRoutines() {
  HostFunction<void()>{kGameProcessRoutine, "GameProcess", kSimChoice}.Simulate(GameProcess);
  kDeviceSetTransform.Simulate([](int32_t type, HostAddr matrix) -> int32_t {
    RecordEvent("host DeviceSetTransform " + std::to_string(type));
    kit::D3DMatrix m;
    std::memcpy(&m, kit::HostPtr(matrix), sizeof m);
    if (!kit::Succeeded(kit::DeviceSetTransform(kit::HostD3DDevice(), static_cast<uint32_t>(type), &m))) return 0;
    std::memcpy(Log().transforms[type].data(), &m, sizeof m);
    ++Log().transformCounts[type];
    return 1;
  });
  BindCountingRoutine(kCranesRoutine, "UpdateCranes", &HostLog::craneUpdates);
  // The routine the autosave point calls is the audio's music mode change.
  HostFunction<void()>{kAutosaveTriggerRoutine, "AutosaveTrigger", kSimChoice}.Simulate([] {
    RecordEvent("host AutosaveTrigger");
    ++Log().autosaveTriggers;
    MusicModeChanged();
  });
  HostFunction<void()>{kMissionScriptsEntry, "ScriptsProcess", kSimChoice}.Simulate([] {
    RunStartScript();
    EndFailedMission();
    CountDownToMakePlayerUnsafe();
    StartMissionInMarker();
    RunSafehouseScript();
    ReachScriptParameterRead();
    RunScriptPassCommands();
  });
  kScriptCollectParameters.Simulate([](HostAddr, HostAddr, int16_t) {
    RecordEvent("host ScriptCollectParameters");
    ++Log().scriptParameterReads;
  });
  BindCountingRoutine(kPostRenderRoutine, "PostRender", &HostLog::postRenders);
  HostFunction<void()>{kTimedDecayRoutine, "TimedDecay", kSimChoice}.Simulate([] {
    RecordEvent("host TimedDecay");
    ++Log().timedDecays;
    Log().radarZoom = kRadarZoom.Read();
  });
  // Pad queries answer from the pad's control words (sim choice: words +0x00..+0x06).
  kPadAxisHydraulicsFB.Simulate([](HostAddr pad) { return pad_words::Word(pad, pad_words::kStickX); });
  kPadAxisHydraulicsLR.Simulate([](HostAddr pad) { return pad_words::Word(pad, pad_words::kStickY); });
  // The two buttons answer a bool, as the game's do: a 16-bit read of them stops the process.
  kPadRadioDownButton.Simulate([](HostAddr pad) { return pad_words::Word(pad, pad_words::kLookX) != 0; });
  kPadHornButton.Simulate([](HostAddr pad) { return pad_words::Word(pad, pad_words::kLookY) != 0; });
  kGenerateMoneyPickup.Simulate([](float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount) {
    Log().pickups.push_back({x, y, z, type, flag, amount});
  });
  kCameraQueryD.Simulate([](HostAddr) {
    RecordEvent("host CameraQueryD");
    ++Log().cameraHolds;
  });
  kCameraIsBusy.Simulate([](HostAddr) { return S().cameraBusy; });
  kCameraGetState.Simulate([](HostAddr) { return S().cameraState; });
  BindCountingRoutine(kFrameEndRoutine, "FrameEnd", &HostLog::frameEnds);
}

const BootStep kBoot{"frame routines", &BindFrameRoutines};

}  // namespace
}  // namespace sim::detail

namespace sim {

namespace detail {
bool InGameProcess() { return g_inGameProcess; }
}  // namespace detail

void SetCameraBusy(bool busy) { detail::S().cameraBusy = busy; }
void SetCameraState(int32_t state) { detail::S().cameraState = state; }
void SetScreenFullyFaded(bool faded) { detail::S().screenFullyFaded = faded; }
void ShowHudTextLine(bool shown) { detail::S().hudTextLine = shown; }

}  // namespace sim
