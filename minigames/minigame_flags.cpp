/*
 * Stores the lawn-defence game's running flag, which starts at zero.
 */
#include "minigames/minigame_flags.h"

uint8_t g_bLawnDefenceRunning = 0;
