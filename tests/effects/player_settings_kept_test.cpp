// What an effect borrows from the player's own settings comes back as he had it: each setting made as its menu row
// or the game's cheat makes it, effects started as the scheduler starts them and run out by their clocks, alone and
// two at a time in both orders.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/patches.h"
#include "core/script_commands.h"
#include "core/text_chain.h"
#include "core/texture_swap.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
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
    {"Timescale 1.5", [] { kTimeScale.Write(1.5f); }, [] { return Text("%g", kTimeScale.Read()); },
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

}  // namespace
