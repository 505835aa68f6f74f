// The five flight models one frame at a time on the flying state, their quirks, the inputs they read from the
// player's pad, and whole flights of the player's vehicle in the simulated host at 30 and 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "movement/flying_handling.h"
#include "movement/flying_models.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr sim::Vec3 kAir{811.875f, -900.0f, 60.0f};
constexpr float kG = 0.008f;

// Pad words the flight models read (kit pad record): steering, pitch, the triggers, brake and gas.
constexpr int kWordSteer = 0, kWordPitch = 1, kWordLeftTrigger = 5, kWordRightTrigger = 7, kWordBrake = 14,
              kWordGas = 16;

class FlightModelsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    const HostAddr vehicle = sim::CreateVehicle(90, kAir);
    sim::SetDriver(vehicle, sim::PlayerPed());
    // Level, facing +y, at rest.
    g_Flying.FlyingMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {kAir.x, kAir.y, kAir.z, 1}}};
    g_Flying.FlyingMoveSpeed = g_Flying.FlyingTurnSpeed = {0, 0, 0};
  }
  // Written now and held through the game's pad updates, which make pad 0 again every frame.
  static void Word(int index, int16_t value) {
    kit::Write<int16_t>(kPadWord.At(GetLocalPlayerPad(), index), value);
    testing_support::HoldPadWord(kPadWord.offset + 2 * static_cast<uint32_t>(index), value);
  }
  // The lines of a model as the driver chooses them, without running it.
  static void Model(int model) {
    g_Flying.nFlightModel = model;
    g_Flying.bFlyingHandling = 1;
    const bool reload = g_Flying.bFlyingReloadState;
    const CMatrix4 matrix = g_Flying.FlyingMatrix;
    const CVector3 move = g_Flying.FlyingMoveSpeed, turn = g_Flying.FlyingTurnSpeed;
    g_Flying.bFlyingReloadState = 0;
    g_Flying.bFlyingAffectedByPhysics = 0;
    // Update chooses the lines first; the state is put back after it.
    FlyingHandling::Update();
    g_Flying.FlyingMatrix = matrix;
    g_Flying.FlyingMoveSpeed = move;
    g_Flying.FlyingTurnSpeed = turn;
    g_Flying.bFlyingReloadState = reload;
  }
  static float T() { return FlyingHandling::GetTimeStepUnits(); }
  static float YawRate() { return g_Flying.FlyingTurnSpeed.z; }
};

// ---- the inputs ----

TEST_F(FlightModelsTest, ControlInputsComeFromTheirPadQueries) {
  struct Case {
    int word;
    int16_t value;
    float (*input)();
    float expected;
  };
  const Case cases[] = {
      {kWordGas, 255, FlyingHandling::GetAccelerateInput, 255},
      {kWordBrake, 200, FlyingHandling::GetBrakeInput, 200},
      {kWordSteer, -90, FlyingHandling::GetSteerInput, -90},
      {kWordPitch, 60, FlyingHandling::GetPitchInput, 60},
  };
  for (const Case& c : cases) {
    Word(c.word, c.value);
    EXPECT_EQ(c.input(), c.expected) << c.word;
    Word(c.word, 0);
  }
  // The pitch takes the larger of the negated hydraulics axis (the steering word here) and the pitch axis.
  Word(kWordSteer, 100);
  Word(kWordPitch, 50);
  EXPECT_EQ(FlyingHandling::GetPitchInput(), -100.0f);
  Word(kWordSteer, 0);
  Word(kWordPitch, 0);
  EXPECT_FALSE(FlyingHandling::GetRudderLeftInput() || FlyingHandling::GetRudderRightInput());
  Word(kWordLeftTrigger, 255);
  EXPECT_TRUE(FlyingHandling::GetRudderLeftInput());
  Word(kWordRightTrigger, 255);
  EXPECT_TRUE(FlyingHandling::GetRudderRightInput());
}

