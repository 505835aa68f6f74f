/*
 * Plays one Pong game out of g_Pong, which StartPong assigns whole and UpdatePong advances a frame
 * at a time. A frame moves the ball, then the paddles, then tests each paddle while the ball
 * travels towards it, and last looks for a ball past either side. The hardcore computer aims by
 * running the same move and return functions on a copy of the ball. EndPong reads the winner from
 * where the ball stopped, so the ball has to stay untouched until then.
 */
#include "minigames/pong/pong.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/queues.h"
#include "core/screen.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/minigame_steps.h"
#include "minigames/score_table.h"

PongState g_Pong;
CFrameTimer g_PongFrameTimer;
bool g_bPongScoresSeedPending = true;

namespace {

constexpr float kBallHalfSize = 0.025f;  // horizontal: times the inverse aspect ratio
constexpr float kBallSize = 0.025f;
constexpr float kPaddleInset = 0.2f;     // from the screen's side, times the inverse aspect ratio
constexpr float kPaddleWidth = 0.05f;    // times the inverse aspect ratio
constexpr float kPaddleHeight = 0.2f;
constexpr float kPaddleSpeed = 0.3f;     // per second, both paddles
constexpr float kPaddleLowest = 0.1f, kPaddleHighest = 0.9f;
constexpr float kDeflection = 4.0f;
// Simulated seconds: at the hardcore speed of 0.5 a step carries the ball 0.0005 across, so a full
// screen width takes 2000 steps.
constexpr float kPredictionStep = 0.001f;
// A ball that never reaches the computer's side (a speed of 0 set from outside) ends the prediction after this.
constexpr int kPredictionSteps = 20000;
constexpr double kCountdownSeconds = 3.0;
constexpr int32_t kHardcoreRewardMs = 240000;

// Scores are returns negated, so -1 stands for one return and ranks above -5.
constexpr CScoreSeed kHardcoreSeeds[] = {{"Paddlewick", -1}, {"Rallyn", -5}};

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }
float PlayerPaddleX() { return kPaddleInset * Inv(); }
float ComputerPaddleX() { return 1.0f - kPaddleInset * Inv(); }

void DrawPaddle(float x, float y) { DrawCenteredRect(x, y, kPaddleWidth * Inv(), kPaddleHeight, 255, 255, 255, 255); }

}  // namespace

void StartPong(bool hardcore) {
  if (!MayStartMinigame(&IsPongRunning)) return;
  g_Pong = {.bPongRunning = true,
            .bPongHardcore = hardcore,
            .fPongBallSpeed = hardcore ? kHardcorePongBallSpeed : kPongBallSpeed,
            .ball = {},
            .dPongCountdown = kCountdownSeconds};
  // A step of zero moves nothing but works out the box, whose edges are all 0 in a fresh ball.
  MovePongBall(g_Pong.ball, 0.0f);
}

bool IsPongRunning() { return g_Pong.bPongRunning; }

// The horizontal speed comes from g_Pong even for a copied ball, so prediction and play cannot
// drift apart.
void MovePongBall(PongBall& ball, float step) {
  ball.x += ball.movingRight ? g_Pong.fPongBallSpeed * step : -g_Pong.fPongBallSpeed * step;
  ball.y += ball.velocityY * step;
  ball.left = ball.x - kBallHalfSize * Inv();
  ball.right = ball.x + kBallHalfSize * Inv();
  ball.top = ball.y - kBallHalfSize;
  ball.bottom = ball.y + kBallHalfSize;
  // The absolute value, so a ball whose box still reaches past the edge on the next step keeps going away from it.
  if (ball.top < 0.0f) ball.velocityY = std::fabs(ball.velocityY);
  if (ball.bottom > 1.0f) ball.velocityY = -std::fabs(ball.velocityY);
}

bool PongBallMeetsPaddle(const PongBall& ball, float paddleX, float paddleY) {
  const float halfWidth = kPaddleWidth * Inv() / 2.0f, halfHeight = kPaddleHeight / 2.0f;
  return ball.left < paddleX + halfWidth && ball.right > paddleX - halfWidth && ball.top < paddleY + halfHeight &&
         ball.bottom > paddleY - halfHeight;
}

void ReturnPongBall(PongBall& ball, float paddleY) {
  // Callers test the direction before the overlap, so this flip keeps one contact from counting
  // again on the next frame.
  ball.movingRight = !ball.movingRight;
  // A ball at 0.55 meeting a paddle at 0.5 gains 0.05 * 4 = 0.2 per second downwards; a hit on the
  // centre changes nothing.
  ball.velocityY += (ball.y - paddleY) * kDeflection;
}

float PredictPongBall() {
  // Normal mode follows the ball's present height, and the miss flag stays false as StartPong set
  // it.
  if (!g_Pong.bPongHardcore) return g_Pong.ball.y;
  // A copy: the real ball is never touched.
  PongBall ball = g_Pong.ball;
  const float computerX = ComputerPaddleX(), playerX = PlayerPaddleX();
  g_Pong.bPongPlayerWillMiss = false;
  // Follows the ball until its centre reaches the computer's paddle, by way of the player's if it
  // is heading left. The player's paddle is taken to stay where it is now; the next frame predicts
  // afresh.
  for (int step = 0; step < kPredictionSteps && ball.x < computerX; ++step) {
    MovePongBall(ball, kPredictionStep);
    if (!ball.movingRight && PongBallMeetsPaddle(ball, playerX, g_Pong.fPongPlayerY)) ReturnPongBall(ball, g_Pong.fPongPlayerY);
    if (!ball.movingRight && ball.x < 0.0f) {
      g_Pong.bPongPlayerWillMiss = true;
      break;
    }
  }
  return ball.y;
}

