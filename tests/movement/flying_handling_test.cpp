// Flying handling: the built-in lines, the choice of vehicles, the per-frame driver and what it writes back, on
// the player's vehicle in the simulated host.
#include "movement/flying_handling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "movement/quake_movement.h"
#include "sim/geometry.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

// Vehicles start here in free flight, and the tests measure their movement from this point.
constexpr sim::Vec3 kAir{811.875f, -900.0f, 60.0f};

// Most tests call FlyingHandling::Update themselves to get exactly one driver step. RunFrames runs
// whole host frames instead, which also load the settings and run the host's own physics.
class FlyingHandlingTest : public testing_support::SimTest {
 protected:
  // The player at the wheel of a new vehicle of the model.
  HostAddr Board(int16_t model, sim::Vec3 at = kAir) {
    // Each call makes a new vehicle and leaves earlier ones in the world. A test that needs the
    // old one gone removes it itself.
    const HostAddr vehicle = sim::CreateVehicle(model, at);
    sim::SetDriver(vehicle, sim::PlayerPed());
    return vehicle;
  }
  // This copies the bytes, so a record taken before an update stays as it was and can be compared
  // with a later one.
  static std::vector<uint8_t> Record(HostAddr vehicle) {
    const auto* bytes = kit::HostPtr<const uint8_t>(vehicle);
    return {bytes, bytes + kVehicleSize};
  }
  static CVector3 Speed(HostAddr vehicle) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle)); }
  static CVector3 Position(HostAddr vehicle) {
    return kit::Read<CVector3>(GetEntityMatrix(vehicle) + kMatrixPosition);
  }
  // Speeds are distances per time step unit, so a frame moves a vehicle by its speed times this
  // value, and gravity takes 0.008 times it from the upward speed.
  static float StepUnits() { return FlyingHandling::GetTimeStepUnits(); }
  // The VC heli before its rotor spun up: the driver's own work alone.
  static void NoFlightModel() {
    // Model 1 adds no force until its rotor has spun up, which takes 149 active frames from 0. A
    // test that calls this must stay below that number of updates.
    g_Flying.nFlightModel = 1;
    g_Flying.fVCHeliRotor = 0.0f;
  }
};

// The runner sessions set and read the two movement records by the place of a field in them ("g_Flying+4").
TEST(MovementRecordsTest, TheFieldsTheSessionsReadKeepTheirPlaces) {
  // The distance in bytes from the start of the record. A field added or resized ahead of a
  // checked one shifts it and fails the test.
  const auto at = [](const void* field, const void* record) {
    return static_cast<const char*>(field) - static_cast<const char*>(record);
  };
  EXPECT_EQ(at(&g_Flying.bFlyingHandling, &g_Flying), 0);
  EXPECT_EQ(at(&g_Flying.nFlightModel, &g_Flying), 4);
  EXPECT_EQ(at(&g_Flying.FlyingVelocityMultiplier, &g_Flying), 28);
  EXPECT_EQ(at(&g_Flying.FlyingMoveSpeed, &g_Flying), 168);
  EXPECT_EQ(at(&g_Quake.bQuakeMovementEnabled, &g_Quake), 0);
  EXPECT_EQ(at(&g_Quake.bQuakeWarpAllies, &g_Quake), 92);
}

// ---- the built-in lines ----

