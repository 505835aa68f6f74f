#pragma once
// The camera held on a host object: while it is set, the camera step looks out from the object, along its
// forward axis, wherever the object goes.
#include "kit/host_memory.h"

// The object of the host's object pool the camera is held on, or 0. Cleared by the camera step once the object
// has left the pool (its slot freed or taken by another object).
extern HostAddr g_nCameraAttachedObject;
// The camera goes back to the host's own view.
void LetCameraGoOfObject();
// At the game's restart (a new game or a load): the object is of the world before (the save's own may stand in its
// slot with the same flag byte); the camera goes back to the host's own view.
void ForgetAttachedObjectAtRestart();

// Camera step: puts the host camera on the held object.
void HoldCameraOnAttachedObject();
