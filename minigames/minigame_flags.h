#pragma once
// Whether each minigame runs, for the rest of the module (host helpers, achievements, input); each game's state
// is its own.
#include <cstdint>

// Each is true while its game runs: from its start to its end.
bool IsPongRunning();
bool IsSnakeRunning();
bool IsTetrisRunning();
bool IsRhythmGameRunning();
// A Tetris game played by chat votes leaves the player free, so it counts as no minigame.
bool IsTetrisChatMode();

extern uint8_t g_bLawnDefenceRunning;
// The deals game's two modes keep their flags in its own record (minigames/deals/distribution_deals.h).
