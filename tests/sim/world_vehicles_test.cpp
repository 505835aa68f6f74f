// The simulated host's vehicles as the game treats them: the warp and the exits, what a deleted vehicle takes with
// it, the distant traffic it deletes, the space its placing commands clear, the cutscene and fade commands, and the
// drive-by from the player's car.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/script_commands.h"
#include "kit/virtual_keys.h"
#include "sim/cutscenes.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/traffic.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int16_t kCar = 90, kObject = 151;
constexpr int kVkF = 'F';
// A ped state that is neither driving nor dead: getting out of a car.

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
      {"a passenger getting out", Ahead(-60, 50),
       [](HostAddr car) {
         const HostAddr ped = sim::CreatePed(5, sim::EntityPosition(car));
         sim::SetPassenger(car, 0, ped);
         kPedState.Write(ped, testing_support::kPedStateExitCar);
       },
       true},
      {"a dead passenger", Ahead(-60, 60),
       [](HostAddr car) {
         const HostAddr ped = sim::CreatePed(5, sim::EntityPosition(car));
         sim::SetPassenger(car, 0, ped);
         kPedState.Write(ped, kPedStateDead);
       },
       false},
      {"one he last entered", Ahead(-60, 70), [](HostAddr car) { sim::NoteInterestingVehicle(car); }, true},
      {"the crane's target", Ahead(-60, 80), [](HostAddr car) { sim::SetCraneTarget(car); }, true},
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

// The game's CanBeDeleted, which every clearing of its own asks: whoever sits in the car must be driving or dead.
TEST_F(WorldVehiclesTest, CanBeDeletedRefusesACarWhoseOccupantIsNeitherDrivingNorDead) {
  const struct {
    const char* what;
    int32_t state;
    bool deletable;
  } cases[] = {{"driving", kPedStateDriving, true}, {"dead", kPedStateDead, true},
               {"getting out", testing_support::kPedStateExitCar, false}, {"standing (a seat the game never leaves so)", 0, false}};
  for (const auto& c : cases) {
    for (const bool driver : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (driver ? " at the wheel" : " in the back"));
      const HostAddr car = RandomCar(Ahead(10)), ped = sim::CreatePed(5, Ahead(10));
      if (driver) sim::SetDriver(car, ped);
      else sim::SetPassenger(car, 3, ped);
      EXPECT_EQ(kPedState.Read(ped), kPedStateDriving) << "seated, he drives";
      kPedState.Write(ped, c.state);
      EXPECT_EQ(kVehicleCanBeDeleted(car), c.deletable);
      sim::RemoveEntity(car);
      sim::RemoveEntity(ped);
    }
  }
}

