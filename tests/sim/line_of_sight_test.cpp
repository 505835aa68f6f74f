// The host's line test as the module calls it: through its kit declaration, with the points, the collision point
// record and the entity slot in host memory.
#include <cmath>

#include "kit/host_records.h"
#include "kit/host_world.h"
#include "sim/geometry.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

// A corner of the sea far from the island, high up, where each case's pieces stand alone.
constexpr float kX = 2000, kY = 2000, kZ = 50;

struct Answer {
  bool hit = false;
  sim::Vec3 point{}, normal{};
  HostAddr entity = 0;
};

class LineOfSightTest : public testing_support::SimTest {
 protected:
  // The host's line test over host buffers, as the module calls it; the outputs start as markers.
  static Answer Test(sim::Vec3 from, sim::Vec3 to, bool vehicles = true, bool peds = true, bool objects = true) {
    static const HostAddr buffers = kit::HostArenaAlloc(0x60, 16);
    const HostAddr start = buffers, end = buffers + 0x10, point = buffers + 0x20, entity = buffers + 0x50;
    kit::Write(start, from);
    kit::Write(end, to);
    const sim::Vec3 marker{-1, -1, -1};
    kit::Write(kColPointPosition.Addr(point), marker);
    kit::Write(kColPointNormal.Addr(point), marker);
    kit::Write<HostAddr>(entity, 0xDEAD);
    Answer a;
    a.hit = kTestLineOfSight(start, end, point, entity, true, vehicles, peds, objects, false, false, false);
    a.point = kit::Read<sim::Vec3>(kColPointPosition.Addr(point));
    a.normal = kit::Read<sim::Vec3>(kColPointNormal.Addr(point));
    a.entity = kit::Read<HostAddr>(entity);
    return a;
  }
  static void ExpectNear(sim::Vec3 got, sim::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
  }
};

