/*
 * Produces a repeatable pseudo-random sequence from a per-thread 32-bit state.
 */
#include "core/runtime_random.h"

namespace {
thread_local uint32_t t_holdRand = 1;
}

void RuntimeSrand(uint32_t seed) { t_holdRand = seed; }

int32_t RuntimeRand() {
  // Unsigned arithmetic wraps modulo 2^32. From seed 1 the state becomes 2745024, which gives 41.
  t_holdRand = t_holdRand * 214013u + 2531011u;
  return static_cast<int32_t>((t_holdRand >> 16) & 0x7FFF);
}
