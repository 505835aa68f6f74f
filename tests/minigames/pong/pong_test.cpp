// Pong through the simulated host: the ball's rules as tables, games started as a launcher starts them, the paddle
// moved with the arrow keys, frames run at the host's rate, then the ball, the hits, the table and the results.
#include "minigames/pong/pong.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_flags.h"
#include "minigames/score_table.h"
#include "sim/sim.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::Shows;

class PongTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, 30});
    RunFrames(1);
  }
  // A game as its launcher starts it.
  void Start(bool hardcore) { StartPong(hardcore); }
  static float Inv() { return static_cast<float>(GetInverseAspectRatio()); }
};

// Where the ball meets a paddle decides its new vertical speed: 4 x the offset from the paddle's centre, per second.
// Played a frame at a time as the game plays it: only the player's returns count as hits, which the hardcore table
// ranks by.
TEST_F(PongTest, TheReturnFollowsWhereTheBallMeetsThePaddle) {
  struct Case {
    bool player;   // the player's paddle, else the computer's
    float offset;  // ball y - paddle y
    bool meets;
    float velocityY;
  } const cases[] = {
      {true, 0.0f, true, 0.0f},    {true, 0.05f, true, 0.2f},   {true, -0.05f, true, -0.2f},
      {true, 0.1f, true, 0.4f},    {true, 0.12f, true, 0.48f},  {true, -0.12f, true, -0.48f},  // the box still reaches
      {true, 0.13f, false, 0.0f},  {true, -0.13f, false, 0.0f},                               // past the paddle's end
      {false, 0.0f, true, 0.0f},   // the computer's return is no hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.player ? "player " : "computer ") << c.offset);
    Start(false);
    g_Pong.dPongCountdown = 0.0;
    PongBall& ball = g_Pong.ball;
    // A frame's move (0.01 at 30 fps) towards the paddle from just beside it.
    ball.movingRight = !c.player;
    ball.x = c.player ? 0.24f * Inv() : 1.0f - 0.24f * Inv();
    ball.y = 0.5f + c.offset;
    RunFrames(1);
    EXPECT_EQ(ball.movingRight, c.player == c.meets);
    EXPECT_NEAR(ball.velocityY, c.velocityY, 1e-5f);
    EXPECT_EQ(g_Pong.nPongHits, c.player && c.meets ? 1 : 0);
    StopPong();
  }
  // Horizontally the boxes must overlap too: a ball beside the paddle's outer edge passes.
  PongBall wide;
  wide.x = 0.2f * Inv() + 0.05f * Inv() + 0.001f;
  wide.y = 0.5f;
  MovePongBall(wide, 0.0f);
  EXPECT_FALSE(PongBallMeetsPaddle(wide, 0.2f * Inv(), 0.5f));
}

// The edges turn the ball away by the absolute value: one that still reaches past an edge is not sent back into it.
TEST_F(PongTest, TheEdgesTurnTheBallAway) {
  g_Pong.fPongBallSpeed = 0.3f;
  PongBall ball;
  ball.y = 0.02f;
  ball.velocityY = -0.5f;
  MovePongBall(ball, 0.01f);
  EXPECT_GT(ball.velocityY, 0.0f);
  MovePongBall(ball, 0.001f);  // still past the top
  EXPECT_GT(ball.velocityY, 0.0f);
  ball.y = 0.99f;
  MovePongBall(ball, 0.0f);
  EXPECT_LT(ball.velocityY, 0.0f);
}

// Speeds are per second of the game's own timer; below 15 fps a frame counts 1/15 s, so the game slows down.
TEST_F(PongTest, TheBallCrossesAtItsSpeedPerTimerSecond) {
  struct Case {
    int fps;
    float perRealSecond;  // of the ball speed 0.3
  } const cases[] = {{30, 0.3f}, {60, 0.3f}, {10, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    sim::Configure({640, 480, c.fps});
    RunFrames(2);
    Start(false);
    g_Pong.dPongCountdown = 0.0;
    RunFrames(1);
    const float x = g_Pong.ball.x;
    RunFrames(c.fps);  // a second of real time
    EXPECT_NEAR(g_Pong.ball.x - x, c.perRealSecond, 0.002f);
    StopPong();
  }
}

TEST_F(PongTest, TheArrowsMoveThePlayersPaddleWithinTheScreen) {
  Start(false);
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  EXPECT_TRUE(Shows("3"));
  PressKey(kVkUp, 10);
  RunFrames(1);
  EXPECT_NEAR(g_Pong.fPongPlayerY, 0.5f - 0.3f * 10.0f / 30.0f, 0.002f) << "the countdown lets the paddle move";
  PressKey(kVkDown, 90);
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_Pong.fPongPlayerY, 0.9f);
}

