// One menu frame on the longest model lists (5500 rows), beside a baseline frame of the top level, so the
// figures compare across machines as ratios. The vehicle list formats every label; the object list only the
// ten rows inside the window.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/load_module.h"
#include "core/queues.h"
#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "plugin/main_menu.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "trainer/menu_pages.h"

namespace {

// Every model index gets the record of a vehicle (90) or an object (151), so each list walks 5500 rows; the
// table as booted comes back when the benchmark ends, for the benchmarks after it in the process.
class FilledModelTable {
 public:
  explicit FilledModelTable(int32_t sampleModel) {
    LoadModuleIntoHost();
    static const std::vector<HostAddr> booted = [] {
      std::vector<HostAddr> records(kModelIndexCount);
      for (uint32_t model = 0; model < kModelIndexCount; ++model) records[model] = kit::Read<HostAddr>(Table() + model * 4);
      return records;
    }();
    booted_ = &booted;
    for (uint32_t model = 0; model < kModelIndexCount; ++model) kit::Write<HostAddr>(Table() + model * 4, booted[sampleModel]);
  }
  ~FilledModelTable() {
    for (uint32_t model = 0; model < kModelIndexCount; ++model) kit::Write<HostAddr>(Table() + model * 4, (*booted_)[model]);
  }
  FilledModelTable(const FilledModelTable&) = delete;
  FilledModelTable& operator=(const FilledModelTable&) = delete;

 private:
  static HostAddr Table() { return kModelInfoTableOperand.Read(); }
  const std::vector<HostAddr>* booted_ = nullptr;
};

void MenuFrames(benchmark::State& state, std::initializer_list<int> path) {
  g_nMenuDepth = static_cast<int>(path.size());
  int level = 0;
  for (int row : path) g_anMenuSelection[level++] = row;
  for (auto _ : state) {
    RunMenuFrame(BuildMainMenuPage);
    DrawQueuedPanels();  // the box's bands, drawn at the frame's end
    ClearQueuedTexts();
    sim::ClearDrawLog();
  }
  benchmark::DoNotOptimize(g_anMenuRowCount[level]);
  state.counters["rows"] = g_anMenuRowCount[level];
}

void BM_BaselineTopLevelFrame(benchmark::State& state) {
  const FilledModelTable table(90);
  MenuFrames(state, {});
}
BENCHMARK(BM_BaselineTopLevelFrame);

// Spawn > Car Spawning > Model List
void BM_VehicleModelListFrame(benchmark::State& state) {
  const FilledModelTable table(90);
  MenuFrames(state, {1, 0, 0});
}
BENCHMARK(BM_VehicleModelListFrame);

// Spawn > Object Spawning > Spawn Object > Object List
void BM_ObjectListFrame(benchmark::State& state) {
  const FilledModelTable table(151);
  MenuFrames(state, {1, 4, 0, 0});
}
BENCHMARK(BM_ObjectListFrame);

}  // namespace