TEST_F(FlightModelsTest, TheSteeringIsSmoothedAndSquaredIntoTheSteeringAngle) {
  Model(0);
  g_Flying.fFlyingSteer = 0.0f;
  Word(kWordSteer, -128);  // full left: s heads for +1
  FlyingHandling::ProcessControlInputs();
  const float s = std::min(1.0f, 0.2f * T());
  EXPECT_NEAR(g_Flying.fFlyingSteer, s, 1e-6f);
  EXPECT_NEAR(g_Flying.fFlyingSteerAngle, 30.0f * 3.14159265f / 180.0f * s * s, 1e-6f);
  g_Flying.fFlyingSteer = -0.5f;
  Word(kWordSteer, 0);
  FlyingHandling::ProcessControlInputs();
  EXPECT_LT(g_Flying.fFlyingSteerAngle, 0.0f) << "the sign kept through the square";
  g_Flying.fFlyingSteer = 0.0f;
}

// ---- classic models, one frame each ----

TEST_F(FlightModelsTest, TheClassicHeliLiftsByItsThrottle) {
  Model(1);
  const float t = T();
  struct Case {
    const char* what;
    int16_t gas, brake;
    float thrust;  // in units of g t
  };
  const float thrust = g_VCHeliDefaultLine.thrust;
  for (const Case& c : {Case{"hovering", 0, 0, 0.95f}, Case{"full gas", 255, 0, thrust + 0.95f},
                        Case{"full brake", 0, 255, thrust * -2.0f + 0.95f}}) {
    g_Flying.FlyingMoveSpeed = g_Flying.FlyingTurnSpeed = {0, 0, 0};
    Word(kWordGas, c.gas);
    Word(kWordBrake, c.brake);
    FlyingHandling::ProcessClassicFlyingControl(6);
    EXPECT_NEAR(g_Flying.FlyingMoveSpeed.z, kG * c.thrust * t, 1e-6f) << c.what;
    EXPECT_NEAR(g_Flying.FlyingMoveSpeed.x, 0.0f, 1e-7f) << c.what;
  }
}

TEST_F(FlightModelsTest, TheClassicHeliHeightLimitHalvesTheThrustTenUnitsAbove) {
  Model(1);
  g_Flying.bFlyingUseHeightLimits = 1;
  g_Flying.FlyingMatrix.m[3][2] = g_Flying.fVCHeliHeightLimit + 10.0f;
  FlyingHandling::ProcessClassicFlyingControl(6);
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.z, kG * 0.95f * 0.5f * T(), 1e-6f);
}

// The rudder buttons per model: left yaws left (the turn speed about up grows), right yaws right; with both, the
// classic heli yaws left, the SA heli not at all.
TEST_F(FlightModelsTest, RudderButtonsPerModel) {
  struct Case {
    int model;
    bool left, right;
    int sign;  // of the yaw rate
  };
  const Case cases[] = {{1, true, false, 1}, {1, false, true, -1}, {1, true, true, 1},
                        {3, true, false, 1}, {3, false, true, -1}, {3, true, true, 0}};
  for (const Case& c : cases) {
    Model(c.model);
    g_Flying.fVCHeliRotor = 0.3f;
    g_Flying.FlyingMoveSpeed = g_Flying.FlyingTurnSpeed = {0, 0, 0};
    Word(kWordLeftTrigger, c.left ? 255 : 0);
    Word(kWordRightTrigger, c.right ? 255 : 0);
    if (c.model == 1) {
      FlyingHandling::ProcessClassicFlyingControl(6);
    } else {
      FlyingHandling::RunSAFlightModel(6);
    }
    const std::string what = "model " + std::to_string(c.model) + (c.left ? " left" : "") + (c.right ? " right" : "");
    if (c.sign == 0) {
      EXPECT_NEAR(YawRate(), 0.0f, 1e-9f) << what;
    } else {
      EXPECT_GT(YawRate() * static_cast<float>(c.sign), 1e-6f) << what;
    }
  }
}

