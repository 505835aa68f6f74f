// What an effect borrows from the player's own settings comes back as he had it: each setting made as its menu row
// or the game's cheat makes it, effects started as the scheduler starts them and run out by their clocks, alone and
// two at a time in both orders.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/patches.h"
#include "core/script_commands.h"
#include "core/text_chain.h"
#include "core/texture_swap.h"
#include "kit/host_cheats.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_weapon_info.h"
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "sim/draw_log.h"
#include "sim/game_audio.h"
#include "sim/ped_routines.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "trainer/entity_labels.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/vehicle_ohko.h"

namespace {

class PlayerSettingsKeptTest : public testing_support::EffectTest {};

std::string Text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// The effects that need him at the wheel: he sits in a car from the first row that asks for one on.
void InACar() {
  if (!IsPlayerInVehicle())
    ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), sim::CreateVehicle(100, {811.875f, -935.0f, 35.75f}));
}

std::string LineName(const CFlyingHandlingLine* line) { return line != nullptr ? line->name : "default"; }

struct Setting {
  const char* what;
  std::function<void()> playerSets;  // his own setting, as the menu row or the game's cheat makes it
  std::function<std::string()> state;
  std::vector<const char*> effects;  // every effect that borrows it
};

const Setting kSettings[] = {
    {"Always God Mode, not Health Loop", [] { ToggleAlwaysGodMode(); },
     [] { return Text("god %g loop %g", g_bAlwaysGodMode, g_bHealthLoop); },
     {"Godmode", "Gravity Field", "Magnet Cars", "Hyper Gravity Field", "You Control Every Car"}},
    {"Vehicle OHKO in easy mode",
     [] {
       g_bVehicleOhko = 1;
       g_bVehicleOhkoEasy = 1;
     },
     [] {
       const VehicleOhkoSwitches s = GetVehicleOhkoSwitches();
       return Text("on %g global %g easy %g spare %g", s.on, s.global, s.easy, s.sparePlayer);
     },
     {"Vehicle OHKO", "Global Vehicle OHKO", "Traffic Explodes when Hit"}},
    {"Car Fix Loop and Car Health Loop",
     [] {
       g_bCarFixLoop = 1;
       g_bCarHealthLoop = 1;
     },
     [] { return Text("fix %g health %g", g_bCarFixLoop, g_bCarHealthLoop); }, {"Big Rigs Handling", "Car Godmode"}},
    {"No Water Physics, not No Water Visual", [] { ToggleNoWaterPhysics(); },
     [] { return Text("physical %g visual %g", g_bNoPhysicalWater, g_bNoVisualWater); },
     {"No Visible Water", "No Water", "No Water Collision"}},
    {"Timescale 1.5", [] { g_TimeScaleHold.SetOwn(1.5f); }, [] { return Text("%g", kTimeScale.Read()); },
     {"Slow-mo", "Feska Mode", "Standstill", "Random Game Speed", "SUPERHOT", "Spawn Rhino?", "Game Speedup"}},
    {"Timer Length 2000", [] { kMsPerGameMinute.Write(2000); }, [] { return Text("%g", kMsPerGameMinute.Read()); },
     {"Timelapse"}},
    {"the flying-cars cheat", [] { kFlyingCarsFlag.Write(1); }, [] { return Text("%g", kFlyingCarsFlag.Read()); },
     {"Bad Flying Cars"}},
    {"the wheels-only cheat", [] { kWheelsOnlyFlag.Write(1); }, [] { return Text("%g", kWheelsOnlyFlag.Read()); },
     {"WHEELSONLYPLEASE"}},
    {"Mobile Radio on station 7",
     [] {
       MobileRadioStation = 7;
       ToggleMobileRadio();
     },
     [] {
       return Text("option %g everywhere %g station %g", g_bMobileRadio, IsRadioEverywhere(), sim::Log().radioStation);
     },
     {"Mobile Radio"}},
    {"Frame Limiter 60", [] { kScreenFrameLimit.Write(kScreenRecord, 60); },
     [] { return Text("%g", kScreenFrameLimit.Read(kScreenRecord)); }, {"Frame Limiter Off"}},
    {"Never Wanted, not Airbreak", [] { ToggleNeverWanted(); },
     [] { return Text("wanted %g airbreak %g", g_bNeverWanted, g_bAirbreak); }, {"Never Wanted", "Airbreak"}},
    {"No Health Gain", [] { ToggleNoHealthGain(); },
     [] { return Text("option %g healing runs %g", g_bNoHealthGain, g_bNoHealingRunning); }, {"No Healing"}},
    {"One Hit KO, not One Bullet Mags", [] { g_bOneHitKO = 1; },
     [] { return Text("ko %g mags %g", g_bOneHitKO, g_bOneBulletMags); }, {"One Hit KO", "One Bullet Mags"}},
    {"Mirror Screen, not Mirror Controls", [] { g_bMirrorScreen = 1; },
     [] { return Text("screen %g controls %g", g_bMirrorScreen, g_bMirrorControls); },
     {"Mirrored", "Mirrored Controls", "Mirrored World"}},
    {"Sprocketjaw and Uwuify, not Nyaify or Randomize All Text",
     [] {
       g_bSprocketjaw = 1;
       g_bUwuify = 1;
     },
     [] { return Text("butt %g uwu %g nya %g random %g", g_bSprocketjaw, g_bUwuify, g_bNyaify, g_bRandomizeAllText); },
     {"Sprocketjaw", "UwUify", "Neko Text", "Randomize All Text"}},
    {"Fuck Up World", [] { g_bSwapTexFreeze = 1; }, [] { return Text("%g", g_bSwapTexFreeze); }, {"Fuck Up World"}},
    {"the car labels", [] { g_bCarWallhack = 1; }, [] { return Text("%g", g_bCarWallhack); }, {"Car Wallhack"}},
    {"Air Control", [] { g_bAirControl = 1; }, [] { return Text("%g", g_bAirControl); }, {"SA Vehicle Air Control"}},
    {"the flying cars with the first flight model, height limits and an SA plane line of his",
     [] {
       g_Flying.bFlyingHandling = 1;
       g_Flying.nFlightModel = 0;
       g_Flying.bFlyingUseHeightLimits = 1;
       g_Flying.pSAPlaneLine = g_aSALines[5];
     },
     [] {
       const CFlyingHandlingState& f = g_Flying;
       return Text("on %g physics %g limits %g model %g", f.bFlyingHandling, f.bFlyingAffectedByPhysics,
                   f.bFlyingUseHeightLimits, f.nFlightModel) +
              " heli " + LineName(f.pSAHeliLine) + " plane " + LineName(f.pSAPlaneLine);
     },
     {"Good Flying Cars"}},
    {"the first-person movement", [] { ToggleQuakeMovement(); },
     [] { return Text("%g", g_Quake.bQuakeMovementEnabled); }, {"Quake/Half-Life Movement"}},
    {"the free camera", [] { ToggleFreeCamera(); }, [] { return Text("%g", g_bFreeCamera); }, {"Free Camera"}},
    {"Top Down Camera, not Bottom Up", [] { g_bTopDownCamera = 1; },
     [] { return Text("top %g bottom up %g", g_bTopDownCamera, g_bTopDownCameraBottomUp); }, {"GTA 2", "GTA -2"}},
    {"Drunk Cam & Car Accelerate", [] { g_bDrunkCam = 1; }, [] { return Text("%g", g_bDrunkCam); }, {"Piracy"}},
    {"TrackMania Canyon Cam2", [] { ApplyChaseCamCanyon2(); },
     [] { return Text("on %g fov %g fast %g", g_bChaseCam, g_fChaseCamFov, g_fChaseCamFovFast); },
     {"TrackMania Canyon Camera", "TrackMania Stadium Camera"}},
    {"Camera Scale", [] { g_bCameraScale = 1; }, [] { return Text("%g", g_bCameraScale); },
     {"Rolling Camera", "Spinning Camera", "Tilted Camera", "Sideways Camera", "W I D E   C L A U D E"}},
    {"Car Scale with its Z offset at 0.9",
     [] {
       g_bCarScale = 1;
       g_fCarScaleZOffset = 0.9f;
     },
     [] { return Text("cars %g offset %g hover %g", g_bCarScale, g_fCarScaleZOffset, g_fCarHoverHeight); },
     {"Flat Cars", "Wide Cars", "Hover Cars", "ppHop", "Rolling Cars", "Flipped Cars"}},
    {"Player Scale, not Ped Scale", [] { g_bPlayerScale = 1; },
     [] { return Text("player %g peds %g base %g", g_bPlayerScale, g_bPedScale, g_fPedScaleHeightFactor); },
     {"Flat Player", "Tall Peds", "Flat Peds", "admin he doing it sideways", "borpaSpin"}},
    {"Fix Scale to Player Position, not to Ground, the buildings' Z offset at 3",
     [] {
       g_bFixScaleToPlayer = 1;
       g_fBuildingScaleZOffset = 3.0f;
     },
     [] {
       return Text("buildings %g player %g ground %g offset %g", g_bBuildingScale, g_bFixScaleToPlayer,
                   g_bFixScaleToGround, g_fBuildingScaleZOffset);
     },
     {"Tall World", "Tall Buildings", "WHERE AM I?!?!", "Warping World", "Flipped World"}},
    {"bouncy cars (no row sets them: off at strength 1)", [] {},
     [] { return Text("on %g strength %g", g_bBouncyCars, g_fBouncyCarsFactor); },
     {"Bouncy Cars", "Slightly Bouncy Cars", "Very Bouncy Cars"}},
    {"the running-effects list at the left in red, centred in one box",
     [] {
       g_fDisplayPosX = 0.1f;
       g_nDisplayRed = 120;
       g_nDisplayJustify = 1;
       g_bSeparatedDisplay = 0;
     },
     [] {
       return Text("x %g red %g justify %g separated %g", g_fDisplayPosX, g_nDisplayRed, g_nDisplayJustify,
                   g_bSeparatedDisplay);
     },
     {"Familiar Chaos UI"}},
    {"Player Car Scale, in a car",
     [] {
       InACar();
       g_bPlayerCarScale = 1;
     },
     [] { return Text("%g", g_bPlayerCarScale); }, {"Balloon Pedals", "Rota(to)ry Engines"}},
    {"Car Scale, not Player Scale, in a car",
     [] {
       InACar();
       g_bCarScale = 1;
       g_bPlayerScale = 0;
     },
     [] { return Text("player %g cars %g", g_bPlayerScale, g_bCarScale); },
     {"Float Above Cars", "Which way do I go again?"}},
};

