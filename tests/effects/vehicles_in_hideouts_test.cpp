// Every effect and trainer option that moves every vehicle leaves a car standing in a hideout garage where it stands,
// and puts none into one: a stored car carried out is ordinary traffic, which the door stores nothing of, and the
// door stores only six of what stands inside, deleting the rest.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "sim/garages.h"
#include "sim/physics.h"
#include "sim/saves.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/movement_options.h"

namespace {

using testing_support::EffectTest;

constexpr int16_t kCarModel = 92;
// Beside the garage's door (its east side at x 782), he looks west at it.
constexpr float kFacingTheDoor = 90.0f;
// Off the grids "Floating Point Inaccuracy" snaps to, and turned, so that every move shows.
constexpr sim::Vec3 kStoredAt[] = {{773.37f, -951.43f, 35.75f}, {775.63f, -956.21f, 35.75f}};
constexpr sim::Vec3 kOutsideAt[] = {{792.37f, -960.43f, 35.75f}, {797.63f, -947.21f, 35.75f}};

// What moving a vehicle changes: its matrix, its speeds, who drives it and its status.
struct Stance {
  uint8_t matrix[0x40];
  CVector3 move, turn;
  HostAddr driver;
  uint8_t status;
  bool operator==(const Stance& o) const {
    return std::memcmp(matrix, o.matrix, sizeof matrix) == 0 && std::memcmp(&move, &o.move, sizeof move) == 0 &&
           std::memcmp(&turn, &o.turn, sizeof turn) == 0 && driver == o.driver && status == o.status;
  }
};
Stance StanceOf(HostAddr vehicle) {
  Stance s{};
  std::memcpy(s.matrix, kit::HostPtr(kEntityMatrix.Addr(vehicle)), sizeof s.matrix);
  s.move = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  s.turn = kit::Read<CVector3>(kEntityTurnSpeed.Addr(vehicle));
  s.driver = kVehicleDriver.Read(vehicle);
  s.status = kEntityTypeStatus.Read(vehicle);
  return s;
}

HostAddr ParkedCar(sim::Vec3 at, float heading) {
  const HostAddr car = sim::CreateVehicle(kCarModel, at);
  kVehicleOwnership.Write(car, sim::kCreatedByRandomTraffic);
  sim::SetEntityHeading(car, heading);
  sim::SetEntityStatus(car, 4);            // abandoned, as the door makes its cars
  kVehicleWheelsOnGround.Write(car, 4);    // on its wheels, for the bouncing rule
  return car;
}

// A mover: an effect run for some frames, or a trainer option switched on for them.
struct Mover {
  const char* name;
  int frames;
  std::function<void(int frames)> run;  // runs the frames; the vehicles are compared right after
  std::function<void()> stop = [] {};
};

Mover EffectRow(const char* name, int frames = 3) {
  auto run = std::make_shared<CChaosEffect*>(nullptr);
  return {name, frames,
          [name, run](int n) {
            *run = EffectTest::Start(name);
            ASSERT_NE(*run, nullptr) << name;
            sim::RunFrames(n);
          },
          [run] {
            if (*run != nullptr) EffectTest::End(*run);
            sim::RunFrames(2);
          }};
}

Mover OptionRow(const char* name, uint8_t& option) {
  return {name, 3,
          [&option](int n) {
            option = 1;
            sim::RunFrames(n);
          },
          [&option] { option = 0; }};
}

const Mover kMovers[] = {
    EffectRow("Spinning Traffic"),
    EffectRow("Beyblades"),
    EffectRow("You Control Every Car"),
    EffectRow("Launch All Cars"),
    EffectRow("Teleport All Vehicles to You"),
    EffectRow("Teleport All Vehicles in Front of You"),
    EffectRow("Ohio", 80),  // its push is drawn after a second of game time
    EffectRow("No Gravity"),
    EffectRow("Alien Ray"),
    EffectRow("X2 Gravity"),
    EffectRow("X10 Gravity"),
    EffectRow("Earthquake"),
    EffectRow("Earthquake while someone's playing dubstep"),
    EffectRow("Gravity Field"),
    EffectRow("Hyper Gravity Field"),
    EffectRow("Forcefield"),
    EffectRow("Magnet Cars"),
    EffectRow("Strong Wind"),
    EffectRow("Bouncy Cars"),
    EffectRow("Slightly Bouncy Cars"),
    EffectRow("Very Bouncy Cars"),
    EffectRow("Pinball"),
    EffectRow("Physics have left the chat"),
    EffectRow("Floating Point Inaccuracy"),
    EffectRow("Extreme Floating Point Inaccuracy"),
    EffectRow("Jenga"),
    OptionRow("the trainer's Bouncy Cars", g_bBouncyCars),
    OptionRow("the trainer's Gravity Field", g_bGravityField),
    OptionRow("the trainer's Forcefield", g_bForcefield),
};

void PrintTo(const Mover& mover, std::ostream* os) { *os << mover.name; }

class VehiclesInHideoutsTest : public EffectTest, public ::testing::WithParamInterface<Mover> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);  // what the module writes, and nothing else, moves them
  }
  static void PlayerTo(sim::Vec3 at, float heading = kFacingTheDoor) {
    sim::MoveEntity(GetLocalPlayerPed(), at);
    sim::SetEntityHeading(GetLocalPlayerPed(), heading);
    sim::RunFrames(1);
  }
};

