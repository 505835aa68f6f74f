// Achievements through the simulated host: counters reaching their thresholds, the switch, unlocks and their
// pop-ups, the file and its hand-edited values, and a periodic save racing an unlock.
#include "chaos/achievements.h"
#include "plugin/achievement_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/settings.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/snake/snake.h"
#include "movement/flying_handling.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/routine_stand_in.h"
#include "tests/support/screen.h"

namespace {

using testing_support::Shows;

// Drives the achievement code through whole simulated frames. A test seeds the achievements file,
// lets one frame load it, turns chaos and the achievements switch on, then changes host memory and
// runs more frames. It reads the outcome from the records, the counters, the drawn text and the
// file on disk. Records, counters and switches are globals, so a check often depends on what the
// steps before it left there. Saves may run on another thread, and a test waits for them before it
// looks at the file.
constexpr const char* kFile = "Pandrel/Achievements.ini";

// The lookup's result is dereferenced at once, so the id must be one that has a record.
bool IsDone(const char* id) { return FindAchievement(id)->done; }
double ProgressOf(const char* id) { return FindAchievement(id)->progress; }

// Every record back to its built-in state, as before a load.
void ForgetAll() {
  // Only the three fields that the file stores are cleared. Counters such as g_nArrestCount keep
  // their values until InitAchievements sets them from the records again.
  for (CAchievement& record : g_Achievements) {
    record.done = false;
    record.timestamp = 0;
    record.progress = 0.0;
  }
}

class AchievementsTest : public testing_support::SimTest {
 protected:
  void TearDown() override {
    WaitForAchievementSaves();  // a save thread still writing would outlive the test's game folder
    SimTest::TearDown();
  }

  // The first frame loads the file as it stands; then chaos and the switch go on.
  void Start(const std::string& file = "", bool enabled = true) {
    // With an empty text no file is written, so the loading frame works with whatever the test put
    // there itself, or with none.
    if (!file.empty()) WriteGameFile(kFile, file);
    // The file has to be in place before this frame, as this is the one that loads it. Loading
    // does not depend on the two switches, which are set only afterwards.
    RunFrames(1);
    g_bChaosEnabled = enabled;
    g_bAchievementsOn = enabled;
  }

  static HostAddr Player() { return sim::PlayerPed(); }
  static void SetHealth(float health) { kPedHealth.Write(Player(), health); }
  // Writes one float, the first component of the speed vector, and leaves the other two as they
  // are. The unit is metres per fiftieth of a second, so 0.2 stands for 10 m/s.
  static void SetMoveSpeed(float x) { kit::Write<float>(kEntityMoveSpeed.Addr(Player()), x); }
  static void SetMoney(int32_t money) { kPlayerInfoMoney.Write(sim::PlayerInfo(0), money); }
  bool FileExists() const { return std::filesystem::exists(GameDir() / kFile); }
};

// ---- counting ----

TEST_F(AchievementsTest, DistanceCountsTheSpeedOfThePlayerUntilItsThreshold) {
  // The record of the longest distance holds the running total that the shorter distances are
  // judged by. The seed lies 10 m short of 100 km, and each frame adds a third of a metre.
  Start("[travel_1000km]\r\nProgress=99990\r\n");
  SetMoveSpeed(0.2f);  // 10 m/s: a third of a metre a frame at 30 frames a second
  RunFrames(29);
  EXPECT_FALSE(IsDone("travel_100km"));
  EXPECT_NEAR(ProgressOf("travel_1000km"), 99990.0 + 29 * 10.0 / 30, 1e-6);
  // After 29 frames the total is 99999.67 m, still short. Two more bring it to 100000.33 m, which
  // unlocks the 100 km record and leaves the 1000 km one open.
  RunFrames(2);
  EXPECT_TRUE(IsDone("travel_100km"));
  EXPECT_FALSE(IsDone("travel_1000km"));

  // The Flying Cars distances grow only while the player drives with Flying Cars on; the distance travelled always.
  sim::SetHostPhysics(false);  // the speeds stay as set
  const HostAddr car = sim::CreateVehicle(90, {830.0f, -930.0f, 35.75f});
  kit::Write<float>(kEntityMoveSpeed.Addr(car), 0.2f);
  struct Case {
    const char* what;
    bool driving;
    bool flyingCars;
    bool flown;
  } const cases[] = {
      {"on foot, Flying Cars on", false, true, false},
      {"driving, Flying Cars off", true, false, false},
      {"driving, Flying Cars on", true, true, true},
  };
  // The cases share one game and build on each other. Once SetDriver has run, the player stays in
  // the car, so the case on foot has to come first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.driving) sim::SetDriver(car, Player());
    g_Flying.bFlyingHandling = c.flyingCars;
    const double travelled = ProgressOf("travel_1000km"), flown = ProgressOf("flying_cars_50km");
    RunFrames(3);
    EXPECT_GT(ProgressOf("travel_1000km"), travelled);
    EXPECT_EQ(ProgressOf("flying_cars_50km") > flown, c.flown);
  }
  // The flag is a global, so it is switched off again before the test ends.
  g_Flying.bFlyingHandling = 0;
}

