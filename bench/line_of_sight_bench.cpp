// The host's line test against the sample island's map (a few thousand triangles), per call, beside a brute-force
// loop over the same triangles with the same triangle step, so the figures compare across machines as a ratio.
// The lines are what the first-person movement asks: short ones around a body standing on the ground, the hill and
// the stairs, and the ground probes straight down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/load_module.h"
#include "sim/geometry.h"
#include "sim/sim.h"

namespace {

struct Line {
  sim::Vec3 from, to;
};

// Lines spread over the island's south (the pond, the platform, the stairs, the hill): from 1 unit above the
// ground to a point up to 2 units away, every fourth one straight down a step and a half.
const std::vector<Line>& Lines() {
  static const std::vector<Line> lines = [] {
    LoadModuleIntoHost();
    std::vector<Line> out;
    uint32_t seed = 12345;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 4096; ++i) {
      const float x = 690 + next() * 290, y = -1100 + next() * 110;
      const float z = sim::GroundBelow(x, y, 100) + 1;
      if (i % 4 == 0) {
        out.push_back({{x, y, z}, {x, y, z - 1.5f}});
      } else {
        const float a = next() * 6.2831853f, e = (next() - 0.5f) * 2, r = 0.5f + next() * 1.5f;
        out.push_back({{x, y, z}, {x + std::cos(a) * r, y + std::sin(a) * r, z + e}});
      }
    }
    return out;
  }();
  return lines;
}

// The nearest crossing of every triangle, the map only (no entities), as a loop over all of them.
bool BruteForce(const Line& line) {
  double best = INFINITY, at;
  const auto n = static_cast<uint32_t>(sim::MapTriangleCount());
  for (uint32_t i = 0; i < n; ++i)
    if (sim::detail::CrossesMapTriangle(i, line.from, line.to, at) && at < best) best = at;
  return std::isfinite(best);
}

void BM_LineTestOverTheMap(benchmark::State& state) {
  const std::vector<Line>& lines = Lines();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    sim::LineHit hit;
    hits += sim::TestLine(lines[i].from, lines[i].to, sim::kLineBuildings, hit);
    i = (i + 1) % lines.size();
  }
  state.counters["triangles"] = static_cast<double>(sim::MapTriangleCount());
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LineTestOverTheMap);

void BM_BaselineBruteForceOverTheMap(benchmark::State& state) {
  const std::vector<Line>& lines = Lines();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += BruteForce(lines[i]);
    i = (i + 1) % lines.size();
  }
  state.counters["triangles"] = static_cast<double>(sim::MapTriangleCount());
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BaselineBruteForceOverTheMap);

}  // namespace
