/*
 * Runs falling-block games steered by keys or by chat votes. A start function fills g_Tetris and
 * spawns a piece; UpdateTetris then gives each frame to an open score table, or counts down, or
 * clears full rows and steps the piece, and draws the board last. The piece and the board are
 * shared globals, and SpawnPiece ends the game when a new piece has no room. A key game then opens
 * its table, whose close callback EndTetris grants the results and stops; a chat game stops at
 * once, without results.
 */
#include "minigames/tetris/tetris.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "chaos/achievements.h"
#include "chaos/chat_lines.h"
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
#include "minigames/tetris/tetris_board.h"

TetrisState g_Tetris{.pTetrisScoreTable = &g_TetrisScores, .TetrisLineReward = {}, .Votes = {}, .Keys = {}};
CFrameTimer g_TetrisFrameTimer;
bool g_bTetrisScoresSeedPending = true;

namespace {

constexpr float kCellPitch = 0.04f;
// Smaller than the pitch, which leaves a gap between blocks; the walls are drawn at the full pitch
// and so look solid.
constexpr float kCellSize = 0.0325f;
constexpr float kBoardX = 0.4f;
constexpr float kBoardY = 0.2f;
constexpr int kNextColumn = 16, kNextRow = 5;
constexpr double kCountdownSeconds = 3.0;
constexpr double kChatFallInterval = 2.5;
constexpr double kRepeatDelay = 0.2;
constexpr double kRepeatFactor = 0.333;  // of the fall interval
constexpr double kSoftDropFactor = 4.0;  // extra fall time a held Down gathers
constexpr double kDoubleTapWindow = 0.25;
constexpr double kNoTap = 9999.0;
// A new game takes its tap timer from the header's default, which must mean "no tap" too: a value
// below kDoubleTapWindow could turn the first press of Down into a drop.
static_assert(TetrisKeys{}.dDownTapTimer == kNoTap);
constexpr int kNoChaosSecondsPerLevel = 30;
constexpr uint8_t kHalfTransparent = 127;

// Folding a flood of votes changes nothing: a piece moves at most a board's width one way, and rotations come
// back to a column and rotation they had within kRotateSettle votes (13 columns a piece can stand in, 4
// rotations), then repeat with a period that divides kRotateLap (4 rotations times lcm(1..13)).
constexpr int32_t kMoveVoteCap = kTetrisColumns;
constexpr int32_t kRotateSettle = 64;
constexpr int32_t kRotateLap = 4 * 360360;

struct Rgb {
  uint8_t red, green, blue;
};
constexpr Rgb kPaletteStart[] = {{91, 207, 250}, {245, 171, 185}, {255, 255, 255}};
constexpr Rgb kPaletteLevel3[] = {{213, 45, 0}, {255, 154, 86}, {255, 255, 255}, {211, 98, 164}, {163, 2, 98}};
constexpr Rgb kPaletteLevel5[] = {{214, 2, 112}, {153, 80, 149}, {0, 56, 167}};
constexpr Rgb kPaletteLevel10[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                   {0, 255, 255},   {255, 255, 0}, {255, 0, 255}};

constexpr CScoreSeed kNormalSeeds[] = {
    {"Okra", 202},  {"Brindle", 149}, {"Tamsin", 104}, {"Holloway", 81}, {"Pim", 71},   {"Quince", 71},
    {"Ferro", 54},  {"Larkin", 51},   {"Moss", 51},    {"Cleave", 36},   {"Dunmore", 35}, {"Wren", 17},
    {"Sallow", 10}, {"Bex", 8},
};
constexpr CScoreSeed kHardSeeds[] = {
    {"Vantablock", 122}, {"Orsk", 86}, {"Hedda", 47}, {"Pell", 24}, {"Grue", 18},
    {"Nim", 18},         {"Caddo", 12}, {"Yarrow", 10}, {"Tove", 7},
};

// Counts the starting level as one, so a hard game that began at 10 and stands at 12 has reached
// 3. It holds only until EndTetris overwrites the level with this result.
int LevelsReached() { return g_Tetris.nTetrisLevel - g_Tetris.nTetrisStartLevel + 1; }

// Goes by levels reached, not by the level itself, so a hard game also begins with the first
// palette.
std::span<const Rgb> Palette() {
  const int levels = LevelsReached();
  if (levels >= 10) return kPaletteLevel10;
  if (levels >= 5) return kPaletteLevel5;
  if (levels >= 3) return kPaletteLevel3;
  return kPaletteStart;
}

// Makes the announced piece the falling one and draws a new next piece. It reads the level for the
// palette and the mode for a game over, so g_Tetris must be set up before the call.
void SpawnPiece() {
  CTetrisPiece& piece = g_TetrisPiece;
  piece.type = piece.nextType;
  piece.nextType = RuntimeRand() % kTetrisTypes;
  piece.rotation = 0;
  piece.x = 5;
  piece.y = 0;
  piece.fallTimer = 0.0;
  piece.maxRotation = TetrisMaxRotation(piece.type);
  const std::span<const Rgb> palette = Palette();
  const Rgb colour = palette[static_cast<size_t>(RuntimeRand()) % palette.size()];
  piece.red = colour.red;
  piece.green = colour.green;
  piece.blue = colour.blue;
  // A piece that overlaps the stack where it appears ends the game. In the chat mode that clears
  // bTetrisRunning before this returns.
  if (piece.Collides(0, 0)) OnTetrisGameOver();
}

// In the chat mode the board stands against the screen's right edge, leaving the world in view.
float ShiftX(float x) {
  if (!g_Tetris.bTetrisChatMode) return x;
  // Moves the board so that column 10, drawn at kBoardX times the inverse aspect ratio plus
  // kBoardX, is centred on x 1.0. With a ratio of 0.5625 the shift is 0.375.
  return x + 1.0f - (kBoardX * static_cast<float>(GetInverseAspectRatio()) + kBoardX);
}

void DrawCell(int column, int row, float width, float height, Rgb colour, uint8_t alpha) {
  const float inv = static_cast<float>(GetInverseAspectRatio());
  DrawCenteredRect(ShiftX(static_cast<float>(column) * kCellPitch * inv + kBoardX),
                   static_cast<float>(row) * kCellPitch + kBoardY, width * inv, height, colour.red, colour.green,
                   colour.blue, alpha);
}

void DrawShape(int type, int rotation, int column, int row, Rgb colour) {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (TetrisShapeFilled(type, rotation, i, j))
        DrawCell(column + i, row + j, kCellSize, kCellSize, colour, kHalfTransparent);
}

void OnRowCleared() {
  if (g_Tetris.bTetrisChatMode) {
    // The effect may have no record, and then the line still counts but starts nothing.
    if (CChaosEffect* record = kSpawnExtremeGrieferJesusEffect.Record()) StartEffect(record);
  }
  ++g_Tetris.nTetrisLines;
  // Lines go up one at a time, so a multiple of ten is never jumped over, even when several rows
  // clear together.
  if (g_Tetris.nTetrisLines % 10 == 0) {
    ++g_Tetris.nTetrisLevel;
    if (g_Tetris.bTetrisChatMode) UnlockAchievement("tetris_chat_level");
  }
}

// A flood of rotate votes costs at most one lap: once the piece is back at a column and rotation it had, the
// rest repeats that lap.
void ApplyRotations(int32_t votes) {
  struct Place {
    int x, rotation;
  };
  Place seen[kRotateSettle];
  for (int32_t step = 0; step < votes; ++step) {
    const Place now{g_TetrisPiece.x, g_TetrisPiece.rotation};
    if (step < kRotateSettle) {
      // Reads just the entries below step, the ones already filled; the array has no starting
      // values.
      for (int32_t earlier = 0; earlier < step; ++earlier) {
        if (seen[earlier].x != now.x || seen[earlier].rotation != now.rotation) continue;
        for (int32_t rest = (votes - step) % (step - earlier); rest > 0; --rest) g_TetrisPiece.Rotate();
        return;
      }
      seen[step] = now;
    }
    g_TetrisPiece.Rotate();
  }
}

// Left and right votes are played out in turn, not set against each other. At the left wall, 3
// left and 2 right votes move the piece up to two columns right. Votes that came in during the
// countdown are still here for the first step.
void ApplyVotes() {
  ApplyRotations(g_Tetris.Votes.rotate);
  for (int32_t i = 0; i < g_Tetris.Votes.left; ++i) g_TetrisPiece.MoveLeft();
  for (int32_t i = 0; i < g_Tetris.Votes.right; ++i) g_TetrisPiece.MoveRight();
  g_Tetris.Votes = {};
}

// Adds the repeats to the single move ReadKeys makes on a fresh press. The timer is held at a full
// period until the delay has passed, so at level 1 the first repeat comes about 0.42 seconds after
// the press and the next ones about 0.22 apart. Letting go clears the held time.
void AutoRepeat(TetrisRepeatKey& key, bool held, double dt, void (CTetrisPiece::*move)()) {
  key.held = held ? key.held + dt : 0.0;
  const double period = g_Tetris.dTetrisFallInterval * kRepeatFactor;
  if (key.held <= kRepeatDelay) {
    key.timer = period;
    return;
  }
  key.timer -= dt;
  // At the highest levels the period is shorter than a frame; more moves than columns would change nothing.
  for (int moves = 0; key.timer < 0.0 && moves < kTetrisColumns; ++moves) {
    key.timer += period;
    (g_TetrisPiece.*move)();
  }
}

void ReadKeys(double dt) {
  if (IsSpaceOrAJustPressed()) g_TetrisPiece.Rotate();
  if (IsLeftArrowJustPressed()) g_TetrisPiece.MoveLeft();
  if (IsRightArrowJustPressed()) g_TetrisPiece.MoveRight();
  AutoRepeat(g_Tetris.Keys.left, IsLeftArrowHeld(), dt, &CTetrisPiece::MoveLeft);
  AutoRepeat(g_Tetris.Keys.right, IsRightArrowHeld(), dt, &CTetrisPiece::MoveRight);

  const bool down = IsDownArrowHeld();
  // StepPiece adds the frame's own time as well, so a held Down gathers five times the usual fall
  // time.
  if (down) g_TetrisPiece.fallTimer += kSoftDropFactor * dt;
  // Looks for a new press, as holding the key would otherwise count as a tap on each frame. A
  // second press within 0.25 seconds drops the piece; a later one starts the wait again.
  if (down && !g_Tetris.Keys.bDownHeldLastFrame) {
    if (g_Tetris.Keys.dDownTapTimer < kDoubleTapWindow) {
      // A piece that moved locks this frame.
      while (!g_TetrisPiece.Collides(0, 1)) {
        ++g_TetrisPiece.y;
        g_TetrisPiece.fallTimer = 9999.0;
      }
      g_Tetris.Keys.dDownTapTimer = kNoTap;  // a third tap starts over
    } else {
      g_Tetris.Keys.dDownTapTimer = 0.0;
    }
  }
  g_Tetris.Keys.bDownHeldLastFrame = down;
}

// Moves the piece by votes or keys, lets it fall at most one row, and draws it. The fall interval
// is set before ReadKeys because the auto-repeat takes its period from it.
void StepPiece(double dt) {
  g_Tetris.Keys.dDownTapTimer += dt;
  if (g_Tetris.bTetrisChatMode) {
    g_Tetris.dTetrisFallInterval = kChatFallInterval;
    ApplyVotes();
  } else {
    // Each level takes a tenth off the interval: 0.675 seconds a row at level 1, about 0.26 at
    // level 10.
    g_Tetris.dTetrisFallInterval = 0.75 * std::pow(0.9, g_Tetris.nTetrisLevel);
    ReadKeys(dt);
  }

  CTetrisPiece& piece = g_TetrisPiece;
  piece.fallTimer += dt;
  if (piece.fallTimer > g_Tetris.dTetrisFallInterval) {
    // A piece that has landed locks only when the fall timer runs out again, which leaves time to
    // slide or turn it.
    if (piece.Collides(0, 1)) {
      piece.Lock();
      SpawnPiece();
    } else {
      // Keeps the overshoot: 0.70 seconds against 0.675 leaves 0.025 for the next row.
      piece.fallTimer -= g_Tetris.dTetrisFallInterval;
      ++piece.y;
    }
  }

  // Read after the fall, so when a piece has just locked this already draws its successor.
  const Rgb colour{static_cast<uint8_t>(piece.red), static_cast<uint8_t>(piece.green),
                   static_cast<uint8_t>(piece.blue)};
  DrawShape(piece.type, piece.rotation, piece.x, piece.y, colour);
  if (!g_Tetris.bTetrisChatMode) DrawShape(piece.nextType, 0, kNextColumn, kNextRow, {255, 255, 255});
}

void DrawTexts() {
  const float inv = static_cast<float>(GetInverseAspectRatio());
  char text[160];
  std::snprintf(text, sizeof text, "LINES - %d", g_Tetris.nTetrisLines);
  QueueCentredText(ShiftX(0.5f), 0.04f, 5.0f, text);
  if (g_Tetris.bTetrisChatMode) {
    // A long reward text is cut to the buffer.
    std::snprintf(text, sizeof text, "1 line = %s", g_Tetris.TetrisLineReward.c_str());
    QueueCentredText(ShiftX(0.3f * inv), 0.8f, 3.0f, text);
    QueueCentredText(ShiftX(0.3f * inv), 0.85f, 3.0f, "Type L, R or Flip in chat!");
    return;
  }
  QueueCentredText(0.48f * inv + 0.5f, 0.25f, 5.0f, "NEXT");
  std::snprintf(text, sizeof text, "LEVEL %d", g_Tetris.nTetrisLevel);
  QueueCentredText(0.3f * inv, 0.3f, 5.0f, text);
  if (g_bChaosEnabled) {
    std::snprintf(text, sizeof text, "1 level = +%ds of no chaos", kNoChaosSecondsPerLevel);
    QueueCentredText(0.3f * inv, 0.5f, 3.0f, text);
  }
}

void DrawBoard() {
  constexpr Rgb kWhite{255, 255, 255};
  for (int column = 0; column < kTetrisColumns; ++column)
    for (int row = 0; row < kTetrisRows; ++row) {
      const CTetrisCell& cell = g_TetrisBoard[column][row];
      if (cell.filled != 0) DrawCell(column, row, kCellSize, kCellSize, {cell.red, cell.green, cell.blue}, 255);
    }
  // The walls stand one cell outside the board on each side, at -1 and at the column or row count;
  // the four corners stay open.
  for (int column = 0; column < kTetrisColumns; ++column) {
    DrawCell(column, -1, kCellPitch, kCellPitch, kWhite, 255);
    DrawCell(column, kTetrisRows, kCellPitch, kCellPitch, kWhite, 255);
  }
  for (int row = 0; row < kTetrisRows; ++row) {
    DrawCell(-1, row, kCellPitch, kCellPitch, kWhite, 255);
    DrawCell(kTetrisColumns, row, kCellPitch, kCellPitch, kWhite, 255);
  }
}

// The seeds go in before the files, so they stand above loaded rows of the same score.
void SeedTables() {
  g_TetrisScores.AddSeedRows(kNormalSeeds);
  g_TetrisScores.Load();
  g_TetrisScoresHard.AddSeedRows(kHardSeeds);
  g_TetrisScoresHard.Load();
}

// The order matters: the new state comes first because the spawn reads its level and mode, and the
// board is emptied before the spawn, or the old stack could end the new game at once.
void BeginGame(TetrisState game) {
  AddChatListener(&OnTetrisChatLine);
  g_Tetris = std::move(game);
  ClearTetrisBoard();
  SpawnPiece();
}

}  // namespace

