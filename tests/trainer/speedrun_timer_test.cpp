// The speedrun timer through the simulated host: the clock on the HUD at two frame rates, the new-game hold,
// loading and pause time left out, full real time on the task, splits at the autosave point with their golds
// and personal best, and the settings file kept and read back, also when edited by hand.
#include "trainer/speedrun_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "core/clock_parts.h"
#include "core/queues.h"
#include "kit/host_vars.h"
#include "tests/support/sim_fixture.h"

namespace {

class SpeedrunTimerTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, 30});
  }

  // A game under way: a mission has been attempted, so the timer counts from here.
  void StartRun() {
    RunFrames(1);
    g_bSpeedrunEnabled = 1;
    kStatMissionAttempts.Write(0);
    RunFrames(1);
    kStatMissionAttempts.Write(1);
  }
  static double Clock() {
    std::lock_guard run(g_SpeedrunRunMutex);
    return g_dSpeedrunTime;
  }
  static void SetClock(double seconds) {
    std::lock_guard run(g_SpeedrunRunMutex);
    g_dSpeedrunTime = seconds;
  }
  void SplitAt(double seconds) {
    SetClock(seconds);
    sim::ReachAutosaveTrigger();
  }
  // The queued text of the last frame, or null.
  static const CQueuedText* Queued(const char* text) {
    for (int i = 0; i < g_nQueuedTexts; ++i)
      if (std::strcmp(g_aQueuedTexts[i].text, text) == 0) return &g_aQueuedTexts[i];
    return nullptr;
  }
  static std::string TextOf(double seconds) {
    ClearQueuedTexts();
    DrawSpeedrunTime(seconds, 0.0f, 255, 255, 255);
    return g_aQueuedTexts[0].text;
  }
};

TEST_F(SpeedrunTimerTest, ClockTexts) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{3725.678, "1:02:05.67"}, {65.04, "01:05.04"}, {0.0, "00:00.00"},  {59.999, "00:59.99"},
               {3600.0, "1:00:00.00"},   {-65.04, "-01:05.04"}, {NAN, "00:00.00"}, {1e300, "2147483647:00:00.00"}};
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.seconds), c.text) << c.seconds;
  const CClockParts parts = SplitSecondsToClock(3725.678);
  EXPECT_EQ(parts.hours, 1);
  EXPECT_EQ(parts.minutes, 2);
  EXPECT_EQ(parts.seconds, 5);
  EXPECT_EQ(parts.milliseconds, 678);
}

TEST_F(SpeedrunTimerTest, CountsRealTimeAtTwoFrameRatesAtMostAFifteenthAFrame) {
  const struct {
    int fps;
    double expected;  // after one second of frames
  } cases[] = {{60, 1.0}, {10, 10.0 / 15.0}};
  for (const auto& c : cases) {
    sim::Configure({640, 480, c.fps});
    StartRun();
    RunFrames(1);  // the first frame at the new rate
    SetClock(0.0);
    RunFrames(c.fps);
    EXPECT_NEAR(Clock(), c.expected, 1e-6) << c.fps;
  }
  // A stalled frame of half a second counts 1/15 s.
  SetClock(0.0);
  sim::AdvanceClock(0.5);
  RunFrames(1);
  EXPECT_NEAR(Clock(), 1.0 / 15.0, 1e-9);
  // On screen, white at (0.2, 0.9) in the built-in size.
  const CQueuedText* shown = Queued("00:00.06");
  ASSERT_NE(shown, nullptr);
  EXPECT_FLOAT_EQ(shown->x, 0.2f);
  EXPECT_FLOAT_EQ(shown->y, 0.9f);
  EXPECT_EQ(shown->colour.red, 255);
}

TEST_F(SpeedrunTimerTest, HeldAtZeroOnANewGameAndOffWhileDisabled) {
  RunFrames(1);
  g_bSpeedrunEnabled = 1;
  RunFrames(30);
  EXPECT_EQ(Clock(), 0.0) << "no mission attempted yet";
  EXPECT_NE(Queued("00:00.00"), nullptr);
  kStatMissionAttempts.Write(1);
  RunFrames(30);
  EXPECT_NEAR(Clock(), 1.0, 1e-6);
  g_bSpeedrunEnabled = 0;
  RunFrames(1);
  EXPECT_EQ(Clock(), 0.0);
  EXPECT_EQ(Queued("00:00.00"), nullptr) << "nothing on screen";
}

