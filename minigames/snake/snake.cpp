/*
 * Plays snake frame by frame in UpdateSnake: fill the tables once, check the counters, give the
 * frame to an open score table, and otherwise read the keys, step the snake, test the food, draw,
 * and look for a crash. The game's state is g_Snake, where points and length must rise together.
 * GrowSnake lays cells without removing old ones; DrawField trims them as it draws, so it has to
 * run every frame of play and before the crash test. A crash opens the table, whose close callback
 * goes through EndSnake to FinishSnake and the rewards.
 */
#include "minigames/snake/snake.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/screen.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"
#include "minigames/minigame_services.h"
#include "minigames/minigame_steps.h"
#include "minigames/score_table.h"

SnakeState g_Snake;
CFrameTimer g_SnakeFrameTimer;
bool g_bSnakeScoresSeedPending = true;

namespace {

constexpr int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3;
constexpr int32_t kLengthLead = 4;  // nSnakeLength - nSnakePoints, from the start on
// Five steps take the head from x -8 to 2 and lay ten body cells, aged 4 down to 0, which is just
// what a length of 4 keeps.
constexpr int kStartSteps = 5;
// A step is due at 0.33 of the interval but costs 0.66, one share for each of its two cells. At an
// interval of 1.0 the timer drops to about -0.33 and needs 0.66 seconds to be due again.
constexpr double kStepFactor = 0.33;  // of the interval, per cell the head moves
constexpr double kCountdownSeconds = 3.0;
constexpr float kCellPitch = 0.016f;
constexpr int kNoChaosSecondsPerPoint = 3;
constexpr int32_t kFoodSpan = 2 * g_nSnakeFieldHalfSize;  // 56: a random cell from -28 to 27

constexpr CScoreSeed kNormalSeeds[] = {
    {"Asp", 68},   {"Boomslang", 63}, {"Cobra", 53},  {"Dugite", 53}, {"Eastern", 53}, {"Fer", 48}, {"Gaboon", 46},
    {"Habu", 46},  {"Indigo", 45},    {"Jararaca", 42}, {"Krait", 37}, {"Lancehead", 10}, {"Mamba", 8},
};
constexpr CScoreSeed kHardcoreSeeds[] = {
    {"Taipan", 50}, {"Viper", 35}, {"Adder", 16}, {"Racer", 14}, {"Whip", 7},
};

// Normal mode's interval by points: the first row whose limit the points stay below.
struct IntervalRow {
  int32_t below;
  double seconds;
};
// The limits must rise, since the first match wins: 12 points pass the row of 10 and stop at 15,
// for 0.6. From 45 points on no row matches and kTopSpeedInterval applies.
constexpr IntervalRow kIntervals[] = {
    {3, 1.0},   {5, 0.95},  {6, 0.9},   {7, 0.8},  {8, 0.75}, {9, 0.7},   {10, 0.65}, {15, 0.6},
    {20, 0.55}, {25, 0.5},  {30, 0.4},  {35, 0.25}, {40, 0.2}, {45, 0.15},
};
constexpr double kTopSpeedInterval = 0.1;

CScoreTable& ModeTable() { return g_Snake.bSnakeHardcore ? g_HardcoreSnakeScores : g_SnakeScores; }

bool IsOpposite(int32_t a, int32_t b) {
  return (a == kUp && b == kDown) || (a == kDown && b == kUp) || (a == kLeft && b == kRight) ||
         (a == kRight && b == kLeft);
}

void MoveSnakeHead() {
  switch (g_Snake.nSnakeDirection) {
    // Rows count down the screen, so up lowers y.
    case kUp: --g_Snake.nSnakeHeadY; break;
    case kDown: ++g_Snake.nSnakeHeadY; break;
    case kLeft: --g_Snake.nSnakeHeadX; break;
    default: ++g_Snake.nSnakeHeadX; break;
  }
  // Subtracting, instead of setting the timer to zero, keeps the time by which a frame was late.
  g_Snake.dSnakeStepTimer -= kStepFactor * GetSnakeStepInterval();
}

// The body does not hold the head, so food needs this wider test. The crash test cannot use it:
// the head would match itself.
bool IsSnakeCellTaken(int32_t x, int32_t y) {
  return IsSnakeCellBlocked(x, y) || (x == g_Snake.nSnakeHeadX && y == g_Snake.nSnakeHeadY);
}

int32_t RandomEvenCell() {
  int32_t value = RuntimeRand() % kFoodSpan - g_nSnakeFieldHalfSize;
  // The head stands on even cells after a step, so food on an odd one could not be eaten. Odd
  // values go up by one: -27 gives -26, and 27 gives 28, a border cell that PlaceSnakeFood
  // rejects.
  if (value % 2 != 0) ++value;
  return value;
}

// Compared in 64 bits: a counter set from outside may be anything.
bool IsIntact() {
  return static_cast<int64_t>(g_Snake.nSnakeLength) - static_cast<int64_t>(g_Snake.nSnakePoints) == kLengthLead;
}

// On a mismatch the game ends as a game of 0 points, with a word for whoever changed the counters.
bool CheckIntegrity() {
  if (IsIntact()) return true;
  // Cleared before FinishSnake, which grants by the points; 0 is in the punished range.
  g_Snake.nSnakePoints = 0;
  g_Snake.nSnakeLength = 0;
  ShowTimedMessage("you're a sussy baka", 5000);
  FinishSnake();
  return false;
}

void DrawSnakeCell(int32_t x, int32_t y, int red, int green, int blue) {
  // Cell 0, 0 is the middle of the screen; scaling x and the width by the inverse aspect ratio
  // keeps the cells square.
  const float inv = static_cast<float>(GetInverseAspectRatio());
  DrawCenteredRect(static_cast<float>(x) * kCellPitch * inv + 0.5f, static_cast<float>(y) * kCellPitch + 0.5f,
                   kCellPitch * inv, kCellPitch, red, green, blue, 255);
}

void DrawField() {
  DrawSnakeCell(g_Snake.nSnakeHeadX, g_Snake.nSnakeHeadY, 255, 255, 255);
  for (const CSnakeCell& cell : g_Snake.SnakeBody) DrawSnakeCell(cell.x, cell.y, 255, 255, 255);
  // The body keeps the cells of the last nSnakeLength + 1 steps, one older cell let go a frame.
  if (!g_Snake.SnakeBody.empty() && g_Snake.SnakeBody.front().age > g_Snake.nSnakeLength) g_Snake.SnakeBody.erase(g_Snake.SnakeBody.begin());
  DrawSnakeCell(g_Snake.nSnakeFoodX, g_Snake.nSnakeFoodY, 0, 255, 0);
  // The range leaves out the four corners, which a snake moving along one axis cannot reach.
  for (int32_t i = -g_nSnakeFieldHalfSize + 1; i < g_nSnakeFieldHalfSize; ++i) {
    DrawSnakeCell(g_nSnakeFieldHalfSize, i, 255, 255, 255);
    DrawSnakeCell(-g_nSnakeFieldHalfSize, i, 255, 255, 255);
    DrawSnakeCell(i, g_nSnakeFieldHalfSize, 255, 255, 255);
    DrawSnakeCell(i, -g_nSnakeFieldHalfSize, 255, 255, 255);
  }
}

void DrawTexts() {
  const float inv = static_cast<float>(GetInverseAspectRatio());
  char text[64];
  std::snprintf(text, sizeof text, "Points: %d", g_Snake.nSnakePoints);
  QueueCentredText(0.2f * inv, 0.3f, 4.5f, text);
  if (g_bChaosEnabled) {
    std::snprintf(text, sizeof text, "1 point = +%ds of no chaos", kNoChaosSecondsPerPoint);
    QueueCentredText(0.2f * inv, 0.5f, 1.5f, text);
  }
}

void SeedTables() {
  // Rows of equal score keep their order of arrival, so the seeds go in first and stand above
  // equal rows from the file.
  g_SnakeScores.AddSeedRows(kNormalSeeds);
  g_SnakeScores.Load();
  g_HardcoreSnakeScores.AddSeedRows(kHardcoreSeeds);
  g_HardcoreSnakeScores.Load();
}

}  // namespace

