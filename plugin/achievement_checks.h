#pragma once
// The achievements' per-frame checks: they watch the player, the effects, the minigames and the movement modes.

// Once per game-logic step.
void UpdateAchievementChecks();
void UpdateAchievementFrameTimer();
int CountLargeRadarBlips();
