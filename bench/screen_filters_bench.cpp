// The frame-buffer filters at 1920 by 1080: each tile filter as the filter pass runs it (16 tasks) and as one
// thread running the same 16 tile routines in turn, each whole-screen filter of the effects' ticks, and a copy of
// the whole frame as the baseline, so the figures compare across machines as ratios. The picture is the simulated
// world's frame with a grain on every channel, so neighbouring pixels differ as in a textured game frame; it is
// put back before each run, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/load_module.h"
#include "effects/screen_filters.h"
#include "kit/host_raster.h"
#include "sim/sim.h"
#include "sim/state.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr size_t kFrameBytes = size_t{kWidth} * kHeight * 4;

const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> picture = [] {
    sim::Configure(sim::Options{kWidth, kHeight, 30});
    LoadModuleIntoHost();
    sim::RunFrames(2);
    std::vector<uint8_t> p(kFrameBytes);
    std::memcpy(p.data(), sim::detail::FrameBuffer(), kFrameBytes);
    uint32_t seed = 12345;
    for (size_t i = 0; i < p.size(); ++i) {
      seed = seed * 1103515245u + 12345u;
      if (i % 4 != 3) p[i] = static_cast<uint8_t>(std::clamp(p[i] + static_cast<int>((seed >> 16) % 17) - 8, 0, 255));
    }
    // The frame raster locked once for every run, as the filter pass holds it.
    const HostAddr raster = kCameraFrameRaster.Read(kRenderSceneCamera.Read(kRenderScene.Addr()));
    kRasterLock(raster, 0, kRasterLockReadWrite);
    g_pFilterRaster = raster;
    return p;
  }();
  return picture;
}

uint8_t* Frame() { return kit::HostPtr<uint8_t>(kRasterPixels.Read(g_pFilterRaster)); }

void PutPictureBack(benchmark::State& state) {
  state.PauseTiming();
  std::memcpy(Frame(), Picture().data(), kFrameBytes);
  state.ResumeTiming();
}

void BM_TilesOnTasks(benchmark::State& state, void (*tile)(int, int)) {
  Picture();
  for (auto _ : state) {
    PutPictureBack(state);
    RunOnScreenTiles(tile);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

void BM_TilesOnOneThread(benchmark::State& state, void (*tile)(int, int)) {
  Picture();
  for (auto _ : state) {
    PutPictureBack(state);
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) tile(column, row);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}

#define TILE_FILTER_BENCHMARKS(routine)                                                                   \
  BENCHMARK_CAPTURE(BM_TilesOnTasks, routine, routine)->Unit(benchmark::kMillisecond)->UseRealTime();     \
  BENCHMARK_CAPTURE(BM_TilesOnOneThread, routine, routine)->Unit(benchmark::kMillisecond)->UseRealTime()

TILE_FILTER_BENCHMARKS(MirrorTile);
TILE_FILTER_BENCHMARKS(SaturateTile);
TILE_FILTER_BENCHMARKS(EnbTile);
TILE_FILTER_BENCHMARKS(HueShiftTile);
TILE_FILTER_BENCHMARKS(PixelateTile);

void BM_WholeScreen(benchmark::State& state, void (*filter)()) {
  Picture();
  kRasterUnlock(g_pFilterRaster);  // the whole-screen filters lock it themselves
  for (auto _ : state) {
    PutPictureBack(state);
    filter();
    benchmark::ClobberMemory();
  }
  kRasterLock(g_pFilterRaster, 0, kRasterLockReadWrite);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}
BENCHMARK_CAPTURE(BM_WholeScreen, InvertFrameColours, InvertFrameColours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeScreen, ScaleFrameColours, [] { ScaleFrameColours(3.0f); })
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeScreen, KeepOnlyRedChannel, KeepOnlyRedChannel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeScreen, CreepypastaFrameFilter, CreepypastaFrameFilter)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// What a batch of 16 tasks costs by itself: handing the tiles to the pool's threads and waiting for them.
void NoTile(int, int) {}
void BM_TileTasksDoingNothing(benchmark::State& state) {
  for (auto _ : state) RunOnScreenTiles(NoTile);
}
BENCHMARK(BM_TileTasksDoingNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BaselineCopyTheFrame(benchmark::State& state) {
  const std::vector<uint8_t>& picture = Picture();
  for (auto _ : state) {
    std::memcpy(Frame(), picture.data(), kFrameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}
BENCHMARK(BM_BaselineCopyTheFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