TEST_F(LineOfSightTest, TheNearestFaceOfWhatTheFlagsAllowIsHit) {
  // A box on the left, two quads facing -y one behind the other, a car, a building, a ped and an object in a row.
  sim::AddBox({kX, kY, kZ}, {kX + 10, kY + 10, kZ + 2});
  sim::AddQuad({kX + 20, kY + 20, kZ}, {kX + 30, kY + 20, kZ}, {kX + 30, kY + 20, kZ + 10}, {kX + 20, kY + 20, kZ + 10});
  sim::AddQuad({kX + 20, kY + 23, kZ}, {kX + 30, kY + 23, kZ}, {kX + 30, kY + 23, kZ + 10}, {kX + 20, kY + 23, kZ + 10});
  const HostAddr car = sim::CreateVehicle(90, {kX + 50, kY, kZ + 1});
  const HostAddr building = sim::CreateBuilding(2000, {kX + 80, kY, kZ});
  const HostAddr ped = sim::CreatePed(5, {kX + 100, kY, kZ + 1});
  const HostAddr object = sim::CreateObject(151, {kX + 110, kY, kZ + 1});
  const HostAddr map = sim::MapEntity();
  const Answer none{};

  struct Case {
    const char* name;
    sim::Vec3 from, to;
    bool vehicles;
    Answer want;
  } const cases[] = {
      {"a box's top from above", {kX + 5, kY + 5, kZ + 10}, {kX + 5, kY + 5, kZ - 10}, true,
       {true, {kX + 5, kY + 5, kZ + 2}, {0, 0, 1}, map}},
      {"beside the box", {kX + 15, kY + 5, kZ + 10}, {kX + 15, kY + 5, kZ + 1}, true, none},
      {"a line that stops short", {kX + 5, kY + 5, kZ + 10}, {kX + 5, kY + 5, kZ + 3}, true, none},
      {"the box from inside: the face it leaves by", {kX + 5, kY + 5, kZ + 1}, {kX + 15, kY + 5, kZ + 1}, true,
       {true, {kX + 10, kY + 5, kZ + 1}, {1, 0, 0}, map}},
      {"the nearer of two quads", {kX + 25, kY + 10, kZ + 5}, {kX + 25, kY + 30, kZ + 5}, true,
       {true, {kX + 25, kY + 20, kZ + 5}, {0, -1, 0}, map}},
      {"a quad from behind reports its front's normal", {kX + 25, kY + 30, kZ + 5}, {kX + 25, kY + 10, kZ + 5}, true,
       {true, {kX + 25, kY + 23, kZ + 5}, {0, -1, 0}, map}},
      {"a line along a quad's face", {kX + 15, kY + 20, kZ + 5}, {kX + 35, kY + 20, kZ + 5}, true, none},
      {"a car, vehicles included", {kX + 50, kY - 10, kZ + 1}, {kX + 50, kY + 10, kZ + 1}, true,
       {true, {kX + 50, kY - 2.5f, kZ + 1}, {0, -1, 0}, car}},
      {"a car, vehicles left out", {kX + 50, kY - 10, kZ + 1}, {kX + 50, kY + 10, kZ + 1}, false, none},
      {"a building of the pool", {kX + 70, kY, kZ + 8}, {kX + 90, kY, kZ + 8}, true,
       {true, {kX + 75, kY, kZ + 8}, {-1, 0, 0}, building}},
      {"a ped", {kX + 100, kY - 5, kZ + 1}, {kX + 100, kY + 5, kZ + 1}, true,
       {true, {kX + 100, kY - 0.35f, kZ + 1}, {0, -1, 0}, ped}},
      {"an object", {kX + 110, kY, kZ + 10}, {kX + 110, kY, kZ}, true,
       {true, {kX + 110, kY, kZ + 1.5f}, {0, 0, 1}, object}},
      {"the sea floor", {kX + 200, kY, 5}, {kX + 200, kY, -5}, true, {true, {kX + 200, kY, 0}, {0, 0, 1}, map}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer got = Test(c.from, c.to, c.vehicles);
    ASSERT_EQ(got.hit, c.want.hit);
    if (!c.want.hit) {
      // A miss leaves the outputs as they were.
      ExpectNear(got.point, {-1, -1, -1});
      EXPECT_EQ(got.entity, 0xDEADu);
      continue;
    }
    ExpectNear(got.point, c.want.point);
    ExpectNear(got.normal, c.want.normal);
    EXPECT_EQ(got.entity, c.want.entity);
  }
  // What the entity slot gets for the map is a building of the host's own (type 1).
  EXPECT_EQ(kEntityTypeStatus.Read(map) & 7, kEntityTypeBuilding);
}

TEST_F(LineOfSightTest, PedsAndObjectsCountOnlyWhenAskedForAndOnlyWithTheirCollisionBit) {
  const HostAddr ped = sim::CreatePed(5, {kX, kY, kZ + 1});
  const sim::Vec3 from{kX, kY - 5, kZ + 1}, to{kX, kY + 5, kZ + 1};
  EXPECT_EQ(Test(from, to).entity, ped);
  EXPECT_FALSE(Test(from, to, true, false, true).hit);
  kEntityFlags.Write(ped, 0);  // no collision
  EXPECT_FALSE(Test(from, to).hit);
}

TEST_F(LineOfSightTest, ATurnedBoxIsHitOnItsTurnedFace) {
  const HostAddr car = sim::CreateVehicle(90, {kX, kY, kZ + 1});
  sim::SetEntityHeading(car, 90);  // its front faces -x: its long side now lies along x
  const Answer a = Test({kX + 10, kY, kZ + 1}, {kX - 10, kY, kZ + 1});
  ASSERT_TRUE(a.hit);
  ExpectNear(a.point, {kX + 2.5f, kY, kZ + 1});
  ExpectNear(a.normal, {1, 0, 0});
}

TEST_F(LineOfSightTest, TheGroundAndTheWaterOfTheSampleIsland) {
  // The player's start stands on the island's ground; its pond's water lies above the sea's, and the sea's over its
  // floor.
  EXPECT_EQ(sim::GroundBelow(sim::kPlayerStart.x, sim::kPlayerStart.y, 100), 34.75f);
  EXPECT_EQ(sim::GroundBelow(730, -1070, 100), 32.75f);  // the pond's floor
  float level = 0;
  const HostAddr out = kit::HostArenaAlloc(4, 4);
  ASSERT_TRUE(kWaterLevelQuery(730, -1070, 0, out, 1));
  EXPECT_EQ(kit::Read<float>(out), 34.25f);
  ASSERT_TRUE(kWaterLevelQuery(0, 0, 0, out, 1));
  level = kit::Read<float>(out);
  EXPECT_EQ(level, sim::kSeaLevel);
  EXPECT_EQ(sim::GroundBelow(0, 0, 100), 0.0f);
  // A ramp's slope and a building's roof are ground too, the map's highest below the point.
  sim::AddRamp({kX, kY, kZ}, {kX, kY + 10, kZ + 5}, 4);
  EXPECT_NEAR(sim::GroundBelow(kX, kY + 5, 100), kZ + 2.5f, 1e-4f);
  sim::CreateBuilding(2000, {kX + 50, kY, kZ});
  EXPECT_EQ(sim::GroundBelow(kX + 50, kY, 100), kZ + 16);
  EXPECT_EQ(sim::GroundBelow(kX + 50, kY, kZ + 10), 0.0f);  // inside the building: the sea floor below it
  EXPECT_GT(sim::MapTriangleCount(), 2000u);
}

}  // namespace
