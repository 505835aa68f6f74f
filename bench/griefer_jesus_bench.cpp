// A frame with the table full (1024 figures updated and drawn, six models each), beside the same frame with no
// figure, so the figures compare across machines as ratios. The figures stand in rows before the camera, too far
// from the player to move or fire, so every frame does the same work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_paths.h"
#include "bench/load_module.h"
#include "chaos/scheduler.h"
#include "effects/griefer_jesus.h"
#include "sim/physics.h"
#include "sim/sim.h"

namespace {

void SetUpHost() {
  static const bool ready = [] {
    EnterTemporaryGameFolder("griefer-jesus-bench");
    std::filesystem::create_directories("VelmoraAssets/jesus");
    std::filesystem::copy(std::filesystem::path(BenchSourceDir()) / "assets/game/VelmoraAssets/jesus",
                          "VelmoraAssets/jesus");
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    sim::SetHostPhysics(false);
    sim::RunFrames(1);  // the first frame fills the effect lists
    g_bChaosEnabled = true;
    g_nTimeBetweenEffects = 60000;
    sim::RunFrames(1);  // the save file is read (none here)
    return true;
  }();
  (void)ready;
}

void Frames(benchmark::State& state, int figures) {
  SetUpHost();
  FreeAllGrieferJesuses();
  const CVector3 player{811.875f, -939.9375f, 35.75f};
  for (int i = 0; i < figures; ++i)
    SpawnGrieferJesus(false, player.x - 64.0f + (i % 32) * 4.0f, player.y + 120.0f + (i / 32) * 4.0f, player.z,
                      false, false);
  for (auto _ : state) {
    g_fChaosTimer = 0.0f;
    for (auto& slot : g_GrieferJesusSlots)
      if (slot != nullptr) slot->m_dFireTimer = slot->m_dTime = 0.0;
    sim::RunFrames(1);
  }
  state.counters["figures"] = CountGrieferJesuses();
  FreeAllGrieferJesuses();
}

void BM_BaselineFrameNoFigures(benchmark::State& state) { Frames(state, 0); }
BENCHMARK(BM_BaselineFrameNoFigures)->Unit(benchmark::kMillisecond);

void BM_FrameWith1024Figures(benchmark::State& state) { Frames(state, kGrieferJesusSlotCount); }
BENCHMARK(BM_FrameWith1024Figures)->Unit(benchmark::kMillisecond);

}  // namespace
