// The vehicle effects from "Euro Truck Simulator" on: each started as the scheduler starts it in a small street
// scene (the player's car, a simplified traffic car and a parked one), the host's own physics off so that only
// the effect moves anything, then the host's records of the vehicles, the player, the pad and the screen.
#include "effects/player_vehicle_effects.h"
#include "effects/vehicle_pool_effects.h"
#include "effects/vehicle_spawners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/code_writer.h"
#include "kit/host_world.h"
#include "kit/host_world_effects.h"
#include "kit/pools.h"
#include "movement/flying_handling.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/entity_scaling.h"
#include "trainer/movement_options.h"
#include "trainer/spawning.h"
#include "trainer/vehicle_ohko.h"

namespace {

// The cars stand on the ground by the player's start (ground 34.75, a car's box 1.0 below its centre).
constexpr sim::Vec3 kOwnAt{811.875f, -934.0f, 35.75f}, kTrafficAt{820.0f, -934.0f, 35.75f}, kParkedAt{800.0f, -930.0f, 35.75f};
// The models 93 and 110 that the spawning effects bring must stay different from this one, because
// the tests count vehicles of those models and expect to find only the spawned ones.
constexpr int16_t kCarModel = 100;
constexpr uint8_t kSimplified = 2;

// The handles are only good while their vehicles exist. The "Delete" rows remove some of them
// during the run, so after that a handle may only be looked up in the pool, not read through.
struct Scene {
  HostAddr player, own, traffic, parked;
};

class MoreVehicleEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
  }
  // The player's car is made even when he is to stay on foot, so a row can also check that an
  // effect leaves a car he is not sitting in alone.
  static Scene MakeScene(bool inCar) {
    Scene s{GetLocalPlayerPed(), sim::CreateVehicle(kCarModel, kOwnAt), sim::CreateVehicle(kCarModel, kTrafficAt),
            sim::CreateVehicle(kCarModel, kParkedAt)};
    sim::SetEntityStatus(s.traffic, kSimplified);
    sim::SetEntityStatus(s.parked, 4);
    if (inCar) ScriptWarpPedIntoVehicle(s.player, s.own);
    return s;
  }
};

CVector3 Speed(HostAddr e) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(e)); }
CVector3 Turn(HostAddr e) { return kit::Read<CVector3>(kEntityTurnSpeed.Addr(e)); }
CVector3 Position(HostAddr e) { return kit::Read<CVector3>(kEntityPosition.Addr(e)); }
// Here `row` is a byte offset into the matrix, such as kMatrixForward, and not a row index.
CVector3 Row(HostAddr e, uint32_t row) { return kit::Read<CVector3>(kEntityMatrix.Addr(e) + row); }
// Returns a copy of the pool's handles, so that a caller such as RemoveVehicles can take vehicles
// away without changing the pool while it is being walked.
std::vector<HostAddr> Vehicles() {
  std::vector<HostAddr> all;
  VehiclePool().ForEach([&](HostAddr v) { all.push_back(v); });
  return all;
}
std::vector<HostAddr> VehiclesOfModel(int16_t model) {
  std::vector<HostAddr> found;
  for (HostAddr v : Vehicles())
    if (kEntityModelIndex.Read(v) == model) found.push_back(v);
  return found;
}
HostAddr Pad() { return GetLocalPlayerPad(); }
int16_t PadWord(uint32_t offset) { return kit::Read<int16_t>(Pad() + offset); }
// The word keeps its value over the following frames, so a button stays pressed until a test
// writes 0.
void SetPadWord(uint32_t offset, int16_t value) { testing_support::HoldPadWord(offset, value); }
// All four low proof bits and the 0x02 bit of the second flag byte must be set. ProofsClear wants
// every one of them clear, so it is not the opposite of this: a vehicle with only some of the bits
// passes neither check.
bool ProofsSet(HostAddr v) {
  return (kEntityProofFlags.Read(v) & 0x0F) == 0x0F && (kEntityFlagsB.Read(v) & 0x02) != 0;
}
bool ProofsClear(HostAddr v) {
  return (kEntityProofFlags.Read(v) & 0x0F) == 0 && (kEntityFlagsB.Read(v) & 0x02) == 0;
}
// The first byte is overwritten whole, while the second gets only its 0x02 bit added, because its
// other bits must survive.
void SetProofs(HostAddr v) {
  kEntityProofFlags.Write(v, 0x0F);
  kEntityFlagsB.Write(v, static_cast<uint8_t>(kEntityFlagsB.Read(v) | 0x02));
}