// Alone, each effect holds its value while it runs and gives the player's back at its end; two runs together,
// the one left running keeps its value when the other ends, and the player's comes back after both. The runs
// overlapping are the row's first and last effects (one effect twice where a row has one), in both orders.
TEST_F(PlayerSettingsKeptTest, EachEffectGivesThePlayersOwnSettingBack) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    setting.playerSets();
    RunFrames(1);
    const std::string mine = setting.state();
    std::map<std::string, std::string> heldBy;
    for (const char* name : setting.effects) {
      SCOPED_TRACE(name);
      CChaosEffect* run = Start(name);
      ASSERT_NE(run, nullptr);
      RunFrames(1);
      heldBy[name] = setting.state();
      RunOut(run);
      EXPECT_EQ(setting.state(), mine) << "the player's own setting back";
    }
    const char* first = setting.effects.front();
    const char* last = setting.effects.back();
    for (const auto& [a, b] : {std::pair{first, last}, std::pair{last, first}}) {
      SCOPED_TRACE(std::string(a) + " then " + b);
      CChaosEffect* one = Start(a);
      RunFrames(1);
      CChaosEffect* two = Start(b);
      RunFrames(1);
      RunOut(one);
      EXPECT_EQ(setting.state(), heldBy[b]) << "the second still holds it";
      RunOut(two);
      EXPECT_EQ(setting.state(), mine);
    }
  }
}

