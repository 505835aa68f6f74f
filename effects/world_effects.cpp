#include "effects/world_effects.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/patches.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/vehicle_clearing.h"
#include "effects/effect_toolkit.h"
#include "effects/vehicle_effect_helpers.h"
#include "kit/code_writer.h"
#include "kit/host_frontend.h"
#include "kit/host_patches.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "movement/quake_movement.h"
#include "trainer/autosave.h"
#include "trainer/entity_scaling.h"
#include "trainer/mission_names.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"

namespace {

// ---- game speed and clock ----

// The game's speed and the length of a game minute are the trainer's too ("Timescale", "Timer Length"): their
// holds are shared with its rows (core/host_holds.h).
constexpr int32_t kTimelapseMsPerGameMinute = 10;

// ---- "SUPERHOT": moving at 0.2 units a host step (10 a second) is full speed.
constexpr float kHostStepsPerSecond = 50.0f;
constexpr float kSuperhotFullSpeed = 0.2f, kSuperhotSlowest = 0.1f;

// ---- "Random Game Speed": a step of 0..19, drawn at the first tick of the process and again every 2 s of game
// time while a run ticks, so a new run starts at the speed the last one left.
constexpr double kRandomSpeedPeriod = 2.0;  // s of game time between draws
int32_t g_nRandomSpeedStep = -1;             // -1 until the first tick ever
double g_dRandomSpeedTimer = 0.0;

// ---- menus and missions ----

constexpr int32_t kFrameLimitOff = 9999;
// The trainer's "Mobile Radio" writes the same switch, through its hold (trainer/patch_toggles.h).
constexpr int32_t kOnMissionValue = 828;        // what "On-Mission 1" puts in the host's flag
constexpr int32_t kBigMessageMs = 5000;
constexpr int32_t kBigMessageStyle = 1;

// ---- drawing switches ----

constexpr uint8_t kReturn[] = {0xC3};

// Writes `patched` at `at` while the effect runs and the host's own bytes on its last tick, while the host code
// there is one or the other.
void HoldBytes(const CChaosEffect* effect, const char* name, HostAddr at, std::span<const uint8_t> patched,
               std::span<const uint8_t> own) {
  kit::SwitchCode(name, at, own, patched, effect->IsRunning());
}

constexpr uint8_t kBrokenRenderOperand[] = {0x08};
constexpr uint8_t kLodBranchTaken[] = {0xEB};
// "SuperLODs" leaves the model distances here, not at the host's own values.
constexpr float kLodDistanceAfter = 9999.0f;

// ---- draw distance ----

// The game sets its own far clip just before it draws the scene, so a clip set in the game step reaches only the
// scan of what to draw: the runs hold the clip the scene is drawn with, and the 3D pass sets it after the game's.
constexpr float kNormalFarClip = 1000.0f;
float g_fEffectFarClip = kNormalFarClip;

auto& EffectFarClipHold() { return GlobalHold<g_fEffectFarClip>(); }

void SetFarClip(float distance) { kCameraSetFarClip(kCameraRenderCamera.Read(kTheCamera.Addr()), distance); }

// While the run runs the scene is drawn with `distance`; after the last run the normal clip goes to the next
// frame's scan, and the game's own clip draws.
void DrawWithFarClip(const CChaosEffect* effect, float distance) {
  EffectFarClipHold().Hold(effect, distance);
  if (!EffectFarClipHold().Held()) SetFarClip(kNormalFarClip);
}

// ---- "No Draw Distance?": v swings between 0 and 2 at one unit a second of game time; it starts at 0, falling.
constexpr float kSwingFarClipPerUnit = 50.0f;
double g_dDrawDistanceSwing = 0.0;
bool g_bDrawDistanceRising = false;

// ---- trees ----

// The host's trees and bushes, as ranges of model indices.
constexpr std::pair<int16_t, int16_t> kFoliageModels[] = {
    {245, 245},   {281, 282},   {285, 285},   {311, 312},   {581, 585},   {588, 592},   {822, 823},   {845, 845},
    {1014, 1014}, {1032, 1032}, {1080, 1081}, {1415, 1437}, {1462, 1463}, {1467, 1471}, {1571, 1581}, {1701, 1708},
    {1712, 1712}, {1883, 1884}, {2000, 2000}, {2014, 2019}, {2024, 2024}, {2029, 2029}, {2031, 2033}, {2035, 2037},
    {2054, 2057}, {2208, 2208}, {2213, 2213}, {2243, 2243}, {2245, 2246}, {2287, 2287}, {2289, 2289}, {2316, 2321},
    {2326, 2326}, {2611, 2612}, {2620, 2621}, {2626, 2626}, {2628, 2647}, {2980, 2994}, {2996, 2998}, {3046, 3047},
    {3093, 3096}, {3110, 3112},
};

bool IsFoliageModel(int16_t model) {
  for (const auto& [first, last] : kFoliageModels)
    if (model >= first && model <= last) return true;
  return false;
}

// ---- lights ----

HostBuffer<CVector3> g_LightPosition;  // the host reads the position through a pointer

// A light in the rainbow's colour at the ped, for this frame.
void LightPed(HostAddr ped) {
  *g_LightPosition = GetEntityPosition(ped);
  kAddPointLight(ped, 2, kPointLightArg.Read(), g_LightPosition.Addr(), 2.0f, 0.0f, 0.0f, -2.0f, 0,
                 static_cast<uint8_t>(g_fRainbowRed), static_cast<uint8_t>(g_fRainbowGreen),
                 static_cast<uint8_t>(g_fRainbowBlue), 4.0f, 5.0f, 50.0f, 0, 0.0f);
}

// ---- the bridge ----

struct BridgePart {
  float x, y, z;
  const char* intact;
  const char* damaged;
};
constexpr BridgePart kBridgeParts[] = {
    {525.3125f, -927.0625f, 71.8125f, "NBBRIDGCABLS01", "NBBRIDGFK2"},
    {706.375f, -935.8125f, 67.0625f, "NBBRIDGCABLS01", "NBBRIDGFK2"},
    {529.0f, -920.0625f, 43.5f, "NBBRIDGERDB", "DAMGBRIDGERDB"},
    {702.75f, -939.9375f, 38.6875f, "NBBRIDGERDB", "DAMGBRIDGERDB"},
    {529.0f, -942.9375f, 43.5f, "NBBRIDGERDA", "DAMGBBRIDGERDA"},
    {702.75f, -919.9375f, 38.6875f, "NBBRIDGERDA", "DAMGBBRIDGERDA"},
    {525.3125f, -927.0625f, 71.8125f, "LODRIDGCABLS01", "LODRIDGFK2"},
    {706.375f, -935.8125f, 67.0625f, "LODRIDGCABLS01", "LODRIDGFK2"},
    {521.125f, -922.9375f, 43.5f, "LODRIDGERDB", "LODGBRIDGERDB"},
    {702.75f, -939.9375f, 38.6875f, "LODRIDGERDB", "LODGBRIDGERDB"},
    {529.0f, -940.0625f, 43.5f, "LODRIDGERDA", "LODGBBRIDGERDA"},
    {702.75f, -919.9375f, 38.6875f, "LODRIDGERDA", "LODGBBRIDGERDA"},
};
constexpr float kBridgeSwapRadius = 20.0f;

// -1 for a model the host does not know.
int32_t GetModelIndexByName(const char* name) {
  int32_t index = -1;
  return FindModelIndexByName(name, index) ? index : -1;
}

// A part whose model the host does not know is left as it stands: to the game a negative model is one of the main
// script's used objects, so -1 would turn the part into an unrelated object (and a save would keep it).
void SwapBridge(bool breaking) {
  for (const BridgePart& part : kBridgeParts) {
    const int32_t intact = GetModelIndexByName(part.intact), damaged = GetModelIndexByName(part.damaged);
    if (intact < 0 || damaged < 0) continue;
    ScriptSwapBuildingModel(part.x, part.y, part.z, kBridgeSwapRadius, breaking ? intact : damaged,
                            breaking ? damaged : intact);
  }
}

// ---- missions ----

constexpr int32_t kPassedReward = 100;  // the number the fake "mission passed" shows
constexpr float kPassQuestionSeconds = 3.0f;

// ---- "Start Random Mission": it fails the current mission on one tick and starts another on the next.
bool g_bRandomMissionFailLatch = true;
bool g_bRandomMissionStartLatch = true;

void StartRandomMission() {
  int32_t index;
  do {
    index = RandomInt(2, 79);
  } while (std::strcmp(kMissionNames[index], "Crash") == 0);
  ScriptStartMission(index);
}

void ShowMissionPassed() { ScriptPrintWithNumberBig("M_PASS", kPassedReward, kBigMessageMs, kBigMessageStyle); }


// ---- storms ----

// ---- "Ohio": the scale factors drawn every 0.05 s, the vertical push every second, both of game time.
constexpr double kOhioScalePeriod = 0.05, kOhioPushPeriod = 1.0;
CVector3 g_vOhioFactors{1.0f, 1.0f, 1.0f};
float g_fOhioPush = 0.0f;  // vertical speed added per second
double g_dOhioScaleTimer = 0.0, g_dOhioPushTimer = 0.0;

// Every vehicle, the player's too, put where the player stands, as "Teleport All Vehicles to You" puts them.
void GatherVehiclesAtPlayer() {
  const HostAddr player = GetLocalPlayerPed();
  if (player != 0) PutEveryVehicleAt(GetEntityPosition(player), 0);
}

void AddVerticalSpeed(HostAddr entity, float speed) {
  const HostAddr z = kEntityMoveSpeed.Addr(entity) + 8;
  kit::Write<float>(z, kit::Read<float>(z) + speed);
}

// ---- "You dropped a bomb on me": sixteen rockets fall around the player from 12.5 above him.
constexpr int kBombs = 16;
constexpr float kBombHeight = 12.5f;

// ---- the sound-timed effect ----

constexpr const char* kCircumflexSound = "VelmoraAssets\\circumflex.mp3";
constexpr float kCircumflexVolume = 50.0f;

}  // namespace

