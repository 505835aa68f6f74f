// What the game takes without a check, handed to it by every feature that reaches it: a mission number past the
// main script's count, a fail asked with no mission running, a game minute of 0 ms, the automobile's repair on
// another kind of vehicle, a map file that is missing or placed already. The simulated host counts each crossing
// as a fault the game would crash or break on; the module refuses, saying on screen why.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/mission_request.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/script_calls.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/movement_options.h"

namespace {

using testing_support::ActivateListRow;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkMenuToggle;
using testing_support::ScriptCallsOf;

constexpr int kSpawnRow = 1, kIplLoaderRow = 3, kTimeRow = 5, kTimerLengthRow = 4, kMissionsRow = 7;
constexpr int kVkBackspace = 8;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(TRENNIC_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class GameTakesTest : public testing_support::EffectTest {
 protected:
  void Tap(int vk, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PressKey(vk);
      RunFrames(1);
    }
  }
  void Type(const std::string& text) {
    for (char ch : text) Tap(ch == '/' ? 191 : ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  }
  // The menu closed, then opened at the top and down the rows of the path, each entered.
  void OpenAt(const std::vector<int>& path) {
    g_nMenuDepth = 0;
    for (int& selection : g_anMenuSelection) selection = 0;
    if (g_bMenuOpen) Tap(kVkMenuToggle);
    Tap(kVkMenuToggle);
    for (int row : path) {
      Tap(kVkDown, row);
      Tap(kVkEnter);
    }
  }
  void CloseMenu() {
    if (g_bMenuOpen) Tap(kVkMenuToggle);
  }
  // The last text handed to the host's message display; empty when none.
  static std::string LastNotice() {
    return sim::ShownMessages().empty() ? "" : Narrow(sim::ShownMessages().back().text);
  }
  // Whether the text was handed to the message display since its record was last cleared.
  static bool WasShown(const std::string& text) {
    for (const sim::ShownMessage& m : sim::ShownMessages())
      if (Narrow(m.text) == text) return true;
    return false;
  }
  static void ExpectNoHostFaults() {
    for (const sim::FaultCount& f : sim::HostFaults()) ADD_FAILURE() << f.name << ": " << f.count;
    sim::ClearHostFaults();
  }
};

// ---- missions past the main script's count ----

// Every way to ask for a mission, with a number inside the count the main script declares and outside it (past
// the 80 of the simulated host's main script, past the game's table of 120, inside the table past a smaller count
// the header declares, and past the table under a header that declares more than it holds), while a mission runs: a
// number outside is refused on screen and fails nothing; one inside ends the old mission and loads.
TEST_F(GameTakesTest, AMissionPastTheMainScriptsCountIsRefusedOnScreenAndFailsNothing) {
  constexpr int32_t kMissionTableEntries = 120;  // the game's table of mission offsets
  struct Ask {
    const char* how;
    int32_t declared;  // the missions the main script's header declares
    int32_t mission;
    std::function<void()> ask;
  };
  const auto fromList = [](int32_t row) { return [row] { ActivateListRow(2, row, StartMissionFromList); }; };
  const auto typedId = [this](int32_t mission, const std::string& typed) {
    return [this, mission, typed] {
      OpenAt({kMissionsRow});
      Tap(kVkDown);
      Tap(kVkBackspace, 16);
      Type(typed);
      ASSERT_EQ(g_nMissionId, mission);
      Tap(kVkEnter);
      CloseMenu();
    };
  };
  const Ask asks[] = {
      {"Mission List row 79", 80, 79, fromList(79)},
      {"Mission List row 80", 80, 80, fromList(80)},
      {"Mission List row 119", 80, 119, fromList(119)},
      {"Mission List row 120", 80, 120, fromList(120)},
      {"Mission List row 255", 80, 255, fromList(255)},
      {"Mission ID 80", 80, 80, typedId(80, "80")},
      {"Mission ID 5000", 80, 5000, typedId(5000, "5000")},
      {"Mission ID 0", 80, 0, typedId(0, "0")},
      {"Mission List row 60 of 60", 60, 60, fromList(60)},
      {"Mission List row 59 of 60", 60, 59, fromList(59)},
      {"Mission List row 119 of 130", 130, 119, fromList(119)},
      {"Mission List row 125 of 130: past the table", 130, 125, fromList(125)},
      {"Mission ID 120 of 130: past the table", 130, 120, typedId(120, "120")},
      {"Start Random Mission with 2 declared", 2, -1,
       [this] {
         CChaosEffect* run = Start("Start Random Mission");
         RunFrames(2);  // its first tick fails the running mission, its second asks for one
         RunOut(run);
       }},
  };
  for (const Ask& a : asks) {
    SCOPED_TRACE(a.how);
    SettleMissions();
    sim::DeclareMissionScripts(a.declared);
    StartMissionAndWait(1);
    ASSERT_TRUE(sim::Script().missionRunning);
    sim::Script().calls.clear();
    sim::ShownMessages().clear();
    const size_t started = sim::Script().missionsStarted.size();
    const int failed = sim::Script().missionsFailed;
    a.ask();
    RunFrames(3);
    const int32_t inTable = std::min(a.declared, kMissionTableEntries);
    const bool inGame = a.mission >= 0 && a.mission < inTable;
    if (inGame) {
      EXPECT_EQ(sim::Script().missionsFailed, failed + 1) << "the old mission ended";
      ASSERT_EQ(sim::Script().missionsStarted.size(), started + 1);
      EXPECT_EQ(sim::Script().missionsStarted.back(), a.mission);
    } else {
      EXPECT_EQ(ScriptCallsOf(1047), 0u) << "never launched";
      EXPECT_EQ(sim::Script().missionsStarted.size(), started);
      if (a.mission >= 0) {
        EXPECT_EQ(ScriptCallsOf(1116), 0u) << "the running mission is not failed for it";
        EXPECT_EQ(sim::Script().missionsFailed, failed);
        EXPECT_TRUE(sim::Script().missionRunning);
        const std::string notice = "Mission " + std::to_string(a.mission) +
                                   " not started: this game has missions 0 to " + std::to_string(inTable - 1);
        EXPECT_EQ(LastNotice(), notice);
        EXPECT_TRUE(testing_support::Shows(notice));
        RunFrames(40);
        EXPECT_FALSE(testing_support::Shows(notice)) << "for the usual second";
      } else {
        // The effect fails the old mission on its own tick before it asks; its pick is past the count.
        EXPECT_TRUE(LastNotice().starts_with("Mission ")) << LastNotice();
        EXPECT_TRUE(LastNotice().ends_with(" not started: this game has missions 0 to 1")) << LastNotice();
      }
    }
    EXPECT_EQ(GetWaitingMission(), -1);
    ExpectNoHostFaults();
  }
}

// A request waiting for the old mission is dropped by a refused one, whose notice stays: the player's last ask.
TEST_F(GameTakesTest, ARefusedMissionDropsTheRequestThatWaitsAndItsNoticeStays) {
  SettleMissions();
  StartMissionAndWait(1);
  sim::Script().missionIgnoresFail = true;
  ActivateListRow(2, 30, StartMissionFromList);
  RunFrames(5);
  ASSERT_EQ(GetWaitingMission(), 30);
  ActivateListRow(2, 200, StartMissionFromList);
  EXPECT_EQ(GetWaitingMission(), -1);
  RunFrames(1);
  EXPECT_EQ(LastNotice(), "Mission 200 not started: this game has missions 0 to 79");
  sim::Script().missionIgnoresFail = false;
  ScriptFailMission();
  RunFrames(30 * 6);
  EXPECT_FALSE(sim::Script().missionRunning) << "neither the waiting mission nor the refused one loads";
  ExpectNoHostFaults();
}

// The game's own scripts (the runner's `mission N`, as the player walks into a marker) past the count are the
// game's fault, counted.
TEST_F(GameTakesTest, TheGamesOwnLaunchPastTheCountIsAFault) {
  ExpectHostFaults();
  EXPECT_EQ(sim::DeclaredMissionScripts(), 80);
  EXPECT_TRUE(sim::StartMissionAsPlayer(79));
  ScriptFailMission();
  RunFrames(3);
  EXPECT_FALSE(sim::StartMissionAsPlayer(80));
  EXPECT_FALSE(sim::Script().missionRunning);
  EXPECT_EQ(sim::Script().missionCountFaults, 1);
}

// ---- the fail byte counts down ----

// As the game's script process does: FAIL_CURRENT_MISSION sets the byte to 2, each run lowers it, and the mission
// that reads 1 ends; asked with no mission running, the fail is gone after two runs and fails no mission started
// after it.
TEST_F(GameTakesTest, TheFailByteCountsDownInTheScriptsAndIsGoneInTwoRuns) {
  SettleMissions();
  StartMissionAndWait(1);
  kScriptFailMission();
  EXPECT_EQ(kFailCurrentMission.Read(), 2);
  RunFrames(1);
  EXPECT_EQ(kFailCurrentMission.Read(), 1);
  EXPECT_FALSE(sim::Script().missionRunning) << "the mission read 1";
  RunFrames(1);
  EXPECT_EQ(kFailCurrentMission.Read(), 0);

  const int failed = sim::Script().missionsFailed;
  kScriptFailMission();  // with none running: the module never sends it so, the game's own scripts may
  RunFrames(2);
  EXPECT_EQ(kFailCurrentMission.Read(), 0);
  ASSERT_TRUE(sim::StartMissionAsPlayer(5));
  RunFrames(5);
  EXPECT_TRUE(sim::Script().missionRunning);
  EXPECT_EQ(sim::Script().missionsFailed, failed);
}

// With no mission running, a feature that fails every mission ("Forced Geoguessr", the deals game in both modes)
// holds a mission asked for: the notice names it while the request waits and when it is dropped, never the
// "current mission" there is not.
TEST_F(GameTakesTest, ARequestHeldByAFeatureThatFailsEveryMissionNamesIt) {
  WriteGameFile("VelmoraAssets/targetArea1.jpg", ReadSourceFile("assets/game/VelmoraAssets/targetArea1.jpg"));
  WriteGameFile("VelmoraAssets/targetArea2.jpg", ReadSourceFile("assets/game/VelmoraAssets/targetArea2.jpg"));
  struct Failer {
    const char* name;
    std::function<CChaosEffect*()> start;
    std::function<void()> stop;
  } const failers[] = {
      {"Forced Geoguessr", [] { return Start("Forced Geoguessr"); }, [] {}},
      {"Distribution Lite", [] { return Start("Minigame: Distribution Lite"); },
       [] { g_Deals.minigameActive = 0; }},
      {"Forced Distribution", [] { return Start("Forced Distribution"); }, [] { g_Deals.forcedActive = 0; }},
  };
  for (const Failer& f : failers) {
    SCOPED_TRACE(f.name);
    SettleMissions();
    CChaosEffect* run = f.start();
    RunFrames(3);
    sim::ShownMessages().clear();
    ActivateListRow(2, 30, StartMissionFromList);
    RunFrames(30);
    const std::string waiting = std::string("Waiting: ") + f.name + " fails every mission...";
    EXPECT_TRUE(WasShown(waiting));
    EXPECT_TRUE(testing_support::Shows(waiting));
    EXPECT_FALSE(WasShown("Waiting for the current mission to end..."));
    RunFrames(30 * 5);
    EXPECT_EQ(GetWaitingMission(), -1);
    RunFrames(1);
    const std::string dropped = std::string("Mission not started: ") + f.name + " fails every mission";
    EXPECT_TRUE(WasShown(dropped));
    EXPECT_TRUE(testing_support::Shows(dropped));
    EXPECT_FALSE(WasShown("Mission not started: the current mission did not end"));
    EXPECT_EQ(ScriptCallsOf(1116) + ScriptCallsOf(1047), 0u) << "no mission ran, none was failed or loaded";
    f.stop();
    if (run != nullptr && run->IsRunning()) End(run);
    RunFrames(2);
    ExpectNoHostFaults();
  }
}

// ---- a game minute of 0 ms ----

// "Timer Length" typed 0 (or 00) is refused with a notice, on its own and under "Timelapse"; the writers of the
// minute's length ("Sync with System Time", "Timelapse", a length of 1 ms typed) still reach the game.
TEST_F(GameTakesTest, AGameMinuteBelowOneMillisecondIsRefusedWhereverItIsWritten) {
  // Typed into an emptied text (an emptied text leaves the length as it was).
  const auto typeLength = [this](const std::string& typed) {
    OpenAt({kTimeRow});
    Tap(kVkDown, kTimerLengthRow);
    g_szTimerLengthText[0] = '\0';
    Type(typed);
    CloseMenu();
  };
  constexpr char kRefused[] = "Timer Length not set to 0: a game minute lasts at least 1 ms";
  struct Case {
    const char* what;
    std::function<void()> write;
    int32_t minute;      // the game's, after the write
    const char* notice;  // null: none
    std::function<void()> after;
  };
  CChaosEffect* timelapse = nullptr;
  const Case cases[] = {
      {"typed 0", [&] { typeLength("0"); }, 1000, kRefused, [] {}},
      {"typed 00", [&] { typeLength("00"); }, 1000, kRefused, [] {}},
      {"typed 1", [&] { typeLength("1"); }, 1, nullptr, [] { g_GameMinuteHold.SetOwn(1000); }},
      {"typed 0 under Timelapse",
       [&] {
         timelapse = Start("Timelapse");
         RunFrames(1);
         typeLength("0");
       },
       10, kRefused,
       [&] {
         RunOut(timelapse);
         EXPECT_EQ(kMsPerGameMinute.Read(), 1000) << "the player's own length comes back";
       }},
      {"Sync with System Time on", [] { ToggleSyncWithSystemTime(); }, 60000, nullptr, [] {}},
      {"Sync with System Time off", [] { ToggleSyncWithSystemTime(); }, 1000, nullptr, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::ShownMessages().clear();
    c.write();
    RunFrames(2);
    EXPECT_EQ(kMsPerGameMinute.Read(), c.minute);
    if (c.notice != nullptr) {
      EXPECT_EQ(LastNotice(), c.notice);
    } else {
      EXPECT_TRUE(sim::ShownMessages().empty()) << LastNotice();
    }
    c.after();
    RunFrames(2);
    ExpectNoHostFaults();
  }
}

// ---- the automobile's repair ----

// Every repair of the module (HESOYAM, "Fix Car", "Car Fix Loop", the repair hotkey, the saved car's "Fix Car",
// "Global Car Godmode") in each kind of vehicle: only an automobile is handed to the game's repair, and no automobile
// whose handling says helicopter (its kind alone would let it through).
TEST_F(GameTakesTest, OnlyAnAutomobileIsHandedToTheGamesRepair) {
  struct Kind {
    const char* name;
    int16_t model;
    bool repaired;
    uint32_t handlingFlags = 0;  // written into the model's handling record when not 0
  } const kinds[] = {
      {"car", 100, true}, {"boat", 140, false}, {"train", 144, false}, {"helicopter", 145, false},
      {"plane", 146, false}, {"bike", 147, false},
      {"car with a helicopter's handling", 91, false, kHandlingHelicopter},
  };
  struct Repair {
    const char* name;
    std::function<void()> run;
  } const repairs[] = {
      {"HESOYAM", [] { Start("HESOYAM"); }},
      {"Fix Car", [] { Start("Fix Car"); }},
      {"Car Fix Loop",
       [this] {
         g_bCarFixLoop = 1;
         RunFrames(1);
         g_bCarFixLoop = 0;
       }},
      {"Right Ctrl + Num 1",
       [] {
         sim::KeyDown(kVkRightControl);
         sim::KeyDown(kVkNumpad1);
         sim::RunFrames(1);
         sim::KeyUp(kVkNumpad1);
         sim::KeyUp(kVkRightControl);
       }},
      {"Saved Car Options > Fix Car",
       [] {
         SaveCurrentCar();
         FixSavedCar();
         UnsaveSavedCar();
       }},
      {"Global Car Godmode", [] { Start("Global Car Godmode"); }},
  };
  for (const Kind& kind : kinds) {
    for (const Repair& repair : repairs) {
      SCOPED_TRACE(testing::Message() << repair.name << " in a " << kind.name);
      const HostAddr vehicle = sim::CreateVehicle(kind.model, {815.0f, -935.0f, 35.75f});
      ASSERT_NE(vehicle, 0u);
      if (kind.handlingFlags != 0) kHandlingFlags.Write(kVehicleHandling.Read(vehicle), kind.handlingFlags);
      sim::SetDriver(vehicle, sim::PlayerPed());
      sim::Log().vehicleFixes.clear();
      repair.run();
      RunFrames(2);
      EXPECT_EQ(!sim::Log().vehicleFixes.empty(), kind.repaired);
      for (HostAddr fixed : sim::Log().vehicleFixes) EXPECT_EQ(fixed, vehicle);
      ExpectNoHostFaults();
      ScriptPedLeaveVehicle(sim::PlayerPed());
      RunFrames(1);
      sim::RemoveEntity(vehicle);
    }
  }
}

// ---- "Load IPL" ----

// The sample game folder's level file names two map files the game placed at its start; a third is in the folder,
// placed by no one yet. Only a file that is there and placed by no one is handed to the game's scene loader, once;
// every other name says on screen why not, however it is spelt.
TEST_F(GameTakesTest, LoadIplPlacesOnlyAFileThatIsThereAndNotPlacedYet) {
  for (const char* file : {"data/gta3.dat", "data/maps/island.ipl", "data/maps/harbour.ipl", "data/maps/pier.ipl"})
    WriteGameFile(file, ReadSourceFile(std::string("assets/game/") + file));
  struct Case {
    const char* typed;
    const char* notice;  // null: loaded
  } const cases[] = {
      {"data/maps/pier", nullptr},
      {"data/maps/pier", "data/maps/pier.IPL not loaded: it is loaded already"},
      {"data/maps/../maps/PIER", "data/maps/../maps/PIER.IPL not loaded: it is loaded already"},
      {"data/maps/island", "data/maps/island.IPL not loaded: the game placed it at its start"},
      {"DATA/MAPS/HARBOUR", "DATA/MAPS/HARBOUR.IPL not loaded: the game placed it at its start"},
      {"data/maps/docks", "data/maps/docks.IPL not loaded: the file is not in the game folder"},
      {"industne", "industne.IPL not loaded: the file is not in the game folder"},
  };
  OpenAt({kSpawnRow, kIplLoaderRow});
  Tap(kVkDown);  // on "Load"
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    sim::ShownMessages().clear();
    const size_t loaded = sim::World().loadedIpls.size();
    std::strcpy(g_szIplName, c.typed);
    Tap(kVkEnter);
    RunFrames(1);  // the notice given in the menu's frame is drawn in the next
    if (c.notice == nullptr) {
      ASSERT_EQ(sim::World().loadedIpls.size(), loaded + 1);
      EXPECT_EQ(sim::World().loadedIpls.back(), std::string(c.typed) + ".IPL");
      EXPECT_TRUE(sim::ShownMessages().empty()) << LastNotice();
    } else {
      EXPECT_EQ(sim::World().loadedIpls.size(), loaded);
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(testing_support::Shows(c.notice));
    }
    ExpectNoHostFaults();
  }
}

}  // namespace
