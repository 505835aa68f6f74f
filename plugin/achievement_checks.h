#pragma once
// The achievements' per-frame checks: they watch the player, the effects, the minigames and the movement modes.

// Once per game-logic step.
void UpdateAchievementChecks();
// Once per frame work: the play time, which counts while the game is paused too (its game-logic step is not).
void CountPlayTime();
void UpdateAchievementFrameTimer();
int CountLargeRadarBlips();