void StartTetris(int32_t startLevel) {
  if (!MayStartMinigame([] { return g_Tetris.bTetrisRunning && !g_Tetris.bTetrisChatMode; })) return;
  // The fall interval is carried over only to fill the field; StepPiece sets it before its first
  // use.
  BeginGame({.bTetrisRunning = true,
             .bTetrisChatMode = false,
             .nTetrisStartLevel = startLevel,
             .nTetrisLevel = startLevel,
             .nTetrisLines = 0,
             .dTetrisFallInterval = g_Tetris.dTetrisFallInterval,
             .dTetrisCountdown = kCountdownSeconds,
             .pTetrisScoreTable = startLevel >= 10 ? &g_TetrisScoresHard : &g_TetrisScores,
             .TetrisLineReward = {},
             .Votes = {},
             .Keys = {}});
}

// The reward text must not be null, since it is copied into a std::string; after the call the
// caller's buffer is no longer needed.
void StartChatTetris(const char* lineReward) {
  if (!MayStartMinigame([] { return g_Tetris.bTetrisRunning && g_Tetris.bTetrisChatMode; })) return;
  BeginGame({.bTetrisRunning = true,
             .bTetrisChatMode = true,
             .nTetrisStartLevel = 1,
             .nTetrisLevel = 1,
             .nTetrisLines = 0,
             .dTetrisFallInterval = g_Tetris.dTetrisFallInterval,
             .dTetrisCountdown = kCountdownSeconds,
             .pTetrisScoreTable = &g_TetrisScoresChat,
             .TetrisLineReward = lineReward,
             .Votes = {},
             .Keys = {}});
}

