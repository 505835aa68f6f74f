// "Weapons", "Time & Weather", the rows under the trainer settings page, "Mission Loader", "Experimental" and
// "About", driven through the menu as a player would.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "plugin/main_menu.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr int kWeaponsRow = 4, kTimeRow = 5, kTrainerSettingsRow = 6, kMissionsRow = 7, kExperimentalRow = 8,
              kAboutRow = 11;
constexpr int kVkPoint = 190, kVkMinus = 189, kVkBackspace = 8;

class PagesTest : public testing_support::MenuTest {
 protected:
  // Like Type, with the point and the minus key too.
  void TypeNumber(const std::string& text) {
    for (char ch : text) {
      PressKey(ch == '.' ? kVkPoint : ch == '-' ? kVkMinus : ch);
      RunFrames(1);
    }
  }
  void Erase(int count) { Tap(kVkBackspace, count); }
  // Shows a text starting with `prefix` (rows that blink an ellipsis while typed into).
  static bool ShowsStartingWith(const std::string& prefix) {
    for (const auto& text : Texts())
      if (text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  static std::vector<std::string> ScriptCalls(uint16_t opcode) {
    std::vector<std::string> args;
    for (const auto& call : sim::Script().calls)
      if (call.opcode == opcode) args.push_back(call.args);
    return args;
  }
  static HostAddr WeaponSlot(int slot) {
    return kPedWeaponSlots.At(sim::PlayerPed(), static_cast<uint32_t>(slot), kPedWeaponSlotSize);
  }
};

TEST_F(PagesTest, EveryPageOpensOnItsFirstRowAndBackLeavesItWhereItWasEntered) {
  sim::SetPadConnected(0, true);
  const struct {
    std::vector<int> path;
    const char* firstRow;
    const char* counter;
  } cases[] = {
      {{kWeaponsRow}, "Give All", "1/4"},
      {{kWeaponsRow, 1}, "Unarmed", "1/256"},
      {{kWeaponsRow, 2}, "Unarmed", "1/256"},
      {{kTimeRow}, "Preset", "1/9"},
      {{kTimeRow, 0}, "12:00", "1/4"},
      {{kTimeRow, 3}, "SUNNY", "1/256"},
      {{kMissionsRow}, "Mission List", "1/3"},
      {{kMissionsRow, 0}, "Intro", "1/256"},
      {{kExperimentalRow}, "GXT Entries", "1/4"},
      {{kExperimentalRow, 0}, "Type here", "1/1"},
      {{kExperimentalRow, 1}, "Name: player", "1/2"},
      {{kExperimentalRow, 2}, "Circle: 0", "1/21"},
      {{kExperimentalRow, 3}, "LMB: 0", "1/9"},
      {{kAboutRow}, "Version 23.08.10.1", "1/2"},
  };
  OpenMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstRow);
    Enter(c.path);
    RunFrames(1);
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(c.path.size()));
    EXPECT_TRUE(Shows(c.firstRow));
    EXPECT_TRUE(Shows(c.counter));
    Tap(kVkBack);
    EXPECT_EQ(g_anMenuSelection[c.path.size() - 1], c.path.back());
    Tap(kVkBack, static_cast<int>(c.path.size()));
    ASSERT_EQ(g_nMenuDepth, 0);
    ASSERT_EQ(g_anMenuSelection[0], 0);
  }
}