void ExpectNear(CVector3 v, CVector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
}

// One row of the street test. The callbacks run in the order before, during, after, and all three
// get the same scene. An effect that behaves differently in a car and on foot takes two rows, as
// "Ignite Car" and "Delete Car" do.
struct Case {
  const char* effect;
  bool inCar;
  std::function<void(const Scene&)> before;  // the scene's state the effect meets, after its first frame in it
  std::function<void(const Scene&)> during;  // after one more frame of the run
  std::function<void(const Scene&)> after;   // after its end and last tick
  int frames = 1;                             // of the run before `during`
};

void Nothing(const Scene&) {}

// The pad's words by offset, as the host reads them after the game-logic step.
constexpr uint32_t kSteer = 0x00, kSteerLeft = 0x14, kSteerRight = 0x16, kBrake = 0x1C, kGas = 0x20, kFire = 0x22;

// The rows run one after another in a single simulated world, so a row must not count on a fresh
// one. Only the player's seat, his position and the vehicles are reset between them; flags that an
// effect raises have to be checked in that row's `after`.
const Case kCases[] = {
    {"Euro Truck Simulator", false, Nothing,
     [](const Scene& s) {
       // The assertion has to come before the [0] below, which would read past an empty list. It
       // leaves only this lambda, so the rest of the row and the later rows still run.
       ASSERT_EQ(VehiclesOfModel(93).size(), 1u);
       EXPECT_EQ(kPedVehicle.Read(s.player), VehiclesOfModel(93)[0]) << "put in the truck";
       EXPECT_LT(g_dTruckTimerEuro, 0.5);
       EXPECT_EQ(g_bWarpIntoCar, 1);
     },
     Nothing},
    {"YELLOW CAR", false, Nothing,
     [](const Scene& s) {
       ASSERT_EQ(VehiclesOfModel(110).size(), 1u);
       EXPECT_EQ(kPedVehicle.Read(s.player), VehiclesOfModel(110)[0]);
     },
     Nothing},
    {"RIP HARDER", true, Nothing,
     [](const Scene& s) {
       // Turn speed about the z axis only: the car spins flat, with no pitch or roll.
       ExpectNear(Turn(s.own), {0, 0, 2.0f});
     },
     Nothing},
    {"Cruise Control", true, Nothing,
     [](const Scene& s) {
       // The car faces +y, so all of its speed lies in y. The move speed is per time step of 1/50
       // s, which makes 0.2 ten units a second.
       ExpectNear(Speed(s.own), {0, 0.2f, 0});
     },
     Nothing},
    {"Half Steering", true, [](const Scene&) { SetPadWord(kSteer, -101), SetPadWord(kSteerRight, 255); },
     [](const Scene&) {
       // The odd inputs show the rounding: -101 / 2 gives -50, where an arithmetic shift would
       // give -51, and 255 / 2 gives 127.
       EXPECT_EQ(PadWord(kSteer), -50) << "halved toward 0";
       EXPECT_EQ(PadWord(kSteerRight), 127);
     },
     Nothing},
    {"Reverse Gear", true, [](const Scene&) { SetPadWord(kGas, 200), SetPadWord(kBrake, 0); },
     [](const Scene&) {
       EXPECT_EQ(PadWord(kBrake), 200) << "the gas pedal brakes";
       EXPECT_EQ(PadWord(kGas), 0);
     },
     Nothing},
    {"Unlock All Cars", false,
     [](const Scene& s) {
       // A lock state other than the expected 1, so that the 1 read later can only have come from
       // the effect. `after` reads it again because the end of the run must not lock the doors
       // again.
       for (HostAddr v : {s.own, s.traffic, s.parked}) kVehicleDoorLock.Write(v, 3);
     },
     [](const Scene& s) {
       for (HostAddr v : {s.own, s.traffic, s.parked}) EXPECT_EQ(kVehicleDoorLock.Read(v), 1);
     },
     [](const Scene& s) {
       for (HostAddr v : {s.own, s.traffic, s.parked}) EXPECT_EQ(kVehicleDoorLock.Read(v), 1);
     }},
    {"Wheels go brr", true, Nothing,
     [](const Scene& s) {
       EXPECT_EQ(g_bFullGasPedal, 1);
       EXPECT_EQ(kVehicleGasPedal.Read(s.own), 100.0f) << "the gas-pedal hook holds it";
     },
     [](const Scene&) { EXPECT_EQ(g_bFullGasPedal, 0); }, 2},
    {"SA Vehicle Air Control", true, Nothing, [](const Scene&) { EXPECT_EQ(g_bAirControl, 1); },
     [](const Scene&) { EXPECT_EQ(g_bAirControl, 0); }},
    {"Car Godmode", true, Nothing,
     [](const Scene&) {
       EXPECT_EQ(g_bCarHealthLoop, 1);
       EXPECT_EQ(g_bCarFixLoop, 1);
     },
     [](const Scene&) {
       EXPECT_EQ(g_bCarHealthLoop, 0);
       EXPECT_EQ(g_bCarFixLoop, 0);
     }},
    {"Traffic Explodes when Hit", true, [](const Scene& s) { SetProofs(s.own); },
     [](const Scene& s) {
       EXPECT_EQ(g_bVehicleOhko, 1);
       EXPECT_EQ(g_bVehicleOhkoGlobal, 1);
       EXPECT_EQ(g_bVehicleOhkoSparePlayer, 1);
       EXPECT_EQ(g_bVehicleOhkoEasy, 0);
       // The proofs were set on this car before the start, so finding them clear shows that the
       // effect strips them, even from the car the player sits in.
       EXPECT_TRUE(ProofsClear(s.own));
     },
     [](const Scene&) {
       EXPECT_EQ(g_bVehicleOhko, 0);
       EXPECT_EQ(g_bVehicleOhkoGlobal, 0);
       EXPECT_EQ(g_bVehicleOhkoSparePlayer, 0);
     }},
    {"Global Car Godmode", false,
     [](const Scene& s) {
       // Damaged on purpose: a car still at full health would pass the 1000 check without the
       // effect doing anything.
       for (HostAddr v : {s.own, s.traffic, s.parked}) kVehicleHealth.Write(v, 300.0f);
     },
     [](const Scene& s) {
       for (HostAddr v : {s.own, s.traffic, s.parked}) {
         EXPECT_TRUE(ProofsSet(v));
         EXPECT_EQ(kVehicleHealth.Read(v), 1000.0f);
         // Looks for the handle anywhere in the log instead of counting entries, so it does not
         // matter how often or in which order the cars are fixed.
         EXPECT_NE(std::find(sim::Log().vehicleFixes.begin(), sim::Log().vehicleFixes.end(), v), sim::Log().vehicleFixes.end());
       }
     },
     [](const Scene& s) {
       for (HostAddr v : {s.own, s.traffic, s.parked}) {
         EXPECT_TRUE(ProofsClear(v)) << "the last tick clears every proof";
         EXPECT_EQ(kVehicleHealth.Read(v), 1000.0f);
       }
     }},
    {"Teleport All Vehicles to You", false, Nothing,
     [](const Scene& s) {
       // All three cars end up on the very same point, the player's own. They can stay there only
       // because the host's physics is off and nothing pushes them apart.
       for (HostAddr v : {s.own, s.traffic, s.parked}) ExpectNear(Position(v), {811.875f, -939.9375f, 35.75f});
     },
     Nothing},
    {"Teleport All Vehicles in Front of You", true, Nothing,
     [](const Scene& s) {
       // He sits in his car at its place, facing +y: the others pile up five units ahead of him, his car stays.
       ExpectNear(Position(s.own), {kOwnAt.x, kOwnAt.y, kOwnAt.z});
       // Five units along +y from his car: y goes from -934 to -929, while x and z stay the same.
       for (HostAddr v : {s.traffic, s.parked}) ExpectNear(Position(v), {kOwnAt.x, kOwnAt.y + 5.0f, kOwnAt.z});
     },
     Nothing},
    {"Ignite Car", true, Nothing, [](const Scene& s) { EXPECT_EQ(kVehicleHealth.Read(s.own), -10.0f); }, Nothing},
    {"Ignite Car", false, Nothing, [](const Scene& s) { EXPECT_EQ(kVehicleHealth.Read(s.own), 1000.0f); }, Nothing},
    {"Good Flying Cars", true, Nothing,
     [](const Scene&) {
       EXPECT_EQ(g_Flying.bFlyingHandling, 1);
       EXPECT_EQ(g_Flying.bFlyingAffectedByPhysics, 1);
       EXPECT_EQ(g_Flying.bFlyingUseHeightLimits, 0);
       EXPECT_EQ(g_Flying.nFlightModel, 4);
       EXPECT_EQ(g_Flying.pSAHeliLine, &g_aSABuiltLines[6]) << "SA line 7 for the heli and the plane";
       EXPECT_EQ(g_Flying.pSAPlaneLine, &g_aSABuiltLines[6]);
     },
     [](const Scene&) {
       EXPECT_EQ(g_Flying.bFlyingHandling, 0);
       EXPECT_EQ(g_Flying.bFlyingAffectedByPhysics, 0);
       EXPECT_EQ(g_Flying.nFlightModel, 1) << "the player's flight model back";
       EXPECT_EQ(g_Flying.pSAHeliLine, nullptr);
       EXPECT_EQ(g_Flying.pSAPlaneLine, nullptr);
     }},
    // The game-logic step deletes what was queued as the next frame begins.
    {"Delete Car", true, Nothing,
     [](const Scene& s) {
       EXPECT_FALSE(IsPlayerInVehicle());
       // The car is gone by now, so its handle is only looked up in the pool. The traffic car
       // below shows that nothing but his own car was deleted.
       EXPECT_FALSE(VehiclePool().Contains(s.own));
       EXPECT_TRUE(VehiclePool().Contains(s.traffic));
       // He is left standing where the car was, not moved to a spot beside it.
       ExpectNear(Position(s.player), {kOwnAt.x, kOwnAt.y, kOwnAt.z}, 0.01f);
     },
     Nothing, 2},
    {"Delete Car", false, Nothing, [](const Scene& s) { EXPECT_TRUE(VehiclePool().Contains(s.own)); }, Nothing, 2},
    {"Delete All Cars", true, Nothing,
     [](const Scene&) {
       EXPECT_FALSE(IsPlayerInVehicle());
       EXPECT_TRUE(Vehicles().empty());
     },
     Nothing, 2},
};

