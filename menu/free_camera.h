#pragma once
// The free camera's state that other features read. The camera itself (keys, mouse, field of view) lives
// beside it once built.
#include "core/maths.h"

// Where the free camera stands: (0, 0, 0) until it is switched on.
extern CVector3 g_vFreeCamPosition;
