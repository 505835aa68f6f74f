#include "core/script_commands.h"

#include <gtest/gtest.h>

#include "kit/host_records.h"
#include "kit/pools.h"
#include "sim/script/script_world.h"
#include "tests/support/sim_fixture.h"

namespace {

using ScriptCommandsTest = testing_support::SimTest;

sim::Vec3 PositionOf(HostAddr entity) {
  return {kEntityPosition.Read(entity), kit::Read<float>(kEntityPosition.Addr(entity) + 4),
          kit::Read<float>(kEntityPosition.Addr(entity) + 8)};
}

int CountPeds() {
  int n = 0;
  PedPool().ForEach([&](HostAddr) { ++n; });
  return n;
}

TEST_F(ScriptCommandsTest, CreatingPlayerZeroPutsANewPedInThePoolAsThePlayersPed) {
  sim::SetPlayerPed(0);
  const int before = CountPeds();
  ScriptCreatePlayerAt(0, 888.5625f, -308.375f, 9.0f);
  const HostAddr ped = sim::PlayerPed();
  ASSERT_NE(ped, 0u);
  EXPECT_TRUE(PedPool().Contains(ped));
  EXPECT_EQ(CountPeds(), before + 1);
  EXPECT_EQ(kEntityTypeStatus.Read(ped) & 7, kEntityTypePed);
  EXPECT_FLOAT_EQ(PositionOf(ped).x, 888.5625f);
  EXPECT_FLOAT_EQ(PositionOf(ped).y, -308.375f);
  EXPECT_FLOAT_EQ(PositionOf(ped).z, 9.0f);
  EXPECT_EQ(ScriptCreatePlayer(0, 1, 2, 3), 0);
  EXPECT_NE(sim::PlayerPed(), ped);  // the old one stays as a clone
  EXPECT_TRUE(PedPool().Contains(ped));
}

TEST_F(ScriptCommandsTest, SetEntityCoordsMovesTheEntityAndTakesAPedOutOfHisVehicle) {
  const HostAddr ped = sim::PlayerPed();
  const HostAddr car = sim::CreateVehicle(100, {10, 20, 30});
  sim::SetDriver(car, ped);
  ScriptSetEntityCoords(ped, 1.5f, -2.5f, 3.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).x, 1.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).y, -2.5f);
  EXPECT_FLOAT_EQ(PositionOf(ped).z, 3.5f);
  EXPECT_EQ(kPedVehicle.Read(ped), 0u);
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
  ScriptSetEntityCoords(car, 7, 8, 9);
  EXPECT_FLOAT_EQ(PositionOf(car).z, 9.0f);
  ASSERT_FALSE(sim::Script().calls.empty());
  EXPECT_EQ(sim::Script().calls.back().opcode, 866);
  EXPECT_EQ(sim::Script().calls.back().args, "#" + std::to_string(sim::ScriptHandle(car)) + " 7 8 9");
}

}  // namespace
