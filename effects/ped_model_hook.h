#pragma once
// The ped model hook: while it is on, every ped the host creates takes the model in g_nPedModelOverride (a
// request for model 0 keeps model 0).
#include <cstdint>

extern int32_t g_nPedModelOverride;

// On: the jump at the host's ped routine, installed anew each call; off: the host's own bytes back.
void SetPedModelHook(bool on);