TEST_F(FlyingHandlingTest, TheBuiltInLinesHoldTheirNumbersAndTheListsTheirOrder) {
  const CFlyingHandlingLine& vcHeli = g_VCHeliDefaultLine;
  EXPECT_STREQ(vcHeli.name, "Default");
  EXPECT_EQ(vcHeli.set, 0);
  EXPECT_FLOAT_EQ(vcHeli.thrust, 0.4f);
  EXPECT_FLOAT_EQ(vcHeli.yawForce, -0.001f);
  EXPECT_FLOAT_EQ(vcHeli.moveDamping, 0.997f);
  EXPECT_FLOAT_EQ(vcHeli.turnDamping.y, 0.82f);
  EXPECT_FLOAT_EQ(vcHeli.turnDrag.z, 7.0f);
  EXPECT_FLOAT_EQ(vcHeli.fixedFactorA, 0.3f);
  EXPECT_FLOAT_EQ(vcHeli.fixedFactorB, 1.7f);
  EXPECT_FLOAT_EQ(vcHeli.windFactor, 0.2f);
  EXPECT_FLOAT_EQ(g_VCPlaneDefaultLine.turnDrag.y, 200.0f);
  EXPECT_FLOAT_EQ(g_VCPlaneDefaultLine.rollStability, -0.007f);

  // The SA plane default differs from "Shamal" in its move damping alone.
  const CFlyingHandlingLine& shamal = g_aSABuiltLines[6];
  EXPECT_STREQ(shamal.name, "Shamal");
  EXPECT_FLOAT_EQ(g_SAPlaneDefaultLine.moveDamping, 0.3f);
  EXPECT_FLOAT_EQ(shamal.moveDamping, 1.0f);
  // Once the three fields that may differ are made equal, one byte comparison covers all the
  // others, including any field added later.
  CFlyingHandlingLine copy = g_SAPlaneDefaultLine;
  copy.moveDamping = shamal.moveDamping;
  // The whole array is copied, not just the text, because memcmp also compares the bytes after the
  // terminator.
  std::memcpy(copy.name, shamal.name, sizeof copy.name);
  copy.set = shamal.set;
  EXPECT_EQ(std::memcmp(&copy, &shamal, sizeof copy), 0);

  EXPECT_FLOAT_EQ(g_aSABuiltLines[21].thrustFalloff, -0.05f) << "RC Baron";
  EXPECT_FLOAT_EQ(g_aSABuiltLines[9].yawForce, -0.000005f) << "AT400";
  EXPECT_FLOAT_EQ(g_aSABuiltLines[14].moveDamping, 0.9985f) << "Maverick";
  EXPECT_EQ(&SAHeliDefaultLine(), &g_aSABuiltLines[14]);
  EXPECT_TRUE(g_aSABuiltLines[7].isHydra);
  EXPECT_TRUE(g_aSABuiltLines[1].isVortex);
  EXPECT_FALSE(g_aSABuiltLines[6].isHydra || g_aSABuiltLines[6].isVortex);

  // Joins the names in list order, so one string comparison checks both membership and order. A
  // negative set would take all lines.
  const auto names = [](const auto& list, int set) {
    std::string joined;
    for (const CFlyingHandlingLine* line : list)
      if (set < 0 || line->set == set) joined += std::string(line->name) + ",";
    return joined;
  };
  EXPECT_EQ(g_aVCHeliLines.size(), 6u);
  // The ten lines of set 1 and the nine of set 0 below add up to these 19, so no line of the list
  // is in a third set.
  EXPECT_EQ(g_aSALines.size(), 19u);
  EXPECT_EQ(names(g_aVCHeliLines, 0), "Sparrow,Seasparrow,Maverick,VCN Maverick,Police Maverick,Hunter,");
  EXPECT_EQ(names(g_aSALines, 1), "Skimmer,Rustler,Beagle,Cropduster,Stuntplane,Shamal,Nevada,AT400,Andromada,Dodo,");
  EXPECT_EQ(names(g_aSALines, 0),
            "Sparrow,Seasparrow,Maverick,News Maverick,Police Maverick,Hunter,Leviathan,Cargobob,Raindance,");
  EXPECT_FLOAT_EQ(g_aVCHeliLines[3]->thrust, 0.65f);

  // Vehicle lines: mass, centre of mass, steering lock, and the turn mass derived from the dimensions.
  EXPECT_FLOAT_EQ(g_DodoVehicleLine.mass, 2500.0f);
  // The turn mass is the mass times the sum of two squared dimensions, over 12. Here 2500 / 12 x
  // 101 gives 21041.67.
  EXPECT_NEAR(g_DodoVehicleLine.turnMass, 21041.666f, 0.01f);
  EXPECT_NEAR(g_MaverickVehicleLine.turnMass, 29270.834f, 0.01f);
  EXPECT_NEAR(g_SeaplaneVehicleLine.turnMass, 42083.332f, 0.01f);
  EXPECT_FLOAT_EQ(g_MaverickVehicleLine.centreOfMass.z, -0.1f);
  EXPECT_FLOAT_EQ(g_DodoVehicleLine.centreOfMass.y, 1.0f);
  EXPECT_FLOAT_EQ(g_SeaplaneVehicleLine.steeringLock, 24.0f);
}