// Normal mode: the computer follows the ball; hardcore: it aims where the ball will arrive, and stays put when it
// sees the player miss.
TEST_F(PongTest, TheComputerFollowsOrPredicts) {
  Start(false);
  g_Pong.ball.y = 0.3f;
  EXPECT_FLOAT_EQ(PredictPongBall(), 0.3f);

  Start(true);
  g_Pong.ball.movingRight = false;
  g_Pong.ball.x = 0.6f;
  g_Pong.ball.y = 0.5f;
  g_Pong.ball.velocityY = 0.0f;
  g_Pong.fPongPlayerY = 0.45f;  // the ball meets the paddle 0.05 below its centre and comes back sloping down
  const float aim = PredictPongBall();
  EXPECT_FALSE(g_Pong.bPongPlayerWillMiss);
  EXPECT_GT(aim, 0.5f);
  EXPECT_EQ(g_Pong.ball.x, 0.6f) << "the real ball is not moved";

  g_Pong.fPongPlayerY = 0.9f;
  g_Pong.dPongCountdown = 0.0;
  g_Pong.fPongComputerY = 0.4f;
  PredictPongBall();
  EXPECT_TRUE(g_Pong.bPongPlayerWillMiss);
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_Pong.fPongComputerY, 0.4f);
}

// A hardcore win after one return opens the table (its score -1, shown as 1); closing it grants the wins.
TEST_F(PongTest, AHardcoreWinGoesThroughTheTableToItsRewards) {
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  Start(true);
  g_Pong.dPongCountdown = 0.0;
  g_Pong.nPongHits = 1;
  g_Pong.ball.x = 0.995f;
  g_Pong.ball.y = 0.02f;  // out of the computer's reach
  g_Pong.fPongComputerY = 0.9f;
  RunFrames(2);
  EXPECT_EQ(g_HardcorePongScores.shown, 1);
  EXPECT_FALSE(g_bRewardPending) << "only once the table closes";
  for (int key : {'W', 'I', 'N'}) PressKey(key);
  PressKey(kVkReturn);
  RunFrames(1);
  PressKey(kVkReturn);
  RunFrames(1);
  EXPECT_FALSE(g_Pong.bPongRunning);
  for (const char* id : {"play_minigame", "win_pong", "win_pong_ace", "win_pong_hardcore", "win_pong_hardcore_ace"})
    EXPECT_TRUE(FindAchievement(id)->done) << id;
  EXPECT_TRUE(g_bRewardPending);
  EXPECT_EQ(g_nRewardMs, 240000);
  EXPECT_EQ(g_RewardGameName, "Hardcore Pong Win");
  EXPECT_NE(ReadGameFile("Velmora/HardcorePongScores.ini").find("Points=-1"), std::string::npos);
}

TEST_F(PongTest, ALossKillsThePlayerOnlyWithChaosOn) {
  for (const bool chaos : {false, true}) {
    SCOPED_TRACE(chaos);
    g_bChaosEnabled = chaos;
    const HostAddr ped = GetLocalPlayerPed();
    kPedHealth.Write(ped, 100.0f);
    Start(false);
    g_Pong.dPongCountdown = 0.0;
    g_Pong.ball.movingRight = false;
    g_Pong.ball.x = 0.005f;
    g_Pong.ball.y = 0.05f;
    g_Pong.fPongPlayerY = 0.9f;
    RunFrames(2);
    EXPECT_FALSE(g_Pong.bPongRunning);
    EXPECT_EQ(g_HardcorePongScores.shown, 0);
    EXPECT_EQ(kPedHealth.Read(ped) == 0.0f, chaos);
  }
}

}  // namespace
