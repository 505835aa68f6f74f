// The fake desktop's two pictures, 22,342 one-pixel canvas rectangles each asking the aspect ratio twice, beside a
// baseline that hands the host the same number of rectangles already in screen fractions: the ratio is what the
// canvas mapping adds to a frame of the "Windows 98 HUD" effect. The whole effect's frame (backgrounds, pictures,
// clock and bars) runs beside the same baseline.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "core/screen.h"
#include "effects/screen_overlays.h"
#include "pictures/win98_pictures.h"
#include "sim/draw_log.h"
#include "sim/sim.h"

namespace {

constexpr int kPictureRects = 2266 + 20076;

void BM_Win98Pictures(benchmark::State& state) {
  sim::Configure(sim::Options{1280, 720, 30});
  for (auto _ : state) {
    sim::ClearDrawLog();
    DrawWin98TaskbarPicture();
    DrawWin98WindowPicture();
    benchmark::DoNotOptimize(sim::DrawLog().data());
  }
  state.SetItemsProcessed(state.iterations() * kPictureRects);
}
BENCHMARK(BM_Win98Pictures)->Unit(benchmark::kMicrosecond);

void BM_Windows98HudFrame(benchmark::State& state) {
  LoadModuleIntoHost();  // the effect reads the player's health and armour
  sim::Configure(sim::Options{1280, 720, 30});
  for (auto _ : state) {
    sim::ClearDrawLog();
    Windows98HudTick(nullptr);
    benchmark::DoNotOptimize(sim::DrawLog().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sim::DrawLog().size()));
}
BENCHMARK(BM_Windows98HudFrame)->Unit(benchmark::kMicrosecond);

void BM_BaselineSameRectsInScreenFractions(benchmark::State& state) {
  sim::Configure(sim::Options{1280, 720, 30});
  for (auto _ : state) {
    sim::ClearDrawLog();
    for (int i = 0; i < kPictureRects; ++i) {
      const float x = static_cast<float>(i % 347) / 640.0f, y = static_cast<float>(i / 347) / 480.0f;
      DrawRectFromCorners(x, y, x + 1.0f / 640.0f, y + 1.0f / 480.0f, i & 0xFF, 128, 64, 255);
    }
    benchmark::DoNotOptimize(sim::DrawLog().data());
  }
  state.SetItemsProcessed(state.iterations() * kPictureRects);
}
BENCHMARK(BM_BaselineSameRectsInScreenFractions)->Unit(benchmark::kMicrosecond);

}  // namespace