TEST_F(FlyingHandlingTest, ALineReadsItsTokensAndAShortTurnMassIsMultiplied) {
  // The name is cut to 63 characters. The numbers count up from 1, so the value found in a field
  // tells which number was read into it: moveDamping holds 12, the twelfth. The marker tokens and
  // the mixed tabs and spaces in front must not shift that count.
  const CFlyingHandlingLine line(1, "A long name that is cut at sixty-three characters, no more, no less, ever",
                                 "$\tHYDRA  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 99 99");
  EXPECT_EQ(std::strlen(line.name), 63u);
  EXPECT_TRUE(line.isHydra);
  EXPECT_FLOAT_EQ(line.thrust, 1.0f);
  EXPECT_FLOAT_EQ(line.moveDamping, 12.0f);
  EXPECT_FLOAT_EQ(line.turnDamping.x, 13.0f);
  EXPECT_FLOAT_EQ(line.turnDrag.z, 18.0f);
  // Mass 10 with dimensions of 1 gives 10 x (1 + 1) / 12 = 1.67, which is small enough to be
  // multiplied by 5, so 8.33 is stored.
  const CVehicleHandlingLine small("TOY 10.0 1.0 1.0 1.0 0 0 0");
  EXPECT_FLOAT_EQ(small.turnMass, 2.0f * 10.0f / 12.0f * 5.0f);
}

TEST_F(FlyingHandlingTest, LineSettingsTakeTheLastMatchAndIndicesPickSALines) {
  const CFlyingHandlingLine* setting = nullptr;
  // The last argument picks the list searched: true for the VC heli lines, false for the SA lines.
  // "Maverick" is in both, so the pointer shows which list was used.
  FlyingHandling::LoadLineSetting(setting, "Maverick", true);
  EXPECT_EQ(setting, g_aVCHeliLines[2]);
  FlyingHandling::LoadLineSetting(setting, "Shamal", false);
  EXPECT_EQ(setting, &g_aSABuiltLines[6]) << "a plane line for the heli setting: the loader takes it";
  // A name that is not found leaves the pointer as it was, so the setting still holds the line
  // from the call before.
  FlyingHandling::LoadLineSetting(setting, "Hydra", false);
  EXPECT_EQ(setting, &g_aSABuiltLines[6]) << "in no list";

  // Indices count from 1, so 7 picks element 6 of the built-in lines. The heli and the plane
  // setting both get the same line, whatever its kind.
  FlyingHandling::SelectLineByIndex(7);
  EXPECT_EQ(g_Flying.pSAHeliLine, &g_aSABuiltLines[6]);
  EXPECT_EQ(g_Flying.pSAPlaneLine, &g_aSABuiltLines[6]);
  FlyingHandling::SelectLineByIndex(24);
  EXPECT_STREQ(g_Flying.pSAHeliLine->name, "RC Raider");
  for (int index : {0, 25, -1}) {
    // A valid index goes first, so the null pointers below show that the bad index cleared the
    // settings and not that they were empty already.
    FlyingHandling::SelectLineByIndex(7);
    FlyingHandling::SelectLineByIndex(index);
    EXPECT_EQ(g_Flying.pSAHeliLine, nullptr) << index;
    EXPECT_EQ(g_Flying.pSAPlaneLine, nullptr) << index;
  }
}

TEST_F(FlyingHandlingTest, TheStartUpLoadResolvesLineNamesAndLeavesUnknownOnesAtDefault) {
  // The file has to exist before the first frame, because that frame loads the settings.
  WriteGameFile("Trennic.ini", "[Options]\r\nFlyingHandling_VCHeliLine=Hunter\r\nFlyingHandling_SAHeliLine=Shamal\r\n"
                               "FlyingHandling_SAPlaneLine=Concorde\r\n");
  RunFrames(1);
  EXPECT_EQ(g_Flying.pVCHeliLine, g_aVCHeliLines[5]);
  EXPECT_EQ(g_Flying.pSAHeliLine, &g_aSABuiltLines[6]);
  // No line has this name, so the pointer stays null, which stands for the default line.
  EXPECT_EQ(g_Flying.pSAPlaneLine, nullptr);
}

// ---- the choice of vehicles ----

