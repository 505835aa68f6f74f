#pragma once
// Achievements: records, progress and the unlock pop-up.

void InitAchievements();
// Unlocks the achievement of that id; an id no record has does nothing.
void UnlockAchievement(const char* id);
// The per-frame progress and unlock checks, once per game-logic step.
void UpdateAchievementChecks();
