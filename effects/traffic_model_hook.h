#pragma once
// The traffic model-swap hook: while it is on, every traffic vehicle the host creates takes the model in
// g_nTrafficSwapModel, and g_pfnTrafficModelSwap runs after each substitution.
#include <cstdint>

extern int32_t g_nTrafficSwapModel;
extern void (*g_pfnTrafficModelSwap)();
// What g_pfnTrafficModelSwap holds while no swap effect runs: nothing.
void KeepTrafficModel();

// On: the jump in the host's traffic creation, installed anew each call; off: the host's own bytes back.
void SetTrafficModelHook(bool on);