TEST_F(FlyingHandlingTest, OnlyTheAllowedKindsAreAffectedAndOthersStayUntouched) {
  // The settings are loaded in the first frame, so it has to pass before the test sets any of them
  // by hand.
  RunFrames(1);
  // Pairs a vehicle model with the one setting that allows its kind. The setting is switched off
  // and on again through the pointer, so each case leaves it on for the next.
  struct Case {
    int16_t model;
    uint8_t* toggle;
    const char* what;
  };
  const Case cases[] = {{90, &g_Flying.bFlyingAffectCars, "car"},
                        {147, &g_Flying.bFlyingAffectBikes, "bike"},
                        {140, &g_Flying.bFlyingAffectBoats, "boat"},
                        {145, &g_Flying.bFlyingAffectHelis, "heli"},
                        {146, &g_Flying.bFlyingAffectPlanes, "plane"}};
  g_Flying.bFlyingHandling = 1;
  for (const Case& c : cases) {
    const HostAddr vehicle = Board(c.model);
    EXPECT_TRUE(FlyingHandlingAppliesToPlayerVehicle()) << c.what;
    *c.toggle = 0;
    EXPECT_FALSE(FlyingHandlingAppliesToPlayerVehicle()) << c.what;
    const std::vector<uint8_t> before = Record(vehicle);
    // Cleared by hand so that the 1 found after the update can only come from the driver. It asks
    // for a reload whenever it has no vehicle to fly, so that it later starts from the vehicle's
    // real state.
    g_Flying.bFlyingReloadState = 0;
    FlyingHandling::Update();
    // The whole record is compared, so a write to any field of a vehicle that is not affected
    // fails here.
    EXPECT_EQ(Record(vehicle), before) << c.what;
    EXPECT_EQ(g_Flying.bFlyingReloadState, 1) << c.what;
    *c.toggle = 1;
    // Removing the vehicle also puts the player on foot, which the last check of this test relies
    // on.
    sim::RemoveEntity(vehicle);
  }
  // A train is of no allowed kind.
  const HostAddr train = Board(144);
  EXPECT_FALSE(FlyingHandlingAppliesToPlayerVehicle());
  sim::RemoveEntity(train);
  EXPECT_FALSE(FlyingHandlingAppliesToPlayerVehicle()) << "on foot";
}

// ---- the driver ----

// One frame: the matrix rows, both speeds and the float at +0xCC change; nothing else of the record does.
TEST_F(FlyingHandlingTest, TheDriverWritesBackTheRowsAndSpeedsAndNothingElse) {
  RunFrames(1);
  const HostAddr car = Board(90);
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.1f, 0.2f, 0.0f});
  // Any value other than 0 would do: the driver has to be seen clearing it.
  kVehicleFlyingClearedFloat.Write(car, 5.0f);
  g_Flying.bFlyingHandling = 1;
  NoFlightModel();
  const std::vector<uint8_t> before = Record(car);
  FlyingHandling::Update();
  const std::vector<uint8_t> after = Record(car);
  const uint32_t matrix = kEntityMatrix.offset;
  for (uint32_t at = 0; at < kVehicleSize; ++at) {
    // The matrix is four rows of 0x10 bytes, and only the first 0x0C of each, its x, y and z, may
    // change. Byte 0x1C, for example, gives 0x1C % 0x10 = 0x0C and so belongs to the fourth word
    // of the second row, which the driver must leave alone.
    const bool row = at >= matrix && at < matrix + 0x40 && (at - matrix) % 0x10 < 0x0C;
    // One range from the start of the move speed to the end of the turn speed, 12 bytes being
    // three floats.
    const bool speeds = at >= kEntityMoveSpeed.offset && at < kEntityTurnSpeed.offset + 12;
    const bool cleared = at >= kVehicleFlyingClearedFloat.offset && at < kVehicleFlyingClearedFloat.offset + 4;
    if (!row && !speeds && !cleared) {
      ASSERT_EQ(after[at], before[at]) << "offset " << at;
    }
  }
  EXPECT_EQ(kVehicleFlyingClearedFloat.Read(car), 0.0f);
  const float t = StepUnits();
  // The load cancelled the gravity the driver then takes: a car's fall speed stays where it was.
  EXPECT_NEAR(Speed(car).z, 0.0f, 1e-6f);
  // The position moves by the speed times the step in the same update, so the driver itself moves
  // the vehicle without waiting for the host.
  EXPECT_NEAR(Position(car).y, kAir.y + 0.2f * t, 1e-3f);
  EXPECT_EQ(g_Flying.fFlyingMass, 5000.0f) << "the VC heli's vehicle line";
}

