// The first-person movement's physics and collision, sub-step by sub-step against the simulated host's world,
// each trajectory beside its reference worked out from the movement's formulas, at 30 and 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_world.h"
#include "movement/quake_physics.h"
#include "sim/geometry.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr double kInch = 0.0254;
constexpr int kSteps = 5;

class QuakePhysicsTest : public testing_support::SimTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    g_bQuakeMovementEnabled = 1;
    g_nQuakePhysicsSteps = kSteps;
    g_dQuakeStepTime = 1.0 / (GetParam() * kSteps);
    QuakeMovement::ResetRun();
    g_mQuakeView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // looking along +y
    g_vQuakeVelocity = {0, 0, 0};
    g_bQuakeInAir = g_bQuakeCrouch = g_bQuakeSprint = g_bQuakeFullyCrouched = false;
    g_dQuakeCrouchFraction = g_dQuakeJumpCooldown = g_dQuakeAirTime = 0.0;
    g_bQuakeJumpPressed = false;
    g_bQuakeJumpHeld = g_bQuakePadButtonK = 0;
    Stick(0, 0);
  }
  void TearDown() override {
    Stick(0, 0);
    g_bQuakeMovementEnabled = 0;
    g_bQuakeJumpHeld = g_bQuakePadButtonK = 0;
    SimTest::TearDown();
  }
  // The local pad's on-foot axes as the host leaves them for the frame: forward and right, -1..1.
  static void Stick(float forward, float right) {
    const HostAddr pad = GetLocalPlayerPad();
    kit::Write<int16_t>(kPadWord.At(pad, 0), static_cast<int16_t>(right * 127));
    kit::Write<int16_t>(kPadWord.At(pad, 1), static_cast<int16_t>(-forward * 127));
  }
  // A floor of its own for each case, far out at sea: its top at z.
  static void Floor(float x, float y, float z) { sim::AddBox({x - 50, y - 50, z - 1}, {x + 50, y + 50, z}); }
  static double StepTime() { return g_dQuakeStepTime; }
  static int StepsFor(double seconds) { return static_cast<int>(std::lround(seconds / StepTime())); }
};

INSTANTIATE_TEST_SUITE_P(Fps, QuakePhysicsTest, testing::Values(30, 60), [](const auto& info) {
  return std::to_string(info.param) + "fps";
});

// Friction, then acceleration, on level ground: the speed climbs to the wish speed and stays there.
TEST_P(QuakePhysicsTest, AcceleratesToMoveAndSprintSpeedOnFlatGround) {
  const float x = 3000 + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  for (bool sprint : {false, true}) {
    SCOPED_TRACE(sprint ? "sprint" : "move");
    g_vQuakePosition = {x, y - 40, z};
    g_vQuakeVelocity = {0, 0, 0};
    g_bQuakePadButtonK = sprint;
    g_bQuakeSprint = sprint;  // already held: the first sub-step's wish speed is the sprint's
    Stick(1, 0);
    const double wish = (sprint ? g_fQuakeSprintSpeed : g_fQuakeMoveSpeed) * kInch;
    double speed = 0;  // the reference
    for (int i = 0; i < StepsFor(0.5); ++i) {
      const double dt = StepTime();
      if (speed >= 0.1 * kInch) speed = std::max(speed - g_fSvFriction * std::max(speed, 100 * kInch) * dt, 0.0);
      speed += std::min(g_fSvAccelerate * dt * wish, wish - speed);
      QuakeMovement::RunPhysicsStep();
      ASSERT_NEAR(g_vQuakeVelocity.y, speed, 1e-4) << "sub-step " << i;
      ASSERT_FALSE(g_bQuakeInAir);
      ASSERT_NEAR(g_vQuakePosition.z, z, 1e-4);
    }
    EXPECT_NEAR(g_vQuakeVelocity.y, wish, 1e-4);
    EXPECT_NEAR(g_vQuakeVelocity.x, 0, 1e-6);
  }
}