TEST_F(AchievementsTest, EachDeathCountsOnceHoweverLongThePlayerStaysDead) {
  // The largest death record carries the count for the smaller ones too: 48 here becomes the
  // starting value of g_nDeathCount.
  Start("[deaths_500]\r\nProgress=48\r\n");
  SetHealth(0.0f);
  RunFrames(10);
  EXPECT_EQ(g_nDeathCount, 49u);
  EXPECT_FALSE(IsDone("deaths_50"));
  // One frame alive is needed between the two deaths. Without it the second would be the same
  // death going on, and the count would stay at 49.
  SetHealth(100.0f);
  RunFrames(1);
  // Health below zero is a death just as zero is.
  SetHealth(-5.0f);
  RunFrames(1);
  EXPECT_EQ(g_nDeathCount, 50u);
  EXPECT_EQ(ProgressOf("deaths_500"), 50.0);
  EXPECT_TRUE(IsDone("deaths_50"));
  EXPECT_FALSE(IsDone("deaths_100"));
}

TEST_F(AchievementsTest, PlayTimeCountsWhilePausedButUnlocksInTheActivePassAfterItPassedTheHour) {
  // Three frames of a thirtieth of a second take 3599.98 to 3600.08, so the hour is passed while
  // the game is still paused.
  Start("[playtime_69h]\r\nProgress=3599.98\r\n");
  kCodePause.Write(1);
  RunFrames(3);
  EXPECT_GT(g_dPlaytimeSeconds, 3600.0);
  EXPECT_FALSE(IsDone("playtime_1h")) << "no unlock while paused";
  EXPECT_DOUBLE_EQ(ProgressOf("playtime_69h"), g_dPlaytimeSeconds);
  kCodePause.Write(0);
  RunFrames(1);
  EXPECT_TRUE(IsDone("playtime_1h"));

  // The test comes before the pass adds its time: the pass that crosses the mark does not unlock.
  g_dPlaytimeSeconds = 36000.0 - 0.01;
  RunFrames(1);
  EXPECT_FALSE(IsDone("playtime_10h"));
  RunFrames(1);
  EXPECT_TRUE(IsDone("playtime_10h"));
}

