#pragma once
// The traffic model-swap hook: while it is on, every random traffic car the host creates takes the model in
// g_nTrafficSwapModel, and g_pfnTrafficModelSwap runs after each substitution. Cars of missions, garages, saves
// and remote control keep their own.
#include <cstdint>

extern int32_t g_nTrafficSwapModel;
extern void (*g_pfnTrafficModelSwap)();
// What g_pfnTrafficModelSwap holds while no swap effect runs: nothing.
void KeepTrafficModel();

// On: the call of the automobile's constructor in the host's random traffic goes through the hook (written when it
// is not there yet); off: the host's own call back.
void SetTrafficModelHook(bool on);