// ---- the player's own change while an effect holds the same value ----

constexpr int kVkF6 = 117, kVkF7 = 118, kVkDown = 98, kVkRight = 102, kVkEnter = 101;

// Run after every frame of the helpers below while a test sets it.
std::function<void()> g_CheckEachFrame;
void Frame() {
  sim::RunFrames(1);
  if (g_CheckEachFrame) g_CheckEachFrame();
}

void Tap(int vk) {
  sim::KeyDown(vk);
  Frame();
  sim::KeyUp(vk);
  Frame();
}

// The menu opened from its top level, the rows of the path entered one after another (down to each, Enter), then
// `last` pressed on the row the path ends at (Enter for a toggle, Right for a value, a digit typed), and the menu
// left open: the row is drawn in the next frame.
void OpenAt(const std::vector<int>& path) {
  g_bMenuOpen = 0;
  g_nMenuDepth = 0;
  for (int level = 0; level < kMenuLevels; ++level) g_anMenuSelection[level] = g_anMenuScroll[level] = 0;
  Frame();
  Tap(kVkF7);
  for (size_t i = 0; i < path.size(); ++i) {
    for (int down = 0; down < path[i]; ++down) Tap(kVkDown);
    if (i + 1 < path.size()) Tap(kVkEnter);
  }
}
void Close() { Tap(kVkF7); }
// Rows typed into blink an ellipsis after their value.
bool ShowsStartingWith(const std::string& prefix) {
  for (const std::string& text : sim::DrawnTexts())
    if (text.rfind(prefix, 0) == 0) return true;
  return false;
}
void UseRow(const std::vector<int>& path, int last = kVkEnter, const std::vector<int>& then = {}) {
  OpenAt(path);
  Tap(last);
  for (int key : then) Tap(key);
  Close();
}

