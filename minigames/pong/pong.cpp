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

uint8_t g_bPongHardcore = 0;
float g_fPongBallSpeed = 0.3f;
PongBall g_PongBall;
float g_fPongPlayerY = 0.5f, g_fPongComputerY = 0.5f;
int32_t g_nPongHits = 0;
double g_dPongCountdown = 0.0;
uint8_t g_bPongPlayerWillMiss = 0;
CFrameTimer g_PongFrameTimer;
uint8_t g_bPongScoresSeedPending = 1;

namespace {

constexpr float kBallHalfSize = 0.025f;  // horizontal: times the inverse aspect ratio
constexpr float kBallSize = 0.025f;
constexpr float kPaddleInset = 0.2f;     // from the screen's side, times the inverse aspect ratio
constexpr float kPaddleWidth = 0.05f;    // times the inverse aspect ratio
constexpr float kPaddleHeight = 0.2f;
constexpr float kPaddleSpeed = 0.3f;     // per second, both paddles
constexpr float kPaddleLowest = 0.1f, kPaddleHighest = 0.9f;
constexpr float kDeflection = 4.0f;
constexpr float kPredictionStep = 0.001f;
// A ball that never reaches the computer's side (a speed of 0 set from outside) ends the prediction after this.
constexpr int kPredictionSteps = 20000;
constexpr double kCountdownSeconds = 3.0;
constexpr int32_t kHardcoreRewardMs = 240000;

constexpr CScoreSeed kHardcoreSeeds[] = {{"Paddlewick", -1}, {"Rallyn", -5}};

float Inv() { return static_cast<float>(GetInverseAspectRatio()); }
float PlayerPaddleX() { return kPaddleInset * Inv(); }
float ComputerPaddleX() { return 1.0f - kPaddleInset * Inv(); }

void DrawPaddle(float x, float y) { DrawCenteredRect(x, y, kPaddleWidth * Inv(), kPaddleHeight, 255, 255, 255, 255); }

}  // namespace

void StartPong() {
  g_bPongRunning = 1;
  g_PongBall = {};
  MovePongBall(g_PongBall, 0.0f);
  g_fPongPlayerY = 0.5f;
  g_fPongComputerY = 0.5f;
  g_nPongHits = 0;
  g_dPongCountdown = kCountdownSeconds;
}

void MovePongBall(PongBall& ball, float step) {
  ball.x += ball.movingRight ? g_fPongBallSpeed * step : -g_fPongBallSpeed * step;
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
  ball.movingRight = !ball.movingRight;
  ball.velocityY += (ball.y - paddleY) * kDeflection;
}

float PredictPongBall() {
  if (!g_bPongHardcore) return g_PongBall.y;
  // A copy: the real ball is never touched.
  PongBall ball = g_PongBall;
  const float computerX = ComputerPaddleX(), playerX = PlayerPaddleX();
  g_bPongPlayerWillMiss = 0;
  for (int step = 0; step < kPredictionSteps && ball.x < computerX; ++step) {
    MovePongBall(ball, kPredictionStep);
    if (!ball.movingRight && PongBallMeetsPaddle(ball, playerX, g_fPongPlayerY)) ReturnPongBall(ball, g_fPongPlayerY);
    if (!ball.movingRight && ball.x < 0.0f) {
      g_bPongPlayerWillMiss = 1;
      break;
    }
  }
  return ball.y;
}

void UpdatePong() {
  g_PongFrameTimer.Update();
  if (g_bPongScoresSeedPending) {
    g_HardcorePongScores.AddSeedRows(kHardcoreSeeds);
    g_HardcorePongScores.Load();
    g_bPongScoresSeedPending = 0;
  }
  if (!g_bPongRunning) return;
  const float dt = static_cast<float>(g_PongFrameTimer.delta);
  PauseGameForMinigame();
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);
  // Fewer returns rank higher; the table shows them as a positive number.
  if (g_HardcorePongScores.Update(-g_nPongHits, 0, false)) return;

  if (g_dPongCountdown > 0.0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::ceil(g_dPongCountdown));
    QueueCentredText(0.5f, 0.35f, 10.0f, text);
    g_dPongCountdown -= dt;
    MovePongBall(g_PongBall, 0.0f);
  } else {
    MovePongBall(g_PongBall, dt);
  }

  if (IsUpArrowHeld()) g_fPongPlayerY -= kPaddleSpeed * dt;
  if (IsDownArrowHeld()) g_fPongPlayerY += kPaddleSpeed * dt;
  const float aim = PredictPongBall();
  if (!g_bPongPlayerWillMiss) StepTowardsFloat(&g_fPongComputerY, aim, kPaddleSpeed * dt);
  g_fPongPlayerY = std::clamp(g_fPongPlayerY, kPaddleLowest, kPaddleHighest);
  g_fPongComputerY = std::clamp(g_fPongComputerY, kPaddleLowest, kPaddleHighest);

  DrawCenteredRect(g_PongBall.x, g_PongBall.y, kBallSize * Inv(), kBallSize, 255, 255, 255, 255);
  DrawPaddle(PlayerPaddleX(), g_fPongPlayerY);
  if (!g_PongBall.movingRight && PongBallMeetsPaddle(g_PongBall, PlayerPaddleX(), g_fPongPlayerY)) {
    ++g_nPongHits;
    ReturnPongBall(g_PongBall, g_fPongPlayerY);
  }
  DrawPaddle(ComputerPaddleX(), g_fPongComputerY);
  if (g_PongBall.movingRight && PongBallMeetsPaddle(g_PongBall, ComputerPaddleX(), g_fPongComputerY))
    ReturnPongBall(g_PongBall, g_fPongComputerY);

  if (g_PongBall.x > 1.0f) {
    // A hardcore win waits under its table, which ends the game when it closes.
    if (g_bPongHardcore) g_HardcorePongScores.shown = 1;
    else EndPong();
  } else if (g_PongBall.x < 0.0f) {
    EndPong();
  }
}

void EndPong() {
  if (g_bChaosEnabled) {
    UnlockAchievement("play_minigame");
    if (g_PongBall.x < 0.0f) PunishPongLoss();
    else GrantPongResults();
  }
  StopPong();
}

void StopPong() {
  g_bPongRunning = 0;
  ResumeGameAfterMinigame();
}

void PunishPongLoss() { KillPlayerOnFoot(); }

void GrantPongResults() {
  UnlockAchievement("win_pong");
  if (g_nPongHits == 1) UnlockAchievement("win_pong_ace");
  if (!g_bPongHardcore) return;
  OfferMinigameReward(kHardcoreRewardMs, "Hardcore Pong Win");
  UnlockAchievement("win_pong_hardcore");
  if (g_nPongHits == 1) UnlockAchievement("win_pong_hardcore_ace");
}
