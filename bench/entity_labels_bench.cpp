// The entity labels over full pools (140 peds, 110 vehicles, 450 objects, 5500 buildings): a frame with all four
// displays and every line on, beside the same frame with the displays off, so the figure compares across
// machines as a ratio. Everything stands in front of the camera and no range filter applies, so every entity is
// projected and the text queue fills to its 8192 entries.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "core/queues.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "trainer/entity_label_displays.h"
#include "trainer/entity_labels.h"

namespace {

uint8_t* const kEveryLine[] = {
    &g_bObjWH_Model, &g_bObjWH_ModelIndex, &g_bObjWH_DistPly, &g_bObjWH_DistCam, &g_bObjWH_Proofs,
    &g_bObjWH_Dynamic, &g_bObjWH_Status, &g_bObjWH_Ptr, &g_bCarWH_CarType, &g_bCarWH_HP, &g_bCarWH_ModelName,
    &g_bCarWH_Model, &g_bCarWH_DoorLock, &g_bCarWH_Proofs, &g_bCarWH_CanVisibleDamage, &g_bCarWH_Colors,
    &g_bCarWH_Gear, &g_bCarWH_DistPly, &g_bCarWH_DistCam, &g_bCarWH_Status, &g_bCarWH_Ptr, &g_bPedWH_PedType,
    &g_bPedWH_HP, &g_bPedWH_AR, &g_bPedWH_Wep, &g_bPedWH_Ammo, &g_bPedWH_ModelName, &g_bPedWH_Model,
    &g_bPedWH_Proofs, &g_bPedWH_Crits, &g_bPedWH_Accuracy, &g_bPedWH_DistPly, &g_bPedWH_DistCam, &g_bPedWH_Status,
    &g_bPedWH_State, &g_bPedWH_Objective, &g_bPedWH_Ptr, &g_bPedWH_InVeh, &g_bBuildingWH_Model,
    &g_bBuildingWH_ModelIndex, &g_bBuildingWH_DistPly, &g_bBuildingWH_DistCam, &g_bBuildingWH_Ptr,
};
uint8_t* const kDisplays[] = {&g_bObjectWallhack, &g_bCarWallhack, &g_bPedWallhack, &g_bBuildingWallhack};

// The camera looks along +y; every pool is filled on a grid in front of it.
void FillPools() {
  static const bool filled = [] {
    sim::Configure(sim::Options{1280, 720, 30});
    LoadModuleIntoHost();
    sim::FixCamera({0, 0, 10}, {0, 100, 10});
    const auto at = [](int i, int columns, float spacing) {
      return sim::Vec3{-40 + (i % columns) * spacing, 10 + (i / columns) * spacing, 10};
    };
    for (int i = 0; sim::CreatePed(static_cast<int16_t>(1 + i % 89), at(i, 20, 4)); ++i) {
    }
    for (int i = 0; sim::CreateVehicle(static_cast<int16_t>(90 + i % 50), at(i, 11, 7)); ++i) {
    }
    for (int i = 0; sim::CreateObject(static_cast<int16_t>(151 + i % 20), at(i, 30, 2.5f)); ++i) {
    }
    for (int i = 0; sim::CreateBuilding(static_cast<int16_t>(151 + i % 20), at(i, 75, 1)); ++i) {
    }
    g_bObjWH_RangeOn = g_bBuildingWH_RangeOn = 0;
    for (uint8_t* line : kEveryLine) *line = 1;
    sim::RunFrames(1);
    return true;
  }();
  (void)filled;
}

void Frames(benchmark::State& state, uint8_t displays) {
  FillPools();
  for (uint8_t* display : kDisplays) *display = displays;
  for (auto _ : state) sim::RunFrames(1);
  state.counters["texts"] = g_nQueuedTexts;
}

void BM_BaselineFrameLabelsOff(benchmark::State& state) { Frames(state, 0); }
BENCHMARK(BM_BaselineFrameLabelsOff)->Unit(benchmark::kMillisecond);

void BM_FrameAllLabelsOverFullPools(benchmark::State& state) { Frames(state, 1); }
BENCHMARK(BM_FrameAllLabelsOverFullPools)->Unit(benchmark::kMillisecond);

// The displays' own share: the pool walks, projections and queueing, without the host printing the texts.
void BM_LabelWalksAndQueueingOnly(benchmark::State& state) {
  FillPools();
  for (uint8_t* display : kDisplays) *display = 1;
  for (auto _ : state) {
    ClearQueuedTexts();
    DrawEntityLabels();
  }
  state.counters["texts"] = g_nQueuedTexts;
}
BENCHMARK(BM_LabelWalksAndQueueingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
