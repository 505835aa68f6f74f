// The simulated host's hideout garage as the game's behaves: the box its test answers for, the door that stores only
// what stands inside as it shuts and makes it again as random traffic when the player comes near, the game's own
// clearing that leaves it, and a save that keeps what it stores.
#include "sim/garages.h"

#include <gtest/gtest.h>

#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/saves.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr sim::Vec3 kBesideTheDoor{790.0f, -954.0f, 35.75f}, kDownTheRoad{811.875f, -880.0f, 35.75f};

class HideoutGarageTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::SetHostPhysics(false);
  }
  static void PlayerTo(sim::Vec3 at) {
    sim::MoveEntity(sim::PlayerPed(), at);
    sim::RunFrames(1);
  }
  static std::vector<HostAddr> CarsInside() {
    std::vector<HostAddr> cars;
    VehiclePool().ForEach([&](HostAddr vehicle) {
      if (sim::IsPointWithinHideOutGarage(sim::EntityPosition(vehicle))) cars.push_back(vehicle);
    });
    return cars;
  }
};

// The game asks its test of a vector in its own memory; the box's faces count as inside.
TEST_F(HideoutGarageTest, TheGamesTestAnswersForTheBox) {
  const struct {
    sim::Vec3 point;
    bool inside;
  } cases[] = {
      {{776, -954, 35}, true},   {{770, -960, 30}, true},     {{782, -948, 45}, true},   {{769.9f, -954, 35}, false},
      {{776, -947.9f, 35}, false}, {{776, -954, 45.1f}, false}, {{776, -954, 29.9f}, false},
  };
  static HostBuffer<sim::Vec3> point;
  for (const auto& c : cases) {
    *point = c.point;
    EXPECT_EQ(kIsPointWithinHideOutGarage(point.Addr()), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

// As the door shuts behind him it stores the cars inside but a mission's, and deletes them; coming back he finds them
// made again as the game makes them: random traffic, abandoned, unlocked, where they stood, in their colours. A
// stored car deleted meanwhile is not stored again: gone for good.
TEST_F(HideoutGarageTest, TheDoorStoresWhatStandsInsideAndMakesItAgain) {
  PlayerTo(kBesideTheDoor);
  ASSERT_TRUE(sim::Hideout().doorOpen);
  const HostAddr locked = sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  kVehicleFlags1F5.Write(locked, kVehicleLocked);
  kVehicleColour1.Write(locked, 7);
  const HostAddr other = sim::CreateVehicle(93, {773.0f, -957.0f, 35.75f});
  const HostAddr missions = sim::MakeMissionCar(95, {779.0f, -954.0f, 35.75f}, 0.0f);
  const HostAddr outside = sim::CreateVehicle(94, {786.0f, -954.0f, 35.75f});

  PlayerTo(kDownTheRoad);
  EXPECT_FALSE(sim::Hideout().doorOpen);
  EXPECT_EQ(sim::Hideout().stored.size(), 2u);
  EXPECT_EQ(CarsInside(), std::vector<HostAddr>{missions}) << "a mission's car stays where it stands";
  EXPECT_TRUE(VehiclePool().Contains(outside));
  (void)other;

  PlayerTo(kBesideTheDoor);
  std::vector<HostAddr> made = CarsInside();
  ASSERT_EQ(made.size(), 3u);
  int found = 0;
  for (HostAddr car : made) {
    if (car == missions) continue;
    ++found;
    EXPECT_EQ(kVehicleOwnership.Read(car), sim::kCreatedByRandomTraffic);
    EXPECT_EQ(sim::EntityStatus(car), 4) << "abandoned";
    EXPECT_EQ(kVehicleFlags1F5.Read(car) & kVehicleLocked, 0) << "unlocked";
    if (kEntityModelIndex.Read(car) == 92) {
      EXPECT_EQ(kVehicleColour1.Read(car), 7);
      EXPECT_FLOAT_EQ(sim::EntityPosition(car).y, -951.0f);
    }
  }
  EXPECT_EQ(found, 2);

  // One of them deleted while he is near: the door shuts on the other alone, and only that comes back.
  sim::RemoveEntity(made[0] == missions ? made[1] : made[0]);
  PlayerTo(kDownTheRoad);
  EXPECT_EQ(sim::Hideout().stored.size(), 1u);
  PlayerTo(kBesideTheDoor);
  EXPECT_EQ(CarsInside().size(), 2u) << "the mission's and the one stored";
}

// The game's removal of distant traffic leaves a car in a hideout; the same car outside goes.
TEST_F(HideoutGarageTest, TheGamesOwnClearingLeavesACarInside) {
  PlayerTo(kDownTheRoad);
  const auto traffic = [](sim::Vec3 at) {
    const HostAddr car = sim::CreateVehicle(90, at);
    kVehicleOwnership.Write(car, sim::kCreatedByRandomTraffic);
    return car;
  };
  const HostAddr inside = traffic({776.0f, -954.0f, 35.75f}), outside = traffic({740.0f, -954.0f, 35.75f});
  sim::FixCamera({811.875f, -860.0f, 40.0f}, {811.875f, -800.0f, 40.0f});  // looking away from both
  sim::RunFrames(2);
  EXPECT_TRUE(VehiclePool().Contains(inside));
  EXPECT_FALSE(VehiclePool().Contains(outside));
}

// What the garage stores goes into a save and comes back with its load; a new game empties it.
TEST_F(HideoutGarageTest, ASaveKeepsWhatItStores) {
  PlayerTo(kBesideTheDoor);
  sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  PlayerTo(kDownTheRoad);
  ASSERT_EQ(sim::Hideout().stored.size(), 1u);
  sim::SaveFromMenu(1);
  sim::ResetHideoutGarage();
  ASSERT_TRUE(sim::LoadSave(1));
  EXPECT_EQ(sim::Hideout().stored.size(), 1u);
  EXPECT_FALSE(sim::Hideout().doorOpen);
  sim::NewGame();
  EXPECT_TRUE(sim::Hideout().stored.empty());
}

}  // namespace
