// "Too Much Information" and "Ped Wallhack": a frame with each running, beside the same frame with chaos on and
// nothing running, so the figures compare across machines as ratios. The ped pool is full (140 peds) on a grid
// in front of the camera, so the wallhack projects and labels every ped.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/queues.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/world.h"

namespace {

void FillPedPool() {
  static const bool filled = [] {
    EnterTemporaryGameFolder("information-overlays-bench");  // chaos writes its effect log and settings
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    sim::SetHostPhysics(false);
    sim::FixCamera({0, 0, 10}, {0, 100, 10});
    const auto at = [](int i) { return sim::Vec3{-40.0f + (i % 20) * 4.0f, 10.0f + (i / 20) * 4.0f, 10}; };
    for (int i = 0; sim::CreatePed(static_cast<int16_t>(1 + i % 89), at(i)); ++i) {
    }
    sim::RunFrames(1);  // the first frame fills the effect lists
    g_bChaosEnabled = true;
    g_nTimeBetweenEffects = 60000;
    sim::RunFrames(1);
    return true;
  }();
  (void)filled;
}

// Frames with the named effect running (none for null), its clock held at its start.
void Frames(benchmark::State& state, const char* name) {
  FillPedPool();
  CChaosEffect* run = nullptr;
  if (name != nullptr) {
    CActiveEffectSlot* slot = StartEffect(FindEffectByName(name));
    if (slot == nullptr) {
      state.SkipWithError("the effect did not start");
      return;
    }
    run = slot->GetEffect();
  }
  for (auto _ : state) {
    g_fChaosTimer = 0.0f;
    if (run != nullptr) run->SetElapsed(0.0f);
    sim::RunFrames(1);
  }
  state.counters["texts"] = g_nQueuedTexts;
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  sim::RunFrames(1);
}

void BM_BaselineFrameChaosOn(benchmark::State& state) { Frames(state, nullptr); }
BENCHMARK(BM_BaselineFrameChaosOn)->Unit(benchmark::kMillisecond);

void BM_FrameTooMuchInformation(benchmark::State& state) { Frames(state, "Too Much Information"); }
BENCHMARK(BM_FrameTooMuchInformation)->Unit(benchmark::kMillisecond);

void BM_FramePedWallhackFullPool(benchmark::State& state) { Frames(state, "Ped Wallhack"); }
BENCHMARK(BM_FramePedWallhackFullPool)->Unit(benchmark::kMillisecond);

}  // namespace