TEST_F(FlyingHandlingTest, APlaneKeepsTheGravityStepAndLaterFramesDoNotCancelIt) {
  RunFrames(1);
  const HostAddr plane = Board(146);
  g_Flying.bFlyingHandling = 1;
  NoFlightModel();
  FlyingHandling::Update();
  const float t = StepUnits();
  // For a plane the load does not make up for gravity, so one step of it shows at once, unlike for
  // the car in the test above.
  EXPECT_NEAR(Speed(plane).z, -0.008f * t, 1e-6f);
  const HostAddr car = sim::CreateVehicle(90, kAir);
  // Only the player's link to the vehicle is cleared; the plane stays in the world. The update
  // that follows must run while the player is on foot, since that is what makes the driver load
  // the next vehicle afresh.
  kPedVehicle.Write(sim::PlayerPed(), 0);  // on foot
  FlyingHandling::Update();
  sim::SetDriver(car, sim::PlayerPed());
  FlyingHandling::Update();
  EXPECT_NEAR(Speed(car).z, 0.0f, 1e-6f) << "entering another vehicle loads it again";
  FlyingHandling::Update();
  // This update does not load, so nothing offsets gravity and the fall begins.
  EXPECT_NEAR(Speed(car).z, -0.008f * t, 1e-6f) << "the state goes on by itself";
}

TEST_F(FlyingHandlingTest, AFlightModelOutsideTheRangeWrapsRatherThanClamps) {
  // Loaded from the file: the first frame's driver wraps it.
  WriteGameFile("Trennic.ini", "[Options]\r\nFlyingHandling=1\r\nFlyingHandling_FlightModel=7\r\n");
  // The car is there before the first frame, so the driver has a vehicle to fly as soon as the
  // settings are loaded.
  const HostAddr car = Board(90);
  RunFrames(1);
  EXPECT_EQ(g_Flying.nFlightModel, 7) << "loaded as it stands";
  // The first frame leaves the loaded 7 in place, and the wrap shows only after this second one.
  RunFrames(1);
  EXPECT_EQ(g_Flying.nFlightModel, 0);
  EXPECT_EQ(g_Flying.pVehicleLine, &g_DodoVehicleLine);
  // A model below 0 becomes 4 and one above 4 becomes 0. This is not a remainder: -3 gives 4,
  // where counting round by five would give 2. The vehicle line has to follow the corrected
  // number.
  struct Case {
    int32_t set, runs;
    const CVehicleHandlingLine* line;
  };
  for (const Case& c : {Case{-3, 4, &g_SeaplaneVehicleLine}, Case{5, 0, &g_DodoVehicleLine},
                        Case{-1, 4, &g_SeaplaneVehicleLine}, Case{3, 3, &g_MaverickVehicleLine}}) {
    g_Flying.nFlightModel = c.set;
    FlyingHandling::Update();
    EXPECT_EQ(g_Flying.nFlightModel, c.runs) << c.set;
    EXPECT_EQ(g_Flying.pVehicleLine, c.line) << c.set;
  }
  static_cast<void>(car);
}

TEST_F(FlyingHandlingTest, MultipliersActOnlyOnWhatTheHostSeesAndWhereTheVehicleGoes) {
  RunFrames(1);
  const HostAddr car = Board(90);
  kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.1f, 0.2f, 0.0f});
  g_Flying.bFlyingHandling = 1;
  NoFlightModel();
  // The load divides by the multiplier and the write-back multiplies again: 0.1 becomes 0.05 in
  // the state and 0.1 in the vehicle, so switching flying on does not change the speed the host
  // sees.
  g_Flying.FlyingVelocityMultiplier = {2, 2, 1};
  FlyingHandling::Update();
  const float t = StepUnits();
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.x, 0.05f, 1e-6f) << "loaded speed divided";
  EXPECT_NEAR(Speed(car).x, 0.1f, 1e-6f);
  // Taken after the loading update, so the distance below is that of one later step alone.
  const CVector3 from = Position(car);
  FlyingHandling::Update();
  // A second division would show 0.025 here, and a scaled value kept in the state would show 0.1.
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.x, 0.05f, 1e-5f) << "the state's own stays unscaled";
  EXPECT_NEAR(Speed(car).x, 0.1f, 1e-5f);
  EXPECT_NEAR(Position(car).x - from.x, 0.1f * t, 1e-4f) << "twice the state's own";
  EXPECT_NEAR(Position(car).y - from.y, 0.2f * t, 1e-4f);
}