TEST_F(FlightModelsTest, TheDodoClampsItsSpeedsAndLiftsWithForwardSpeed) {
  Model(0);
  g_Flying.FlyingMoveSpeed = {0.0f, 3.0f, 0.0f};
  g_Flying.FlyingTurnSpeed = {0.0f, 0.0f, 0.5f};
  FlyingHandling::ProcessClassicFlyingControl(0);
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.Magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(g_Flying.FlyingTurnSpeed.Magnitude(), 0.2f, 1e-5f);
  // Level at a slower forward speed: lift (0.5 × 0.05 K t) along up, K = |v|² (v·F)².
  g_Flying.FlyingMoveSpeed = {0.0f, 0.5f, 0.0f};
  g_Flying.FlyingTurnSpeed = {0, 0, 0};
  FlyingHandling::ProcessClassicFlyingControl(0);
  const float K = 0.25f * 0.25f;
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.z, 0.5f * 0.05f * K * T(), 1e-6f);
}

TEST_F(FlightModelsTest, TheClassicPlaneGivesNoThrustBackwardsWithoutThrottle) {
  Model(2);
  g_Flying.FlyingMoveSpeed = {0.0f, -0.3f, 0.0f};
  FlyingHandling::ProcessClassicFlyingControl(5);
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.y, -0.3f, 1e-6f) << "no thrust with a positive falloff";
  // Reverse thrust weakens with the backward speed: at -0.3 it is (−1 + 8 × 0.97 × 0.3) clipped at 0.
  Word(kWordBrake, 255);
  g_Flying.FlyingMoveSpeed = {0.0f, -0.3f, 0.0f};
  FlyingHandling::ProcessClassicFlyingControl(5);
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.y, -0.3f, 1e-6f) << "8 × falloff × |fwd| beyond |throttle|";
  g_Flying.FlyingMoveSpeed = {0.0f, -0.05f, 0.0f};
  FlyingHandling::ProcessClassicFlyingControl(5);
  const float reverse = (-1.0f + 8.0f * 0.97f * 0.05f) * g_VCPlaneDefaultLine.thrust * 0.1f * T();
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.y, -0.05f + reverse, 1e-6f);
}

// ---- SA-style models ----

TEST_F(FlightModelsTest, TheSAHeliHangingStillGainsItsLiftAndTheExtraUpwardTerm) {
  Model(3);
  FlyingHandling::RunSAFlightModel(6);
  EXPECT_NEAR(g_Flying.FlyingMoveSpeed.z, (0.45f + 0.5f) * kG * T(), 1e-6f);
  EXPECT_EQ(g_SAFlight.SAFlyingBody.flight.thrust, SAHeliDefaultLine().thrust)
      << "Maverick's numbers without a selection";
}

TEST_F(FlightModelsTest, TheSAHeliUpsideDownLevelsAtItsClampLimit) {
  Model(3);
  const float t = T();
  // Rolled a quarter past upside down: up points down, right tilted.
  for (float tilt : {0.3f, 0.9f}) {
    const float c = std::sqrt(1.0f - tilt * tilt);
    g_Flying.FlyingMatrix = {{{c, 0, tilt, 0}, {0, 1, 0, 0}, {tilt, 0, -c, 0}, {kAir.x, kAir.y, kAir.z, 1}}};
    g_Flying.FlyingMoveSpeed = g_Flying.FlyingTurnSpeed = {0, 0, 0};
    FlyingHandling::RunSAFlightModel(6);
    // The torque of the limit k = formLift with gain attackLift, whatever the tilt, then the damping.
    const CFlyingHandlingLine& L = SAHeliDefaultLine();
    const float about = std::fabs(L.formLift * L.attackLift * t);
    EXPECT_NEAR(std::fabs(g_Flying.FlyingTurnSpeed.y), about, about * 0.05f) << tilt;
  }
}

