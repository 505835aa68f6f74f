// The input-delay recorder's frame (record the pad, mouse and keyboard, find the state of the delay before, replay
// it, drop the older records) at the longest delay the effects sum to (1.6 s, about 48 records at 30 fps), beside
// the game-logic step with no effect running as the baseline.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "effects/control_effects.h"
#include "plugin/game_logic.h"
#include "sim/sim.h"

namespace {

void LoadOnce() {
  static const bool loaded = [] {
    LoadModuleIntoHost();
    sim::RunFrames(1);
    return true;
  }();
  (void)loaded;
}

void BM_InputDelayRecorderFrame(benchmark::State& state) {
  LoadOnce();
  g_bInputDelay = true;
  g_dInputDelaySeconds = 1.6f;
  for (int i = 0; i < 100; ++i) UpdateInputDelay();  // the list at its steady length
  for (auto _ : state) UpdateInputDelay();
  state.counters["records"] = static_cast<double>(g_InputDelayRecords.size());
  g_bInputDelay = false;
  UpdateInputDelay();
}
BENCHMARK(BM_InputDelayRecorderFrame)->Unit(benchmark::kMicrosecond);

void BM_BaselineGameLogicStep(benchmark::State& state) {
  LoadOnce();
  for (auto _ : state) GameProcessStep();
}
BENCHMARK(BM_BaselineGameLogicStep)->Unit(benchmark::kMicrosecond);

}  // namespace