void RemoveVehicles() {
  for (HostAddr v : Vehicles()) sim::RemoveEntity(v);
}


// A row per effect: what it does to the scene while it runs, and what its end leaves.
TEST_F(MoreVehicleEffectsTest, EachEffectOnTheStreet) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.effect << (c.inCar ? " in the car" : " on foot"));
    const Scene scene = MakeScene(c.inCar);
    // The scene gets one frame to settle before `before` writes to it, so the state the effect
    // meets is the one the row set up.
    RunFrames(1);
    c.before(scene);
    CChaosEffect* run = Start(c.effect);
    // A name the list does not know ends the whole test here, not just this row.
    ASSERT_NE(run, nullptr);
    RunFrames(c.frames);
    c.during(scene);
    RunOut(run);
    c.after(scene);
    // Asks the host and not c.inCar, because the truck and yellow car rows start on foot and end
    // with him seated. He has to be out before RemoveVehicles takes the vehicle from under him.
    if (IsPlayerInVehicle()) ScriptPedLeaveVehicle(kPedVehicle.Read(GetLocalPlayerPed()));
    // Some rows leave him where his car stood, while "Teleport All Vehicles to You" expects the
    // cars at his starting point.
    sim::MoveEntity(GetLocalPlayerPed(), sim::kPlayerStart);
    RemoveVehicles();
    RunFrames(1);
  }
}

