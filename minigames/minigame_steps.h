#pragma once
// The minigames' and the delivery modes' per-frame entry points, run by the HUD step in its order.

// The camera the two delivery modes hold while they run.
void HoldForcedDistributionCamera();
void HoldDistributionMinigameCamera();
// One frame of each game; each does nothing while its game is off.
void UpdatePong();
void UpdateSnake();
void UpdateLawnDefence();
void UpdateTetris();
void UpdateForcedDistribution();
void UpdateDistributionMinigame();
void UpdateRhythmGame();
// The ends of the games, the close callbacks of their score tables.
void EndPong();
void EndSnake();
void EndTetris();
void EndLawnDefence();
// Every rhythm-game song's table: the game ends without showing it again.
void OnSongScoresClosed();
// Whether the lawn game's scream sound could be loaded (loaded on first use).
bool LoadBungeeScreamSound();
