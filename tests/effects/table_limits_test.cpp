// The game's tables that nothing in the game guards (its pools, its radar's 32 blips and its 40 fires), met by the
// features that fill them: each case leaves a few places free in one table, lets the feature run twice, then looks
// at the table, the general log and the simulated host's fault counters (the fixture fails a test that leaves one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/script_fires.h"
#include "kit/host_fires.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/spawning.h"

namespace {

enum class Table { kPeds, kVehicles, kObjects, kRadarBlips };

HostAddr Trace(uint32_t i) { return kRadarBlips.Addr() + i * kRadarBlipSize; }

int32_t FreeIn(Table table) {
  switch (table) {
    case Table::kPeds: return PedPool().FreeSlots();
    case Table::kVehicles: return VehiclePool().FreeSlots();
    case Table::kObjects: return ObjectPool().FreeSlots();
    case Table::kRadarBlips: break;
  }
  int32_t free = 0;
  for (uint32_t i = 0; i < kRadarBlipCount; ++i) free += kRadarBlipActive.Read(Trace(i)) == 0 ? 1 : 0;
  return free;
}

// Fills the table, as the game's own traffic, props and blips would, until `free` places are left.
void LeaveFree(Table table, int32_t free) {
  for (int i = 0; FreeIn(table) > free; ++i) {
    const sim::Vec3 far{-1500.0f + 12.0f * static_cast<float>(i % 100), 1500.0f + 12.0f * static_cast<float>(i / 100), 40.0f};
    switch (table) {
      case Table::kPeds: sim::CreatePed(12, far); break;
      case Table::kVehicles: sim::CreateVehicle(100, far); break;
      case Table::kObjects: sim::CreateObject(151, far); break;
      case Table::kRadarBlips:
        for (uint32_t t = 0; t < kRadarBlipCount; ++t) {
          if (kRadarBlipActive.Read(Trace(t)) != 0) continue;
          kRadarBlipActive.Write(Trace(t), 1);
          kRadarBlipTrace.Write(Trace(t), 2);
          break;
        }
        break;
    }
  }
}

struct LimitCase {
  const char* name;
  Table table;
  int32_t leftFree;           // places free when the feature first runs
  const char* effect;         // the effect that fills them, or null for the menu action
  void (*action)();           // the trainer's action that fills them
  const char* logSays;        // a piece of the one line the general log gains
  bool placesComeBackAtEnd;   // the runs give their places back with their last tick
};

const LimitCase kLimitCases[] = {
    {"RainingCarsMakesWhatFits", Table::kVehicles, 3, "Raining Cars", nullptr, "vehicle pool is full", false},
    {"NeedATaxiStopsAtAFullPool", Table::kVehicles, 2, "Need a Taxi?", nullptr, "vehicle pool is full", false},
    {"SpawnDodoIntoAFullPool", Table::kVehicles, 0, "Spawn Dodo", nullptr, "vehicle pool is full", false},
    {"ClonePlayerAsPedIntoAFullPool", Table::kPeds, 0, nullptr, ClonePlayerAsPed, "ped pool is full", false},
    {"ClonePlayerIntoAFullPool", Table::kPeds, 1, nullptr, ClonePlayer, "ped pool is full", false},
    {"ParkTableIntoAFullPool", Table::kObjects, 0, "Why'd you leave the keys upon the", nullptr,
     "object pool is full", false},
    {"FiveLargeBlipsTakeWhatFitsUntilTheyEnd", Table::kRadarBlips, 3, "Create 5 Large Radar Blips... somewhere",
     nullptr, "blips are all in use", true},
    {"RadarBlipIntoAFullRadar", Table::kRadarBlips, 0, "Create Radar Blip", nullptr, "blips are all in use", true},
};

int Occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class TableLimitsTest : public testing_support::EffectTest, public ::testing::WithParamInterface<LimitCase> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);  // the crowd stands where it was put
  }
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

TEST_P(TableLimitsTest, TheFeatureFillsWhatIsFreeAndNoMore) {
  const LimitCase& c = GetParam();
  LeaveFree(c.table, c.leftFree);
  ASSERT_EQ(FreeIn(c.table), c.leftFree);
  std::vector<CChaosEffect*> runs;
  for (int i = 0; i < 2; ++i) {
    if (c.effect != nullptr) {
      runs.push_back(Start(c.effect));
      ASSERT_NE(runs.back(), nullptr);
    } else {
      c.action();
    }
    RunFrames(1);
  }
  EXPECT_EQ(FreeIn(c.table), 0) << "every free place taken, none past the table";
  EXPECT_EQ(Occurrences(ReadGameFile("VelmoraLog.txt"), c.logSays), 1) << "said once";
  if (!c.placesComeBackAtEnd) return;
  for (CChaosEffect* run : runs) RunOut(run);
  EXPECT_EQ(FreeIn(c.table), c.leftFree) << "its places free again, the game's own kept";
}

INSTANTIATE_TEST_SUITE_P(Limits, TableLimitsTest, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The fire table: the game's own fires burn in all but two places. Three runs of "Ignite Player" follow one another,
// each burning past the game's rewrite of its fire's +0x1C (every 400 ms): each gives its place back as it ends, so
// the last run still finds one and, after it, a mission's fire does too (with none free the game would write
// through a null pointer).
TEST_F(TableLimitsTest, FirePlacesTheRunsTookComeBackForTheGame) {
  constexpr int32_t kLeftFree = 2;
  constexpr int kPastTheRewrite = 15;  // frames at 30 a second
  while (FreeFires() > kLeftFree) ASSERT_GE(sim::StartGameFire({-1500.0f, 1500.0f, 40.0f}), 0);
  for (int i = 0; i < 3; ++i) {
    CChaosEffect* run = Start("Ignite Player");
    ASSERT_NE(run, nullptr);
    RunFrames(kPastTheRewrite);
    EXPECT_TRUE(sim::OnFire(sim::PlayerPed())) << "run " << i;
    End(run);
    RunFrames(1);
    EXPECT_EQ(FreeFires(), kLeftFree) << "run " << i << " gave its place back";
  }
  EXPECT_GE(sim::StartMissionFire({805.0f, -930.0f, 34.75f}), 0);
}

}  // namespace
