// The actions on the player's vehicle and on the saved car.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/menu_actions.h"

namespace {

using testing_support::ActivateListRow;

// Runs the trainer's vehicle actions against a simulated game world and reads the results back
// from raw vehicle fields, the sim's logs and the shown messages. Most tests seat the player with
// Drive, call an action directly or through a list row, then check the vehicle. The saved-car
// tests go through SaveCurrentCar first, which fills g_nSavedCar for the actions that follow.
// Where an effect may land in the frame step, RunFrames has to come between the action and the
// check.
constexpr int16_t kCarModel = 90, kBoatModel = 140, kHeliModel = 145;

class VehicleActionsTest : public testing_support::MenuTest {
 protected:
  static HostAddr Player() { return sim::PlayerPed(); }
  // Every call uses the same spot, four units along x from the player's start, so a test whose
  // vehicles must stand apart has to move them itself.
  static HostAddr NewVehicle(int16_t model = kCarModel) {
    return sim::CreateVehicle(model, {sim::kPlayerStart.x + 4.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  }
  // A vehicle with the player at the wheel.
  static HostAddr Drive(int16_t model = kCarModel) {
    const HostAddr vehicle = NewVehicle(model);
    sim::SetDriver(vehicle, Player());
    return vehicle;
  }
  // Out of the seat; the ped still points at the vehicle, as the host leaves it.
  static void StepOut(HostAddr vehicle) { kVehicleDriver.Write(vehicle, 0); }
  // Seat numbers here are one higher than the passenger slots: 0 reads the driver, 1 reads
  // passenger 0 and 8 reads passenger 7. An empty seat reads as 0.
  static HostAddr Seat(HostAddr vehicle, int seat) {
    return kit::Read<HostAddr>(seat == 0 ? kVehicleDriver.Addr(vehicle) : kVehiclePassengers.At(vehicle, seat - 1));
  }
  // Gives an empty string when nothing has been shown yet, because back() may not be called on an
  // empty list.
  static std::u16string LastMessage() {
    return sim::ShownMessages().empty() ? u"" : sim::ShownMessages().back().text;
  }
  // Copies the whole vehicle record, so comparing two copies catches a write to any of its fields,
  // not just the one an action is known for.
  static std::vector<uint8_t> Bytes(HostAddr vehicle) {
    const uint8_t* p = kit::HostPtr<uint8_t>(vehicle);
    return {p, p + kVehicleSize};
  }
};

TEST_F(VehicleActionsTest, VehicleActionsChangeTheVehicleAndNothingOnFoot) {
  struct Case {
    const char* name;
    void (*action)();
    std::function<void(HostAddr)> check;
  };
  // The spin case expects 4.5, 0, 4.5 from these two lines. Only the y switch is set here, so x
  // and z rely on the state the fixture leaves.
  g_fBurstSpinnySpeed = 4.5f;
  g_bBurstSpinnyY = 0;
  const Case cases[] = {
      {"Force Engine On", ForceCarEngineOn, [](HostAddr v) { EXPECT_TRUE(kVehicleFlags1F5.Read(v) & kVehicleEngineOn); }},
      {"Lock Car Doors", LockCarDoors, [](HostAddr v) { EXPECT_EQ(kVehicleDoorLock.Read(v), 2); }},
      {"Lock Car Doors (Both Sides)", LockCarDoorsBothSides, [](HostAddr v) { EXPECT_EQ(kVehicleDoorLock.Read(v), 4); }},
      {"Unlock Car Doors", UnlockCarDoors, [](HostAddr v) { EXPECT_EQ(kVehicleDoorLock.Read(v), 1); }},
      {"Car Invisible", MakeCarInvisible, [](HostAddr v) { EXPECT_FALSE(kEntityFlagsB.Read(v) & kEntityVisible); }},
      {"Car Visible", MakeCarVisible, [](HostAddr v) { EXPECT_TRUE(kEntityFlagsB.Read(v) & kEntityVisible); }},
      {"Car Non-Solid", MakeCarNonSolid, [](HostAddr v) { EXPECT_FALSE(kEntityFlags.Read(v) & kEntityUsesCollision); }},
      {"Car Solid", MakeCarSolid, [](HostAddr v) { EXPECT_TRUE(kEntityFlags.Read(v) & kEntityUsesCollision); }},
      {"Make Car Go Spinny", SpinCarBurst,
       [](HostAddr v) {
         EXPECT_EQ(kit::Read<CVector3>(kEntityTurnSpeed.Addr(v)).x, 4.5f);
         EXPECT_EQ(kit::Read<CVector3>(kEntityTurnSpeed.Addr(v)).y, 0.0f);  // its axis is off
         EXPECT_EQ(kit::Read<CVector3>(kEntityTurnSpeed.Addr(v)).z, 4.5f);
       }},
      {"Fuck Car Completely", DamageCarCompletely,
       [](HostAddr v) {
         // The log holds addresses of damage records, so matching the last entry with this
         // vehicle's own record shows which vehicle was wrecked.
         EXPECT_EQ(sim::World().wreckedDamageRecords.back(), kVehicleDamage.Addr(v));
         EXPECT_EQ(kit::Read<uint8_t>(kVehicleDamage.Addr(v) + 0x04), 250) << "the engine";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr vehicle = Drive();
    c.action();
    // The frame lets a deferred effect arrive, and an effect written at once has to survive it.
    RunFrames(1);
    c.check(vehicle);

    StepOut(vehicle);
    // The second half repeats the action with the ped's vehicle pointer still set but the driver
    // seat empty. An action that trusted the pointer alone would change this vehicle.
    const HostAddr other = NewVehicle();
    sim::SetDriver(other, Player());
    StepOut(other);  // the ped still points at it, but walks
    const std::vector<uint8_t> before = Bytes(other);
    // A count is compared instead of expecting an empty log, because the damage case has already
    // added its entry while driving.
    const size_t wrecked = sim::World().wreckedDamageRecords.size();
    c.action();
    EXPECT_EQ(Bytes(other), before);
    EXPECT_EQ(sim::World().wreckedDamageRecords.size(), wrecked);
  }
}

TEST_F(VehicleActionsTest, DamagingCompletelyAndBreakingLightsAskForACar) {
  const HostAddr boat = Drive(kBoatModel);
  DamageCarCompletely();
  ToggleLeftHeadlight();
  EXPECT_TRUE(sim::World().wreckedDamageRecords.empty());
  EXPECT_EQ(sim::LightStatus(boat, 0), 0);

  const HostAddr car = Drive();
  void (*const lights[])() = {ToggleLeftHeadlight, ToggleRightHeadlight, ToggleLeftTaillight, ToggleRightTaillight};
  for (int light = 0; light < 4; ++light) {
    lights[light]();
    // With light 1 pressed the four states must read 0, 1, 0, 0, so a mixed-up light index fails
    // here. The second press returns the light to 0, which gives the next round a clean start.
    for (int other = 0; other < 4; ++other) EXPECT_EQ(sim::LightStatus(car, other), other == light ? 1 : 0);
    lights[light]();  // the second press mends it
    EXPECT_EQ(sim::LightStatus(car, light), 0);
  }
}

TEST_F(VehicleActionsTest, CyclePassengerSeatMovesThePlayerOneSeatOnWhoeverSitsThere) {
  const HostAddr car = Drive();
  const HostAddr stranger = sim::CreatePed(9, sim::kPlayerStart);
  sim::SetPassenger(car, 0, stranger);
  CyclePassengerSeat();  // driver -> passenger 0, the stranger's seat
  EXPECT_EQ(Seat(car, 1), Player());
  EXPECT_EQ(Seat(car, 0), 0u);
  EXPECT_EQ(LastMessage(), u"Passenger 0");
  // Seven more steps lead from passenger 0 to passenger 7, which is Seat 8. With the first step
  // and the wrap below, a full round takes nine presses.
  for (int i = 0; i < 7; ++i) CyclePassengerSeat();
  EXPECT_EQ(Seat(car, 8), Player());
  EXPECT_EQ(LastMessage(), u"Passenger 7");
  CyclePassengerSeat();  // passenger 7 -> driver
  EXPECT_EQ(Seat(car, 0), Player());
  EXPECT_EQ(Seat(car, 8), 0u);
  EXPECT_EQ(LastMessage(), u"Driver seat");
  RunFrames(1);

  StepOut(car);
  const HostAddr remote = NewVehicle();
  sim::SetRemoteVehicle(remote);  // driven by remote: the player sits in none of its seats
  CyclePassengerSeat();
  EXPECT_EQ(LastMessage(), u"Not in Car");
  for (int seat = 0; seat < 9; ++seat) EXPECT_EQ(Seat(remote, seat), 0u);
}

TEST_F(VehicleActionsTest, ColourRowsSetTheColourOfTheirIndexOrTheModelsPair) {
  const HostAddr car = Drive();
  // Two different starting colours let each row show that it leaves the other colour alone: after
  // 200 goes in, the second must still be 4.
  ScriptSetCarColours(car, 3, 4);
  ActivateListRow(3, 200, SetCarColour1FromList);
  EXPECT_EQ(ScriptGetCarColours(car), 200);
  EXPECT_EQ(ScriptGetCarColour2(car), 4);
  ActivateListRow(3, 17, SetCarColour2FromList);
  EXPECT_EQ(ScriptGetCarColours(car), 200);
  EXPECT_EQ(ScriptGetCarColour2(car), 17);

  const HostAddr model = GetModelInfo(kCarModel);
  ActivateListRow(3, 5, SetCarColoursFromCarcols);  // "Color 6": the model's pair 5
  EXPECT_EQ(ScriptGetCarColours(car), kit::Read<uint8_t>(kModelInfoColour1.Addr(model) + 5));
  EXPECT_EQ(ScriptGetCarColour2(car), kit::Read<uint8_t>(kModelInfoColour2.Addr(model) + 5));
  // Counting script calls proves that a row past the last pair, index 8 where 0 to 7 exist, asks
  // for nothing at all. Comparing colours would miss a call that set the same ones again.
  const size_t calls = sim::Script().calls.size();
  ActivateListRow(3, 8, SetCarColoursFromCarcols);  // the model has eight pairs
  EXPECT_EQ(sim::Script().calls.size(), calls);
}

TEST_F(VehicleActionsTest, SavedCarActionsReachTheSavedCarFromAnywhere) {
  const HostAddr car = Drive();
  SaveCurrentCar();
  EXPECT_EQ(g_nSavedCar.Addr(), car);
  EXPECT_EQ(kVehicleOwnership.Read(car), 4);
  EXPECT_EQ(LastMessage(), u"Car Saved");

  // Both sides of the link are cleared, so the actions below can reach the car only through the
  // saved entry.
  kVehicleDriver.Write(car, 0);
  kPedVehicle.Write(Player(), 0);
  kVehicleHealth.Write(car, 250.0f);
  ForceSavedCarEngineOn();
  EXPECT_TRUE(kVehicleFlags1F5.Read(car) & kVehicleEngineOn);
  FixSavedCar();
  EXPECT_EQ(sim::Log().vehicleFixes, std::vector<HostAddr>{car});
  EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);

  const HostAddr camera = kTheCamera.Addr();
  const HostAddr subCamera = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  // Starts from a mode other than 0, so that the 0 read after the warp shows a real change. The
  // address is taken beforehand and the same sub-camera is read again.
  kSubCameraMode.Write(subCamera, 7);
  WarpIntoSavedCar();
  RunFrames(1);
  EXPECT_EQ(kVehicleDriver.Read(car), Player());
  EXPECT_EQ(kSubCameraMode.Read(subCamera), 0);

  UnsaveSavedCar();
  EXPECT_EQ(g_nSavedCar.Addr(), 0u);
  EXPECT_EQ(sim::Script().released, std::vector<int32_t>{sim::ScriptHandle(car)});
}

TEST_F(VehicleActionsTest, ASavedCarThatNoLongerExistsIsNeverActedOn) {
  const HostAddr car = Drive();
  SaveCurrentCar();
  StepOut(car);
  kPedVehicle.Write(Player(), 0);
  sim::RemoveEntity(car);
  const HostAddr successor = NewVehicle();  // the freed slot, taken by another vehicle
  // The rest of the test needs the new vehicle at the old address, where the address alone cannot
  // tell the two apart. Without that reuse the checks below would prove nothing, so the test
  // stops.
  ASSERT_EQ(successor, car);
  kVehicleHealth.Write(successor, 300.0f);
  const std::vector<uint8_t> before = Bytes(successor);

  ForceSavedCarEngineOn();
  FixSavedCar();
  WarpIntoSavedCar();
  UnsaveSavedCar();
  EXPECT_EQ(Bytes(successor), before);
  // The bytes were compared before this frame; the logs are read after it, so a fix or release
  // that was merely queued would show up too.
  RunFrames(1);
  EXPECT_TRUE(sim::Log().vehicleFixes.empty());
  EXPECT_TRUE(sim::Script().released.empty());
  EXPECT_EQ(g_nSavedCar.Addr(), 0u);

  // Only removed, its slot still free: the same.
  const HostAddr second = Drive();
  SaveCurrentCar();
  sim::RemoveEntity(second);
  EXPECT_EQ(SavedCar(), 0u);
}

// The game's warp leaves the car the player sat in naming him as its driver, and its ordinary exit keeps his vehicle
// pointer: a car he left, deleted afterwards by the game or by the module, takes him nowhere.
TEST_F(VehicleActionsTest, ACarThePlayerLeftTakesHimNowhereWhenItGoes) {
  constexpr int kVkF = 'F';
  const sim::Vec3 kSpot{sim::kPlayerStart.x - 6.0f, sim::kPlayerStart.y, sim::kPlayerStart.z};
  struct Leave {
    const char* name;
    bool intoSavedCar;  // else out on foot the ordinary way, a few steps away
  };
  struct Removal {
    const char* name;
    std::function<void(HostAddr left)> remove;
  };
  const Leave leaves[] = {{"warped into the saved car", true}, {"out of the door", false}};
  const Removal removals[] = {
      {"by the game's DELETE_CAR", [](HostAddr left) { kScriptDeleteVehicle(left); }},
      {"by Delete All Vehicles in Area", [](HostAddr) { DeleteVehiclesInArea(); }},
  };
  for (const Leave& leave : leaves) {
    for (const Removal& removal : removals) {
      SCOPED_TRACE(std::string(leave.name) + ", " + removal.name);
      const HostAddr saved = Drive();
      SaveCurrentCar();
      sim::GetOutOfVehicle(Player());
      // Moved away from the spot where NewVehicle puts the next car, which would otherwise be
      // created on top of it.
      sim::MoveEntity(saved, {kSpot.x, kSpot.y + 10.0f, kSpot.z});
      const HostAddr left = NewVehicle();
      sim::SetDriver(left, Player());
      RunFrames(1);
      if (leave.intoSavedCar) {
        WarpIntoSavedCar();
        // The warp action itself has to clear the old car's driver field, since the game's warp
        // leaves the player named there.
        EXPECT_NE(kVehicleDriver.Read(left), Player());
      } else {
        PressKey(kVkF);
        // Puts the player ten units along x from the car he left, so being carried back to it
        // would show in the position check.
        sim::MoveEntity(Player(), kSpot);
      }
      RunFrames(1);
      const sim::Vec3 before = sim::EntityPosition(Player());
      removal.remove(left);
      RunFrames(2);
      EXPECT_FALSE(VehiclePool().Contains(left));
      if (leave.intoSavedCar) {
        EXPECT_EQ(kPedVehicle.Read(Player()), saved);
        EXPECT_EQ(kVehicleDriver.Read(saved), Player());
      } else {
        const sim::Vec3 after = sim::EntityPosition(Player());
        EXPECT_NEAR(after.x, before.x, 0.01f);
        EXPECT_NEAR(after.y, before.y, 0.01f);
      }
      EXPECT_EQ(sim::Log().playersLost, 0);
      // The next case starts afresh.
      sim::GetOutOfVehicle(Player());
      // The area deletion may already have taken the saved car, so it is removed only if the pool
      // still holds it. The player is taken out first because he may be sitting in it.
      if (VehiclePool().Contains(saved)) sim::RemoveEntity(saved);
      sim::MoveEntity(Player(), sim::kPlayerStart);
      g_nSavedCar.Forget();
    }
  }
}

TEST_F(VehicleActionsTest, FixCarMendsOnlyASavedRoadCar) {
  constexpr int16_t kCarWithRotors = 91;  // a car by its kind, a helicopter by its handling
  // The flag is written through one vehicle's handling record, and the test counts on the vehicle
  // that Drive creates later with model 91 using the same record.
  kHandlingFlags.Write(kVehicleHandling.Read(NewVehicle(kCarWithRotors)), kHandlingHelicopter);
  for (int16_t model : {kBoatModel, kHeliModel, kCarWithRotors}) {
    const HostAddr vehicle = Drive(model);
    SaveCurrentCar();
    kVehicleHealth.Write(vehicle, 100.0f);
    FixSavedCar();
    EXPECT_EQ(kVehicleHealth.Read(vehicle), 100.0f) << "model " << model;
  }
  // Dropping the last saved vehicle first makes the next call run with nothing saved. The empty
  // log then covers that call and the three refused models together.
  UnsaveSavedCar();
  FixSavedCar();  // no car saved
  EXPECT_TRUE(sim::Log().vehicleFixes.empty());
}

}  // namespace
