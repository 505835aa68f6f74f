#pragma once
// Tetris over the paused world (normal from level 1, hard from level 10), or steered by chat votes over the running
// world. UpdateTetris (minigames/minigame_steps.h) runs it from the HUD step.
#include <cstdint>
#include <string>

#include "core/frame_timer.h"

struct CScoreTable;

// Votes from chat since the last piece step.
struct TetrisVotes {
  int32_t rotate = 0, left = 0, right = 0;
};

// A held arrow's auto-repeat.
struct TetrisRepeatKey {
  double held = 0.0;   // seconds the key has been held
  double timer = 0.0;  // counts down to the next repeated move
};

// The keys' memory within a game.
struct TetrisKeys {
  TetrisRepeatKey left, right;
  bool bDownHeldLastFrame = false;
  double dDownTapTimer = 9999.0;  // seconds since Down was last newly pressed
};

// One game, from its start to its end: a start assigns it whole. The board and the falling piece are the rules'
// (tetris_board.h), and the next piece carries over from game to game.
struct TetrisState {
  bool bTetrisRunning = false;
  bool bTetrisChatMode = false;
  int32_t nTetrisStartLevel = 1;  // 1, or 10 for the hard mode
  int32_t nTetrisLevel = 1;       // after the game ends: the levels reached
  int32_t nTetrisLines = 0;
  double dTetrisFallInterval = 0.675;  // seconds a row
  double dTetrisCountdown = 0.0;
  CScoreTable* pTetrisScoreTable = nullptr;
  std::string TetrisLineReward;  // shown after "1 line = " in the chat mode
  TetrisVotes Votes;
  TetrisKeys Keys;
};
extern TetrisState g_Tetris;
// Outside the game's record: the timer steps every frame, games or not, and the tables are seeded once.
extern CFrameTimer g_TetrisFrameTimer;
extern bool g_bTetrisScoresSeedPending;

// A new game over the paused world from that level (10: the hard mode, with its own table).
void StartTetris(int32_t startLevel);
// A new game steered by chat votes over the running world; every line it clears gives the reward it names.
void StartChatTetris(const char* lineReward);
// The chat mode ends at once; the others open their table.
void OnTetrisGameOver();
// The tables' close callback: the results while chaos is on, then the game stops.
void EndTetris();
void StopTetris();
void GrantTetrisResults();
// The chat listener: "L", "R" and "Flip" words vote while a chat-mode game runs.
void OnTetrisChatLine(const char* user, const char* text);
