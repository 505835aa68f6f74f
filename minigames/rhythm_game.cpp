/*
 * Defines the flag that the input snapshot asks, 0 at start.
 */
#include "minigames/rhythm_game.h"

uint8_t g_bRhythmGameThisFrame = 0;
