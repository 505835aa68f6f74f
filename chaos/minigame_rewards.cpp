#include "chaos/minigame_rewards.h"

uint8_t g_bRewardPending = 0;