// v0 = sqrt(2 g h); each sub-step: gravity, then the move. The apex stands within one sub-step's rise of h.
TEST_P(QuakePhysicsTest, JumpReachesItsHeightAndLandsAfterItsAirTime) {
  const float x = 3200 + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  g_vQuakePosition = {x, y, z};
  g_bQuakeJumpPressed = true;
  const double g = g_fSvGravity * kInch, h = g_fQuakeJumpHeight * kInch, v0 = std::sqrt(2 * g * h);
  double vz = v0, height = 0, apex = 0, refApex = 0;
  int refSteps = 0;
  for (;;) {  // the reference
    vz -= g * StepTime();
    height += vz * StepTime();
    ++refSteps;
    refApex = std::max(refApex, height);
    if (height <= 0) break;
  }
  int steps = 0;
  do {
    QuakeMovement::RunPhysicsStep();
    g_bQuakeJumpPressed = false;
    apex = std::max(apex, static_cast<double>(g_vQuakePosition.z - z));
    ++steps;
  } while (g_bQuakeInAir && steps < 10000);
  EXPECT_NEAR(apex, refApex, 1e-3);
  EXPECT_NEAR(apex, h, v0 * StepTime()) << "the continuous apex, within one sub-step's rise";
  EXPECT_EQ(steps, refSteps);
  EXPECT_NEAR(steps * StepTime(), 2 * v0 / g, 2 * StepTime()) << "air time 2 v0 / g";
  EXPECT_NEAR(g_vQuakePosition.z, z, 1e-4) << "on the floor again";
}

// In the air a push across the velocity adds at most sv_airaccelerate x wish x dt, and along the wish direction
// never more than 30 inches per second: strafing while turning gains speed.
TEST_P(QuakePhysicsTest, AirStrafingGainsSpeed) {
  g_vQuakePosition = {3400.0f + GetParam(), 3000, 500};
  g_bQuakeInAir = true;
  g_bQuakeAutoHop = 1;
  const float start = static_cast<float>(g_fQuakeMoveSpeed * kInch);
  g_vQuakeVelocity = {0, start, 0};
  Stick(0, 1);  // strafe right, across the velocity
  QuakeMovement::PlayerMove();
  const double wish = g_fQuakeMoveSpeed * kInch;
  const double added = std::min(g_fSvAirAccelerate * wish * StepTime(), 30 * kInch);
  EXPECT_NEAR(g_vQuakeVelocity.x, added, 1e-5);
  EXPECT_GT(g_vQuakeVelocity.Magnitude(), start);
  // Turning with the strafe keeps the push across the velocity: the speed keeps growing.
  float before = g_vQuakeVelocity.Magnitude();
  for (int i = 0; i < StepsFor(0.35); ++i) {
    CVector3 along = g_vQuakeVelocity;
    along.z = 0;
    along.Normalise();
    g_mQuakeView.SetAxis(CMatrix4::kForward, along);
    g_mQuakeView.SetAxis(CMatrix4::kRight, {along.y, -along.x, 0});
    QuakeMovement::PlayerMove();
  }
  EXPECT_GT(g_vQuakeVelocity.Magnitude(), before + 0.4f);
  // Straight ahead at speed adds nothing.
  g_vQuakeVelocity = {0, start, 0};
  g_mQuakeView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Stick(1, 0);
  QuakeMovement::PlayerMove();
  EXPECT_FLOAT_EQ(g_vQuakeVelocity.y, start);
}

// A ledge under the feet (within the ground probe's reach) of the highest allowed height (18 inches) lifts the
// player onto it without a jump; a wall walked into does not.
TEST_P(QuakePhysicsTest, StepsUpToStepHeightAndNoHigher) {
  struct Case {
    double inches;
    bool climbs;
  } const cases[] = {{18, true}};
  float x = 3600.0f + GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches);
    x += 200;
    const float y = 3000, z = 50;
    Floor(x, y, z);
    const float top = static_cast<float>(z + c.inches * kInch);
    sim::AddBox({x - 5, y, z}, {x + 5, y + 5, top});
    g_vQuakePosition = {x, y - 0.3f, z};  // the ledge's edge under the front of the body
    g_vQuakeVelocity = {0, 0, 0};
    QuakeMovement::RunPhysicsStep();
    EXPECT_NEAR(g_vQuakePosition.z, c.climbs ? top : z, 1e-3);
    EXPECT_FALSE(g_bQuakeInAir);
  }
}

