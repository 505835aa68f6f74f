// Loading the largest sample chart (Lanes of Glass) as a song's start does, beside a baseline that only reads its
// bytes, so the figures compare across machines as ratios; and a 100 MB chart made of that chart's notes over and
// over, beside reading its bytes, for the downloads that are that large.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_paths.h"
#include "kit/files.h"
#include "minigames/rhythm/chart.h"

namespace {

std::string SampleChart() { return std::string(BenchSourceDir()) + "/assets/game/VelmoraAssets/gh/lanes_of_glass.chart"; }

// The sample's note lines repeated, each time a song's length further on, to 100 MB.
const std::string& LargeChart() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::path(LargeChart()).parent_path(), ec);
    });
    std::string sample;
    kit::ReadWholeFile(SampleChart(), sample);
    const size_t notesFrom = sample.find("[ExpertSingle]\r\n{\r\n") + 19;
    const size_t notesTo = sample.find("}", notesFrom);
    std::string chart = sample.substr(0, notesFrom);
    constexpr size_t kSize = 100u << 20;
    for (long long repeat = 0; chart.size() < kSize; ++repeat) {
      std::string_view lines(sample.data() + notesFrom, notesTo - notesFrom);
      while (!lines.empty() && chart.size() < kSize) {
        const size_t end = lines.find('\n') + 1;
        const std::string_view line = lines.substr(0, end);
        const size_t equals = line.find(" = ");
        chart += "  " + std::to_string(std::stoll(std::string(line.substr(2, equals - 2))) + repeat * 200000);
        chart += line.substr(equals);
        lines.remove_prefix(end);
      }
    }
    chart += "}\r\n";
    const std::string file = pattern + "/large.chart";
    std::ofstream(file, std::ios::binary) << chart;
    return file;
  }();
  return path;
}

void ReadBytes(benchmark::State& state, const std::string& path) {
  std::string bytes;
  for (auto _ : state) {
    kit::ReadWholeFile(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void LoadChart(benchmark::State& state, const std::string& path) {
  g_sChartPath = path;
  g_sSelectedSongFile = "bench.ogg";
  for (auto _ : state) {
    LoadSongChart();
    benchmark::DoNotOptimize(g_RhythmChart.notes.data());
  }
  state.counters["notes"] = static_cast<double>(g_RhythmChart.notes.size());
  std::string bytes;
  kit::ReadWholeFile(path, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_BaselineReadSampleChartBytes(benchmark::State& state) { ReadBytes(state, SampleChart()); }
BENCHMARK(BM_BaselineReadSampleChartBytes);

void BM_LoadSampleChart(benchmark::State& state) { LoadChart(state, SampleChart()); }
BENCHMARK(BM_LoadSampleChart);

void BM_BaselineRead100MBChartBytes(benchmark::State& state) { ReadBytes(state, LargeChart()); }
BENCHMARK(BM_BaselineRead100MBChartBytes)->Unit(benchmark::kMillisecond);

void BM_Load100MBChart(benchmark::State& state) { LoadChart(state, LargeChart()); }
BENCHMARK(BM_Load100MBChart)->Unit(benchmark::kMillisecond);

}  // namespace