void UpdatePong() {
  // Stepped before the running check, so a game's first delta covers one frame and not the time
  // since the last game.
  g_PongFrameTimer.Update();
  if (g_bPongScoresSeedPending) {
    g_HardcorePongScores.AddSeedRows(kHardcoreSeeds);
    g_HardcorePongScores.Load();
    g_bPongScoresSeedPending = false;
  }
  if (!g_Pong.bPongRunning) return;
  const float dt = static_cast<float>(g_PongFrameTimer.delta);
  PauseGameForMinigame();
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);
  // Fewer returns rank higher; the table shows them as a positive number.
  if (g_HardcorePongScores.Update(-g_Pong.nPongHits, 0, false)) return;

  if (g_Pong.dPongCountdown > 0.0) {
    char text[32];
    // Rounded up, so 2.4 seconds left shows as 3, and 0 never shows because this branch needs time
    // left.
    std::snprintf(text, sizeof text, "%.0f", std::ceil(g_Pong.dPongCountdown));
    QueueCentredText(0.5f, 0.35f, 10.0f, text);
    g_Pong.dPongCountdown -= dt;
    MovePongBall(g_Pong.ball, 0.0f);
  } else {
    MovePongBall(g_Pong.ball, dt);
  }

  // Heights grow downwards, so up subtracts. The paddles already move during the countdown.
  if (IsUpArrowHeld()) g_Pong.fPongPlayerY -= kPaddleSpeed * dt;
  if (IsDownArrowHeld()) g_Pong.fPongPlayerY += kPaddleSpeed * dt;
  const float aim = PredictPongBall();
  // When the player is going to miss, the computer's paddle rests; it moves again once a later
  // prediction finds a return.
  if (!g_Pong.bPongPlayerWillMiss) StepTowardsFloat(&g_Pong.fPongComputerY, aim, kPaddleSpeed * dt);
  // Half a paddle is 0.1 high, so a centre between 0.1 and 0.9 keeps all of it on the screen.
  g_Pong.fPongPlayerY = std::clamp(g_Pong.fPongPlayerY, kPaddleLowest, kPaddleHighest);
  g_Pong.fPongComputerY = std::clamp(g_Pong.fPongComputerY, kPaddleLowest, kPaddleHighest);

  DrawCenteredRect(g_Pong.ball.x, g_Pong.ball.y, kBallSize * Inv(), kBallSize, 255, 255, 255, 255);
  DrawPaddle(PlayerPaddleX(), g_Pong.fPongPlayerY);
  // Only the player's returns are counted; they decide the hardcore rank and the ace achievements.
  if (!g_Pong.ball.movingRight && PongBallMeetsPaddle(g_Pong.ball, PlayerPaddleX(), g_Pong.fPongPlayerY)) {
    ++g_Pong.nPongHits;
    ReturnPongBall(g_Pong.ball, g_Pong.fPongPlayerY);
  }
  DrawPaddle(ComputerPaddleX(), g_Pong.fPongComputerY);
  if (g_Pong.ball.movingRight && PongBallMeetsPaddle(g_Pong.ball, ComputerPaddleX(), g_Pong.fPongComputerY))
    ReturnPongBall(g_Pong.ball, g_Pong.fPongComputerY);

  if (g_Pong.ball.x > 1.0f) {
    // A hardcore win waits under its table, which ends the game when it closes.
    if (g_Pong.bPongHardcore) g_HardcorePongScores.shown = 1;
    else EndPong();
  } else if (g_Pong.ball.x < 0.0f) {
    EndPong();
  }
}

// Achievements, punishment and reward need chaos to be on, but the game stops either way. A ball
// left of 0 is a loss and any other position a win.
void EndPong() {
  if (g_bChaosEnabled) {
    UnlockAchievement("play_minigame");
    if (g_Pong.ball.x < 0.0f) PunishPongLoss();
    else GrantPongResults();
  }
  StopPong();
}

// Ends the game without any results; the ball and the hit count keep their last values until the
// next StartPong.
void StopPong() {
  g_Pong.bPongRunning = false;
  ResumeGameAfterMinigame();
}

void PunishPongLoss() { KillPlayerOnFoot(); }

void GrantPongResults() {
  UnlockAchievement("win_pong");
  // An ace is a win with exactly one return. A hardcore ace unlocks all four achievements here,
  // since the normal ones come before the hardcore check.
  if (g_Pong.nPongHits == 1) UnlockAchievement("win_pong_ace");
  if (!g_Pong.bPongHardcore) return;
  OfferMinigameReward(kHardcoreRewardMs, "Hardcore Pong Win");
  UnlockAchievement("win_pong_hardcore");
  if (g_Pong.nPongHits == 1) UnlockAchievement("win_pong_hardcore_ace");
}