TEST_F(SpeedrunTimerTest, LoadingAndPauseTimeLeftOut) {
  StartRun();
  const struct {
    const char* what;
    uint8_t gamePaused, userPaused;
    int cameraState;
    uint8_t loadless;
    bool counts;
  } cases[] = {
      {"playing", 0, 0, 0, 1, true},         {"game paused", 1, 0, 0, 1, false},
      {"paused by the player", 0, 1, 0, 1, false}, {"camera loading", 0, 0, 2, 1, false},
      {"paused, not loadless", 1, 1, 2, 0, true},
  };
  for (const auto& c : cases) {
    g_bSpeedrunLoadless = c.loadless;
    kUserPause.Write(c.gamePaused);
    kCodePause.Write(c.userPaused);
    sim::SetCameraState(c.cameraState);
    const double before = Clock();
    RunFrames(3);
    EXPECT_NEAR(Clock() - before, c.counts ? 0.1 : 0.0, 1e-6) << c.what;
  }
}

TEST_F(SpeedrunTimerTest, FullRealTimeIsCountedByTheTaskOnly) {
  StartRun();
  g_bSpeedrunFullRealTime = 1;
  SetClock(0.0);
  RunFrames(10);
  // The task steps every 10 ms; the frames themselves add nothing.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Clock() == 0.0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(Clock(), 0.0);

  StopSpeedrunTimerTask();
  SetClock(0.0);
  RunFrames(10);
  EXPECT_EQ(Clock(), 0.0) << "the task is stopped";
  RunSpeedrunTimerTaskStep();  // the timer's step over the ten frames (at most 1/15 s)
  SetClock(0.0);
  for (int i = 0; i < 30; ++i) {
    RunFrames(1);
    RunSpeedrunTimerTaskStep();
  }
  EXPECT_NEAR(Clock(), 1.0, 1e-6);
}

// The task reads the host's loading state as the game thread last sampled it, at a frame: a pause or a fade begun
// since then counts until the next frame sees it.
TEST_F(SpeedrunTimerTest, TheTaskReadsTheLoadingStateTheFramesSample) {
  StartRun();
  g_bSpeedrunFullRealTime = 1;
  StopSpeedrunTimerTask();  // the test takes the task's steps itself
  const struct {
    const char* what;
    uint8_t userPause, codePause;
    int cameraState;
  } cases[] = {{"paused by the player", 1, 0, 0}, {"paused by the game", 0, 1, 0}, {"camera loading", 0, 0, 2}};
  const auto taskStep = [] {
    sim::AdvanceClock(0.05);
    SetClock(0.0);
    RunSpeedrunTimerTaskStep();
    return Clock();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFrames(1);
    RunSpeedrunTimerTaskStep();
    kUserPause.Write(c.userPause);
    kCodePause.Write(c.codePause);
    sim::SetCameraState(c.cameraState);
    EXPECT_NEAR(taskStep(), 0.05, 1e-6) << "no frame has seen it yet";
    RunFrames(1);
    EXPECT_EQ(taskStep(), 0.0);
    kUserPause.Write(0);
    kCodePause.Write(0);
    sim::SetCameraState(0);
    EXPECT_EQ(taskStep(), 0.0) << "until a frame sees it end";
  }
}