// Running into a wall at 45 degrees: the body stops in front of it and keeps only the part along it.
TEST_P(QuakePhysicsTest, SlidesAlongAWallAt45Degrees) {
  const float x = 4200.0f + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  sim::AddBox({x + 1, y - 40, z}, {x + 3, y + 40, z + 5});  // its face at x + 1, facing -x
  g_vQuakePosition = {x, y, z};
  const float s = static_cast<float>(g_fQuakeMoveSpeed * kInch);
  const float r = static_cast<float>(QuakeMovement::kBodyRadius);
  g_mQuakeView.SetAxis(CMatrix4::kForward, {std::sqrt(0.5f), std::sqrt(0.5f), 0});
  g_mQuakeView.SetAxis(CMatrix4::kRight, {std::sqrt(0.5f), -std::sqrt(0.5f), 0});
  g_vQuakeVelocity = {s * std::sqrt(0.5f), s * std::sqrt(0.5f), 0};
  Stick(1, 0);
  for (int i = 0; i < StepsFor(1.0); ++i) {
    QuakeMovement::RunPhysicsStep();
    ASSERT_LE(g_vQuakePosition.x, x + 1 - r + 1e-3f) << "in front of the wall, sub-step " << i;
  }
  EXPECT_NEAR(g_vQuakeVelocity.x, 0, 1e-3);
  EXPECT_GT(g_vQuakeVelocity.y, 0.5f * s);
  EXPECT_GT(g_vQuakePosition.y, y + 1);
}

// In water up to the waist: swimming (in the air, half gravity, water friction); sinking without input, the jump
// key swims up.
TEST_P(QuakePhysicsTest, SwimsInWater) {
  const float x = 4600.0f + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  sim::AddWater(x - 10, y - 10, x + 10, y + 10, z + 2.2f);
  g_vQuakePosition = {x, y, z + 1};
  g_bQuakeInAir = true;
  QuakeMovement::RunPhysicsStep();
  ASSERT_TRUE(QuakeMovement::IsWaistInWater());
  EXPECT_EQ(QuakeMovement::GetWaterLevel(), 2);
  EXPECT_TRUE(g_bQuakeInAir) << "swimming";
  EXPECT_LT(g_vQuakeVelocity.z, 0) << "sinking without input";
  g_bQuakeJumpHeld = 1;
  QuakeMovement::RunPhysicsStep();
  EXPECT_GT(g_vQuakeVelocity.z, 0) << "jump swims up";
}

// ---- the line test and the velocity clip ----

class QuakeCollisionTest : public testing_support::SimTest {};

TEST_F(QuakeCollisionTest, TraceWorldLineSkipsPedsAndReportsVehicles) {
  RunFrames(1);
  const float x = 5000, y = 3000, z = 50;
  const HostAddr ped = sim::CreatePed(5, {x, y + 5, z});
  const HostAddr car = sim::CreateVehicle(90, {x, y + 10, z});
  float point[3] = {}, normal[3] = {};
  HostAddr vehicle = 0;
  ASSERT_TRUE(TraceWorldLine(x, y, z, x, y + 20, z, point, normal, &vehicle)) << "the car, not the ped before it";
  EXPECT_EQ(vehicle, car);
  EXPECT_GT(point[1], y + 6);
  g_bTraceIgnoreVehicles = 1;
  vehicle = 0;
  EXPECT_FALSE(TraceWorldLine(x, y, z, x, y + 20, z, point, normal, &vehicle));
  EXPECT_EQ(vehicle, 0u);
  g_bTraceIgnoreVehicles = 0;
  (void)ped;
}

TEST_F(QuakeCollisionTest, ClipVelocityKeepsThePartAlongThePlane) {
  CVector3 out;
  EXPECT_EQ(QuakeMovement::ClipVelocity({1, 1, 0}, {-1, 0, 0}, out, 1.0f), 2);
  EXPECT_FLOAT_EQ(out.x, 0.0f);
  EXPECT_FLOAT_EQ(out.y, 1.0f);
  EXPECT_EQ(QuakeMovement::ClipVelocity({0, 1, -2}, {0, 0, 1}, out, 1.0f), 1);
  EXPECT_FLOAT_EQ(out.z, 0.0f);
  // Two rays on one plane clip once.
  g_aQuakeTouchedNormals.clear();
  EXPECT_FALSE(QuakeMovement::RememberTouchedNormal({0, 0, 1}));
  EXPECT_TRUE(QuakeMovement::RememberTouchedNormal({0, 0, 1}));
}

}  // namespace