bool IsTetrisRunning() { return g_Tetris.bTetrisRunning; }
bool IsTetrisChatMode() { return g_Tetris.bTetrisChatMode; }

void UpdateTetris() {
  // Stepped even with no game on, so that the first frame of a game does not measure the whole
  // idle time before it.
  g_TetrisFrameTimer.Update();
  if (g_bTetrisScoresSeedPending) {
    SeedTables();
    g_bTetrisScoresSeedPending = false;
  }
  if (!g_Tetris.bTetrisRunning) return;
  const double dt = g_TetrisFrameTimer.delta;

  if (!g_Tetris.bTetrisChatMode) {
    PauseGameForMinigame();
    DrawCenteredRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255);
  }
  // An open table holds the game still. The chat mode's table is never shown, so there this
  // returns false at once.
  if (g_Tetris.pTetrisScoreTable->Update(g_Tetris.nTetrisLines, 0, false)) return;

  if (g_Tetris.dTetrisCountdown > 0.0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::ceil(g_Tetris.dTetrisCountdown));
    QueueCentredText(0.5f, 0.35f, 10.0f, text);
    g_Tetris.dTetrisCountdown -= dt;
  } else {
    // Runs before the piece steps, so rows completed by a lock are cleared and counted on the next
    // frame.
    ClearFullTetrisRows(&OnRowCleared);
    StepPiece(dt);
    if (!g_Tetris.bTetrisRunning) return;  // a chat game that just topped out
  }
  DrawTexts();
  DrawBoard();
}

