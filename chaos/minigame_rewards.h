#pragma once
// The minigame reward picker's state that others read.
#include <cstdint>

// An offer is waiting; while set the picker is on screen and counts as a running minigame.
extern uint8_t g_bRewardPending;
