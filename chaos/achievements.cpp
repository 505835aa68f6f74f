#include "chaos/achievements.h"

// The records, their file and the checks come with the achievements.
void InitAchievements() {}
void UnlockAchievement(const char*) {}
void UpdateAchievementChecks() {}
