#pragma once
// Snake over the held world: two cells a step on a field of 55 by 55 cells, food on even cells, walls at 28 from the
// middle, normal (faster with the points) or hardcore (always the top speed). UpdateSnake (minigames/minigame_steps.h)
// runs it from the HUD step.
#include <cstdint>
#include <vector>

#include "core/frame_timer.h"

struct CSnakeCell {
  int32_t x, y;
  int32_t age;  // steps since the cell was laid
};

inline constexpr int32_t g_nSnakeFieldHalfSize = 28;  // the border's distance from the middle

// One game, from its start to its end: StartSnake assigns it whole.
struct SnakeState {
  bool bSnakeRunning = false;
  bool bSnakeHardcore = false;
  std::vector<CSnakeCell> SnakeBody;  // oldest first; the head is not in it
  int32_t nSnakeHeadX = -8, nSnakeHeadY = 0;
  int32_t nSnakeDirection = 3;  // 0 up, 1 down, 2 left, 3 right
  int32_t nSnakePoints = 0;
  // Body cells older than this many steps are trimmed. It keeps a fixed lead over the points: a change to either
  // from outside ends the game.
  int32_t nSnakeLength = 4;
  int32_t nSnakeFoodX = 6, nSnakeFoodY = 6;
  double dSnakeStepTimer = 0.0;
  double dSnakeCountdown = 0.0;
};
extern SnakeState g_Snake;
// Outside the game's record: the timer keeps its clock from game to game, and the tables are seeded once.
extern CFrameTimer g_SnakeFrameTimer;
extern bool g_bSnakeScoresSeedPending;

// A new game; hardcore always moves at the top speed and has its own table.
void StartSnake(bool hardcore);
// Seconds a step of two cells takes in units of the step factor: see GrowSnake.
double GetSnakeStepInterval();
// Turns unless the direction is the current one or its opposite; a turn steps at once.
void SetSnakeDirection(int32_t direction);
// One step: every body cell ages, the head moves two cells and leaves them behind.
void GrowSnake();
// A point, and the food moved to a free even cell.
void PlaceSnakeFood();
// A body cell is there, or the border is.
bool IsSnakeCellBlocked(int32_t x, int32_t y);
void ShowSnakeScores();
// The tables' close callback: the end of the game.
void EndSnake();
void FinishSnake();
void GrantSnakeResults();