// A key game keeps running with its table open, since UpdateTetris has to go on calling the table
// until it closes.
void OnTetrisGameOver() {
  if (g_Tetris.bTetrisChatMode) StopTetris();
  else g_Tetris.pTetrisScoreTable->shown = 1;
}

void EndTetris() {
  // Must happen once a game, before the results: a start at 10 that got to 12 becomes 3 here, and
  // a second pass would make it -6.
  g_Tetris.nTetrisLevel = LevelsReached();
  if (g_bChaosEnabled) {
    UnlockAchievement("play_minigame");
    GrantTetrisResults();
  }
  StopTetris();
}

void StopTetris() {
  g_Tetris.bTetrisRunning = false;
  g_Tetris.bTetrisChatMode = false;
  ResumeGameAfterMinigame();
}

// The first level reached earns nothing and each further one 30 seconds: 5 levels offer 120000
// milliseconds. The achievement counts levels reached too, so a hard game has to get to level 19.
void GrantTetrisResults() {
  if (g_bSyncedEffects) return;
  // EndTetris has made the level the levels reached.
  const int levels = g_Tetris.nTetrisLevel;
  if (levels >= 2) {
    char name[64];
    std::snprintf(name, sizeof name, "Tetris Level %d", levels);
    OfferMinigameReward((levels - 1) * kNoChaosSecondsPerLevel * 1000, name);
  }
  if (levels >= 10) UnlockAchievement("tetris_level10");
}

// Adds to the votes that the next StepPiece spends. Left and right stop at the cap, while rotate
// falls back from 1441504 to 64, a whole number of laps less, which leaves the piece in the same
// place.
void OnTetrisChatLine(const char* /*user*/, const char* text) {
  if (!g_Tetris.bTetrisRunning || !g_Tetris.bTetrisChatMode || text == nullptr) return;
  // The whole line must equal a word, case included: "left" votes, "LEFT" or "left please" does
  // not.
  const auto is = [text](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [text](const char* word) { return std::strcmp(text, word) == 0; });
  };
  // "Down" is no vote: the piece falls on its own in the chat mode.
  if (is({"L", "Left", "l", "left"})) g_Tetris.Votes.left = std::min(g_Tetris.Votes.left + 1, kMoveVoteCap);
  else if (is({"R", "Right", "r", "right"})) g_Tetris.Votes.right = std::min(g_Tetris.Votes.right + 1, kMoveVoteCap);
  else if (is({"Rotate", "Flip", "rotate", "flip"}) && ++g_Tetris.Votes.rotate == kRotateSettle + kRotateLap)
    g_Tetris.Votes.rotate = kRotateSettle;
}
