#include "chaos/achievements.h"

void InitAchievements() {}
