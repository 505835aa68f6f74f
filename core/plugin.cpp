/*
 * Defines the game directory, empty at start, and the first-frame flag, set at start.
 */
#include "core/plugin.h"

char g_szGameDirectory[260] = {};
uint8_t g_bFirstFrame = 1;
