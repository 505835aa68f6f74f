// Entity scaling through the entity-scaling site: only render matrices change, in the plain and the
// world-scaling mode, with the buildings given back once when their scaling goes off.
#include "trainer/entity_scaling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/maths.h"
#include "kit/host_records.h"
#include "sim/script/script_world.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"
#include "trainer/free_camera.h"

namespace {

using testing_support::ExpectVectorNear;

constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

class EntityScalingTest : public testing_support::SimTest {
 protected:
  static CMatrix4 Own(HostAddr e) { return kit::Read<CMatrix4>(kEntityMatrix.Addr(e)); }
  static CMatrix4 Render(HostAddr e) { return kit::Read<CMatrix4>(kEntityRenderMatrix.Read(e)); }
  static std::vector<uint8_t> OwnBytes(HostAddr e) {
    const uint8_t* p = kit::HostPtr<uint8_t>(kEntityMatrix.Addr(e));
    return {p, p + 64};
  }
};

void ExpectSameRows(const CMatrix4& got, const CMatrix4& want) {
  for (int row = 0; row < 4; ++row) ExpectVectorNear(got.Axis(row), want.Axis(row), 1e-4f, "row");
}

TEST_F(EntityScalingTest, OnlyTheRenderMatrixIsScaledTurnedAndLifted) {
  const HostAddr ped = sim::CreatePed(5, kNearby);
  const HostAddr car = sim::CreateVehicle(90, {kNearby.x + 6, kNearby.y, kNearby.z});
  const std::vector<uint8_t> pedOwn = OwnBytes(ped), carOwn = OwnBytes(car);

  // All ones and no turn: drawn as the host has them; a lift still raises them.
  g_bPedScale = g_bCarScale = 1;
  RunFrames(1);
  ExpectSameRows(Render(ped), Own(ped));
  g_fCarHoverHeight = 2.0f;
  RunFrames(1);
  ExpectVectorNear(Render(car).Axis(CMatrix4::kPosition), VectorAdd(Own(car).Axis(CMatrix4::kPosition), {0, 0, 2.0f}), 1e-4f, "hover");
  g_fCarHoverHeight = 0.0f;

  // Twice as tall with the lift that keeps his feet down, turned half round, mirrored sideways.
  g_vPedScale = {-1.0f, 1.0f, 2.0f};
  g_vPedRotation = {0.0f, 0.0f, 180.0f};
  RunFrames(1);
  const CMatrix4 r = Render(ped);
  ExpectVectorNear(r.Axis(CMatrix4::kRight), {1.0f, 0.0f, 0.0f}, 1e-4f, "mirrored, then turned back");
  ExpectVectorNear(r.Axis(CMatrix4::kForward), {0.0f, -1.0f, 0.0f}, 1e-4f, "turned");
  ExpectVectorNear(r.Axis(CMatrix4::kUp), {0.0f, 0.0f, 2.0f}, 1e-4f, "tall");
  ExpectVectorNear(r.Axis(CMatrix4::kPosition), {kNearby.x, kNearby.y, kNearby.z + 1.0f}, 1e-4f, "lifted by |2| x 1 - 1");
  EXPECT_EQ(OwnBytes(ped), pedOwn);
  EXPECT_EQ(OwnBytes(car), carOwn);

  // The reset puts every value back; the enable bytes and lifts stay.
  ResetEntityScales();
  EXPECT_EQ(g_vPedScale.z, 1.0f);
  EXPECT_EQ(g_vPedRotation.z, 0.0f);
  EXPECT_EQ(g_bPedScale, 1);
}

TEST_F(EntityScalingTest, ThePlayerPassesAndThePoolPassesTakeTheirOwnValues) {
  const HostAddr car = sim::CreateVehicle(90, kNearby);
  sim::SetDriver(car, sim::PlayerPed());
  const HostAddr other = sim::CreatePed(5, {kNearby.x + 5, kNearby.y, kNearby.z});
  g_bPlayerScale = g_bPedScale = g_bPlayerCarScale = 1;
  g_vPlayerScale = {3.0f, 3.0f, 3.0f};
  g_vPedScale = {0.5f, 0.5f, 0.5f};
  g_vPlayerCarScale = {1.0f, 2.0f, 1.0f};
  RunFrames(1);
  EXPECT_NEAR(Render(sim::PlayerPed()).Axis(CMatrix4::kUp).z, 3.0f, 1e-5f) << "the ped pool skips the player";
  EXPECT_NEAR(Render(other).Axis(CMatrix4::kUp).z, 0.5f, 1e-5f);
  EXPECT_NEAR(Render(car).Axis(CMatrix4::kForward).y, 2.0f, 1e-5f);
  EXPECT_NEAR(Render(car).Axis(CMatrix4::kPosition).z, kNearby.z, 1e-5f) << "a z scale of 1 lifts nothing";
  kPedVehicle.Write(sim::PlayerPed(), 0);
  kVehicleDriver.Write(car, 0);
}

TEST_F(EntityScalingTest, BuildingsAreGivenBackOnceTheFrameAfterTheirScalingGoesOff) {
  const HostAddr building = sim::CreateBuilding(2000, {kNearby.x, kNearby.y + 30, kNearby.z - 1});
  const CMatrix4 plain = Render(building);
  g_bBuildingScale = 1;
  g_vBuildingScale = {1.0f, 1.0f, 3.0f};
  g_fBuildingScaleZOffset = 0.5f;
  RunFrames(2);
  EXPECT_NEAR(Render(building).Axis(CMatrix4::kUp).z, 3.0f, 1e-5f);
  EXPECT_NEAR(Render(building).Axis(CMatrix4::kPosition).z, plain.Axis(CMatrix4::kPosition).z + 0.5f, 1e-5f);
  g_fBuildingScaleZOffset = 0.0f;
  g_bBuildingScale = 0;
  RunFrames(1);
  ExpectSameRows(Render(building), plain);
  EXPECT_EQ(g_bBuildingScaleApplied, 0);
}

TEST_F(EntityScalingTest, WorldScalingMovesPlacesAboutThePlayerAndLeavesHimAndHisCarPlain) {
  const sim::Vec3 p = sim::kPlayerStart;
  const HostAddr ped = sim::CreatePed(5, {p.x + 4, p.y, p.z});
  g_bFixScaleToPlayer = 1;
  g_bPlayerScale = g_bPedScale = 1;
  g_vPlayerScale = {5.0f, 5.0f, 5.0f};
  g_vPedScale = {4.0f, 4.0f, 1.0f};
  RunFrames(1);
  ExpectSameRows(Render(sim::PlayerPed()), Own(sim::PlayerPed()));
  // Root 2 across: twice as far from the player, and twice as wide.
  ExpectVectorNear(Render(ped).Axis(CMatrix4::kPosition), {p.x + 8, p.y, p.z}, 1e-4f, "place");
  ExpectVectorNear(Render(ped).Axis(CMatrix4::kRight), {2.0f, 0.0f, 0.0f}, 1e-4f, "right row");

  // A negative scale mirrors the place about the player too.
  g_vPedScale = {-4.0f, 1.0f, 1.0f};
  RunFrames(1);
  ExpectVectorNear(Render(ped).Axis(CMatrix4::kPosition), {p.x - 4 * 3.0f + 4, p.y, p.z}, 1e-4f, "mirrored place");
}

// With no player, the world scales about the camera: where it stands, a unit lower, however it is turned.
TEST_F(EntityScalingTest, WithoutAPlayerTheWorldScalesAboutTheCamera) {
  const HostAddr player = sim::PlayerPed();
  sim::SetPlayerPed(0);
  sim::RemoveEntity(player);
  const sim::Vec3 camera{kNearby.x - 6, kNearby.y - 8, kNearby.z + 4};
  sim::FixCamera(camera, {camera.x + 3, camera.y + 4, camera.z - 2});
  const HostAddr ped = sim::CreatePed(5, {camera.x + 4, camera.y, kNearby.z});
  g_bFixScaleToPlayer = 1;
  g_bPedScale = 1;
  g_vPedScale = {4.0f, 4.0f, 1.0f};
  RunFrames(2);
  // Root 2 across: twice as far from the camera.
  ExpectVectorNear(Render(ped).Axis(CMatrix4::kPosition), {camera.x + 8, camera.y, kNearby.z}, 1e-3f, "place");
}

TEST_F(EntityScalingTest, GroundScalingLooksTheGroundUpOnlyWhenTheReferenceHeightChanges) {
  sim::CreatePed(5, {kNearby.x, kNearby.y, kNearby.z});
  sim::CreatePed(6, {kNearby.x + 2, kNearby.y, kNearby.z});
  g_bFixScaleToGround = 1;
  g_bPedScale = 1;
  g_vPedScale = {2.0f, 2.0f, 2.0f};
  auto groundLookups = [] {
    int n = 0;
    for (const sim::ScriptCall& call : sim::Script().calls) n += call.opcode == 718;
    return n;
  };
  const int before = groundLookups();
  RunFrames(3);
  EXPECT_EQ(groundLookups() - before, 1);
  EXPECT_FLOAT_EQ(g_fScaleGroundZ, 34.75f) << "the ground box under the player";

  // Over the sea no ground is found: the last one found stays.
  sim::MoveEntity(sim::PlayerPed(), {0.0f, 0.0f, 5.0f});
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_fScaleGroundZ, 34.75f);
  sim::MoveEntity(sim::PlayerPed(), sim::kPlayerStart);
}

TEST_F(EntityScalingTest, EveryPassIsQuietOverEmptyPools) {
  const HostAddr player = sim::PlayerPed();
  sim::SetPlayerPed(0);
  sim::RemoveEntity(player);
  g_bPlayerScale = g_bPedScale = g_bPlayerCarScale = g_bCarScale = g_bBuildingScale = 1;
  g_vPedScale = g_vCarScale = g_vBuildingScale = {2.0f, 2.0f, 2.0f};
  const int updates = sim::EntityRoutines().renderMatrixUpdates;
  for (uint8_t world : {0, 1}) {
    g_bFixScaleToGround = world;
    RunFrames(2);
  }
  EXPECT_EQ(sim::EntityRoutines().renderMatrixUpdates, updates);
  EXPECT_EQ(sim::EntityRoutines().faults, 0);
}

}  // namespace