// A velocity multiplier the menu would refuse (0, or not a number) that reaches the driver all the same counts as
// 1: the vehicle flies on at its speed instead of being thrown to 0 0 0 under the sea.
TEST_F(FlyingHandlingTest, AnUnusableVelocityMultiplierCountsAsOne) {
  RunFrames(1);
  const float unusable[] = {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  float x = kAir.x;
  for (const float factor : unusable) {
    SCOPED_TRACE(factor);
    // Starts each factor from default settings, so nothing kept from the last case, such as its
    // last good matrix, can help this one pass.
    g_Flying = CFlyingHandlingState{};
    // The cars of earlier cases stay in the world, so each new one stands 30 units further along
    // x.
    const HostAddr car = Board(90, {x += 30.0f, kAir.y, kAir.z});
    kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.1f, 0.2f, 0.0f});
    g_Flying.bFlyingHandling = 1;
    NoFlightModel();
    g_Flying.FlyingVelocityMultiplier = {factor, 1.0f, 1.0f};
    const CVector3 from = Position(car);
    RunFrames(3);
    const CVector3 to = Position(car);
    EXPECT_NEAR(Speed(car).x, 0.1f, 1e-4f);
    // This also fails for a position that is not a number, since any comparison with NaN is false.
    EXPECT_GT(to.x, from.x) << "flying on along x";
    EXPECT_LT(to.x - from.x, 1.0f);
    EXPECT_NEAR(to.z, from.z, 1.0f) << "not thrown under the sea";
  }
}

// With "Affected by Physics" off the host's physics no longer holds the vehicle up: a car parked on the ground,
// flown under each model with nothing pressed, stays on the ground under it (its lowest corner) with the player in it.
TEST_F(FlyingHandlingTest, AParkedCarStaysOnTheGroundWithoutTheHostsPhysics) {
  RunFrames(1);
  for (int32_t model = 0; model < kFlightModelCount; ++model) {
    SCOPED_TRACE(model);
    // Each model gets its own spot 40 units further on, and the ground height is measured there,
    // not assumed.
    const float x = 700.0f + 40.0f * static_cast<float>(model), y = -950.0f;
    const float ground = sim::GroundBelow(x, y, 200.0f);
    // The height is only provisional: the car has to exist before its box can be read, and it is
    // put down right after.
    const HostAddr car = Board(90, {x, y, ground + 10.0f});
    sim::Vec3 min{}, max{};
    sim::EntityBox(car, min, max);
    // min.z is the lowest corner relative to the car's position and is negative, so subtracting it
    // lifts the car: with -0.5 it stands at ground + 0.5 and just touches.
    kit::Write(GetEntityMatrix(car) + kMatrixPosition, CVector3{x, y, ground - min.z});  // parked
    g_Flying.bFlyingHandling = 1;
    g_Flying.bFlyingAffectedByPhysics = 0;
    g_Flying.nFlightModel = model;
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames(1);
      // Checked in every frame, so a car that sinks and comes back up fails too. The small margin
      // allows for float rounding.
      ASSERT_GE(Position(car).z + min.z, ground - 1e-3f) << "frame " << frame;
    }
    sim::RemoveEntity(car);
    // One frame on foot makes the driver load the next car. Without physics it would otherwise go
    // on with the state of the removed one.
    RunFrames(1);
  }
}