void HoldTimeScale(const CChaosEffect* run, float scale) { g_TimeScaleHold.Hold(run, scale); }

// ---- "Slow-mo", "Feska Mode", "Standstill", "Game Speedup": the whole game at a fixed speed.
void SlowMoTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.5f); }
void FeskaModeTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.25f); }
// Its start runs this too, so its 200 ms stand still from the first frame.
void StandstillTick(CChaosEffect* effect) { HoldTimeScale(effect, 0.01f); }
void GameSpeedupTick(CChaosEffect* effect) { HoldTimeScale(effect, 2.0f); }

// ---- "Random Game Speed": the speed jumps between 0.25 and 2.15 every two seconds; never 0.
void RandomGameSpeedTick(CChaosEffect* effect) {
  if (g_nRandomSpeedStep < 0) g_nRandomSpeedStep = RuntimeRand() % 20;
  g_dRandomSpeedTimer += GetFrameSeconds();
  if (g_dRandomSpeedTimer > kRandomSpeedPeriod) {
    g_nRandomSpeedStep = RuntimeRand() % 20;
    g_dRandomSpeedTimer = 0.0;
  }
  HoldTimeScale(effect, static_cast<float>(g_nRandomSpeedStep) / 10.0f + 0.25f);
}

// ---- "Timelapse": a game minute passes every 10 ms instead of every second.
void TimelapseTick(CChaosEffect* effect) { g_GameMinuteHold.Hold(effect, kTimelapseMsPerGameMinute); }

