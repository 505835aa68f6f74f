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
#include "core/patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "sim/draw_log.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"
#include "trainer/vehicle_ohko.h"

namespace {

class PlayerSettingsKeptTest : public testing_support::EffectTest {};

std::string Text(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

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