TEST_F(FlyingHandlingTest, DisabledControlsCutTheSpeedAndInvertedPitchIsForPlanesOnly) {
  RunFrames(1);
  const HostAddr car = Board(90);
  const HostAddr pad = GetLocalPlayerPad();
  g_Flying.FlyingMoveSpeed = {0.0f, 1.0f, 0.0f};
  kPadDisabledControls.Write(pad, 1);
  FlyingHandling::ProcessControlInputs();
  // Enabled again before the pitch is read below.
  kPadDisabledControls.Write(pad, 0);
  // One call takes the speed from 1 to 0.28. The call is made directly, so no flight model or
  // gravity has a part in it.
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.Magnitude(), 0.28f, 1e-6f);

  kit::Write<int16_t>(kPadWord.At(pad, 1), 100);  // pitch
  g_Flying.bFlyingInvertPlaneY = 1;
  EXPECT_EQ(FlyingHandling::GetPitchInput(), 100.0f) << "a car";
  // The inversion depends on the vehicle the player is in, so the same pad value is read again
  // from a plane, and only the sign may change.
  sim::RemoveEntity(car);
  Board(146);
  EXPECT_EQ(FlyingHandling::GetPitchInput(), -100.0f) << "a plane";
  kit::Write<int16_t>(kPadWord.At(pad, 1), 0);
}

TEST_F(FlyingHandlingTest, AnInsaneStateGoesBackToTheLastGoodMatrixAndStops) {
  RunFrames(1);
  const HostAddr car = Board(90);
  g_Flying.bFlyingHandling = 1;
  NoFlightModel();
  FlyingHandling::Update();
  // A copy is needed because later updates may write the field again. One good update has to come
  // first, or there would be nothing to go back to.
  const CMatrix4 good = g_Flying.LastGoodFlyingMatrix;
  // Shows that a real matrix was stored, as an empty one would hold 0 here.
  EXPECT_EQ(good.m[3][3], 1.0f);
  struct Case {
    const char* what;
    CVector3 speed;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The last speed is finite, so a check for NaN and infinity alone would let it through; the
  // driver also has to refuse values that are too large.
  for (const Case& c : {Case{"NaN", {nan, 0, 0}}, Case{"infinite", {0, inf, 0}}, Case{"huge", {0, 0, 2e6f}}}) {
    g_Flying.bFlyingAffectedByPhysics = 1;  // loads the vehicle's speed
    kit::Write(kEntityMoveSpeed.Addr(car), c.speed);
    FlyingHandling::Update();
    // The comparison is exact: even one step of movement on top of the stored matrix would fail
    // it.
    EXPECT_EQ(std::memcmp(&g_Flying.FlyingMatrix, &good, sizeof good), 0) << c.what;
    EXPECT_EQ(Speed(car).x, 0.0f) << c.what;
    EXPECT_EQ(Speed(car).y, 0.0f) << c.what;
    EXPECT_EQ(Speed(car).z, 0.0f) << c.what;
    EXPECT_EQ(Position(car).z, good.m[3][2]) << c.what;
  }
}

// The VC heli model spins its rotor up over 149 active frames, then acts (and never spins up again).
TEST_F(FlyingHandlingTest, TheVCHeliActsFromItsHundredAndFiftiethFrame) {
  RunFrames(1);
  Board(145, {kAir.x, kAir.y, 400.0f});  // high enough to fall freely for 150 frames
  g_Flying.bFlyingHandling = 1;
  g_Flying.nFlightModel = 1;
  g_Flying.fVCHeliRotor = 0.0f;
  int firstActive = 0;
  // The limit of 160 ends the loop if the model never acts, and firstActive then stays 0 and fails
  // the check.
  for (int frame = 1; frame <= 160 && firstActive == 0; ++frame) {
    const CVector3 before = g_Flying.FlyingMoveSpeed;
    // Read before the update, which uses the flag up. In a loading frame the expected speed is set
    // to the result itself, so that frame never counts as active.
    const bool loads = g_Flying.bFlyingReloadState;
    FlyingHandling::Update();
    // Only gravity acts before: the speed drops by g t a frame (the first frame also loads the state).
    const float expected = loads ? g_Flying.FlyingMoveSpeed.z : before.z - 0.008f * StepUnits();
    // Any change beyond gravity's own step means that the model has begun to push.
    if (std::fabs(g_Flying.FlyingMoveSpeed.z - expected) > 1e-5f) firstActive = frame;
  }
  EXPECT_EQ(firstActive, 150);
  // If the rotor went on growing, these further frames would carry it past the narrow range
  // checked below.
  for (int frame = 0; frame < 100; ++frame) FlyingHandling::Update();
  EXPECT_GT(g_Flying.fVCHeliRotor, 0.22f);
  EXPECT_LT(g_Flying.fVCHeliRotor, 0.221f) << "it settles";
}

}  // namespace