// ---- "4:20AM", "4:20PM", "Daytime", "Nighttime": the clock jumps to 4:20, 16:20, noon or midnight.
void FourTwentyAmStart(CChaosEffect*) { ScriptSetTimeOfDay(4, 20); }
void FourTwentyPmStart(CChaosEffect*) { ScriptSetTimeOfDay(16, 20); }
void DaytimeStart(CChaosEffect*) { ScriptSetTimeOfDay(12, 0); }
void NighttimeStart(CChaosEffect*) { ScriptSetTimeOfDay(0, 0); }
// ---- "Clear Weather", "Thunderstorm", "Random Weather": the weather forced to sunny, storm or any of four.
void ClearWeatherStart(CChaosEffect*) { ScriptForceWeather(0); }
void ThunderstormStart(CChaosEffect*) { ScriptForceWeather(2); }
void RandomWeatherStart(CChaosEffect*) { ScriptForceWeather(RuntimeRand() % 4); }

// ---- "Pause", "Save Menu", "Roll Credits": the game's own menus and credits, once.
// The pause menu asked for as the game asks for it: its menu process opens it with the game paused.
void PauseStart(CChaosEffect*) { kFrontEndStartUpRequested.Write(1); }
void SaveMenuStart(CChaosEffect*) { ScriptOpenSaveMenu(); }
void RollCreditsStart(CChaosEffect*) { ScriptRollCredits(); }