// Top-level rows and the sub-pages of "Options".
constexpr int kVehicle = 2, kOptions = 3, kTime = 5, kChaosMod = 9, kMemoryEditing = 10;
constexpr int kHelpful = 0, kFun = 1, kFreshen = 2, kCamera = 3, kInfo = 5;
constexpr int kWeaponColt45 = 2;
constexpr int kCheats = 12, kFastTimeCheat = 8, kFlyingCarsCheat = 20;
constexpr int kScaleOptions = 7, kCarScaleRow = 34, kCarZOffsetRow = 38;

struct HeldChange {
  const char* what;
  const char* effect;
  std::function<void()> before;  // what the player had before the effect started
  std::vector<int> row;          // the row he changes while it runs, from the menu's top level
  int key;                       // what he presses there
  std::function<std::string()> state;
  std::string after;          // his last choice, what stands once the effect has ended
  std::vector<int> then = {};  // keys pressed after that one, one a frame
  // What the game does while the effect runs: the effect's, the same after every frame of his change, until it ends.
  std::function<std::string()> meanwhile = {};
};

void PrintTo(const HeldChange& change, std::ostream* out) { *out << change.what; }

// His own airbreak on, up in the air where it holds him, long enough ago for its notice to have gone.
void AirbreakOnInTheAir() {
  TeleportPlayer({811.875f, -939.9375f, 60.0f}, false);
  ToggleAirbreak();
  sim::RunFrames(45);
}
// The airbreak, and the notice a switch of it shows for a second.
std::string AirbreakInForce() {
  return Text("airbreak %g", g_bAirbreak) +
         (testing_support::Shows("Airbreak Enabled") || testing_support::Shows("Airbreak Disabled") ? " notice" : "");
}

std::string SyncState() { return Text("sync %g minute %g", g_bSyncWithSystemTime, kMsPerGameMinute.Read()); }
std::string RadioState() { return Text("option %g everywhere %g", g_bMobileRadio, IsRadioEverywhere()); }
std::string GodState() { return Text("god %g loop %g", g_bAlwaysGodMode, g_bHealthLoop); }

