#pragma once
// The rhythm game's state that the rest of the module reads.
#include <cstdint>

// 1 while the rhythm game runs in this frame (its per-frame routine rewrites it every frame); the pad's
// menu combination is off meanwhile, since the game uses those buttons.
extern uint8_t g_bRhythmGameThisFrame;