// The player beside the open door, two cars inside the garage and two on the road beside him: what moves the road's
// cars leaves the garage's as they stood, also after its last tick.
TEST_P(VehiclesInHideoutsTest, ACarInAHideoutStaysWhereItStands) {
  const Mover& mover = GetParam();
  PlayerTo(sim::kBesideHideoutDoor);
  ASSERT_TRUE(sim::Hideout().doorOpen);
  std::vector<HostAddr> inside, outside;
  for (const sim::Vec3& at : kStoredAt) inside.push_back(ParkedCar(at, 30.0f));
  for (const sim::Vec3& at : kOutsideAt) outside.push_back(ParkedCar(at, 30.0f));
  std::vector<Stance> before, beforeOutside;
  for (HostAddr car : inside) before.push_back(StanceOf(car));
  for (HostAddr car : outside) beforeOutside.push_back(StanceOf(car));

  mover.run(mover.frames);
  bool anyOutsideMoved = false;
  for (size_t i = 0; i < outside.size(); ++i) anyOutsideMoved |= !(StanceOf(outside[i]) == beforeOutside[i]);
  EXPECT_TRUE(anyOutsideMoved) << "the mover moves the cars on the road";
  for (size_t i = 0; i < inside.size(); ++i) EXPECT_TRUE(StanceOf(inside[i]) == before[i]) << "car " << i;
  mover.stop();
  for (size_t i = 0; i < inside.size(); ++i) EXPECT_TRUE(StanceOf(inside[i]) == before[i]) << "car " << i << " at the end";
}

INSTANTIATE_TEST_SUITE_P(Movers, VehiclesInHideoutsTest, ::testing::ValuesIn(kMovers),
                         [](const ::testing::TestParamInfo<Mover>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

using HideoutStoriesTest = VehiclesInHideoutsTest;

// The player's two stored cars made again as he comes back, then every vehicle put in front of him beside the open
// door: they stay inside, the door stores both as he walks off, and both are there when he comes back.
TEST_F(HideoutStoriesTest, StoredCarsLeftInTheGarageAreStoredAgainAndComeBack) {
  PlayerTo(sim::kBesideHideoutDoor);
  for (const sim::Vec3& at : kStoredAt) ParkedCar(at, 0.0f);
  PlayerTo(sim::kDownTheRoadFromHideout);
  ASSERT_EQ(sim::Hideout().stored.size(), 2u);
  PlayerTo(sim::kBesideHideoutDoor, 270.0f);  // his back to the garage
  ASSERT_EQ(sim::VehiclesInHideoutGarage().size(), 2u) << "made again";
  ParkedCar(kOutsideAt[0], 0.0f);

  CChaosEffect* run = Start("Teleport All Vehicles in Front of You");
  sim::RunFrames(2);
  End(run);
  EXPECT_EQ(sim::VehiclesInHideoutGarage().size(), 2u);
  PlayerTo(sim::kDownTheRoadFromHideout);
  EXPECT_EQ(sim::Hideout().stored.size(), 2u) << "the door shut on both";
  PlayerTo(sim::kBesideHideoutDoor);
  EXPECT_EQ(sim::VehiclesInHideoutGarage().size(), 2u) << "and they come back";
}

// Standing inside his garage with the door open, the player's two stored cars beside him and seven cars of traffic
// outside, made before them: what piles every vehicle onto him, or draws them to him, puts none in. A save then shuts
// the door and stores his two; seven more inside would have come first of the six it stores, and his two been lost.
TEST_F(HideoutStoriesTest, NoneIsPiledIntoTheGarageWhereHeStands) {
  struct Pile {
    const char* name;
    sim::Vec3 at;
    float heading;
  } const piles[] = {
      {"Teleport All Vehicles to You", {778.0f, -954.0f, 35.75f}, 0.0f},
      {"Teleport All Vehicles in Front of You", {786.0f, -954.0f, 35.75f}, kFacingTheDoor},  // five ahead: inside
      {"Jenga", {780.0f, -950.0f, 35.75f}, 0.0f},  // the nearest car stands in the garage
      {"Gravity Field", {778.0f, -954.0f, 35.75f}, 0.0f},
      {"Magnet Cars", {778.0f, -954.0f, 35.75f}, 0.0f},
  };
  for (const Pile& pile : piles) {
    SCOPED_TRACE(pile.name);
    VehiclePool().ForEach([](HostAddr vehicle) { sim::RemoveEntity(vehicle); });
    std::vector<HostAddr> traffic;
    for (int i = 0; i < 7; ++i) traffic.push_back(ParkedCar({788.0f + 3.0f * i, -940.0f, 35.75f}, 0.0f));
    PlayerTo(pile.at, pile.heading);
    ASSERT_TRUE(sim::Hideout().doorOpen);
    std::vector<HostAddr> his;
    for (const sim::Vec3& at : kStoredAt) his.push_back(ParkedCar(at, 0.0f));
    std::vector<Stance> before;
    for (HostAddr car : traffic) before.push_back(StanceOf(car));

    CChaosEffect* run = Start(pile.name);
    sim::RunFrames(3);
    End(run);
    sim::RunFrames(2);
    for (size_t i = 0; i < traffic.size(); ++i) EXPECT_TRUE(StanceOf(traffic[i]) == before[i]) << "car " << i;
    EXPECT_EQ(sim::VehiclesInHideoutGarage(), his);

    sim::SaveFromMenu(1);
    EXPECT_FALSE(sim::Hideout().doorOpen) << "the save shut it";
    EXPECT_EQ(sim::Hideout().stored.size(), 2u);
    EXPECT_TRUE(sim::VehiclesInHideoutGarage().empty());
    sim::ResetHideoutGarage();
  }
}

}  // namespace
