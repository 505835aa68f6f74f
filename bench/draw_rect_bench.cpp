// A frame of the fake desktop's size: 22,000 one-pixel rectangles through DrawRectFromCorners, the host's rectangle
// routine, the draw log and the frame buffer; beside a baseline that fills the same pixels in a plain buffer, so the
// figures compare across machines as a ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/screen.h"
#include "sim/draw_log.h"
#include "sim/sim.h"

namespace {

constexpr int kRects = 22000;

void BM_DrawRectsThroughTheHost(benchmark::State& state) {
  sim::Configure(sim::Options{640, 480, 30});
  for (auto _ : state) {
    sim::ClearDrawLog();
    for (int i = 0; i < kRects; ++i) {
      const float x = static_cast<float>(i % 640) / 640.0f, y = static_cast<float>(i / 640) / 480.0f;
      DrawRectFromCorners(x, y, x + 1.0f / 640.0f, y + 1.0f / 480.0f, i & 0xFF, 128, 64, 255);
    }
    benchmark::DoNotOptimize(sim::DrawLog().data());
  }
  state.SetItemsProcessed(state.iterations() * kRects);
}
BENCHMARK(BM_DrawRectsThroughTheHost)->Unit(benchmark::kMicrosecond);

void BM_BaselineFillSamePixels(benchmark::State& state) {
  std::vector<uint32_t> pixels(640 * 480);
  for (auto _ : state) {
    for (int i = 0; i < kRects; ++i) pixels[static_cast<size_t>(i / 640) * 640 + i % 640] = 0xFF000000u | (i & 0xFF);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kRects);
}
BENCHMARK(BM_BaselineFillSamePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