TEST_F(FlightModelsTest, TheSAPlaneThrustsOnlyAsTheThrottleSays) {
  Model(4);
  struct Case {
    const char* what;
    int16_t gas, brake;
    float forward;
    bool gains, loses;
  };
  for (const Case& c : {Case{"released, moving", 0, 0, 0.5f, false, false},
                        Case{"braking, moving forwards", 0, 255, 0.5f, false, false},
                        Case{"braking, still", 0, 255, 0.0f, false, true},
                        Case{"gas", 255, 0, 0.2f, true, false}}) {
    g_Flying.FlyingMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {kAir.x, kAir.y, kAir.z, 1}}};
    g_Flying.FlyingMoveSpeed = {0.0f, c.forward, 0.0f};
    g_Flying.FlyingTurnSpeed = {0, 0, 0};
    Word(kWordGas, c.gas);
    Word(kWordBrake, c.brake);
    FlyingHandling::RunSAFlightModel(3);
    const float change = g_Flying.FlyingMoveSpeed.y - c.forward;
    if (c.gains) {
      EXPECT_GT(change, 1e-6f) << c.what;
    } else if (c.loses) {
      EXPECT_LT(change, -1e-6f) << c.what;
    } else {
      EXPECT_NEAR(change, 0.0f, 1e-7f) << c.what;
    }
  }
}

TEST_F(FlightModelsTest, ASAFrameWithoutTimeLeavesTheBodyUntouched) {
  Model(4);
  FlyingHandling::PrepareSABody();
  g_SAFlight.SAFlyingBody.moveSpeed = {0.1f, 0.5f, 0.0f};
  g_SAFlight.bSAFlightIsHeli = false;
  g_SAFlight.fSATimeStep = 0.0f;
  const CSAFlyingBody before = g_SAFlight.SAFlyingBody;
  FlyingHandling::ProcessSAFlyingControl(g_SAFlight.SAFlyingBody, 3, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(std::memcmp(&before, &g_SAFlight.SAFlyingBody, sizeof before), 0);
  g_SAFlight.fSATimeStep = 1.0f;
  FlyingHandling::ProcessSAFlyingControl(g_SAFlight.SAFlyingBody, 9, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(std::memcmp(&before, &g_SAFlight.SAFlyingBody, sizeof before), 0) << "no variant above 8";
}

// ---- whole flights ----

class FlightsTest : public FlightModelsTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FlightModelsTest::SetUp();
    sim::Options options = sim::CurrentOptions();
    options.fps = GetParam();
    sim::Configure(options);
    RunFrames(1);
  }
  CVector3 Where() const { return kit::Read<CVector3>(GetEntityMatrix(GetControlledVehicle()) + kMatrixPosition); }
};

INSTANTIATE_TEST_SUITE_P(Fps, FlightsTest, testing::Values(30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_P(FlightsTest, TheSAHeliClimbsOnFullGasAndFliesForwardOnTheStick) {
  const int fps = GetParam();
  g_Flying.bFlyingHandling = 1;
  g_Flying.nFlightModel = 3;
  const CVector3 start = Where();
  Word(kWordGas, 255);
  RunFrames(2 * fps);
  const CVector3 climbed = Where();
  Word(kWordPitch, -128);  // stick forward: the nose goes down, the heli goes forward
  RunFrames(fps);
  const CVector3 flown = Where();
  Word(kWordGas, 0);
  Word(kWordPitch, 0);
  const float climb = climbed.z - start.z, forward = flown.y - climbed.y;
  // Pinned per frame rate (the models are stepped per frame, so the two rates differ a little).
  const float expectedClimb = fps == 30 ? 12.677f : 12.151f, expectedForward = fps == 30 ? 1.112f : 1.108f;
  EXPECT_NEAR(climb, expectedClimb, 0.01f) << fps;
  EXPECT_NEAR(forward, expectedForward, 0.01f) << fps;
}

// A car going at 1.2 forwards under the Dodo model: lift grows with the forward speed, so it climbs away.
TEST_P(FlightsTest, TheDodoTakesOffFromAFastRun) {
  const int fps = GetParam();
  g_Flying.bFlyingHandling = 1;
  g_Flying.nFlightModel = 0;
  kit::Write(kEntityMoveSpeed.Addr(GetControlledVehicle()), CVector3{0.0f, 1.2f, 0.0f});
  const CVector3 start = Where();
  RunFrames(fps);
  const CVector3 end = Where();
  const float expectedForward = fps == 30 ? 49.216f : 49.608f, expectedClimb = fps == 30 ? 29.542f : 27.556f;
  EXPECT_NEAR(end.y - start.y, expectedForward, 0.01f) << fps;
  EXPECT_NEAR(end.z - start.z, expectedClimb, 0.01f) << fps;
}

}  // namespace
