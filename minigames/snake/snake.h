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

// Set by a launcher before StartSnake.
extern uint8_t g_bSnakeHardcore;
extern std::vector<CSnakeCell> g_SnakeBody;  // oldest first; the head is not in it
extern int32_t g_nSnakeHeadX, g_nSnakeHeadY;
extern int32_t g_nSnakeDirection;  // 0 up, 1 down, 2 left, 3 right
extern int32_t g_nSnakePoints;
// Body cells older than this many steps are trimmed. It keeps a fixed lead over the points: a change to either
// from outside ends the game.
extern int32_t g_nSnakeLength;
extern int32_t g_nSnakeFoodX, g_nSnakeFoodY;
extern double g_dSnakeStepTimer;
extern double g_dSnakeCountdown;
extern CFrameTimer g_SnakeFrameTimer;
extern uint8_t g_bSnakeScoresSeedPending;

void StartSnake();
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