const HeldChange kHeldChanges[] = {
    {"Sync with System Time switched off during Timelapse", "Timelapse", [] { ToggleSyncWithSystemTime(); },
     {kTime, 8}, kVkEnter, SyncState, "sync 0 minute 1000"},
    {"Sync with System Time switched on during Timelapse", "Timelapse", [] {}, {kTime, 8}, kVkEnter, SyncState,
     "sync 1 minute 60000"},
    {"Timer Length typed during Timelapse", "Timelapse", [] {}, {kTime, 4}, '0',
     [] { return Text("%g", kMsPerGameMinute.Read()); }, "10000"},
    {"Timescale typed during Slow-mo", "Slow-mo", [] {}, {kTime, 2}, '2', [] { return Text("%g", kTimeScale.Read()); },
     "2"},
    {"Mobile Radio switched on during the effect", "Mobile Radio", [] {}, {kOptions, kHelpful, 3}, kVkEnter,
     RadioState, "option 1 everywhere 1"},
    {"Mobile Radio switched off during the effect", "Mobile Radio", [] { ToggleMobileRadio(); },
     {kOptions, kHelpful, 3}, kVkEnter, RadioState, "option 0 everywhere 0"},
    {"Always God Mode switched on during Godmode", "Godmode", [] {}, {kOptions, kHelpful, 1}, kVkEnter, GodState,
     "god 1 loop 0"},
    {"Always God Mode switched off during Godmode", "Godmode", [] { ToggleAlwaysGodMode(); },
     {kOptions, kHelpful, 1}, kVkEnter, GodState, "god 0 loop 0"},
    {"Health Loop switched on during Godmode", "Godmode", [] {}, {kOptions, kHelpful, 2}, kVkEnter, GodState,
     "god 0 loop 1"},
    {"Never Wanted switched off during Never Wanted", "Never Wanted", [] { ToggleNeverWanted(); },
     {kOptions, kHelpful, 5}, kVkEnter, [] { return Text("%g", g_bNeverWanted); }, "0"},
    {"Airbreak switched on during Airbreak", "Airbreak", [] {}, {kOptions, kHelpful, 9}, kVkEnter,
     [] { return Text("%g", g_bAirbreak); }, "1"},
    {"Airbreak switched off in the air during Airbreak", "Airbreak", AirbreakOnInTheAir, {kOptions, kHelpful, 9},
     kVkEnter, [] { return Text("%g", g_bAirbreak); }, "0", {}, AirbreakInForce},
    {"Airbreak switched off in the air by its key during Airbreak", "Airbreak", AirbreakOnInTheAir, {}, kVkF6,
     [] { return Text("%g", g_bAirbreak); }, "0", {}, AirbreakInForce},
    {"Frame Limiter stepped up during Frame Limiter Off", "Frame Limiter Off",
     [] { kScreenFrameLimit.Write(kScreenRecord, 60); }, {kOptions, kHelpful, 31}, kVkRight,
     [] { return Text("%g", kScreenFrameLimit.Read(kScreenRecord)); }, "61", {},
     [] { return Text("%g", kScreenFrameLimit.Read(kScreenRecord)); }},
    {"Mirror Screen switched on during Mirrored", "Mirrored", [] {}, {kOptions, kFun, 3}, kVkEnter,
     [] { return Text("%g", g_bMirrorScreen); }, "1"},
    {"Mirror Controls switched on during Mirrored Controls", "Mirrored Controls", [] {}, {kOptions, kFun, 4},
     kVkEnter, [] { return Text("%g", g_bMirrorControls); }, "1"},
    {"Drunk Cam switched on during Piracy", "Piracy", [] {}, {kOptions, kFun, 13}, kVkEnter,
     [] { return Text("%g", g_bDrunkCam); }, "1"},
    {"No Physical Water switched on during No Water Collision", "No Water Collision", [] {}, {kOptions, kFun, 15},
     kVkEnter, [] { return Text("physical %g visual %g", g_bNoPhysicalWater, g_bNoVisualWater); },
     "physical 1 visual 0"},
    {"No Visual Water switched off during No Visible Water", "No Visible Water", [] { ToggleNoVisualWater(); },
     {kOptions, kFun, 16}, kVkEnter, [] { return Text("physical %g visual %g", g_bNoPhysicalWater, g_bNoVisualWater); },
     "physical 0 visual 0"},
    {"Fuck Up World switched on during Fuck Up World", "Fuck Up World", [] {}, {kOptions, kFun, 19}, kVkEnter,
     [] { return Text("%g", g_bSwapTexFreeze); }, "1"},
    {"Uwuify switched on during UwUify", "UwUify", [] {}, {kOptions, kFun, 24}, kVkEnter,
     [] { return Text("%g", g_bUwuify); }, "1"},
    {"the first-person movement switched on during its effect", "Quake/Half-Life Movement", [] {},
     {kOptions, kFun, 27, 0}, kVkEnter, [] { return Text("%g", g_Quake.bQuakeMovementEnabled); }, "1"},
    {"Flying Handling switched on during Good Flying Cars", "Good Flying Cars", [] {}, {kOptions, kFun, 28, 0},
     kVkEnter,
     [] {
       const CFlyingHandlingState& f = g_Flying;
       return Text("on %g physics %g model %g", f.bFlyingHandling, f.bFlyingAffectedByPhysics, f.nFlightModel) +
              " heli " + LineName(f.pSAHeliLine);
     },
     "on 1 physics 0 model 1 heli default"},
    {"Fix Scale to Player Position switched on during Tall World", "Tall World", [] {},
     {kOptions, kFun, kScaleOptions, 0}, kVkEnter, [] { return Text("%g", g_bFixScaleToPlayer); }, "1"},
    {"Car Scale switched on during Flat Cars", "Flat Cars", [] {}, {kOptions, kFun, kScaleOptions, kCarScaleRow},
     kVkEnter, [] { return Text("%g", g_bCarScale); }, "1"},
    {"Car Scale Z Offset stepped up during Flat Cars", "Flat Cars", [] {},
     {kOptions, kFun, kScaleOptions, kCarZOffsetRow}, kVkRight, [] { return Text("%.2f", g_fCarScaleZOffset); },
     "0.61"},
    {"No Health Gain switched on during No Healing", "No Healing", [] {}, {kOptions, kFreshen, 0}, kVkEnter,
     [] { return Text("%g", g_bNoHealthGain); }, "1"},
    {"One Hit KO switched on during One Hit KO", "One Hit KO", [] {}, {kOptions, kFreshen, 1}, kVkEnter,
     [] { return Text("%g", g_bOneHitKO); }, "1"},
    {"Vehicle OHKO's Easy Mode switched on during Vehicle OHKO", "Vehicle OHKO", [] {}, {kOptions, kFreshen, 2, 2},
     kVkEnter, [] { return Text("on %g easy %g", g_bVehicleOhko, g_bVehicleOhkoEasy); }, "on 0 easy 1"},
    {"One Bullet Mags switched on during One Bullet Mags", "One Bullet Mags", [] {}, {kOptions, kFreshen, 3},
     kVkEnter, [] { return Text("%g", g_bOneBulletMags); }, "1"},
    {"the free camera switched on during Free Camera", "Free Camera", [] {}, {kOptions, kCamera, 0, 0, 0}, kVkEnter,
     [] { return Text("%g", g_bFreeCamera); }, "1"},
    {"TrackMania Canyon Cam2 chosen during TrackMania Canyon Camera", "TrackMania Canyon Camera", [] {},
     {kOptions, kCamera, 0, 1, 1}, kVkEnter,
     [] { return Text("on %g fov %g fast %g", g_bChaseCam, g_fChaseCamFov, g_fChaseCamFovFast); },
     "on 1 fov 79 fast 83"},
    {"Top Down Camera switched on during GTA 2", "GTA 2", [] {}, {kOptions, kCamera, 0, 2, 0}, kVkEnter,
     [] { return Text("%g", g_bTopDownCamera); }, "1"},
    {"the car labels switched on during Car Wallhack", "Car Wallhack", [] {}, {kOptions, kInfo, 4, 1, 0}, kVkEnter,
     [] { return Text("%g", g_bCarWallhack); }, "1"},
    {"Special Car Godmode switched on during Car Godmode", "Car Godmode", [] {}, {kVehicle, 0, 0}, kVkEnter,
     [] { return Text("fix %g health %g", g_bCarFixLoop, g_bCarHealthLoop); }, "fix 0 health 1"},
    {"the effect interval stepped up during 30 Second Timer", "30 Second Timer", [] { g_nTimeBetweenEffects = 60000; },
     {kChaosMod, 1, 3, 0}, kVkRight, [] { return Text("%g", g_nTimeBetweenEffects); }, "61000", {},
     [] { return Text("%g", g_nTimeBetweenEffects); }},
    {"the list's X position typed during Familiar Chaos UI", "Familiar Chaos UI", [] {}, {kChaosMod, 1, 2, 1, 0},
     kVkEnter, [] { return Text("x %g red %g", g_fDisplayPosX, g_nDisplayRed); }, "x 0.55 red 54",
     {'5', kVkDown, kVkEnter}, [] { return Text("x %g red %g", g_fDisplayPosX, g_nDisplayRed); }},
    {"the pistol's range typed in the memory editor during Infinite Weapon Range", "Infinite Weapon Range", [] {},
     {kMemoryEditing, 0, kWeaponColt45, 1}, kVkEnter,
     [] {
       return Text("pistol %g uzi %g", kWeaponInfoRange.Read(kGetWeaponInfo(kWeaponColt45)),
                   kWeaponInfoRange.Read(kGetWeaponInfo(kWeaponColt45 + 1)));
     },
     "pistol 305 uzi 45", {'5', kVkDown, kVkEnter}},
    // The simulated host records the game's cheats and changes nothing: these stand in for them with a change
    // that shows, to see that what the cheat changes is the player's own.
    {"the Fast Time cheat run from Cheats during Slow-mo", "Slow-mo",
     [] { kCheatFastTime.Simulate([] { kTimeScale.Write(kTimeScale.Read() * 2.0f); }); },
     {kOptions, kFun, kCheats, kFastTimeCheat}, kVkEnter, [] { return Text("%g", kTimeScale.Read()); }, "2"},
    {"the flying-cars cheat run from Cheats during Bad Flying Cars", "Bad Flying Cars",
     [] { kCheatChittyChittyBangBang.Simulate([] { kFlyingCarsFlag.Write(kFlyingCarsFlag.Read() != 0 ? 0 : 1); }); },
     {kOptions, kFun, kCheats, kFlyingCarsCheat}, kVkEnter, [] { return Text("%g", kFlyingCarsFlag.Read()); }, "1"},
    {"Air Control switched on during SA Vehicle Air Control", "SA Vehicle Air Control", [] {}, {kVehicle, 9},
     kVkEnter, [] { return Text("%g", g_bAirControl); }, "1"},
};

