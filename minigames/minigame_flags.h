#pragma once
// Running flags of the minigames, read by the rest of the module (host helpers, achievements, input).
#include <cstdint>

// Each is 1 while its game runs: set when it starts, cleared when it ends.
extern uint8_t g_bPongRunning;
extern uint8_t g_bTetrisRunning;
extern uint8_t g_bRhythmGameRunning;
extern uint8_t g_bSnakeRunning;
extern uint8_t g_bLawnDefenceRunning;
// 1 while Tetris is played by chat votes: such a game leaves the player free, so it counts as no minigame.
extern uint8_t g_bTetrisChatMode;
// The two delivery ("distribution") modes: the forced one an effect starts and the deals minigame.
extern uint8_t g_bForcedDistributionActive;
extern uint8_t g_bDistributionMinigameActive;