// ---- "Frame Limiter Off": the frame limit lifted; the host's limit back when the last run ends.
void FrameLimiterOffStart(CChaosEffect* effect) { FrameLimiterOffTick(effect); }
void FrameLimiterOffTick(CChaosEffect* effect) { g_FrameLimitHold.Hold(effect, kFrameLimitOff); }

// ---- "No Traffic": both traffic densities at 0 while it runs; what stood before back when the last holder ends.
void NoTrafficTick(CChaosEffect* effect) { g_DensitiesHold.Hold(effect, 0.0f); }

// ---- "Autosave Off": the trainer's autosave drops its saves while it runs.
void AutosaveOffTick(CChaosEffect* effect) { SetAutosaveSuppressed(effect->IsRunning()); }

// ---- "No Water", "No Water Collision", "No Visible Water": the trainer's water options on while they run, switched
// by their toggles only when they must change.
namespace {
auto& NoPhysicalWaterHold() { return GlobalHold<g_bNoPhysicalWater, ToggleNoWaterPhysics>(); }
auto& NoVisualWaterHold() { return GlobalHold<g_bNoVisualWater, ToggleNoVisualWater>(); }
}  // namespace
void NoWaterTick(CChaosEffect* effect) {
  NoPhysicalWaterHold().Hold(effect, 1);
  NoVisualWaterHold().Hold(effect, 1);
}
void NoWaterCollisionTick(CChaosEffect* effect) { NoPhysicalWaterHold().Hold(effect, 1); }
void NoVisibleWaterTick(CChaosEffect* effect) { NoVisualWaterHold().Hold(effect, 1); }

// ---- "On-Mission 0", "On-Mission 1": the host's on-mission flag, once.
void OnMission0Start(CChaosEffect*) { kOnMissionFlag.Write(0); }
void OnMission1Start(CChaosEffect*) { kOnMissionFlag.Write(kOnMissionValue); }

// ---- "Mission Failed": the current mission fails.
void MissionFailedStart(CChaosEffect*) { ScriptFailMission(); }

// ---- "Fake Mission Failed": the big "mission failed" text, and nothing fails.
void FakeMissionFailedStart(CChaosEffect*) { ScriptPrintBig("M_FAIL", kBigMessageMs, kBigMessageStyle); }

// ---- "Mission Fail Timer": a countdown in big letters, then the mission fails.
void MissionFailTimerTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) {
    ScriptFailMission();
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Time Before Mission Fail: %.0f", static_cast<double>(effect->GetRemainingSeconds()));
  QueueText(kNoticeOutlined, 0.5f, 0.8f, static_cast<float>(4.0 * GetInverseAspectRatio()), 4.0f, 255, text);
}

