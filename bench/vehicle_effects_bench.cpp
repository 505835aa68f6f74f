// The heaviest pool-wide vehicle effect over full pools (110 vehicles, 140 peds, one of them in each car):
// "You Control Every Car", whose running tick takes every car over and whose last call hands each car back by
// walking the whole ped pool, beside "Lock all Cars", the lightest walk over the same vehicle pool, so the figure
// compares across machines as a ratio.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "chaos/chaos_effect.h"
#include "effects/vehicle_pool_effects.h"
#include "kit/host_records.h"
#include "sim/sim.h"
#include "sim/world.h"

namespace {

void FillPools() {
  static const bool filled = [] {
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    for (int i = 0;; ++i) {
      const sim::Vec3 at{700.0f + (i % 11) * 7.0f, -1000.0f - (i / 11) * 7.0f, 35.75f};
      const HostAddr car = sim::CreateVehicle(90, at);
      if (car == 0) break;
      if (const HostAddr ped = sim::CreatePed(5, at)) {
        sim::SetDriver(car, ped);
        kPedInVehicle.Write(ped, 1);
      }
    }
    for (int i = 0; sim::CreatePed(5, {600.0f + i, -1100.0f, 35.75f}) != 0; ++i) {
    }
    return true;
  }();
  (void)filled;
}

// One tick of the effect's record, running (elapsed 1 s) or in its last call (elapsed past its end).
void Tick(benchmark::State& state, EffectCallback tick, bool running) {
  FillPools();
  CChaosEffect run(30000, nullptr, tick, "bench", 0, 0);
  run.SetElapsed(running ? 1.0f : 100.0f);
  for (auto _ : state) tick(&run);
}

void BM_BaselineLockAllCarsTick(benchmark::State& state) { Tick(state, LockAllCarsTick, true); }
BENCHMARK(BM_BaselineLockAllCarsTick)->Unit(benchmark::kMicrosecond);

void BM_YouControlEveryCarTick(benchmark::State& state) { Tick(state, YouControlEveryCarTick, true); }
BENCHMARK(BM_YouControlEveryCarTick)->Unit(benchmark::kMicrosecond);

void BM_YouControlEveryCarLastCall(benchmark::State& state) { Tick(state, YouControlEveryCarTick, false); }
BENCHMARK(BM_YouControlEveryCarLastCall)->Unit(benchmark::kMicrosecond);

}  // namespace