// The effects that apply only in a vehicle keep their clocks still while he is on foot, and touch nothing.
TEST_F(MoreVehicleEffectsTest, OnFootTheVehicleEffectsWait) {
  const Scene scene = MakeScene(false);
  // The empty car rolls at a speed none of these effects would give it, so an effect that reached
  // it in spite of the player being on foot would show up in the checks below.
  kit::Write(kEntityMoveSpeed.Addr(scene.own), CVector3{0, 0.3f, 0});
  for (const char* effect : {"RIP HARDER", "Cruise Control", "Tesla Mode", "Half Steering", "Reverse Gear",
                             "Wheels go brr", "Rota(to)ry Engines"}) {
    SCOPED_TRACE(effect);
    // Written again for each effect. Were they to act, "Half Steering" would turn this 100 into 50
    // and "Reverse Gear" would move the 200 below to the brake.
    SetPadWord(kSteer, 100);
    SetPadWord(kGas, 200);
    CChaosEffect* run = Start(effect);
    RunFrames(10);
    // Ten frames at 30 fps are about 0.33 s, and a single frame is 0.033 s, so the bound allows
    // one counted frame but not two.
    EXPECT_LT(run->GetElapsed(), 0.05) << "a frame at most";
    EXPECT_EQ(PadWord(kSteer), 100);
    EXPECT_EQ(PadWord(kGas), 200);
    ExpectNear(Speed(scene.own), {0, 0.3f, 0});
    ExpectNear(Turn(scene.own), {0, 0, 0});
    EXPECT_EQ(g_bPlayerCarScale, 0);
    End(run);
    RunFrames(1);
  }
}

