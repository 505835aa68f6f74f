#pragma once
// Achievements: records, progress and the unlock pop-up.

void InitAchievements();
