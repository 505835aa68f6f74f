// Entity scaling over full pools (140 peds, 110 vehicles, 5500 buildings): every pass on, in the plain and the
// world-scaling mode, beside the same entity-scaling step with every pass off, so the figures compare across
// machines as a ratio.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "plugin/hook_bodies.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "trainer/entity_scaling.h"

namespace {

void FillPools() {
  static const bool filled = [] {
    sim::Configure(sim::Options{640, 480, 30});
    LoadModuleIntoHost();
    const sim::Vec3 p = sim::kPlayerStart;
    for (int i = 0; sim::CreatePed(static_cast<int16_t>(1 + i % 89), {p.x + (i % 20) * 2.0f, p.y + (i / 20) * 3.0f, p.z}); ++i) {
    }
    for (int i = 0; sim::CreateVehicle(static_cast<int16_t>(90 + i % 50), {p.x + (i % 11) * 6.0f, p.y + (i / 11) * 8.0f, p.z}); ++i) {
    }
    for (int i = 0; sim::CreateBuilding(static_cast<int16_t>(2000 + i % 100), {p.x + (i % 75) * 30.0f, p.y + (i / 75) * 30.0f, p.z}); ++i) {
    }
    return true;
  }();
  (void)filled;
}

void SetPasses(uint8_t on) {
  g_bPlayerScale = g_bPedScale = g_bPlayerCarScale = g_bCarScale = g_bBuildingScale = on;
  const CVector3 scale = on ? CVector3{1.5f, 0.5f, 2.0f} : CVector3{1, 1, 1};
  g_vPlayerScale = g_vPedScale = g_vPlayerCarScale = g_vCarScale = g_vBuildingScale = scale;
  g_vPedRotation = g_vCarRotation = g_vBuildingRotation = on ? CVector3{0, 0, 30} : CVector3{0, 0, 0};
}

void BM_EntityScalingOverFullPools(benchmark::State& state) {
  FillPools();
  SetPasses(1);
  g_bFixScaleToGround = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) ApplyEntityScaling();
  SetPasses(0);
  g_bFixScaleToGround = 0;
  ApplyEntityScaling();  // the buildings' plain matrices back
}
BENCHMARK(BM_EntityScalingOverFullPools)->Arg(0)->Arg(1)->ArgName("world")->Unit(benchmark::kMicrosecond);

void BM_BaselineScalingOff(benchmark::State& state) {
  FillPools();
  SetPasses(0);
  for (auto _ : state) ApplyEntityScaling();
}
BENCHMARK(BM_BaselineScalingOff)->Unit(benchmark::kMicrosecond);

}  // namespace
