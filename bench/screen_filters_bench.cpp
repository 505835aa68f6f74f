// The frame-buffer filters as a frame of the game runs them, at 1280x720 and 1920x1080: the ticks of the running
// effects, then the filter pass (one lock of the frame, the pass over it on the tile tasks, the unlock). Each
// iteration first puts the picture back with a copy of the whole frame, timed on its own; the counter
// "x_memcpy" is the filters' time over that copy's time, both from the same iterations, so it compares across
// machines and loads (see BM_Filters for the other counters). The picture is the simulated world's frame with a grain on every channel, so neighbouring
// pixels differ as in a textured game frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "bench/load_module.h"
#include "chaos/chaos_effect.h"
#include "effects/screen_filters.h"
#include "effects/screen_filters_rows.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "trainer/options_page.h"

namespace {

struct Size {
  int width, height;
};
constexpr Size k720p{1280, 720}, k1080p{1920, 1080};

size_t FrameBytes(Size size) { return static_cast<size_t>(size.width) * size.height * 4; }

// The host at this size, with its world's frame drawn and grained; made once a size.
const std::vector<uint8_t>& PictureAt(Size size) {
  static std::map<std::pair<int, int>, std::vector<uint8_t>> pictures;
  static bool loaded = false;
  sim::Configure(sim::Options{size.width, size.height, 30});
  if (!loaded) {
    LoadModuleIntoHost();
    loaded = true;
  }
  std::vector<uint8_t>& p = pictures[{size.width, size.height}];
  if (p.empty()) {
    sim::RunFrames(2);
    p.resize(FrameBytes(size));
    std::memcpy(p.data(), sim::detail::FrameBuffer(), p.size());
    uint32_t seed = 12345;
    for (size_t i = 0; i < p.size(); ++i) {
      seed = seed * 1103515245u + 12345u;
      if (i % 4 != 3) p[i] = static_cast<uint8_t>(std::clamp(p[i] + static_cast<int>((seed >> 16) % 17) - 8, 0, 255));
    }
  }
  return p;
}

void SwitchEverythingOff() {
  g_bMirrorScreen = g_bFilterSaturation = g_bFilterEnb = g_bFilterJoJo = g_bFilterLowRes = 0;
  g_fFilterSaturation = 2.0f;
}

// What the post-render step does for these running effects: their ticks, then the filter pass.
void RunFrameFilters(const std::vector<EffectCallback>& ticks, CChaosEffect& run) {
  for (EffectCallback tick : ticks) tick(&run);
  ApplyScreenFilters();
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Counters: x_memcpy, the median over the iterations of the filters' time over the copy's time in the same
// iteration (a burst of other work on the machine moves single iterations, not the median); memcpy_ms, the copy's
// mean time; cpu_ms, the processor time of every thread of the process in the filters, a frame.
// `widest`: the vectors the filters may use (the widest the processor has, or the 128-bit forms alone).
void BM_Filters(benchmark::State& state, Size size, ScreenFilterRows::Vectors widest, std::vector<EffectCallback> ticks) {
  const std::vector<uint8_t>& picture = PictureAt(size);
  uint8_t* frame = reinterpret_cast<uint8_t*>(sim::detail::FrameBuffer());
  SwitchEverythingOff();
  ScreenFilterRows::LimitVectors(widest);
  CChaosEffect run(60000, nullptr, nullptr, "bench", EFFECT_PHASE_FILTER, 0);
  RunFrameFilters(ticks, run);  // once before timing: the hue's tables are made on first use
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  std::vector<double> ratios;
  ratios.reserve(100000);
  double copying = 0, cpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::memcpy(frame, picture.data(), picture.size());
    benchmark::ClobberMemory();
    const Clock::time_point copied = Clock::now();
    const double cpuBefore = ProcessCpuSeconds();
    RunFrameFilters(ticks, run);
    benchmark::ClobberMemory();
    const Clock::time_point filtered = Clock::now();
    cpu += ProcessCpuSeconds() - cpuBefore;
    copying += seconds(copied - start);
    if (ratios.size() < ratios.capacity()) ratios.push_back(seconds(filtered - copied) / seconds(copied - start));
    state.SetIterationTime(seconds(filtered - copied));
  }
  SwitchEverythingOff();
  ScreenFilterRows::LimitVectors(ScreenFilterRows::Vectors::k512);
  const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["x_memcpy"] = Median(ratios);
  state.counters["memcpy_ms"] = copying * 1000.0 / iterations;
  state.counters["cpu_ms"] = cpu * 1000.0 / iterations;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.size()));
}