// ---- "No Sky", "Invisible Peds", "Invisible Cars": the host's drawing of each returns at once.
void NoSkyTick(CChaosEffect* effect) { HoldBytes(effect, "SkyRenderEntry", kSkyRenderEntry, kReturn, kSkyRenderEntryOwn); }
void InvisiblePedsTick(CChaosEffect* effect) { HoldBytes(effect, "PedRenderEntry", kPedRenderEntry, kReturn, kPedRenderEntryOwn); }
void InvisibleCarsTick(CChaosEffect* effect) { HoldBytes(effect, "VehicleRenderEntry", kVehicleRenderEntry, kReturn, kVehicleRenderEntryOwn); }

// ---- "Oh god what have you done": one operand of the host's matrix code changed; the world falls apart.
void OhGodWhatHaveYouDoneTick(CChaosEffect* effect) {
  HoldBytes(effect, "RenderOperand", kRenderOperand, kBrokenRenderOperand, kRenderOperandOwn);
}

// ---- "SuperLODs": every model at its lowest detail; the distances end at 9999, whatever they were.
void SuperLodsTick(CChaosEffect* effect) {
  HoldBytes(effect, "ModelQualityEntry", kModelQualityEntry, kReturn, kModelQualityEntryOwn);
  const float distance = effect->IsRunning() ? 0.0f : kLodDistanceAfter;
  for (const HostVar<float>& lod : {kLodDistanceA, kLodDistanceB, kLodDistanceC, kLodDistanceD, kLodDistanceE, kLodDistanceF})
    lod.Write(distance);
  HoldBytes(effect, "LodBranch", kLodBranch, kLodBranchTaken, kLodBranchOwn);
}

// ---- "Fullbright": the host's fullbright cheat on; it stays on after the effect.
void FullbrightTick(CChaosEffect* effect) {
  if (effect->IsRunning()) kFullbrightFlag.Write(1);
}

// ---- "Low Draw Distance", "No Fog", "No Draw Distance?": the render camera's far clip.
void LowDrawDistanceTick(CChaosEffect* effect) { DrawWithFarClip(effect, 25.0f); }
void NoFogTick(CChaosEffect* effect) { DrawWithFarClip(effect, 10000.0f); }
void NoDrawDistanceTick(CChaosEffect* effect) {
  const double step = GetFrameSeconds();
  if (g_bDrawDistanceRising) {
    g_dDrawDistanceSwing += step;
    if (g_dDrawDistanceSwing > 2.0) g_bDrawDistanceRising = false;
  } else {
    g_dDrawDistanceSwing -= step;
    if (g_dDrawDistanceSwing < 0.0) g_bDrawDistanceRising = true;
  }
  DrawWithFarClip(effect, static_cast<float>(kSwingFarClipPerUnit * g_dDrawDistanceSwing));
}

void SetEffectFarClip() {
  if (EffectFarClipHold().Held()) SetFarClip(g_fEffectFarClip);
}

// ---- "Deforestation": the trees and bushes of the city are neither drawn nor solid while it runs.
void DeforestationTick(CChaosEffect* effect) {
  const bool present = !effect->IsRunning();
  BuildingPool().ForEach([&](HostAddr building) {
    if (!IsFoliageModel(kEntityModelIndex.Read(building))) return;
    const uint8_t flags = kEntityFlags.Read(building), flagsB = kEntityFlagsB.Read(building);
    kEntityFlags.Write(building, present ? flags | kEntityUsesCollision : flags & ~kEntityUsesCollision);
    kEntityFlagsB.Write(building, present ? flagsB | kEntityVisible : flagsB & ~kEntityVisible);
  });
}

// ---- "It's bright in here", "Party Time": rainbow lights on the player, or on every other ped.
void ItsBrightInHereTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  if (const HostAddr player = GetLocalPlayerPed()) LightPed(player);
}
void PartyTimeTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const HostAddr player = GetLocalPlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player) LightPed(ped);
  });
}

// ---- "Break Callahan Bridge", "Repair Callahan Bridge": the bridge's parts swapped for their other models.
void BreakCallahanBridgeStart(CChaosEffect*) { SwapBridge(true); }
void RepairCallahanBridgeStart(CChaosEffect*) { SwapBridge(false); }

