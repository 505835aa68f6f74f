// The simulated host's vehicles as the game treats them: the warp and the exits, what a deleted vehicle takes with
// it, the distant traffic it deletes, the space its placing commands clear, and the cutscene and fade commands.
#include <cmath>

#include "kit/host_records.h"
#include "kit/script_commands.h"
#include "kit/virtual_keys.h"
#include "sim/cutscenes.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/traffic.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int16_t kCar = 90, kObject = 151;
constexpr int kVkF = 'F';

class WorldVehiclesTest : public testing_support::SimTest {
 protected:
  static HostAddr Player() { return sim::PlayerPed(); }
  static sim::Vec3 Ahead(float y, float x = 0.0f) {
    return {sim::kPlayerStart.x + x, sim::kPlayerStart.y + y, sim::kPlayerStart.z};
  }
  static HostAddr RandomCar(sim::Vec3 at) {
    const HostAddr car = sim::CreateVehicle(kCar, at);
    kVehicleOwnership.Write(car, sim::kCreatedByRandomTraffic);
    return car;
  }
};

TEST_F(WorldVehiclesTest, TheWarpLeavesTheOldCarNamingHimAndOnlyTheCoordinatesCommandClearsHisPointer) {
  const HostAddr first = sim::CreateVehicle(kCar, Ahead(5)), second = sim::CreateVehicle(kCar, Ahead(12));
  sim::SetDriver(first, Player());
  kScriptWarpPedIntoVehicle(Player(), second);
  EXPECT_EQ(kVehicleDriver.Read(first), Player()) << "874 does not take him out";
  EXPECT_EQ(kVehicleDriver.Read(second), Player());
  EXPECT_EQ(sim::VehicleSatIn(Player()), second);

  PressKey(kVkF);
  EXPECT_EQ(kVehicleDriver.Read(second), 0u) << "out of his seat";
  EXPECT_EQ(kPedVehicle.Read(Player()), second) << "the ordinary exit keeps his pointer";
  EXPECT_EQ(kPedInVehicle.Read(Player()), 0);
  const sim::Vec3 at = sim::EntityPosition(Player()), car = sim::EntityPosition(second);
  EXPECT_NEAR(std::hypot(at.x - car.x, at.y - car.y), 2.0f, 0.05f) << "beside the door";

  kScriptSetEntityCoords(Player(), at.x, at.y, at.z);
  EXPECT_EQ(kPedVehicle.Read(Player()), 0u);
}

TEST_F(WorldVehiclesTest, APassengerGettingOutLeavesADriverFieldThatNamesHim) {
  const HostAddr car = sim::CreateVehicle(kCar, Ahead(5));
  const HostAddr ped = sim::CreatePed(5, Ahead(5));
  sim::SetPassenger(car, 2, ped);
  kVehicleDriver.Write(car, ped);
  kScriptPedLeaveVehicle(car);
  EXPECT_EQ(kit::Read<HostAddr>(kVehiclePassengers.At(car, 2)), 0u);
  EXPECT_EQ(kVehicleDriver.Read(car), ped);
  sim::RemoveEntity(ped);
  ExpectHostFaults();
  kScriptDeleteVehicle(car);
  EXPECT_EQ(sim::Log().staleOccupantFaults, 1) << "the destructor would flag a ped who has gone";
}

TEST_F(WorldVehiclesTest, ADeletedCarThatNamesThePlayerLosesThePlay) {
  const HostAddr old = sim::CreateVehicle(kCar, Ahead(5)), now = sim::CreateVehicle(kCar, Ahead(12));
  sim::SetDriver(old, Player());
  kScriptWarpPedIntoVehicle(Player(), now);
  ExpectHostFaults();
  kScriptDeleteVehicle(old);
  EXPECT_EQ(sim::Log().playersLost, 1);
  EXPECT_EQ(sim::VehicleSatIn(Player()), 0u) << "taken out of his own car too";
}

