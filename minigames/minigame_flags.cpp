#include "minigames/minigame_flags.h"

uint8_t g_bRhythmGameRunning = 0;
uint8_t g_bLawnDefenceRunning = 0;
