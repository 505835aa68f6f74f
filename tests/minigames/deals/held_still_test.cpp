// What the module holds still has no command of its own in the game (1305 and 1360 are past its last command, 1154,
// and the simulated host counts either as a fault): the deals game's van through its intro is an automobile of
// infinite mass, stopped at the end of each of its steps, however the intro ends (skipped, or the play lost); an
// object "Spawn Options" pins is static, off the game's moving list (914 with 0). Pushed while held, neither moves;
// let go, each does.
#include <gtest/gtest.h>

#include <functional>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"

namespace {

constexpr int kFps = 30;
constexpr int32_t kObjectModel = 151;

class HeldStillTest : public testing_support::EffectTest {
 protected:
  static CVector3 Where(HostAddr entity) { return GetEntityPosition(entity); }
  static void Push(HostAddr entity) { kit::Write(kEntityMoveSpeed.Addr(entity), CVector3{0.5f, 0.0f, 0.0f}); }
};

TEST_F(HeldStillTest, WhatTheModuleHoldsStaysPutAndMovesOnceLetGo) {
  struct Case {
    const char* what;
    std::function<HostAddr()> hold;
    std::function<void()> letGo;
  } const cases[] = {
      {"the deals game's van in its intro",
       [] {
         StartDistributionMinigame();
         sim::RunFrames(kFps);
         return kPedVehicle.Read(GetLocalPlayerPed());
       },
       [this] {
         sim::RunFrames(6 * kFps);  // the intro may be skipped below 15 s
         PressPadButtons(sim::kPadA);
         sim::RunFrames(2);
       }},
      {"the deals game's van, the play lost in its intro",
       [] {
         StartDistributionMinigame();
         sim::RunFrames(kFps);
         return kPedVehicle.Read(GetLocalPlayerPed());
       },
       [] {
         ScriptPedLeaveVehicle(kPedVehicle.Read(GetLocalPlayerPed()));  // the player out of the van ends the play
         sim::RunFrames(2);
         ASSERT_FALSE(IsDistributionMinigameActive());
       }},
      {"an object Spawn Options pins", [] { return SpawnObject(kObjectModel, -1); },
       [] { MakeSelectedObjectDynamic(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr held = c.hold();
    ASSERT_NE(held, 0u);
    const CVector3 at = Where(held);
    Push(held);
    RunFrames(5);
    EXPECT_EQ(Where(held).x, at.x) << "held";
    c.letGo();
    const CVector3 before = Where(held);
    Push(held);
    RunFrames(5);
    EXPECT_GT(Where(held).x, before.x) << "let go";
  }
  EXPECT_EQ(kVehicleFlags122.Read(kPedVehicle.Read(GetLocalPlayerPed())) & kVehicleInfiniteMass, 0)
      << "the van's own mass back";
}

}  // namespace