// "Tesla Mode" drives: one full pedal, no shoulder or stick, the doors locked with him inside; the end opens them.
TEST_F(MoreVehicleEffectsTest, TeslaModeDrivesAndLocksHimInUntilTheEnd) {
  const Scene scene = MakeScene(true);
  // The steering and the word at 0x0C start out pressed, so the zeros read later show that the
  // effect overrides the player's input.
  SetPadWord(kSteer, 90);
  SetPadWord(0x0C, 255);
  CChaosEffect* run = Start("Tesla Mode");
  bool sawGas = false, sawBrake = false;
  for (int second = 0; second < 12; ++second) {
    // One second at 30 fps, so each pass of the loop looks at a new choice of the effect. The two
    // flags gather what was seen over all twelve.
    RunFrames(30);
    EXPECT_EQ(PadWord(kSteer), 0);
    EXPECT_EQ(PadWord(0x0C), 0);
    EXPECT_EQ(PadWord(kGas) + PadWord(kBrake), 255) << "gas or brake, fully";
    EXPECT_LE(PadWord(kSteerLeft) + PadWord(kSteerRight), 255) << "left, right or straight";
    sawGas |= PadWord(kGas) == 255;
    sawBrake |= PadWord(kBrake) == 255;
    // State 4 holds while he is being driven; after the run the lock must read 1, the same state
    // "Unlock All Cars" leaves.
    EXPECT_EQ(kVehicleDoorLock.Read(scene.own), 4);
  }
  EXPECT_TRUE(sawGas && sawBrake) << "a new choice every second";
  RunOut(run);
  EXPECT_EQ(kVehicleDoorLock.Read(scene.own), 1);
}

TEST_F(MoreVehicleEffectsTest, LaunchAllCarsThrowsEveryVehicleUp) {
  const Scene scene = MakeScene(true);
  Start("Launch All Cars");
  // No frame runs between the start and this check, so the throw has to happen as the effect
  // starts and not on its first tick.
  for (HostAddr v : {scene.own, scene.traffic, scene.parked}) EXPECT_EQ(Speed(v).z, 10.0f);
}