// A copy of the frame alone, for reference.
void BM_CopyTheFrame(benchmark::State& state, Size size) {
  const std::vector<uint8_t>& picture = PictureAt(size);
  uint8_t* frame = reinterpret_cast<uint8_t*>(sim::detail::FrameBuffer());
  for (auto _ : state) {
    std::memcpy(frame, picture.data(), picture.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.size()));
}

constexpr ScreenFilterRows::Vectors kWidest = ScreenFilterRows::Vectors::k512, k256Bits = ScreenFilterRows::Vectors::k256,
                                    k128Bits = ScreenFilterRows::Vectors::k128;

#define FILTER_BENCHMARK_WITH(name, widest, ...)                                                             \
  BENCHMARK_CAPTURE(BM_Filters, name##_720p, k720p, widest, std::vector<EffectCallback>{__VA_ARGS__})      \
      ->Unit(benchmark::kMillisecond)                                                                       \
      ->UseManualTime();                                                                                    \
  BENCHMARK_CAPTURE(BM_Filters, name##_1080p, k1080p, widest, std::vector<EffectCallback>{__VA_ARGS__})    \
      ->Unit(benchmark::kMillisecond)                                                                       \
      ->UseManualTime()
#define FILTER_BENCHMARK(name, ...) FILTER_BENCHMARK_WITH(name, kWidest, __VA_ARGS__)
// The filters whose work has wider forms: also with the 256-bit ones at most (a processor with AVX2 and without
// AVX-512) and with the 128-bit ones alone (SSE2).
#define FILTER_BENCHMARK_EVERY_WIDTH(name, ...)                           \
  FILTER_BENCHMARK(name, __VA_ARGS__);                                    \
  FILTER_BENCHMARK_WITH(name##_256bit, k256Bits, __VA_ARGS__);            \
  FILTER_BENCHMARK_WITH(name##_128bit, k128Bits, __VA_ARGS__)

BENCHMARK_CAPTURE(BM_CopyTheFrame, 720p, k720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CopyTheFrame, 1080p, k1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tile pass's effects.
FILTER_BENCHMARK(Mirrored, MirroredTick);
FILTER_BENCHMARK_EVERY_WIDTH(EnbSimulator, EnbSimulatorTick);
FILTER_BENCHMARK_EVERY_WIDTH(LsdTrip, LsdTripTick);
FILTER_BENCHMARK_EVERY_WIDTH(MurderGpuInColdBlood, MurderGpuInColdBloodTick);
FILTER_BENCHMARK_EVERY_WIDTH(Noire, NoireTick);
FILTER_BENCHMARK_EVERY_WIDTH(IsThisAJoJoReference, IsThisAJoJoReferenceTick);
FILTER_BENCHMARK(LowResGaming, LowResGamingTick);
// The whole-screen effects.
FILTER_BENCHMARK(Negative, NegativeTick);
FILTER_BENCHMARK(TryhardMode, TryhardModeTick);
FILTER_BENCHMARK(VirtualBoy, VirtualBoyTick);
FILTER_BENCHMARK(CreepypastaMode, CreepypastaModeTick);
FILTER_BENCHMARK_EVERY_WIDTH(Colors, ColorsTick);
FILTER_BENCHMARK(Purple, PurpleTick);
// Three together: the three heaviest, the three heaviest of the tile pass, and every filter at once.
FILTER_BENCHMARK_EVERY_WIDTH(JoJo_Enb_Colors, IsThisAJoJoReferenceTick, EnbSimulatorTick, ColorsTick);
FILTER_BENCHMARK_EVERY_WIDTH(JoJo_Enb_LsdTrip, IsThisAJoJoReferenceTick, EnbSimulatorTick, LsdTripTick);
FILTER_BENCHMARK(Everything, MirroredTick, EnbSimulatorTick, LsdTripTick, IsThisAJoJoReferenceTick, LowResGamingTick,
                 NegativeTick, TryhardModeTick, VirtualBoyTick, CreepypastaModeTick, ColorsTick, PurpleTick);

// What a batch of 16 tasks costs by itself: handing the tiles to the pool's threads and waiting for them.
void NoTile(int, int) {}
void BM_TileTasksDoingNothing(benchmark::State& state) {
  PictureAt(k1080p);
  for (auto _ : state) RunOnScreenTiles(NoTile);
}
BENCHMARK(BM_TileTasksDoingNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