TEST_F(PagesTest, ActivatedRowsDoTheirWork) {
  const struct {
    const char* name;
    std::vector<int> path;  // the submenus entered, then the row activated
    std::function<void()> check;
    bool paged = false;  // a long list that pages by ten with Right
  } cases[] = {
      {"Give All", {kWeaponsRow, 0}, [] { EXPECT_EQ(kWeaponSlotType.Read(WeaponSlot(2)), 2); }},
      {"Remove All", {kWeaponsRow, 3}, [] { EXPECT_EQ(kWeaponSlotType.Read(WeaponSlot(2)), 0); }},
      {"Give Weapons, row 4", {kWeaponsRow, 1, 4}, [] { EXPECT_EQ(kWeaponSlotType.Read(WeaponSlot(4)), 4); }, true},
      {"Set Active Weapon Type", {kWeaponsRow, 2, 6},
       [] { EXPECT_EQ(kWeaponSlotType.Read(GetPlayerCurrentWeapon()), 6); }, true},
      {"Preset 7:00", {kTimeRow, 0, 1},
       [] {
         EXPECT_EQ(kClockHours.Read(), 7);
         EXPECT_EQ(kClockMinutes.Read(), 0);
       }},
      {"Weather RAINY", {kTimeRow, 3, 2}, [] { EXPECT_EQ(sim::Script().forcedWeather, 2); }, true},
      {"Weather 200", {kTimeRow, 3, 200}, [] { EXPECT_EQ(sim::Script().forcedWeather, 200); }, true},
      {"Freeze Time", {kTimeRow, 5}, [] { EXPECT_EQ(g_bFreezeTime, 1); }},
      {"Freeze Weather", {kTimeRow, 6}, [] { EXPECT_EQ(g_bFreezeWeather, 1); }},
      {"Negative Manual Time", {kTimeRow, 7}, [] { EXPECT_EQ(g_bNegativeManualTime, 1); }},
      {"Sync with System Time", {kTimeRow, 8}, [] { EXPECT_EQ(g_bSyncWithSystemTime, 1); }},
      {"Mission List: The Exchange", {kMissionsRow, 0, 79},
       [] { EXPECT_EQ(sim::Script().missionsStarted, std::vector<int32_t>{79}); }},
      {"Mission List: Mission 100", {kMissionsRow, 0, 100},
       [] {
         EXPECT_TRUE(sim::Script().missionsStarted.empty()) << "past the 80 missions of the main script";
         EXPECT_TRUE(Shows("Mission 100 not started: this game has missions 0 to 79"));
       }},
      {"Cancel Current Mission", {kMissionsRow, 2}, [] { EXPECT_EQ(ScriptCalls(1116).size(), 1u); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMenu();
    std::vector<int> submenus(c.path.begin(), c.path.end() - 1);
    Enter(submenus);
    Tap(kVkRight, c.paged ? c.path.back() / 10 : 0);
    Tap(kVkDown, c.paged ? c.path.back() % 10 : c.path.back());
    RunFrames(1);
    EXPECT_EQ(g_anMenuSelection[submenus.size()], c.path.back());
    sim::Script().calls.clear();
    sim::Script().missionsStarted.clear();
    Tap(kVkEnter);
    RunFrames(2);  // a mission loads once the host's scripts have run after the fail asked first
    c.check();
    EXPECT_EQ(g_nMenuDepth, static_cast<int>(submenus.size()));
    Tap(kVkBack, static_cast<int>(submenus.size()) + 1);
    Tap(testing_support::kVkMenuToggle);
  }
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(PagesTest, ListRowsNameTheirIndex) {
  OpenMenu();
  Enter({kMissionsRow, 0});
  Tap(kVkDown, 79);  // the last named mission, then the numbered ones
  RunFrames(1);
  EXPECT_TRUE(Shows("The Exchange"));
  Tap(kVkDown);
  RunFrames(1);
  EXPECT_TRUE(Shows("Mission 80"));
  Tap(kVkBack, 3);
  Enter({kTimeRow, 3});  // the weather list
  Tap(kVkDown, 4);
  RunFrames(1);
  EXPECT_TRUE(Shows("FOGGY"));
  EXPECT_TRUE(Shows("Weather 4"));
}

TEST_F(PagesTest, WeatherRowNamesTheFourKindsAndShowsOthersByNumber) {
  OpenMenu();
  Enter({kTimeRow});
  for (const auto& [type, label] : std::vector<std::pair<int16_t, const char*>>{
           {0, "Weather: SUNNY"}, {3, "Weather: FOGGY"}, {7, "Weather: 7"}, {-1, "Weather: -1"}}) {
    kWeatherOld.Write(type);
    kWeatherNew.Write(type);
    RunFrames(1);
    EXPECT_TRUE(Shows(label)) << label;
  }
}

TEST_F(PagesTest, ManualClockStepsOneMinuteAndWrapsTheHourUnlessNegativeTimeIsOn) {
  kMsPerGameMinute.Write(INT32_MAX);  // the host's clock stands still
  OpenMenu();
  Enter({kTimeRow});
  Tap(kVkDown);
  const struct {
    uint8_t negative;
    int hours, minutes, key;
    const char* sent;  // what the host is handed
    int frozenHours, frozenMinutes;
  } cases[] = {
      {0, 23, 59, kVkRight, "0 0", 0, 0},   {0, 0, 0, kVkLeft, "23 59", 23, 59},
      {0, 12, 30, kVkRight, "12 31", 12, 31}, {0, 12, 30, kVkLeft, "12 29", 12, 29},
      {1, 23, 59, kVkRight, "24 0", 24, 0}, {1, 0, 0, kVkLeft, "-1 59", 255, 59},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    g_bNegativeManualTime = c.negative;
    ScriptSetTimeOfDay(c.hours, c.minutes);
    RunFrames(1);
    sim::Script().calls.clear();
    Tap(c.key);
    EXPECT_EQ(ScriptCalls(192), std::vector<std::string>{c.sent});
    // A frozen clock keeps the new time, as the host holds it.
    EXPECT_EQ(g_nFreezeHours, c.frozenHours);
    EXPECT_EQ(g_nFreezeMinutes, c.frozenMinutes);
  }
  g_bNegativeManualTime = 0;
  ScriptSetTimeOfDay(10, 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("Manual < 10:0  >"));
}

TEST_F(PagesTest, HeldManualClockKeyStepsAtMostOneMinuteAFrame) {
  kMsPerGameMinute.Write(INT32_MAX);
  g_dScrollInterval = 0.001;  // many repeat steps a frame
  OpenMenu();
  Enter({kTimeRow});
  Tap(kVkDown);
  ScriptSetTimeOfDay(6, 0);
  sim::KeyDown(kVkRight);
  for (int frame = 0; frame < 40; ++frame) {
    sim::Script().calls.clear();
    RunFrames(1);
    EXPECT_LE(ScriptCalls(192).size(), 1u);
  }
  sim::KeyUp(kVkRight);
  EXPECT_LE(kClockMinutes.Read(), 40);
  EXPECT_GT(kClockMinutes.Read(), 1);
}

TEST_F(PagesTest, TimescaleTakesTypedNumbersAndAnEmptyTextIsNormalSpeed) {
  OpenMenu();
  Enter({kTimeRow});
  Tap(kVkDown, 2);
  TypeNumber("0.5");
  EXPECT_EQ(kTimeScale.Read(), 0.5f);
  RunFrames(1);
  EXPECT_TRUE(ShowsStartingWith("Timescale: 0.5"));
  Erase(3);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  // A lone point, or a second one, is no number: the speed stays.
  TypeNumber(".");
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  Erase(1);
  TypeNumber("1.2.");
  EXPECT_EQ(kTimeScale.Read(), 1.2f);
  Erase(4);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  TypeNumber("0");
  EXPECT_EQ(kTimeScale.Read(), 0.0f);
  Erase(1);
  // The host's game time follows the scale.
  TypeNumber("2");
  RunFrames(1);
  const uint32_t before = kTimeInMilliseconds.Read();
  RunFrames(30);
  EXPECT_NEAR(static_cast<double>(kTimeInMilliseconds.Read() - before), 2000.0, 2.0);
}

TEST_F(PagesTest, TimerLengthAndMissionIdTakeDigits) {
  EXPECT_STREQ(g_szTimerLengthText, "1000");
  OpenMenu();
  Enter({kTimeRow});
  Tap(kVkDown, 4);
  Erase(4);  // "100", "10", "1", then an emptied text leaves the length as it was
  EXPECT_EQ(kMsPerGameMinute.Read(), 1);
  TypeNumber("250");
  EXPECT_EQ(kMsPerGameMinute.Read(), 250);
  TypeNumber("9999999999999");  // past the int range: the largest length
  EXPECT_EQ(kMsPerGameMinute.Read(), INT32_MAX);
  Tap(kVkBack, 2);

  Enter({kMissionsRow});
  Tap(kVkDown);
  Erase(1);
  TypeNumber("42");
  RunFrames(1);
  EXPECT_TRUE(ShowsStartingWith("Mission ID: 42"));
  EXPECT_TRUE(sim::Script().missionsStarted.empty());
  Tap(kVkEnter);
  RunFrames(2);
  EXPECT_EQ(sim::Script().missionsStarted, std::vector<int32_t>{42});
  EXPECT_EQ(g_nMenuDepth, 1);
}

TEST_F(PagesTest, ModelIndexIsKeptWithinTheModelTableAndNamesItsModel) {
  OpenMenu();
  Enter({kExperimentalRow, 1});
  const struct {
    const char* typed;  // after erasing the text
    int index;
    const char* text;
    const char* name;  // null: no model there
  } cases[] = {
      {"6000", 5499, "5499", nullptr}, {"90", 90, "90", "Name: car090"}, {"3000", 3000, "3000", nullptr},
      {"-5", 0, "", "Name: player"},   {"", 0, "", "Name: player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Erase(static_cast<int>(std::strlen(g_szModelIndexText)));
    TypeNumber(c.typed);
    RunFrames(1);
    EXPECT_EQ(g_nModelIndexLookup, c.index);
    EXPECT_STREQ(g_szModelIndexText, c.text);
    EXPECT_TRUE(ShowsStartingWith("Model Index: " + std::to_string(c.index)));
    if (c.name != nullptr) {
      EXPECT_TRUE(Shows(c.name));
      EXPECT_TRUE(Shows("1/2"));
    } else {
      EXPECT_TRUE(Shows("1/1"));
    }
  }
}

// The game is asked only for keys of its own length, 1 to 7 characters; a longer key is never handed to it (the
// game's text of a missing key overruns its stack from 17 characters on) and the page says why.
TEST_F(PagesTest, GxtEntriesAskTheGameOnlyForKeysOfOneToSevenCharacters) {
  sim::SetHostText("abc", u"Caf\u00e9 open");
  // The page's own lookups this frame: the HUD's one goes through its call site.
  const auto lookups = [] {
    int n = 0;
    for (const std::string& event : sim::Events()) n += (event == "host TextLookup") - (event == "site TextLookupSite");
    return n;
  };
  constexpr const char* kNotLookedUp = "Not looked up: keys are 7 characters at most";
  const struct {
    const char* typed;  // added to the key typed so far
    const char* shown;  // the row under the key, or nullptr for none
    bool looked;        // the game was asked this frame
  } cases[] = {
      {"ab", "Value: ab missing", true},                // the game's own text for a key it does not hold
      {"c", "Value: Caf\xe9 open", true},               // narrowed to 8 bits
      {"defg", "Value: abcdefg missing", true},         // 7 characters, the longest key the game has
      {"h", kNotLookedUp, false},                       // 8
      {"ijklmnopqrstu", kNotLookedUp, false},           // 21: would overrun the game's stack
  };
  OpenMenu();
  Enter({kExperimentalRow, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    RunFrames(1);
    EXPECT_TRUE(Shows(c.shown));
    EXPECT_EQ(lookups() > 0, c.looked);
  }
  Erase(static_cast<int>(std::strlen(g_szGxtKey)));
  RunFrames(1);
  EXPECT_EQ(lookups(), 0) << "an empty key is not asked for";
  EXPECT_TRUE(Shows("1/1"));
  Tap(kVkEnter);  // Enter on the key row does nothing
  EXPECT_EQ(g_nMenuDepth, 2);
}

TEST_F(PagesTest, ControllerAndMouseInfoShowTheHostsRecords) {
  sim::SetPadConnected(0, true);
  OpenMenu();
  Enter({kExperimentalRow, 2});
  sim::SetPadState(0, kit::XInputGamepad{sim::kPadA | sim::kPadLB, 0, 0, 0, 0, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(Shows("Cross: 255"));
  EXPECT_TRUE(Shows("Left Shoulder 1: 255"));
  EXPECT_TRUE(Shows("Circle: 0"));
  sim::SetPadState(0, kit::XInputGamepad{});
  Tap(kVkBack);
  Tap(kVkDown);
  Tap(kVkEnter);
  sim::KeyDown(kVkLeftButton);
  sim::KeyDown(kVkExtraButton2);
  sim::MoveMouse(3.5f, -2.0f);
  sim::MoveMouseWheel(1);
  RunFrames(1);
  for (const char* row : {"LMB: 1", "RMB: 0", "MXB2: 1", "Wheel Up: 1", "Wheel Down: 0", "X: 3.5", "Y: -2"})
    EXPECT_TRUE(Shows(row)) << row;
  RunFrames(1);  // the movement and the notch last one frame
  EXPECT_TRUE(Shows("X: 0"));
  EXPECT_TRUE(Shows("Wheel Up: 0"));
  sim::KeyUp(kVkLeftButton);
  sim::KeyUp(kVkExtraButton2);
}

TEST_F(PagesTest, TrainerSettingsRowsFollowTheSettingsPage) {
  // Counted from the end of the level: the settings page's own rows come first.
  constexpr int kSave = 1, kLoadTrainer = 4, kAffectRemote = 5, kTextFont = 6;
  const auto selectFromEnd = [&](int rowsUp) {
    Tap(kVkBack);
    Tap(kVkEnter);  // on the first row again
    Tap(kVkUp, rowsUp);
  };
  OpenMenu();
  Enter({kTrainerSettingsRow});
  selectFromEnd(kTextFont);
  RunFrames(1);
  EXPECT_TRUE(Shows("Text Font < 0  >"));
  Tap(kVkLeft);
  EXPECT_EQ(g_nTextFont, 0);
  Tap(kVkRight, 5);
  EXPECT_EQ(g_nTextFont, 3);
  Tap(kVkLeft);
  EXPECT_EQ(g_nTextFont, 2);

  selectFromEnd(kAffectRemote);
  Tap(kVkEnter);
  EXPECT_EQ(g_bAffectRemoteCars, 0);

  selectFromEnd(kSave);
  RunFrames(1);
  EXPECT_TRUE(Shows("TRAINER SETTINGS to ini. TRAINER SETTINGS."));
  Tap(kVkEnter);
  EXPECT_NE(ReadGameFile("Velmora/TrainerSettings.ini").find("AffectRemoteCars=0"), std::string::npos);

  g_bAffectRemoteCars = 1;
  selectFromEnd(kLoadTrainer);
  Tap(kVkEnter);
  EXPECT_EQ(g_bAffectRemoteCars, 0);
  EXPECT_EQ(g_nMenuDepth, 1);
}

TEST_F(PagesTest, WeaponRowsWithoutAPlayerPedDoNothing) {
  OpenMenu();
  Enter({kWeaponsRow});
  sim::SetPlayerPed(0);
  for (const std::vector<int>& row : std::vector<std::vector<int>>{{0}, {1, 4}, {2, 4}, {3}}) {
    Tap(kVkUp, 9);
    Tap(kVkDown);
    Tap(kVkUp);
    Enter(row);
    Tap(kVkBack, static_cast<int>(row.size()) - 1);
  }
  RunFrames(2);
  EXPECT_EQ(sim::Script().faults, 0);
}

}  // namespace