class PlayerChangeWhileHeldTest : public testing_support::EffectTest,
                                  public testing::WithParamInterface<HeldChange> {};

// A row used while an effect holds its value changes what stands after the effect: the player's last choice
// comes back at its end, whatever the effect wrote meanwhile.
TEST_P(PlayerChangeWhileHeldTest, ThePlayersChangeStandsAfterTheEffect) {
  const HeldChange& change = GetParam();
  SCOPED_TRACE(change.what);
  change.before();
  RunFrames(1);
  CChaosEffect* run = Start(change.effect);
  ASSERT_NE(run, nullptr);
  RunFrames(1);
  const std::string held = change.meanwhile ? change.meanwhile() : "";
  int frame = 0;
  if (change.meanwhile)
    g_CheckEachFrame = [&] { EXPECT_EQ(change.meanwhile(), held) << "frame " << ++frame << " of his change"; };
  UseRow(change.row, change.key, change.then);
  g_CheckEachFrame = nullptr;
  RunOut(run);
  EXPECT_EQ(change.state(), change.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerChangeWhileHeldTest, testing::ValuesIn(kHeldChanges),
                         [](const testing::TestParamInfo<HeldChange>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// While it runs the effect's value is in force; the row reads the player's own, what the game does after it.
TEST_F(PlayerSettingsKeptTest, ARowReadsWhatStandsAfterTheEffect) {
  ToggleSyncWithSystemTime();
  RunFrames(1);
  CChaosEffect* timelapse = Start("Timelapse");
  RunFrames(1);
  UseRow({kTime, 8});
  EXPECT_EQ(kMsPerGameMinute.Read(), 10) << "the clock still runs fast";
  OpenAt({kTime, 8});
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Sync with System Time ~r~Off"));
  EXPECT_TRUE(ShowsStartingWith("Timer Length: 1000"));
  Close();
  RunOut(timelapse);
  EXPECT_EQ(kMsPerGameMinute.Read(), 1000);
  const int minutes = kClockHours.Read() * 60 + kClockMinutes.Read();
  RunFrames(50);
  EXPECT_NE(kClockHours.Read() * 60 + kClockMinutes.Read(), minutes) << "a game minute in a second again";

  CChaosEffect* radio = Start("Mobile Radio");
  RunFrames(1);
  UseRow({kOptions, kHelpful, 3});
  EXPECT_TRUE(IsRadioEverywhere());
  OpenAt({kOptions, kHelpful, 3});
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Mobile Radio ~g~On"));
  Close();
  RunOut(radio);
  EXPECT_TRUE(IsRadioEverywhere()) << "the radio still plays on foot";
  EXPECT_EQ(g_bMobileRadio, 1);
  sim::ChangeMusicMode();  // the game's radio asks its station again only at its next "just got in"
  RunFrames(2);
  EXPECT_EQ(sim::Log().radioStation, MobileRadioStation) << "on his own station";

  // The airbreak key, pressed during "Airbreak", switches the player's own.
  CChaosEffect* airbreak = Start("Airbreak");
  RunFrames(1);
  Tap(kVkF6);
  EXPECT_EQ(g_bAirbreak, 1);
  OpenAt({kOptions, kHelpful, 9});
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Airbreak ~g~On"));
  Close();
  RunOut(airbreak);
  EXPECT_EQ(g_bAirbreak, 1);
}

// The game writes passing speeds of its own: adrenaline a third every frame for 20 s of game time, then 1. A speed
// effect started during the rush and ended after it gives back the player's own speed, 1 or the "Timescale" he
// typed, never the rush's third.
TEST_F(PlayerSettingsKeptTest, ASpeedEffectStartedDuringAdrenalineGivesBackThePlayersOwnSpeed) {
  sim::Configure({160, 120, 10});  // the rush lasts 20 s of game time: a small screen, ten frames a second
  constexpr uint32_t kLateInTheRushMs = 17000;
  struct Case {
    const char* effect;
    int typed;  // a digit typed into "Timescale" first, or 0
    const char* after;
  } const cases[] = {
      {"Slow-mo", 0, "1"}, {"Game Speedup", 0, "1"}, {"Random Game Speed", 0, "1"}, {"SUPERHOT", 0, "1"},
      {"Feska Mode", '2', "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    g_fChaosTimer = 0.0f;  // no effect of the scheduler's own in the rush
    if (c.typed != 0) UseRow({kTime, 2}, c.typed);
    const uint32_t rush = kTimeInMilliseconds.Read();
    sim::TakeAdrenaline();
    RunFrames(1);
    ASSERT_EQ(Text("%g", kTimeScale.Read()), Text("%g", 1.0 / 3.0));
    ASSERT_TRUE(RunFramesWhile([&] { return kTimeInMilliseconds.Read() - rush < kLateInTheRushMs; },
                               testing_support::FramesFor(60000.0f)));
    CChaosEffect* run = Start(c.effect);
    ASSERT_NE(run, nullptr);
    for (int frame = 0; frame < 1000 && sim::AdrenalineRuns(); ++frame) RunFrames(1);
    ASSERT_FALSE(sim::AdrenalineRuns());
    RunFrames(1);
    ASSERT_TRUE(Running(c.effect)) << "it outlasts the rush";
    RunOut(run);
    EXPECT_EQ(Text("%g", kTimeScale.Read()), c.after);
  }
}

}  // namespace