TEST_F(AchievementsTest, StationaryTimeGrowsOnlyInActivePlayBelowWalkingPace) {
  Start();
  struct Case {
    const char* name;
    float speed;
    uint8_t gamePaused;
    // The limit is 0.1 m/s. A speed of 0.0019 is 0.095 m/s and still counts as standing, while
    // 0.01 is 0.5 m/s and does not.
    bool grows;
  } const cases[] = {
      {"standing", 0.0f, 0, true},
      {"just below 0.1 m/s", 0.0019f, 0, true},
      {"walking", 0.01f, 0, false},
      {"paused", 0.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMoveSpeed(c.speed);
    kUserPause.Write(c.gamePaused);
    const double before = g_dStationarySeconds;
    RunFrames(3);
    EXPECT_EQ(g_dStationarySeconds > before, c.grows);
    // The record follows the counter in each case, also in those where the counter stands still.
    EXPECT_EQ(ProgressOf("stationary_60min"), g_dStationarySeconds);
  }
  EXPECT_GT(g_dStationarySeconds, 0.0) << "moving never resets it";
}

TEST_F(AchievementsTest, DebtUnlocksAtThreeMillion) {
  Start();
  SetMoney(-2999999);
  RunFrames(2);
  EXPECT_FALSE(IsDone("big_debt"));
  // The limit itself is enough: one dollar less debt stayed locked for two frames.
  SetMoney(-3000000);
  RunFrames(1);
  EXPECT_TRUE(IsDone("big_debt"));
}

TEST_F(AchievementsTest, ArrestsCountOnTheFrameThePlayerIsBusted) {
  Start("[busted_10]\r\nProgress=9\r\n");
  EXPECT_EQ(g_nArrestCount, 9u);
  kPlayerInfoState.Write(sim::PlayerInfo(0), 2);  // the host respawns him within the frame
  // Three frames rather than one, so an arrest counted again on a later frame would show as 11 or
  // more.
  RunFrames(3);
  EXPECT_EQ(g_nArrestCount, 10u);
  EXPECT_TRUE(IsDone("busted_10"));
  EXPECT_TRUE(IsDone("busted_condition_1"));
}

TEST_F(AchievementsTest, ConditionsCheckedEveryStep) {
  struct Case {
    const char* id;
    // The position is three floats, so an offset of 8 bytes reaches the third, the height.
    void (*set)();
  } const cases[] = {
      {"very_high", [] { kit::Write<float>(kEntityMatrix.Addr(sim::PlayerPed()) + kMatrixPosition + 8, 3000.5f); }},
      {"many_blips",
       [] {
         // Ten records, 22 to 31, which are the last ten of the first 32. This shows that the
         // count reaches the end of that range.
         for (uint32_t i = 22; i < 32; ++i) kRadarBlipKind.Write(kRadarBlips.Addr() + i * kRadarBlipSize, 15);
       }},
      {"many_tables",
       [] {
         const auto table = static_cast<int16_t>(sim::ModelByName("parktable1"));
         for (int i = 0; i < 25; ++i) sim::CreateObject(table, {800.0f + i, -900.0f, 35.0f});
       }},
      {"all_trucks",
       [] {
         // The two times lie 299 s apart, one second inside the five minutes allowed.
         g_dTruckTimerStruck = 0.0;
         g_dTruckTimerEuro = 299.0;
       }},
  };
  Start();
  // The conditions pile up in one game. Each id is checked as still locked just before its own
  // condition is set, so none of the earlier ones can have unlocked it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RunFrames(1);
    EXPECT_FALSE(IsDone(c.id));
    c.set();
    RunFrames(1);
    EXPECT_TRUE(IsDone(c.id));
  }
}

TEST_F(AchievementsTest, MissionAttemptsCountOneAPassWhateverTheStatisticJumped) {
  // The statistic is set before the first counting pass, so that pass takes 7 as its starting
  // point and counts nothing.
  kStatMissionAttempts.Write(7);
  Start("[missiontry_500]\r\nProgress=498\r\n");
  RunFrames(2);
  EXPECT_EQ(ProgressOf("missiontry_500"), 498.0) << "the first pass only takes the statistic";
  // The statistic jumps by 23, from 7 to 30, yet the pass adds one: 498 becomes 499. The next
  // change brings 500 and the unlock.
  kStatMissionAttempts.Write(30);
  RunFrames(1);
  EXPECT_EQ(ProgressOf("missiontry_500"), 499.0);
  EXPECT_FALSE(IsDone("missiontry_500"));
  kStatMissionAttempts.Write(31);
  RunFrames(1);
  EXPECT_TRUE(IsDone("missiontry_500"));
}

TEST_F(AchievementsTest, TrucksMoreThanFiveMinutesApartDoNotCount) {
  Start();
  g_dTruckTimerStruck = 0.0;
  // 301 s apart is one second over the limit, where 299 s is enough to unlock.
  g_dTruckTimerEuro = 301.0;
  RunFrames(5);
  EXPECT_FALSE(IsDone("all_trucks"));
  // Nine of the first 32 blip records, and a tenth past them, are not enough either.
  for (uint32_t i = 0; i < 9; ++i) kRadarBlipKind.Write(kRadarBlips.Addr() + i * kRadarBlipSize, 15);
  // Index 32 is the thirty-third record and lies outside the range searched, so the count stays at
  // nine, one short of what unlocks.
  kRadarBlipKind.Write(kRadarBlips.Addr() + 32 * kRadarBlipSize, 15);
  RunFrames(1);
  EXPECT_EQ(CountLargeRadarBlips(), 9);
  EXPECT_FALSE(IsDone("many_blips"));
}