void StartSnake(bool hardcore) {
  if (!MayStartMinigame(&IsSnakeRunning)) return;
  // Fields not named take their defaults: head at -8, 0, food at 6, 6, and 0 points, which fits
  // the length of 4.
  g_Snake = {.bSnakeRunning = true,
             .bSnakeHardcore = hardcore,
             .SnakeBody = {},
             .nSnakeDirection = kRight,
             .nSnakeLength = kLengthLead,
             .dSnakeCountdown = kCountdownSeconds};
  for (int step = 0; step < kStartSteps; ++step) GrowSnake();
  // The start steps have driven the timer to about -3.3 in normal mode; left there, it would hold
  // back the first step.
  g_Snake.dSnakeStepTimer = 0.0;
}

bool IsSnakeRunning() { return g_Snake.bSnakeRunning; }

double GetSnakeStepInterval() {
  if (g_Snake.bSnakeHardcore) return kTopSpeedInterval;
  for (const IntervalRow& row : kIntervals)
    if (g_Snake.nSnakePoints < row.below) return row.seconds;
  return kTopSpeedInterval;
}

void SetSnakeDirection(int32_t direction) {
  if (direction == g_Snake.nSnakeDirection || IsOpposite(direction, g_Snake.nSnakeDirection)) return;
  g_Snake.nSnakeDirection = direction;
  // Puts the timer at the mark where a step is due, so UpdateSnake steps in the same frame, or
  // right after the countdown.
  g_Snake.dSnakeStepTimer = kStepFactor * GetSnakeStepInterval();
}