TEST_F(SpeedrunTimerTest, ASplitAtTheAutosavePoint) {
  StartRun();
  SplitAt(80.0);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, 1);
  ASSERT_NE(GetGoldSplit(0), nullptr);
  EXPECT_EQ(g_aRunSplits[0].totalTime, 80.0);
  EXPECT_EQ(g_aRunSplits[0].splitTime, 80.0);
  // Grey above the clock for 5 s of timer time.
  RunFrames(1);
  const CQueuedText* split = Queued("01:20.00");
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->colour.red, 87);
  EXPECT_FLOAT_EQ(split->y, 0.9f - 0.016f * 2.5f);
  RunFrames(148);
  EXPECT_NE(Queued("01:20.00"), nullptr);
  RunFrames(2);
  EXPECT_EQ(Queued("01:20.00"), nullptr);
  // Saved at the split: the clock and the next split's index.
  const std::string saved = ReadGameFile("Velmora/SpeedrunTimer.ini");
  EXPECT_NE(saved.find("Time=80"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CurrentSplit=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Enabled=1"), std::string::npos) << saved;
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer_Splits_Golds.ini").find("[0]\r\nSplitTime=80\r\nTotalTime=80\r\nValid=1"),
            std::string::npos);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer_Splits_PB.ini").find("[1023]\r\nSplitTime=0\r\nTotalTime=0\r\nValid=0"),
            std::string::npos);
}

TEST_F(SpeedrunTimerTest, SplitSwitchesAndTheLastSlot) {
  StartRun();
  g_bSpeedrunPrintSplits = 0;
  SplitAt(10.0);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, 0) << "no split recorded";
  EXPECT_EQ(GetGoldSplit(0), nullptr);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer.ini").find("Time=10"), std::string::npos) << "but saved";

  g_bSpeedrunPrintSplits = 1;
  g_bSpeedrunSaveOnSplits = 0;
  g_nSpeedrunCurrentSplit = 1024;
  SplitAt(20.0);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, 1025);
  EXPECT_EQ(GetGoldSplit(1024), nullptr);
  RunFrames(1);
  EXPECT_NE(Queued("00:20.00"), nullptr) << "the split line still shows";
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer.ini").find("Time=10"), std::string::npos) << "not saved again";

  g_nSpeedrunCurrentSplit = INT_MAX;
  SplitAt(30.0);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, INT_MAX);
}

TEST_F(SpeedrunTimerTest, GoldsAndPersonalBest) {
  StartRun();
  SplitAt(10.0);
  SplitAt(25.0);
  // A second run: a better first segment, a slower finish.
  StartRun();
  SplitAt(8.0);
  SplitAt(30.0);
  EXPECT_EQ(GetGoldSplit(0)->splitTime, 8.0);
  EXPECT_EQ(GetGoldSplit(1)->splitTime, 15.0);
  EXPECT_EQ(GetPbSplit(1)->totalTime, 25.0) << "the slower run is not the personal best";
  // A third run beats the personal best at its last split and becomes it.
  StartRun();
  SplitAt(9.0);
  SplitAt(20.0);
  EXPECT_EQ(GetGoldSplit(1)->splitTime, 11.0);
  EXPECT_EQ(GetPbSplit(0)->totalTime, 9.0);
  EXPECT_EQ(GetPbSplit(1)->totalTime, 20.0);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer_Splits_PB.ini").find("[1]\r\nSplitTime=11\r\nTotalTime=20\r\nValid=1"),
            std::string::npos);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer_Splits_Golds.ini").find("[0]\r\nSplitTime=8\r\nTotalTime=8\r\nValid=1"),
            std::string::npos);
}

// A game played with the timer off passes autosave points with the clock held at 0: those are no splits of a
// run, and a gold of 0 s kept from them could never be beaten once the timer is switched on.
TEST_F(SpeedrunTimerTest, AGameWithTheTimerOffLeavesTheSplitFilesAlone) {
  RunFrames(1);
  kStatMissionAttempts.Write(1);
  RunFrames(30);
  sim::ReachAutosaveTrigger();
  RunFrames(1);
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "Velmora/SpeedrunTimer_Splits_Golds.ini"));
  EXPECT_FALSE(std::filesystem::exists(GameDir() / "Velmora/SpeedrunTimer_Splits_PB.ini"));

  // The next start, with the timer switched on in its file: the first split of the run is the first gold.
  WriteGameFile("Velmora/SpeedrunTimer.ini", "[Settings]\nEnabled=1\n");
  LoadSpeedrunSettings();
  StartRun();
  SplitAt(80.0);
  ASSERT_NE(GetGoldSplit(0), nullptr);
  EXPECT_EQ(GetGoldSplit(0)->splitTime, 80.0);
  ASSERT_NE(GetPbSplit(0), nullptr);
  EXPECT_EQ(GetPbSplit(0)->totalTime, 80.0);
}

