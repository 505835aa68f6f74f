#pragma once
// The rhythm game's state that the rest of the module reads: g_bRhythmGameThisFrame lives with the input
// snapshot that asks it (core/input.h).
#include "core/input.h"
