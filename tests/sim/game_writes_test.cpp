// What the simulated host's game writes by itself where the module's values meet it.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/script_commands.h"
#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_weapon_info.h"
#include "sim/draw_log.h"
#include "sim/geometry.h"
#include "sim/ped_routines.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/support/sim_fixture.h"

namespace {

class GameWritesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({320, 240, 30});
    RunFrames(1);
  }
  static HostAddr Player() { return sim::PlayerPed(); }
};

constexpr float kThird = 1.0f / 3.0f;

// A third in every frame for 20 s of game time, then 1; a respawn ends it.
TEST_F(GameWritesTest, AdrenalineWritesAThirdForTwentySecondsOfGameTimeThenOne) {
  const uint32_t start = kTimeInMilliseconds.Read();
  sim::TakeAdrenaline();
  RunFrames(2);
  EXPECT_EQ(kTimeScale.Read(), kThird);
  kTimeScale.Write(0.5f);  // another writer
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), kThird) << "written again every frame";
  for (int frame = 0; frame < 3000 && sim::AdrenalineRuns(); ++frame) RunFrames(1);
  ASSERT_FALSE(sim::AdrenalineRuns());
  EXPECT_NEAR(kTimeInMilliseconds.Read() - start, 20000.0, 20.0);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  kTimeScale.Write(0.5f);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 0.5f) << "the rush over, nothing writes it";

  sim::TakeAdrenaline();
  RunFrames(1);
  kPlayerInfoState.Write(sim::PlayerInfo(0), 1);  // wasted
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 1.0f) << "the respawn";
  EXPECT_FALSE(sim::AdrenalineRuns());
  kTimeScale.Write(0.5f);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 0.5f);
}

}  // namespace