// 866 takes the player out of his car and clears the space where it puts him: the car he leaves, where he lands in
// it, goes at once when the game's clearing may take it, taken off the cars he last entered first.
TEST_F(WorldVehiclesTest, TheCoordinatesCommandClearsTheCarHeLeavesWhereHeLandsInIt) {
  sim::SetHostPhysics(false);
  const struct {
    const char* what;
    void (*mark)(HostAddr car);
    bool goes;
  } cases[] = {
      {"random traffic", [](HostAddr) {}, true},
      {"parked", [](HostAddr car) { kVehicleOwnership.Write(car, sim::kCreatedByParked); }, true},
      {"locked", [](HostAddr car) { kVehicleFlags1F5.Write(car, kVehicleLocked); }, false},
      {"a mission's", [](HostAddr car) { kVehicleOwnership.Write(car, kCreatedByMission); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr car = RandomCar(Ahead(10));
    c.mark(car);
    sim::SetDriver(car, Player());
    RunFrames(1);
    if (c.goes) {
      ASSERT_TRUE(sim::IsInterestingVehicle(car));
    }
    const sim::Vec3 at = sim::EntityPosition(car);
    kScriptSetEntityCoords(Player(), at.x, at.y, at.z);
    EXPECT_EQ(sim::VehicleSatIn(Player()), 0u);
    EXPECT_EQ(VehiclePool().Contains(car), !c.goes);
    if (c.goes) {
      EXPECT_FALSE(sim::IsInterestingVehicle(car)) << "taken off the cars he last entered";
    }
    if (!c.goes) {
      // Set down away from it, it stands.
      kScriptSetEntityCoords(Player(), at.x + 6.0f, at.y, at.z);
      EXPECT_TRUE(VehiclePool().Contains(car));
      sim::RemoveEntity(car);
    }
    sim::RemoveFromInterestingVehicleList(car);
  }
  EXPECT_EQ(sim::Log().playersLost, 0);
}

// The game notes the cars the player last entered and its distance removal spares them; 166 leaves the deleted car's
// address on that list, so the next car the game makes in its slot is never removed by distance. Taken off the list,
// it goes.
TEST_F(WorldVehiclesTest, ACarDeletedBy166LeavesItsAddressSparedForTheNextCarThere) {
  sim::SetHostPhysics(false);
  const HostAddr entered = RandomCar(Ahead(-8));
  sim::SetDriver(entered, Player());
  RunFrames(1);
  sim::GetOutOfVehicle(Player());
  ASSERT_TRUE(sim::IsInterestingVehicle(entered)) << "noted while he sat in it";
  kScriptDeleteVehicle(entered);
  const std::vector<HostAddr> made = sim::GenerateTraffic(1);
  ASSERT_EQ(made, std::vector<HostAddr>{entered}) << "the game makes its next car in the freed slot";
  sim::MoveEntity(made[0], Ahead(-80));  // far behind him, off screen
  RunFrames(2);
  EXPECT_TRUE(VehiclePool().Contains(made[0]));
  kRemoveFromInterestingVehicleList(made[0]);
  RunFrames(1);
  EXPECT_FALSE(VehiclePool().Contains(made[0]));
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

namespace {

// The controller's left trigger (look left) and circle (fire) in the player's car with the Uzi in hand: the camera
// takes the look at the end of the frame, so the first shot comes a frame later, in the game's world step between
// the module's game step and the camera, to the left of the ped's heading (facing -x: left is -y); in the frame
// before, still looking ahead, the clip was filled. A car of another status (the player's disabled one) does
// neither.
TEST_F(WorldVehiclesTest, TheDriveByFiresFromTheLastFramesLookBetweenTheGameStepAndTheCamera) {
  constexpr int32_t kUzi = 3;
  constexpr uint8_t kPlayerDisabled = 11;
  for (const uint8_t status : {uint8_t{0}, kPlayerDisabled}) {
    SCOPED_TRACE(int{status});
    const HostAddr car = sim::CreateVehicle(kCar, Ahead(5));
    sim::SetDriver(car, Player());
    sim::SetEntityStatus(car, status);
    const HostAddr weapon = kPedWeaponSlots.At(Player(), kUzi, kPedWeaponSlotSize);
    kWeaponSlotType.Write(weapon, kUzi);
    kWeaponSlotClipAmmo.Write(weapon, 10);
    kWeaponSlotTotalAmmo.Write(weapon, 50);
    kWeaponSlotTime.Write(weapon, 0);
    kPedCurrentWeaponSlot.Write(Player(), kUzi);
    kPedHeadingCurrent.Write(Player(), static_cast<float>(std::numbers::pi / 2));
    const size_t before = sim::Log().driveByShots.size();

    kit::XInputGamepad held{};
    held.leftTrigger = 255;
    held.buttons = kit::kXInputB;
    sim::SetPadConnected(0, true);
    sim::SetPadState(0, held);
    RunFrames(1);
    EXPECT_EQ(sim::Log().driveByShots.size(), before) << "the camera has not looked aside yet";
    RunFrames(1);
    sim::SetPadState(0, kit::XInputGamepad{});
    if (status == 0) {
      ASSERT_EQ(sim::Log().driveByShots.size(), before + 1);
      EXPECT_TRUE(testing_support::InOrder(sim::Events(), {"site GameProcessSite", "host DoDriveByShootings",
                                                           "host CameraProcess"}));
      const sim::HostLog::DriveByShot& shot = sim::Log().driveByShots.back();
      EXPECT_EQ(shot.side, sim::DriveByLook::kLeft);
      EXPECT_NEAR(shot.direction.x, 0.0f, 1e-5f);
      EXPECT_NEAR(shot.direction.y, -1.0f, 1e-5f);
      EXPECT_EQ(kWeaponSlotClipAmmo.Read(weapon), 24) << "filled in the frame he still looked ahead, then a round";
      EXPECT_EQ(kWeaponSlotTotalAmmo.Read(weapon), 49);
    } else {
      EXPECT_EQ(sim::Log().driveByShots.size(), before);
      EXPECT_EQ(testing_support::CountEvents(sim::Events(), "host DoDriveByShootings"), 0);
      EXPECT_EQ(kWeaponSlotClipAmmo.Read(weapon), 10) << "no refill either";
    }
    RunFrames(2);
    sim::SetPadConnected(0, false);
    kVehicleDriver.Write(car, 0);
    kPedInVehicle.Write(Player(), 0);
    kPedVehicle.Write(Player(), 0);
    sim::RemoveEntity(car);
  }
}

}  // namespace
