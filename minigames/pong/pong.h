#pragma once
// Pong over the held world: the player's paddle on the left, the computer's on the right; hardcore Pong's computer
// aims where the ball will arrive, and a hardcore win opens its table ranked by the fewest returns. UpdatePong
// (minigames/minigame_steps.h) runs it from the HUD step.
#include <cstdint>

#include "core/frame_timer.h"

// The ball, in screen fractions; its box is worked out again at every move.
struct PongBall {
  float x = 0.5f, y = 0.5f;
  float velocityY = 0.0f;  // per second, down positive
  bool movingRight = true;
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

inline constexpr float kPongBallSpeed = 0.3f, kHardcorePongBallSpeed = 0.5f;  // horizontal, per second

// One game, from its start to its end: StartPong assigns it whole.
struct PongState {
  bool bPongRunning = false;
  bool bPongHardcore = false;
  float fPongBallSpeed = kPongBallSpeed;
  PongBall ball;  // fPongBallX, fPongBallY, fPongBallVelocityY and bPongBallMovingRight, with the ball's box
  float fPongPlayerY = 0.5f, fPongComputerY = 0.5f;
  int32_t nPongHits = 0;
  double dPongCountdown = 0.0;  // seconds before the ball moves
  bool bPongPlayerWillMiss = false;
};
extern PongState g_Pong;
// Outside the game's record: the timer steps every frame, games or not, and the table is seeded once.
extern CFrameTimer g_PongFrameTimer;
extern bool g_bPongScoresSeedPending;

// A new game: hardcore has the faster ball, a computer that aims ahead, and its table.
void StartPong(bool hardcore);
// Moves the ball by `step` seconds and turns it off the top and bottom edges.
void MovePongBall(PongBall& ball, float step);
// Whether the ball's box and the paddle at (x, y) overlap, strictly, on both axes.
bool PongBallMeetsPaddle(const PongBall& ball, float paddleX, float paddleY);
// The paddle turns the ball back, its vertical speed growing by where it met the paddle.
void ReturnPongBall(PongBall& ball, float paddleY);
// Where the computer aims; in hardcore mode it also tells whether the player will miss.
float PredictPongBall();
// The end of every game and the hardcore table's close callback.
void EndPong();
void StopPong();
void PunishPongLoss();
void GrantPongResults();