// ---- "New Game :tf:": the game's own new game, asked as its pause menu asks it: the game starts it between frames
// (its shutdown reaches the module's forget of the world). Out of play, or before the game's first start is over, the
// flag would make the game initialise a second world or go to its start menu: the player reads why not. Like the
// menu, it silences the audio first (both fade volumes 0, the timers reset): nothing plays on into the loading.
constexpr char kNewGameNotPlayingText[] = "New game not started: the game is not playing";
constexpr char kNewGameFirstStartText[] = "New game not started: the game's first start is not over";
constexpr int32_t kNewGameRefusedMs = 3000;

void NewGameTfStart(CChaosEffect*) {
  if (kGameState.Read() != kGameStatePlaying) return ShowTimedMessage(kNewGameNotPlayingText, kNewGameRefusedMs);
  if (kFrontEndFirstTime.Read(kFrontEndMenu) != 0) return ShowTimedMessage(kNewGameFirstStartText, kNewGameRefusedMs);
  kFrontEndWantToRestart.Write(kFrontEndMenu, 1);
  const HostAddr audio = kAudioEngine.Addr();
  kAudioSetEffectsFadeVolume(audio, 0);
  kAudioSetMusicFadeVolume(audio, 0);
  kAudioResetTimers(audio, kTimeInMilliseconds.Read());
}

// ---- "Fake Mission Passed": the passed text and the host's pass signal, which the autosave and the speedrun
// split ignore this once.
void FakeMissionPassedStart(CChaosEffect*) {
  ShowMissionPassed();
  SetSkipAutosaveTrigger(true);
  ScriptMissionPassedSignal(1);
  SetSkipAutosaveTrigger(false);
}

// ---- "Fake Mission Passed and Fail Mission": the mission fails, then "passes" for real (autosave and split
// included); its row reads "Pass Current Mission", with a question mark for its last 3 s, and never waits.
void FakeMissionPassedAndFailMissionStart(CChaosEffect*) {
  ScriptFailMission();
  ShowMissionPassed();
  ScriptMissionPassedSignal(1);
}
void FakeMissionPassedAndFailMissionTick(CChaosEffect* effect) {
  effect->SetClockRunning(true);
  effect->m_nFlags |= EFFECT_FLAG_NO_TIMER_BAR;
  effect->m_szName = effect->GetRemainingSeconds() < kPassQuestionSeconds ? "Pass Current Mission?" : "Pass Current Mission";
}

// ---- "Start Random Mission": the current mission fails, then a random one from 2 to 79 starts.
void StartRandomMissionTick(CChaosEffect* effect) {
  if (g_bRandomMissionFailLatch) {
    ScriptFailMission();
    g_bRandomMissionFailLatch = false;
  } else if (g_bRandomMissionStartLatch) {
    StartRandomMission();
    g_bRandomMissionStartLatch = false;
  }
  if (!effect->IsRunning()) g_bRandomMissionFailLatch = g_bRandomMissionStartLatch = true;
}

// ---- "Ohio": everyone and everything stretched and squashed at random, bobbing up and down; now and then every
// car lands on the player.
void OhioTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  const double step = GetFrameSeconds();
  g_dOhioScaleTimer += step;
  if (g_dOhioScaleTimer > kOhioScalePeriod) {
    g_vOhioFactors = {RandomFloat(0.01f, 3.0f), RandomFloat(0.01f, 3.0f), RandomFloat(0.01f, 3.0f)};
    if (RuntimeRand() % 500 == 2) GatherVehiclesAtPlayer();
    g_dOhioScaleTimer -= kOhioScalePeriod;
  }
  g_dOhioPushTimer += step;
  if (g_dOhioPushTimer > kOhioPushPeriod) {
    g_fOhioPush = RandomFloat(-5.0f, 5.0f);
    g_dOhioPushTimer -= kOhioPushPeriod;
  }
  if (!running) g_vOhioFactors = {1.0f, 1.0f, 1.0f};
  for (ScalePass pass : {ScalePass::kCars, ScalePass::kPeds, ScalePass::kPlayer}) {
    SetScalePass(pass, running);
    StretchScalePass(pass, g_vOhioFactors);
  }
  const float push = static_cast<float>(g_fOhioPush * step);
  PedPool().ForEach([&](HostAddr ped) { AddVerticalSpeed(ped, push); });
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    WakeFromSimplified(vehicle);
    AddVerticalSpeed(vehicle, push);
  });
}

