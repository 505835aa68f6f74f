#pragma once
// Tetris over the paused world (normal from level 1, hard from level 10), or steered by chat votes over the running
// world. UpdateTetris (minigames/minigame_steps.h) runs it from the HUD step.
#include <cstdint>
#include <string>

#include "core/frame_timer.h"

struct CScoreTable;

// Set by a launcher before StartTetris: 1, or 10 for the hard mode.
extern int32_t g_nTetrisStartLevel;
extern int32_t g_nTetrisLevel;  // after the game ends: the levels reached
extern int32_t g_nTetrisLines;
extern double g_dTetrisFallInterval;  // seconds a row
extern double g_dTetrisCountdown;
extern CFrameTimer g_TetrisFrameTimer;
extern double g_dTetrisDownTapTimer;  // seconds since Down was last newly pressed
extern CScoreTable* g_pTetrisScoreTable;
// Shown after "1 line = " in the chat mode; a launcher sets it.
extern std::string g_TetrisLineReward;
extern uint8_t g_bTetrisScoresSeedPending;

// Votes from chat since the last piece step.
struct TetrisVotes {
  int32_t rotate = 0, left = 0, right = 0;
};
extern TetrisVotes g_TetrisVotes;

// A new game in the mode the launcher globals say (g_nTetrisStartLevel, g_bTetrisChatMode).
void StartTetris();
// The chat mode ends at once; the others open their table.
void OnTetrisGameOver();
// The tables' close callback: the results while chaos is on, then the game stops.
void EndTetris();
void StopTetris();
void GrantTetrisResults();
// The chat listener: "L", "R" and "Flip" words vote while a chat-mode game runs.
void OnTetrisChatLine(const char* user, const char* text);
