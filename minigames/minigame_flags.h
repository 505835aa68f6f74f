#pragma once
// Whether each minigame runs, for the rest of the module (host helpers, achievements, input); each game's state
// is its own.

// Each is true while its game runs: from its start to its end.
bool IsPongRunning();
bool IsSnakeRunning();
bool IsTetrisRunning();
bool IsRhythmGameRunning();
bool IsLawnDefenceRunning();
// A Tetris game played by chat votes leaves the player free, so it counts as no minigame.
bool IsTetrisChatMode();

// The deals game's two modes keep their flags in its own record (minigames/deals/distribution_deals.h).
