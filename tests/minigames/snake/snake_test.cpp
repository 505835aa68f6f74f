// Snake through the simulated host: games started as a launcher starts them, turns pressed as a player presses
// them, frames run, then the snake, the points, the pause bytes, the table and the results looked at.
#include "minigames/snake/snake.h"

#include <gtest/gtest.h>

#include <string>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"
#include "minigames/score_table.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::Shows;

constexpr int kFps = 30;

class SnakeTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, kFps});
    RunFrames(1);
  }
  void Start(bool hardcore) {
    StartSnake(hardcore);
    g_Snake.dSnakeCountdown = 0.0;
  }
  static bool Running(const char* name) {
    for (CActiveEffectSlot& slot : g_ActiveEffects)
      if (slot.IsUsed() && std::string(slot.GetSourceName()) == name) return true;
    return false;
  }
};

TEST_F(SnakeTest, ANewGameStandsReadyAndHoldsTheWorld) {
  StartSnake(false);
  EXPECT_EQ(g_Snake.nSnakeHeadX, 2);
  EXPECT_EQ(g_Snake.nSnakeHeadY, 0);
  EXPECT_EQ(g_Snake.nSnakeDirection, 3);
  EXPECT_EQ(g_Snake.SnakeBody.size(), 10u);
  EXPECT_EQ(g_Snake.nSnakeFoodX, 6);
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  EXPECT_TRUE(Shows("3"));
  EXPECT_TRUE(Shows("Points: 0"));
  RunFrames(3 * kFps);
  EXPECT_EQ(g_Snake.nSnakeHeadX, 2) << "no step during the countdown";
}

// A step of two cells every 0.66 x the interval: 0.66 s with 0 points, 0.594 s with 5, 0.066 s in hardcore.
TEST_F(SnakeTest, StepsComeEveryTwoThirdsOfTheInterval) {
  struct Case {
    bool hardcore;
    int points;
    int framesPerStep;  // at 30 fps, the frame the timer first reaches 0.33 x the interval past the last step
  } const cases[] = {{false, 0, 20}, {false, 5, 18}, {true, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Start(c.hardcore);
    g_Snake.nSnakePoints = c.points;
    g_Snake.nSnakeLength = c.points + 4;
    // The first step comes once the timer reaches 0.33 x the interval; the frames to the next one are counted.
    int x = g_Snake.nSnakeHeadX;
    for (int frame = 0; frame < 40 && g_Snake.nSnakeHeadX == x; ++frame) RunFrames(1);
    x = g_Snake.nSnakeHeadX;
    int frames = 0;
    while (frames < 40 && g_Snake.nSnakeHeadX == x) {
      RunFrames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesPerStep);
    EXPECT_EQ(g_Snake.nSnakeHeadX, x + 2);
    FinishSnake();
  }
}

TEST_F(SnakeTest, TurnsStepAtOnceAndTheOppositeWayIsIgnored) {
  Start(false);
  PressKey(kVkLeft);
  RunFrames(1);
  EXPECT_EQ(g_Snake.nSnakeDirection, 3) << "left while moving right";
  EXPECT_EQ(g_Snake.nSnakeHeadX, 2);
  PressKey(kVkUp);
  RunFrames(1);
  EXPECT_EQ(g_Snake.nSnakeDirection, 0);
  EXPECT_EQ(g_Snake.nSnakeHeadX, 2);
  EXPECT_EQ(g_Snake.nSnakeHeadY, -2) << "the turn steps in the same frame";
}

TEST_F(SnakeTest, EatingGrowsTheSnakeAndMovesTheFoodToAFreeEvenCell) {
  Start(false);
  g_Snake.nSnakeFoodX = 4;
  g_Snake.nSnakeFoodY = 0;
  RunFrames(20);
  EXPECT_EQ(g_Snake.nSnakePoints, 1);
  EXPECT_EQ(g_Snake.nSnakeLength, 5);
  EXPECT_EQ(g_Snake.nSnakeFoodX % 2, 0);
  EXPECT_EQ(g_Snake.nSnakeFoodY % 2, 0);
  EXPECT_FALSE(IsSnakeCellBlocked(g_Snake.nSnakeFoodX, g_Snake.nSnakeFoodY));
  EXPECT_TRUE(Shows("Points: 1"));
  // The body keeps the last length + 1 steps: 2 x (points + 5) cells once the old ones are let go.
  RunFrames(3 * 20);
  EXPECT_EQ(g_Snake.SnakeBody.size(), 12u);
}

TEST_F(SnakeTest, TheWallAndTheBodyEndTheGameInTheTable) {
  Start(false);
  g_Snake.nSnakeHeadX = 26;
  RunFrames(21);
  EXPECT_EQ(g_Snake.nSnakeHeadX, 28);
  EXPECT_EQ(g_SnakeScores.shown, 1);
  EXPECT_TRUE(Shows("Enter your name:"));
  g_SnakeScores.shown = 0;
  FinishSnake();

  // A cell of its own body in the way.
  Start(true);
  g_Snake.SnakeBody.push_back({4, 0, 0});
  RunFrames(3);
  EXPECT_EQ(g_Snake.nSnakeHeadX, 4);
  EXPECT_EQ(g_HardcoreSnakeScores.shown, 1);
}

// Closing the table with chaos on: the points decide between a reward, nothing and a punishment.
TEST_F(SnakeTest, TheResultsFollowThePoints) {
  struct Case {
    int points;
    bool geoguessrMayRun;
    bool reward;
    const char* punishment;  // the effect started, or null
  } const cases[] = {
      {5, true, true, nullptr}, {4, true, false, nullptr}, {3, true, false, nullptr},
      {2, true, false, "Forced Geoguessr"}, {2, false, false, "Kill Player"},
  };
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    FindAchievement("play_minigame")->done = false;
    kForcedGeoguessrEffect.Record()->m_bEnabled = c.geoguessrMayRun;
    Start(false);
    g_Snake.nSnakePoints = c.points;
    g_Snake.nSnakeLength = c.points + 4;
    EndSnake();
    EXPECT_TRUE(FindAchievement("play_minigame")->done);
    EXPECT_EQ(g_bRewardPending != 0, c.reward);
    if (c.reward) {
      EXPECT_EQ(g_nRewardMs, 15000);
      EXPECT_EQ(g_RewardGameName, "Snake 5 Points");
    }
    if (c.punishment != nullptr) {
      EXPECT_TRUE(Running(c.punishment));
    } else {
      EXPECT_EQ(CountActiveEffects(true, false, false), 0);
    }
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
    CloseRewardMenu();
    kForcedGeoguessrEffect.Record()->m_bEnabled = 1;
  }
}

// The length keeps its lead over the points: a change to either from outside ends the game at once.
TEST_F(SnakeTest, TheIntegrityGuardEndsAGameWhoseCountersWereChanged) {
  for (int32_t* counter : {&g_Snake.nSnakePoints, &g_Snake.nSnakeLength}) {
    Start(false);
    RunFrames(2);
    *counter += 7;
    RunFrames(1);
    EXPECT_FALSE(g_Snake.bSnakeRunning);
    EXPECT_EQ(g_Snake.nSnakePoints, 0);
    EXPECT_EQ(g_Snake.nSnakeLength, 0);
    EXPECT_EQ(g_SnakeScores.shown, 0) << "no table";
    EXPECT_EQ(kCodePause.Read(), 0);
    ASSERT_FALSE(sim::ShownMessages().empty());
    EXPECT_EQ(sim::ShownMessages().back().text, u"you're a sussy baka");
    EXPECT_EQ(sim::ShownMessages().back().ms, 5000u);
  }
}

}  // namespace