// ---- "You dropped a bomb on me": the nearest ped fires sixteen rockets straight down around the player.
void YouDroppedABombOnMeStart(CChaosEffect*) {
  ClearEntityProofs(GetPlayerCar());
  const HostAddr owner = FindNearestPed();
  const HostAddr player = GetLocalPlayerPed();
  if (owner == 0 || player == 0) return;
  for (int i = 0; i < kBombs; ++i) {
    CVector3 at = GetEntityPosition(player);
    at.x += static_cast<float>(RuntimeRand() % 20 - 10);
    at.y += static_cast<float>(RuntimeRand() % 20 - 10);
    at.z += kBombHeight;
    FireRocketAs(owner, at, {0.0f, 0.0f, -1.0f});
  }
}

// ---- "i?u?i u?i?u": the circumflex song; the effect lasts as long as it plays.
void IuiUiuStart(CChaosEffect* effect) { PlayEffectSound(effect, kCircumflexSound, kCircumflexVolume); }
void IuiUiuTick(CChaosEffect* effect) { SyncEffectToSound(effect); }

// ---- "SUPERHOT": the game runs only as fast as the player moves, never slower than a tenth.
void SuperhotTick(CChaosEffect* effect) {
  float speed = 0.0f;  // units per 1/50 s, the host's own measure
  if (g_Quake.bQuakeMovementApplied) {
    speed = g_Quake.vQuakeVelocity.Magnitude() / kHostStepsPerSecond;
  } else if (const HostAddr entity = kGetPlayerEntity()) {
    speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)).Magnitude();
  }
  HoldTimeScale(effect, std::max(speed / kSuperhotFullSpeed, kSuperhotSlowest));
}

// ---- "Mobile Radio": the radio plays on foot, on the effect's own station; the choice stays with the module.
// Every start tunes the radio anew onto the effect's station, also where it already played everywhere.
void MobileRadioStart(CChaosEffect* effect) {
  if (IsRadioEverywhere()) kRadioReset(kMusicManager.Addr());
  MobileRadioTick(effect);
}
void MobileRadioTick(CChaosEffect* effect) { g_RadioEverywhereHold.Hold(effect, true); }

// ---- "No Replays": the replay button does nothing.
void NoReplaysTick(CChaosEffect* effect) { HoldReplaysOff(effect); }
// ---- "Trigger Replay": the game plays back its last seconds as a replay. The playback empties the pools and loads
// the scene at once, so it starts where the game starts its own: in the game step (this tick's phase), once, when the
// game's replay would take it (no cutscene, not paused, no fade, replays on, the replay recording). A run the game
// never lets play ends without one, as the game's replay key does nothing then.
constexpr int32_t kReplayAsked = 0, kReplayPlayed = 1;  // the run's user value

bool GameTakesAReplayNow() {
  return kCutsceneProcessing.Read() == 0 && kUserPause.Read() == 0 && kCodePause.Read() == 0 &&
         !kCameraIsBusy(kTheCamera.Addr()) && kCameraGetState(kTheCamera.Addr()) == 0 && kReplaysEnabled.Read() != 0 &&
         !IsReplayPlayingBack();
}

void TriggerReplayStart(CChaosEffect* effect) { effect->m_nUserValue = kReplayAsked; }

void TriggerReplayTick(CChaosEffect* effect) {
  if (!effect->IsRunning() || effect->m_nUserValue != kReplayAsked || !GameTakesAReplayNow()) return;
  effect->m_nUserValue = kReplayPlayed;
  kReplayTriggerPlayback(0, 0.0f, 0.0f, 0.0f, 0);
}
// ---- "No Pausing": the pause menu will not open.
void NoPausingTick(CChaosEffect* effect) { SetPauseBlocked(effect->IsRunning()); }
