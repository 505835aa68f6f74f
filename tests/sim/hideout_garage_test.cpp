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
  PlayerTo(sim::kBesideHideoutDoor);
  ASSERT_TRUE(sim::Hideout().doorOpen);
  const HostAddr locked = sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  kVehicleFlags1F5.Write(locked, kVehicleLocked);
  kVehicleColour1.Write(locked, 7);
  const HostAddr other = sim::CreateVehicle(93, {773.0f, -957.0f, 35.75f});
  const HostAddr missions = sim::MakeMissionCar(95, {779.0f, -954.0f, 35.75f}, 0.0f);
  const HostAddr outside = sim::CreateVehicle(94, {786.0f, -954.0f, 35.75f});

  PlayerTo(sim::kDownTheRoadFromHideout);
  EXPECT_FALSE(sim::Hideout().doorOpen);
  EXPECT_EQ(sim::Hideout().stored.size(), 2u);
  EXPECT_EQ(sim::VehiclesInHideoutGarage(), std::vector<HostAddr>{missions}) << "a mission's car stays where it stands";
  EXPECT_TRUE(VehiclePool().Contains(outside));
  (void)other;

  PlayerTo(sim::kBesideHideoutDoor);
  std::vector<HostAddr> made = sim::VehiclesInHideoutGarage();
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
  PlayerTo(sim::kDownTheRoadFromHideout);
  EXPECT_EQ(sim::Hideout().stored.size(), 1u);
  PlayerTo(sim::kBesideHideoutDoor);
  EXPECT_EQ(sim::VehiclesInHideoutGarage().size(), 2u) << "the mission's and the one stored";
}

// The door stores at most six cars, and only those whose collision reaches no more than 1 past its box; every other
// car standing inside, but a mission's, is deleted all the same.
TEST_F(HideoutGarageTest, TheDoorStoresSixThatFitAndDeletesTheRestInside) {
  PlayerTo(sim::kBesideHideoutDoor);
  // Turned along x, a car's box reaches 2.5 either way: centred 1.6 in from the west wall it reaches 0.9 past it, 1.0
  // in it reaches 1.5 past.
  const HostAddr reachingOut = sim::CreateVehicle(90, {771.0f, -950.0f, 35.75f});
  sim::SetEntityHeading(reachingOut, 90.0f);
  const HostAddr justFits = sim::CreateVehicle(91, {771.6f, -958.0f, 35.75f});
  sim::SetEntityHeading(justFits, 90.0f);
  std::vector<HostAddr> more;
  for (int i = 0; i < 6; ++i) more.push_back(sim::CreateVehicle(static_cast<int16_t>(92 + i), {775.0f + i, -954.0f, 35.75f}));
  const HostAddr missions = sim::MakeMissionCar(98, {779.0f, -951.0f, 35.75f}, 0.0f);
  ASSERT_EQ(sim::VehiclesInHideoutGarage().size(), 9u);

  PlayerTo(sim::kDownTheRoadFromHideout);
  const auto& stored = sim::Hideout().stored;
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[0].model, 91) << "the car reaching 1.5 past the wall is not stored";
  for (size_t i = 1; i < stored.size(); ++i) EXPECT_EQ(stored[i].model, 91 + static_cast<int>(i)) << "in pool order";
  EXPECT_EQ(sim::VehiclesInHideoutGarage(), std::vector<HostAddr>{missions}) << "the seventh that fits and the one reaching out deleted";
  EXPECT_FALSE(VehiclePool().Contains(more.back()));
}

// A save shuts a door that stands open first: what stands inside is stored and deleted, and the cars across its door
// from outside are deleted; cars elsewhere and a mission's stay.
TEST_F(HideoutGarageTest, ASaveShutsAnOpenDoorFirst) {
  PlayerTo(sim::kBesideHideoutDoor);
  ASSERT_TRUE(sim::Hideout().doorOpen);
  const HostAddr inside = sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  const HostAddr blocking = sim::CreateVehicle(93, {783.5f, -954.0f, 35.75f});  // its box across the door's line
  sim::SetEntityHeading(blocking, 90.0f);
  const HostAddr missionsBlocking = sim::MakeMissionCar(94, {783.5f, -950.0f, 35.75f}, 90.0f);
  const HostAddr parked = sim::CreateVehicle(95, {788.0f, -958.0f, 35.75f});

  sim::SaveFromMenu(1);
  EXPECT_FALSE(sim::Hideout().doorOpen);
  EXPECT_EQ(sim::Hideout().stored.size(), 1u);
  EXPECT_EQ(sim::Saves().saves[1].hideout.stored.size(), 1u) << "the save keeps what the door stored";
  EXPECT_FALSE(VehiclePool().Contains(inside));
  EXPECT_FALSE(VehiclePool().Contains(blocking));
  EXPECT_TRUE(VehiclePool().Contains(missionsBlocking));
  EXPECT_TRUE(VehiclePool().Contains(parked));
}

// The game's removal of distant traffic leaves a car in a hideout; the same car outside goes.
TEST_F(HideoutGarageTest, TheGamesOwnClearingLeavesACarInside) {
  PlayerTo(sim::kDownTheRoadFromHideout);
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
  PlayerTo(sim::kBesideHideoutDoor);
  sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  PlayerTo(sim::kDownTheRoadFromHideout);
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
