// The simulated host's 3D pass at 1280 by 720 over full pools (140 peds, 110 vehicles, 450 objects, 5500 buildings),
// beside a baseline that only clears the frame and its depth as the host does before the pass, so the figures
// compare across machines as a ratio.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "kit/host_routines.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "sim/world.h"

namespace {

// A town around the player: the movers in front of him, buildings on a grid over the map around him (most of
// them out of view or beyond the far clip, as in the game).
void FillPools() {
  static const bool filled = [] {
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    const sim::Vec3 p = sim::kPlayerStart;
    for (int i = 0; sim::CreatePed(static_cast<int16_t>(1 + i % 89), {p.x - 20 + (i % 20) * 2.0f, p.y + 10 + (i / 20) * 3.0f, p.z}); ++i) {
    }
    for (int i = 0; sim::CreateVehicle(static_cast<int16_t>(90 + i % 50), {p.x - 30 + (i % 11) * 6.0f, p.y + 35 + (i / 11) * 8.0f, p.z}); ++i) {
    }
    for (int i = 0; sim::CreateObject(static_cast<int16_t>(151 + i % 20), {p.x - 25 + (i % 30) * 1.7f, p.y + 5 + (i / 30) * 2.0f, p.z - 0.5f}); ++i) {
    }
    for (int i = 0; sim::CreateBuilding(static_cast<int16_t>(2000 + i % 100), {p.x - 1095 + (i % 75) * 30.0f, p.y - 1095 + (i / 75) * 30.0f, p.z - 1}); ++i) {
    }
    sim::RunFrames(1);  // the camera takes its place behind the player
    return true;
  }();
  (void)filled;
}

void BM_WorldPassOverFullPools(benchmark::State& state) {
  FillPools();
  for (auto _ : state) {
    sim::ClearDrawLog();
    sim::detail::BeginCameraUpdate();
    kWorld3DRender();
  }
  int drawn = 0;
  for (const sim::DrawEntry& e : sim::DrawLog()) drawn += e.kind == sim::DrawKind::kWorld && e.entity != 0;
  state.counters["entities drawn"] = drawn;
}
BENCHMARK(BM_WorldPassOverFullPools)->Unit(benchmark::kMillisecond);

void BM_BaselineClearTheFrame(benchmark::State& state) {
  FillPools();
  for (auto _ : state) sim::detail::BeginCameraUpdate();
}
BENCHMARK(BM_BaselineClearTheFrame)->Unit(benchmark::kMillisecond);

}  // namespace