TEST_F(WorldVehiclesTest, TheGameDeletesItsDistantTrafficUnlessLockedOrAMissionsOrDrivenByOne) {
  sim::SetHostPhysics(false);
  RunFrames(1);  // the camera behind the player, looking along +y
  struct Case {
    const char* name;
    sim::Vec3 at;
    void (*mark)(HostAddr car);
    bool stays;
  };
  const Case cases[] = {
      {"near", Ahead(30), [](HostAddr) {}, true},
      {"60 ahead, on screen", Ahead(60), [](HostAddr) {}, true},
      {"60 behind, off screen", Ahead(-60), [](HostAddr) {}, false},
      {"140 ahead", Ahead(140), [](HostAddr) {}, false},
      {"locked", Ahead(-60, 10), [](HostAddr car) { kVehicleFlags1F5.Write(car, kVehicleLocked); }, true},
      {"a mission's", Ahead(-60, 20), [](HostAddr car) { kVehicleOwnership.Write(car, kCreatedByMission); }, true},
      {"a mission's ped at the wheel", Ahead(-60, 30),
       [](HostAddr car) {
         const HostAddr ped = sim::CreatePed(5, sim::EntityPosition(car));
         kPedCreator.Write(ped, kCreatedByMission);
         sim::SetDriver(car, ped);
       },
       true},
      {"a car of no one's traffic", Ahead(-60, 40), [](HostAddr car) { kVehicleOwnership.Write(car, 0); }, true},
  };
  std::vector<HostAddr> cars;
  for (const Case& c : cases) {
    cars.push_back(RandomCar(c.at));
    c.mark(cars.back());
  }
  RunFrames(1);
  const bool fading = (kVehicleFlags1F7.Read(cars[3]) & sim::kVehicleFadingOut) != 0;
  EXPECT_TRUE(fading) << "the far car the camera sees fades out first";
  RunFrames(16);  // its alpha falls by 16 a frame from 255
  for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(VehiclePool().Contains(cars[i]), cases[i].stays) << cases[i].name;
}

TEST_F(WorldVehiclesTest, PlacingAnObjectClearsTheRandomPedsAndUnlockedTrafficItTouches) {
  const HostAddr object = sim::CreateObject(kObject, Ahead(20));
  const HostAddr touched = RandomCar(Ahead(8, 1.5f)), locked = RandomCar(Ahead(8, -1.5f)), apart = RandomCar(Ahead(20));
  kVehicleFlags1F5.Write(locked, kVehicleLocked);
  const HostAddr walker = sim::CreatePed(5, Ahead(8, 0.0f)), missionPed = sim::CreatePed(5, Ahead(8.3f));
  kPedCreator.Write(missionPed, kCreatedByMission);
  const sim::Vec3 to = Ahead(8);
  kScriptSetObjectCoords(object, to.x, to.y, to.z);
  EXPECT_FALSE(VehiclePool().Contains(touched));
  EXPECT_FALSE(PedPool().Contains(walker));
  EXPECT_TRUE(VehiclePool().Contains(locked));
  EXPECT_TRUE(PedPool().Contains(missionPed));
  EXPECT_TRUE(VehiclePool().Contains(apart)) << "where the object stood before";
  EXPECT_EQ(sim::Script().spaceCleared, 2);
}

TEST_F(WorldVehiclesTest, ACutsceneLoadsPlaysAndIsSkippedOnlyByTheGameOnlyOnceItPlays) {
  sim::PlayMissionCutscene(false);
  RunFrames(2);
  PressKey(kVkReturn);  // in the load frames the game's skip does nothing
  RunFrames(sim::kCutsceneLoadFrames);
  EXPECT_EQ(sim::Cutscenes().state, sim::CutsceneState::kPlaying);
  PressKey(kVkReturn);
  RunFrames(2);
  EXPECT_EQ(sim::Cutscenes().skippedByGame, 1);
  EXPECT_EQ(sim::Cutscenes().played, 1);

  sim::PlayMissionCutscene(true);
  RunFrames(sim::kCutsceneLoadFrames + 3);
  PressKey(kVkReturn);
  RunFrames(2);
  EXPECT_EQ(sim::Cutscenes().state, sim::CutsceneState::kPlaying) << "the finale is never skipped";
  kScriptFrameCmdC();
  EXPECT_EQ(sim::Cutscenes().finalesCleared, 1);

  sim::PlayMissionCutscene(false);
  RunFrames(2);
  ExpectHostFaults();
  kScriptFrameCmdC();
  EXPECT_EQ(sim::Cutscenes().clearedBeforeStart, 1);
}

TEST_F(WorldVehiclesTest, AFadeOfNeitherDirectionHangsForGood) {
  kScriptFrameCmdD(100, kFadeIn);
  EXPECT_FALSE(sim::Fade().stuck);
  ExpectHostFaults();
  kScriptFrameCmdD(1, 100);
  EXPECT_TRUE(sim::Fade().stuck);
  EXPECT_EQ(sim::Fade().stuckFades, 1);
}

}  // namespace
