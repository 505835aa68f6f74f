// One menu frame on the longest model lists (5500 rows), beside a baseline frame of the top level, so the
// figures compare across machines as ratios. The vehicle list formats every label; the object list only the
// ten rows inside the window.
#include <benchmark/benchmark.h>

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

// Every model index gets the record of a vehicle (90) or an object (151), so each list walks 5500 rows.
void FillModelTable(int32_t sampleModel) {
  LoadModuleIntoHost();
  const HostAddr table = kModelInfoTableOperand.Read();
  // The records as booted, before any benchmark overwrote the table.
  static const HostAddr vehicle = kit::Read<HostAddr>(table + 90 * 4);
  static const HostAddr object = kit::Read<HostAddr>(table + 151 * 4);
  const HostAddr sample = sampleModel == 90 ? vehicle : object;
  for (uint32_t model = 0; model < kModelIndexCount; ++model) kit::Write<HostAddr>(table + model * 4, sample);
}

void MenuFrames(benchmark::State& state, std::initializer_list<int> path) {
  g_nMenuDepth = static_cast<int>(path.size());
  int level = 0;
  for (int row : path) g_anMenuSelection[level++] = row;
  for (auto _ : state) {
    RunMenuFrame(BuildMainMenuPage);
    ClearQueuedTexts();
    sim::ClearDrawLog();
  }
  benchmark::DoNotOptimize(g_anMenuRowCount[level]);
  state.counters["rows"] = g_anMenuRowCount[level];
}

void BM_BaselineTopLevelFrame(benchmark::State& state) {
  FillModelTable(90);
  MenuFrames(state, {});
}
BENCHMARK(BM_BaselineTopLevelFrame);

// Spawn > Car Spawning > Model List
void BM_VehicleModelListFrame(benchmark::State& state) {
  FillModelTable(90);
  MenuFrames(state, {1, 0, 0});
}
BENCHMARK(BM_VehicleModelListFrame);

// Spawn > Object Spawning > Spawn Object > Object List
void BM_ObjectListFrame(benchmark::State& state) {
  FillModelTable(151);
  MenuFrames(state, {1, 4, 0, 0});
}
BENCHMARK(BM_ObjectListFrame);

}  // namespace
