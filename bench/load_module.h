#pragma once
// The benchmarks' loader: boots the simulated host and runs the module entry, as the game's loader would.
#include "plugin/plugin.h"
#include "sim/sim.h"

inline void LoadModuleIntoHost() {
  sim::Boot();
  DllMain(nullptr, kDllProcessAttach, nullptr);
}