// ---- the switch ----

TEST_F(AchievementsTest, NothingCountsUnlocksOrSavesUnlessChaosAndTheSwitchAreOn) {
  struct Case {
    const char* name;
    bool chaos, achievements;
  } const cases[] = {{"switch off", true, false}, {"chaos off", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case loads the file, as the frame count is zero just once. The second goes on
    // in the same game with the records already loaded.
    if (sim::FrameCount() == 0) Start("[win_pong]\r\nDone=1\r\n[deaths_500]\r\nProgress=49\r\n", false);
    // Takes away the seeded file, so a file found at the end of the case can only come from a
    // save.
    std::filesystem::remove(GameDir() / kFile);
    g_bChaosEnabled = c.chaos;
    g_bAchievementsOn = c.achievements;
    // Death, debt and speed would each count or unlock something if both switches were on.
    SetHealth(0.0f);
    SetMoney(-5000000);
    SetMoveSpeed(1.0f);
    const double playtime = g_dPlaytimeSeconds;
    // 200 frames are 6.67 s, longer than the five seconds between periodic saves.
    RunFrames(200);  // past the periodic save
    UnlockAchievement("snake_50");
    RunFrames(1);
    WaitForAchievementSaves();
    EXPECT_TRUE(IsDone("win_pong")) << "the file is still loaded";
    EXPECT_EQ(g_nDeathCount, 49u);
    EXPECT_EQ(g_dPlaytimeSeconds, playtime);
    EXPECT_EQ(ProgressOf("travel_1000km"), 0.0);
    EXPECT_EQ(CountDoneAchievements(), 1);
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(Shows("Achievement Unlocked!"));
    // The player is alive again when the next case starts, so its SetHealth(0) would be a fresh
    // death and would be counted if the switch were ignored.
    SetHealth(100.0f);
  }
}

TEST_F(AchievementsTest, TheTrainerSettingsKeySwitchesAchievementsOn) {
  WriteGameFile("Velmora/TrainerSettings.ini", "[TrainerSettings]\r\nAchievements=1\r\n");
  RunFrames(1);
  LoadTrainerSettings();
  EXPECT_EQ(g_bAchievementsOn, 1);
}

// ---- unlocks and pop-ups ----

TEST_F(AchievementsTest, AnUnlockHappensOnceWritesTheFileAtOnceAndQueuesOnePopup) {
  Start();
  sim::SetUtc({2026, 12, 14, 1, 14, 20, 30, 0});
  UnlockAchievement("win_pong");
  EXPECT_TRUE(IsDone("win_pong"));
  EXPECT_EQ(FindAchievement("win_pong")->timestamp, static_cast<uint64_t>(kit::Time()));
  EXPECT_NE(ReadGameFile(kFile).find("[win_pong]\r\nDone=1\r\n"), std::string::npos) << "written on the spot";
  // With the file gone, any further write would create it anew and be seen.
  std::filesystem::remove(GameDir() / kFile);
  UnlockAchievement("win_pong");
  UnlockAchievement("no_such_achievement");
  EXPECT_FALSE(FileExists()) << "a second unlock writes nothing";
  EXPECT_EQ(g_AchievementPopups.size(), 1u);
}

TEST_F(AchievementsTest, PopupsShowOneAtATimeEachAtLeastThreeSecondsAndUntilDismissed) {
  Start();
  sim::SetPadConnected(0, true);
  UnlockAchievement("win_pong");
  UnlockAchievement("portrait_ception");
  RunFrames(1);
  EXPECT_TRUE(Shows("Achievement Unlocked!"));
  EXPECT_TRUE(Shows("Back to the 70s"));
  EXPECT_TRUE(Shows("Win a game of Pong"));
  // The total counts both unlocked records, although only the first has its pop-up on screen.
  EXPECT_TRUE(Shows("Progress: 2/61"));
  EXPECT_FALSE(Shows("Press ENTER to continue."));
  EXPECT_EQ(g_nAchievementsCounted, 61);

  PressKey(kKeyEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("Back to the 70s")) << "too early to dismiss";
  RunFrames(90);  // 3 s at 30 frames a second
  EXPECT_TRUE(Shows("Press ENTER to continue."));
  PressKey(kKeyEnter);
  RunFrames(2);  // the frame that sees the press still draws it, then takes it away
  EXPECT_FALSE(Shows("Back to the 70s"));
  EXPECT_TRUE(Shows("Blind"));
  EXPECT_LT(g_dAchievementPopupTimer, 0.1);

  // The second one waits its own three seconds; the pad dismisses it with Start: the Start that shuts the game's
  // pause menu, which the one before opened.
  RunFrames(80);
  testing_support::OpenPauseMenuWithStart();
  sim::SetPadState(0, {sim::kPadStart, 0, 0, 0, 0, 0, 0});
  RunFrames(1);
  sim::SetPadState(0, {});
  RunFrames(1);
  EXPECT_TRUE(Shows("Blind"));
  RunFrames(15);
  // The A button does not dismiss the pop-up. After it the prompt names START, where it named
  // ENTER after the key press.
  sim::SetPadState(0, {sim::kPadA, 0, 0, 0, 0, 0, 0});
  RunFrames(2);
  EXPECT_TRUE(Shows("Press START to continue."));
  testing_support::OpenPauseMenuWithStart();
  sim::SetPadState(0, {sim::kPadStart, 0, 0, 0, 0, 0, 0});
  RunFrames(1);
  sim::SetPadState(0, {});
  RunFrames(2);
  EXPECT_FALSE(Shows("Blind"));
  EXPECT_FALSE(Shows("Achievement Unlocked!"));
  EXPECT_TRUE(g_AchievementPopups.empty());
}

TEST_F(AchievementsTest, NoPopupIsDrawnWhileAMinigameIsOnScreen) {
  Start();
  UnlockAchievement("snake_50");
  g_Snake.bSnakeRunning = true;
  // 100 frames are 3.33 s, longer than a pop-up's shortest stay. Its timer still reads zero, so
  // none of that stay is used up unseen.
  RunFrames(100);
  EXPECT_FALSE(Shows("Achievement Unlocked!"));
  EXPECT_EQ(g_dAchievementPopupTimer, 0.0);
  g_Snake.bSnakeRunning = false;
  RunFrames(1);
  EXPECT_TRUE(Shows("Snake? SNAAAAAKE!!!"));
}

// ---- the file ----

TEST_F(AchievementsTest, FileRoundTrip) {
  Start();
  // The file keeps six significant digits: 1234567.8 is written as 1.23457e+06 and comes back as
  // 1234570.
  FindAchievement("travel_1000km")->progress = 1234567.8;
  FindAchievement("win_pong")->done = true;
  FindAchievement("win_pong")->timestamp = 1800000000;
  FindAchievement("busted_10")->progress = 3;
  SaveAchievements();
  // The whole text is compared, so this also shows that records with nothing to store are left
  // out. No frame has run since Start, hence no play time appears.
  EXPECT_EQ(ReadGameFile(kFile),
            "[busted_10]\r\nDone=0\r\nProgress=3\r\nTimestamp=0\r\n"
            "[travel_1000km]\r\nDone=0\r\nProgress=1.23457e+06\r\nTimestamp=0\r\n"
            "[win_pong]\r\nDone=1\r\nProgress=0\r\nTimestamp=1800000000\r\n");

  ForgetAll();
  // Besides reading the records, this carries their progress into the counters, which is how
  // g_nArrestCount becomes 3.
  InitAchievements();
  EXPECT_EQ(ProgressOf("travel_1000km"), 1234570.0);
  EXPECT_TRUE(IsDone("win_pong"));
  EXPECT_EQ(FindAchievement("win_pong")->timestamp, 1800000000u);
  EXPECT_EQ(g_nArrestCount, 3u);
  EXPECT_EQ(CountDoneAchievements(), 1);
}

TEST_F(AchievementsTest, HandEditedValuesThatAreNoNumbersReadAsNothing) {
  // Text that is no number, not finite, negative or too large for the timestamp reads as zero.
  // Leading blanks are skipped and digits before other text count: " 7" means done and "12abc"
  // gives 12. The section with an unknown id changes nothing.
  Start(
      "[win_pong]\r\nDone=abc\r\nTimestamp=-5\r\nProgress=nan\r\n"
      "[snake_50]\r\nDone= 7\r\nTimestamp=99999999999999999999999\r\nProgress=-3\r\n"
      "[playtime_69h]\r\nProgress=inf\r\n"
      "[stationary_60min]\r\nProgress=1e400\r\n"
      "[deaths_500]\r\nProgress=1e20\r\n"
      "[busted_10]\r\nProgress=12abc\r\n"
      "[no_such_achievement]\r\nDone=1\r\n"
      "[distribution_1h]\r\n");
  EXPECT_FALSE(IsDone("win_pong"));
  EXPECT_EQ(FindAchievement("win_pong")->timestamp, 0u);
  EXPECT_EQ(ProgressOf("win_pong"), 0.0);
  EXPECT_TRUE(IsDone("snake_50"));
  EXPECT_EQ(FindAchievement("snake_50")->timestamp, 0u);
  EXPECT_EQ(ProgressOf("snake_50"), 0.0);
  EXPECT_EQ(g_dPlaytimeSeconds, 0.0);
  EXPECT_EQ(g_dStationarySeconds, 0.0);
  // 1e20 does not fit 32 bits and is held at the largest value, 4294967295.
  EXPECT_EQ(g_nDeathCount, 4294967295u);
  EXPECT_EQ(g_nArrestCount, 12u);
  EXPECT_EQ(CountDoneAchievements(), 1);

  // The counters grow from there, and the deaths stay at their ceiling.
  SetHealth(0.0f);
  // The player is dead in these frames, so a death is due. One more on top of the ceiling would
  // wrap round to zero.
  RunFrames(2);
  EXPECT_EQ(g_nDeathCount, 4294967295u);
  EXPECT_TRUE(std::isfinite(g_dPlaytimeSeconds) && g_dPlaytimeSeconds > 0.0);
}

TEST_F(AchievementsTest, APeriodicSaveEveryFiveSecondsButNotWhileTheRhythmGameRuns) {
  Start();
  {
    // A game on screen, held in its menus: its frames are not the test's subject.
    const testing_support::RoutineStandIn<void()> game("UpdateRhythmGame", +[] {});
    g_Rhythm.bRhythmGameRunning = 1;
    RunFrames(200);
  }
  WaitForAchievementSaves();
  EXPECT_FALSE(FileExists());
  g_Rhythm.bRhythmGameRunning = 0;
  // None of the 6.67 s spent in the rhythm game leads to a save right after it: 148 frames later
  // there is still no file. With four more frames, 5.07 s in all, it is there.
  RunFrames(148);  // 4.93 s
  WaitForAchievementSaves();
  EXPECT_FALSE(FileExists());
  RunFrames(4);
  WaitForAchievementSaves();
  EXPECT_NE(ReadGameFile(kFile).find("[playtime_69h]"), std::string::npos);
}

// The save thread writes a copy taken when it was asked for; an unlock saved meanwhile on the game thread is
// newer and must survive whichever write finishes last.
TEST_F(AchievementsTest, ASaveRacingANewUnlockLosesNeither) {
  Start();
  for (int i = 0; i < 30; ++i) {
    // Each round unlocks another record, 20 to 49, because a record already done would write
    // nothing.
    const char* id = g_Achievements[20 + i].id;
    SCOPED_TRACE(id);
    // The value differs in every round, so a file left over from the round before cannot pass the
    // check.
    FindAchievement("travel_1000km")->progress = i + 1;
    // The copy is taken here, before the unlock, so on its own it would put a file without the new
    // unlock on disk.
    RequestAchievementSave(true);
    UnlockAchievement(id);
    WaitForAchievementSaves();
    // Clearing the records first makes sure that what is checked next comes from the file alone.
    ForgetAll();
    LoadAchievements();
    ASSERT_TRUE(IsDone(id));
    ASSERT_EQ(ProgressOf("travel_1000km"), i + 1);
  }
}

TEST_F(AchievementsTest, TheFolderIsMadeWhenMissing) {
  Start();
  // Start wrote no file here, so the folder does not exist yet and the save behind the unlock has
  // to create it.
  ASSERT_FALSE(std::filesystem::exists(GameDir() / "Pandrel"));
  UnlockAchievement("minigame_record");
  EXPECT_NE(ReadGameFile(kFile).find("[minigame_record]"), std::string::npos);
}

}  // namespace
