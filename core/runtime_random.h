#pragma once
// The game runtime's rand/srand: the module's draws must match what the real runtime gives for a seed,
// and glibc's rand differs. Like the runtime, each thread keeps its own state, starting at seed 1.
#include <cstdint>

inline constexpr int32_t kRuntimeRandMax = 32767;

void RuntimeSrand(uint32_t seed);
// 0 to kRuntimeRandMax.
int32_t RuntimeRand();
