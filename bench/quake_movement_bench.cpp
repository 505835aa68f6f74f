// One first-person movement frame driving the player while he runs across the sample island (5 sub-steps, each
// with its hundred-odd line tests and the ground probe), beside the same frame with the movement off, which only
// tracks the ped: the ratio is what the movement costs a frame.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "movement/quake_physics.h"

namespace {

void StartRunning() {
  LoadModuleIntoHost();
  g_Quake.nQuakePhysicsSteps = 5;
  g_Quake.vQuakePosition = {811.875f, -939.9375f, 34.75f};
  g_Quake.vQuakeVelocity = {0, 0, 0};
  // Forward on the local pad's on-foot axis; not connected, the host keeps what is written.
  kit::Write<int16_t>(kPadWord.At(GetLocalPlayerPad(), 1), -127);
}

void RunFrame(bool driven) {
  g_Quake.bQuakeMovementEnabled = driven;
  g_Quake.bQuakeMovementApplied = driven;  // as the sync left it in the frame before
  QuakeMovement::Update();
  // Back over the same ground, so every frame runs the same work.
  if (g_Quake.vQuakePosition.y > -900.0f) g_Quake.vQuakePosition = {811.875f, -939.9375f, 34.75f};
}

void BM_QuakeMovementFrame(benchmark::State& state) {
  StartRunning();
  for (auto _ : state) RunFrame(true);
  g_Quake.bQuakeMovementEnabled = 0;
}
BENCHMARK(BM_QuakeMovementFrame);

void BM_BaselineMovementOffFrame(benchmark::State& state) {
  StartRunning();
  for (auto _ : state) RunFrame(false);
}
BENCHMARK(BM_BaselineMovementOffFrame);

}  // namespace