TEST_F(SpeedrunTimerTest, SaveAlwaysAfterFiveSecondsThenEveryFrame) {
  StartRun();
  g_bSpeedrunSaveAlways = 1;
  RunFrames(148);
  EXPECT_EQ(ReadGameFile("Velmora/SpeedrunTimer.ini"), "");
  RunFrames(3);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer.ini"), "");
  std::filesystem::remove(GameDir() / "Velmora/SpeedrunTimer.ini");
  RunFrames(1);
  EXPECT_NE(ReadGameFile("Velmora/SpeedrunTimer.ini"), "");
}

TEST_F(SpeedrunTimerTest, TheStartUpLoadReadsTheFileAndTheSplitsBack) {
  WriteGameFile("Velmora/SpeedrunTimer.ini",
                "[Settings]\nEnabled=1\nXPos=0.5\nTime=125.5\nCurrentSplit=3\nSaveOnSplits=0\n");
  WriteGameFile("Velmora/SpeedrunTimer_Splits_PB.ini", "[0]\nSplitTime=12\nTotalTime=12\nValid=1\n");
  kStatMissionAttempts.Write(1);
  RunFrames(1);
  EXPECT_EQ(g_bSpeedrunEnabled, 1);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, 3);
  EXPECT_NEAR(Clock(), 125.5 + 1.0 / 60.0, 1e-6) << "continues from the saved clock";
  EXPECT_EQ(g_bSpeedrunSaveOnSplits, 0);
  EXPECT_EQ(g_bSpeedrunLoadless, 1) << "missing keys";
  EXPECT_EQ(g_fSpeedrunSize, 1.0f) << "a missing size in an existing section";
  ASSERT_NE(GetPbSplit(0), nullptr);
  EXPECT_EQ(GetPbSplit(0)->totalTime, 12.0);
  EXPECT_EQ(GetGoldSplit(0), nullptr);
}

TEST_F(SpeedrunTimerTest, AHandEditedFileWithJunk) {
  RunFrames(1);
  WriteGameFile("Velmora/SpeedrunTimer.ini",
                "[Settings]\nEnabled=yes\nLoadless=0x1\nPrintSplits=7\nXPos=0.5junk\nYPos=nan\nSize=inf\n"
                "YSpacing=\nTime=1e999\nCurrentSplit=99999999999\n");
  WriteGameFile("Velmora/SpeedrunTimer_Splits_Golds.ini", "[0]\nSplitTime=nan\nTotalTime=x\nValid=1\n[5]\nValid=q\n");
  LoadSpeedrunSettings();
  EXPECT_EQ(g_bSpeedrunEnabled, 0);
  EXPECT_EQ(g_bSpeedrunLoadless, 0) << "decimal: 0x1 reads as 0";
  EXPECT_EQ(g_bSpeedrunPrintSplits, 1);
  EXPECT_FLOAT_EQ(g_fSpeedrunXPos, 0.5f);
  EXPECT_FLOAT_EQ(g_fSpeedrunYPos, 0.9f);
  EXPECT_FLOAT_EQ(g_fSpeedrunSize, 1.0f);
  EXPECT_FLOAT_EQ(g_fSpeedrunYSpacing, 0.016f);
  EXPECT_EQ(Clock(), 0.0);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, INT_MAX);
  ASSERT_NE(GetGoldSplit(0), nullptr);
  EXPECT_EQ(GetGoldSplit(0)->splitTime, 0.0);
  EXPECT_EQ(GetGoldSplit(5), nullptr);
  // Drawn and split without a fault.
  g_bSpeedrunEnabled = 1;
  kStatMissionAttempts.Write(1);
  sim::ReachAutosaveTrigger();
  RunFrames(2);
  EXPECT_EQ(g_nSpeedrunCurrentSplit, INT_MAX);

  // Without the section nothing changes.
  WriteGameFile("Velmora/SpeedrunTimer.ini", "[Other]\nEnabled=0\n");
  LoadSpeedrunSettings();
  EXPECT_EQ(g_bSpeedrunEnabled, 1);
}

}  // namespace