void GrowSnake() {
  // The older cells age before the new pair is laid, so both new cells begin at 0.
  for (CSnakeCell& cell : g_Snake.SnakeBody) ++cell.age;
  for (int move = 0; move < 2; ++move) {
    const CSnakeCell left{g_Snake.nSnakeHeadX, g_Snake.nSnakeHeadY, 0};
    MoveSnakeHead();
    g_Snake.SnakeBody.push_back(left);
  }
}

void PlaceSnakeFood() {
  // Points and length go up as a pair, or the next integrity check would end the game.
  ++g_Snake.nSnakePoints;
  ++g_Snake.nSnakeLength;
  // A snake that fills every even cell would leave the draw nowhere to stop: after many misses the cells are
  // tried in order, and with none free the food stays under the snake.
  for (int tries = 0; IsSnakeCellTaken(g_Snake.nSnakeFoodX, g_Snake.nSnakeFoodY); ++tries) {
    if (tries < 100000) {
      g_Snake.nSnakeFoodX = RandomEvenCell();
      g_Snake.nSnakeFoodY = RandomEvenCell();
      continue;
    }
    // Begins at -26, the first even cell inside the border at -28.
    for (int32_t y = 2 - g_nSnakeFieldHalfSize; y < g_nSnakeFieldHalfSize; y += 2)
      for (int32_t x = 2 - g_nSnakeFieldHalfSize; x < g_nSnakeFieldHalfSize; x += 2)
        if (!IsSnakeCellTaken(x, y)) {
          g_Snake.nSnakeFoodX = x;
          g_Snake.nSnakeFoodY = y;
          return;
        }
    return;
  }
}

bool IsSnakeCellBlocked(int32_t x, int32_t y) {
  if (std::abs(x) >= g_nSnakeFieldHalfSize || std::abs(y) >= g_nSnakeFieldHalfSize) return true;
  for (const CSnakeCell& cell : g_Snake.SnakeBody)
    if (cell.x == x && cell.y == y) return true;
  return false;
}

void UpdateSnake() {
  // Comes before the running test, so the tables fill on the first update even with no game on.
  if (g_bSnakeScoresSeedPending) {
    SeedTables();
    g_bSnakeScoresSeedPending = false;
  }
  if (!g_Snake.bSnakeRunning) return;
  if (!CheckIntegrity()) return;
  PauseGameForMinigame();
  DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);
  // While the table is open the snake stands still and the game still counts as running.
  if (ModeTable().Update(g_Snake.nSnakePoints, 0, false)) return;

  g_SnakeFrameTimer.Update();
  const double dt = g_SnakeFrameTimer.delta;
  if (IsMinigameLeftPressed()) SetSnakeDirection(kLeft);
  if (IsMinigameRightPressed()) SetSnakeDirection(kRight);
  if (IsMinigameUpPressed()) SetSnakeDirection(kUp);
  if (IsMinigameDownPressed()) SetSnakeDirection(kDown);

  if (g_Snake.dSnakeCountdown > 0.0) {
    char text[32];
    // Rounded up first, as the format alone would show 2 for 2.4 seconds left.
    std::snprintf(text, sizeof text, "%.0f", std::ceil(g_Snake.dSnakeCountdown));
    QueueCentredText(0.5f, 0.35f, 10.0f, text);
    g_Snake.dSnakeCountdown -= dt;
  } else {
    g_Snake.dSnakeStepTimer += dt;
    if (g_Snake.dSnakeStepTimer >= kStepFactor * GetSnakeStepInterval()) GrowSnake();
  }
  if (g_Snake.nSnakeHeadX == g_Snake.nSnakeFoodX && g_Snake.nSnakeHeadY == g_Snake.nSnakeFoodY) PlaceSnakeFood();
  DrawField();
  DrawTexts();
  if (IsSnakeCellBlocked(g_Snake.nSnakeHeadX, g_Snake.nSnakeHeadY)) {
    ShowSnakeScores();
    return;
  }
  CheckIntegrity();
}

void ShowSnakeScores() { ModeTable().shown = 1; }

void EndSnake() { FinishSnake(); }

void FinishSnake() {
  g_Snake.bSnakeRunning = false;
  ResumeGameAfterMinigame();
  if (g_bChaosEnabled) {
    UnlockAchievement("play_minigame");
    GrantSnakeResults();
  }
}

// With 12 points the offer is 36000, three seconds a point in milliseconds. Scores of 3 and 4
// bring neither reward nor punishment.
void GrantSnakeResults() {
  if (g_Snake.nSnakePoints >= 50) UnlockAchievement("snake_50");
  if (g_Snake.nSnakePoints >= 5) {
    char name[64];
    std::snprintf(name, sizeof name, "Snake %d Points", g_Snake.nSnakePoints);
    OfferMinigameReward(g_Snake.nSnakePoints * kNoChaosSecondsPerPoint * 1000, name);
  } else if (g_Snake.nSnakePoints < 3) {
    StartMinigamePunishment();
  }
}