// The car is drawn turned about z by the angle its speed has gathered: 2500 degrees a second at one unit a step.
TEST_F(MoreVehicleEffectsTest, RotatoryEnginesTurnTheCarFasterTheFasterItDrives) {
  const Scene scene = MakeScene(true);
  kit::Write(kEntityMoveSpeed.Addr(scene.own), CVector3{0, 0.012f, 0});
  CChaosEffect* run = Start("Rota(to)ry Engines");
  RunFrames(1);
  // Degrees for one frame at 30 fps: 0.012 x 2500 = 30 degrees a second, and 30 / 30 = 1 degree.
  const float perFrame = 0.012f * 2500.0f / 30.0f;  // 1 degree
  EXPECT_EQ(g_bPlayerCarScale, 1);
  EXPECT_NEAR(g_vPlayerCarRotation.z, perFrame, 1e-3f);
  RunFrames(1);
  EXPECT_NEAR(g_vPlayerCarRotation.z, 2 * perFrame, 1e-3f) << "the angle gathers; the rotation is reset every frame";
  // Read through the pointer to the matrix the car is drawn with, whose first row is the right
  // vector. Turned by a about z from facing +y, that row is (cos a, sin a, 0), so after two frames
  // its y is sin 2°, about 0.035.
  const CVector3 drawnRight = kit::Read<CVector3>(kEntityRenderMatrix.Read(scene.own));
  EXPECT_NEAR(drawnRight.y, std::sin(2 * perFrame * 3.14159265f / 180.0f), 1e-3f);
  End(run);
  RunFrames(2);
  EXPECT_EQ(g_vPlayerCarRotation.z, 0.0f);
}

TEST_F(MoreVehicleEffectsTest, NeedATaxiScattersFifteenBurningTaxis) {
  Start("Need a Taxi?");
  // Counted straight after the start, with no frame in between: all the taxis must be there at
  // once.
  const std::vector<HostAddr> taxis = VehiclesOfModel(110);
  ASSERT_EQ(taxis.size(), 15u);
  for (HostAddr taxi : taxis) {
    EXPECT_EQ(kVehicleHealth.Read(taxi), -500.0f);
    const CVector3 at = Position(taxi);
    // The scatter reaches 24 units to either side in x and y but only upwards in z, so no taxi
    // starts below the player's height.
    EXPECT_LE(std::fabs(at.x - sim::kPlayerStart.x), 24.0f);
    EXPECT_LE(std::fabs(at.y - sim::kPlayerStart.y), 24.0f);
    EXPECT_GE(at.z, sim::kPlayerStart.z);
    EXPECT_LE(at.z, sim::kPlayerStart.z + 24.0f);
  }
  EXPECT_FALSE(IsPlayerInVehicle()) << "none of them takes him in";
  // The option must still read 1 although none of the taxis took him in, so the effect may not
  // leave it switched off.
  EXPECT_EQ(g_bWarpIntoCar, 1);
}

TEST_F(MoreVehicleEffectsTest, TheParkTableStandsFiveUnitsAheadAsHeStands) {
  const HostAddr player = GetLocalPlayerPed();
  // Turned away from the default heading, so that a table placed along a fixed world axis instead
  // of his own forward row would fail.
  sim::SetEntityHeading(player, 90.0f);
  Start("Why'd you leave the keys upon the");
  HostAddr table = 0;
  ObjectPool().ForEach([&](HostAddr object) {
    if (kEntityModelIndex.Read(object) == sim::ModelByName("parktable1")) table = object;
  });
  ASSERT_NE(table, 0u);
  const CVector3 forward = kit::Read<CVector3>(kEntityMatrix.Addr(player) + kMatrixForward);
  const CVector3 start{sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z};
  ExpectNear(Position(table), VectorAdd(start, VectorScale(forward, 5.0f)), 1e-3f);
  // Comparing all three rows means the table takes over his whole orientation, not just his
  // heading.
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp})
    ExpectNear(kit::Read<CVector3>(kEntityMatrix.Addr(table) + row), kit::Read<CVector3>(kEntityMatrix.Addr(player) + row));
}

