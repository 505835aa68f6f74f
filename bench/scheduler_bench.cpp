// One frame of the chaos scheduler: the six phase calls the host steps make in a frame (game logic, camera,
// post-render, radar zoom, two host prints, HUD), each behind the gate as the steps ask it. With all 512 slots
// running, against the same frame with nothing running, so the figure compares across machines as a ratio.
// The draw of the next effect with every slot taken is measured on its own: it comes once per interval.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/load_module.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/queues.h"
#include "sim/draw_log.h"

namespace {

constexpr int kFramePhases[] = {EFFECT_PHASE_PROCESS, EFFECT_PHASE_CAMERA, EFFECT_PHASE_FILTER, EFFECT_PHASE_RADAR,
                                EFFECT_PHASE_TEXT,    EFFECT_PHASE_TEXT,   EFFECT_PHASE_HUD};

// Chaos on, no banner, no effect running, the interval timer stopped so no frame starts one.
void PrepareChaos(int running) {
  static const bool loaded = [] {
    EnterTemporaryGameFolder("scheduler-bench");
    LoadModuleIntoHost();
    sim::RunFrames(1);  // the first frame fills the lists
    // An earlier benchmark's frames may have taken the game folder already.
    std::snprintf(g_szGameDirectory, sizeof g_szGameDirectory, "%s", std::filesystem::current_path().c_str());
    return true;
  }();
  (void)loaded;
  if (!g_bChaosEnabled) ToggleChaos();
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  g_dChaosBannerSeconds = 0.0;
  g_bNoTimer = true;
  // Registry records in order, their callbacks as built; runs that never end.
  for (int i = 0; i < running; ++i) {
    CActiveEffectSlot* slot = StartEffect(g_ChaosEffects[static_cast<size_t>(i) % g_ChaosEffects.size()]);
    slot->m_Effect.m_nDuration = INT_MAX;
  }
}

void SchedulerFrames(benchmark::State& state) {
  for (auto _ : state) {
    for (int phase : kFramePhases)
      if (CanChaosRunNow()) ProcessChaosPhase(phase);
    ClearQueuedTexts();
    sim::ClearDrawLog();
  }
  state.counters["running"] = CountActiveEffects(false, false, false);
}

void BM_BaselineSchedulerFrameNothingRunning(benchmark::State& state) {
  PrepareChaos(0);
  SchedulerFrames(state);
}
BENCHMARK(BM_BaselineSchedulerFrameNothingRunning);

void BM_SchedulerFrame512Running(benchmark::State& state) {
  PrepareChaos(kMaxActiveEffects);
  SchedulerFrames(state);
}
BENCHMARK(BM_SchedulerFrame512Running);

// The next effect's pick with every slot taken: the weighted draw judges every record of the main list.
void BM_PickNextEffect512Running(benchmark::State& state) {
  PrepareChaos(kMaxActiveEffects);
  for (auto _ : state) benchmark::DoNotOptimize(PickNextEffect());
}
BENCHMARK(BM_PickNextEffect512Running);

}  // namespace