// "Vehicle-Mounted Rockets": a pair of rockets a press of the fire button, from beside the car's nose along its
// heading; the refresh call inside the host's projectile routine goes back to the host's once they are out.
TEST_F(MoreVehicleEffectsTest, RocketsFlyInPairsFromBesideTheNose) {
  const Scene scene = MakeScene(true);
  sim::SetEntityHeading(scene.own, 90.0f);  // facing -x
  // A marker value: the effect may change this word while it shoots, and the check further down
  // wants exactly this one back.
  kVehicleWord30C.Write(scene.own, 0x1234);
  // Noted before the effect starts, to be compared with the call's target after the shots. A
  // redirect left in place would also change rockets that this effect did not fire.
  const uint32_t hostCall = kit::BranchDestination(kProjectileWorldAddSite.addr);
  CChaosEffect* run = Start("Vehicle-Mounted Rockets");
  RunFrames(1);
  EXPECT_TRUE(sim::Log().projectiles.empty());
  SetPadWord(kFire, 255);
  // Ten frames with the button down separate firing on the press from firing every frame, which
  // would log far more than two projectiles.
  RunFrames(10);  // held: still one pair
  ASSERT_EQ(sim::Log().projectiles.size(), 2u);
  const CVector3 forward = Row(scene.own, kMatrixForward), right = Row(scene.own, kMatrixRight);
  ExpectNear(forward, {-1, 0, 0});
  const CVector3 centre{kOwnAt.x, kOwnAt.y, kOwnAt.z};
  const CVector3 nose = VectorAdd(centre, VectorScale(forward, 2.5f));  // the sim's car box reaches 2.5 ahead
  // Facing -x the right row is +y, so with the nose at x 809.375 the rockets start at y -935.5 and
  // -932.5. The left one comes first, and the loop relies on that order.
  const CVector3 sides[] = {VectorAdd(nose, VectorScale(right, -1.5f)), VectorAdd(nose, VectorScale(right, 1.5f))};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const sim::HostLog::Projectile& p = sim::Log().projectiles[i];
    // The owner is the car and not the player in it.
    EXPECT_EQ(p.owner, scene.own);
    EXPECT_EQ(p.weapon, 8);
    ExpectNear({p.start.x, p.start.y, p.start.z}, sides[i], 1e-3f);
    ExpectNear({p.direction.x, p.direction.y, p.direction.z}, forward, 1e-4f);
    // The host gave it 1 along its facing; the muzzle adds 0.35, along the car's heading.
    if (p.object != 0) ExpectNear(Speed(p.object), VectorScale(forward, 1.35f), 1e-4f);
  }
  EXPECT_EQ(kit::BranchDestination(kProjectileWorldAddSite.addr), hostCall) << "the host's call is back";
  EXPECT_EQ(kVehicleWord30C.Read(scene.own), 0x1234u) << "restored after the shots";
  EXPECT_EQ(kEntityProofFlags.Read(scene.own) & 0x02, 0x02);
  EXPECT_EQ(kEntityFlagsB.Read(scene.own) & 0x02, 0x02);
  SetPadWord(kFire, 0);
  // The release needs a frame of its own. Writing 0 and then 255 without one would look like a
  // button that was never let go.
  RunFrames(1);
  SetPadWord(kFire, 255);
  RunFrames(1);
  EXPECT_EQ(sim::Log().projectiles.size(), 4u) << "a new press, a new pair";
  SetPadWord(kFire, 0);
  RunOut(run);
  EXPECT_EQ(kEntityProofFlags.Read(scene.own) & 0x02, 0x02) << "the proof bits stay after the end";
}

// The host's own rockets (the world effects', the chasing figures') keep the host's refresh.
TEST_F(MoreVehicleEffectsTest, OtherRocketsKeepTheHostsRefresh) {
  const HostAddr ped = sim::CreatePed(5, {811.0f, -925.0f, 36.0f});
  // The log keeps counting, so the test compares with the number before the shot instead of
  // expecting 1.
  const int refreshes = sim::Log().worldAdds;
  kFireProjectileAt(ped, kWeaponRocket, 811.0f, -924.0f, 37.0f, 1.0f);
  EXPECT_EQ(sim::Log().worldAdds, refreshes + 1);
  const sim::HostLog::Projectile& p = sim::Log().projectiles.back();
  ExpectNear({p.start.x, p.start.y, p.start.z}, {811.0f, -924.0f, 37.0f});
  // The plain speed of 1 along +y, without the 0.35 that the mounted rockets get on top.
  ExpectNear(Speed(p.object), {0, 1.0f, 0});
}

}  // namespace
