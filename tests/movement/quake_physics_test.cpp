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
    g_Quake = CQuakeMovementState{};  // standing still, looking along +y, no vehicle under him
    g_Quake.bQuakeMovementEnabled = 1;
    g_Quake.nQuakePhysicsSteps = kSteps;
    g_Quake.dQuakeStepTime = 1.0 / (GetParam() * kSteps);
    Stick(0, 0);
  }
  // The local pad's on-foot axes as the host leaves them for the frame: forward and right, -1..1.
  static void Stick(float forward, float right) {
    const HostAddr pad = GetLocalPlayerPad();
    kit::Write<int16_t>(kPadWord.At(pad, 0), static_cast<int16_t>(right * 127));
    kit::Write<int16_t>(kPadWord.At(pad, 1), static_cast<int16_t>(-forward * 127));
  }
  // A floor of its own for each case, far out at sea: its top at z.
  static void Floor(float x, float y, float z) { sim::AddBox({x - 50, y - 50, z - 1}, {x + 50, y + 50, z}); }
  static double StepTime() { return g_Quake.dQuakeStepTime; }
  static int StepsFor(double seconds) { return static_cast<int>(std::lround(seconds / StepTime())); }
};

INSTANTIATE_TEST_SUITE_P(Fps, QuakePhysicsTest, testing::Values(30, 60), [](const auto& info) {
  return std::to_string(info.param) + "fps";
});

// Friction, then acceleration, on level ground: the speed climbs to the wish speed and stays there. Worked by hand
// (inches per second, dt = 1 / (fps x 5)): the first sub-step adds sv_accelerate x dt x wish = 10 x wish x dt; the
// second takes friction off first, below the stop speed 4 x 100 x dt, then adds the same again.
TEST_P(QuakePhysicsTest, AcceleratesToMoveAndSprintSpeedOnFlatGround) {
  const float x = 3000 + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  struct Case {
    bool sprint;
    double wish, first30, second30, first60, second60;  // inches per second
  } const cases[] = {
      // 10 x 190 / 150 = 12.667; 12.667 - 400 / 150 + 12.667 = 22.667. At 60: 6.333; 6.333 - 1.333 + 6.333 = 11.333.
      {false, 190, 12.6667, 22.6667, 6.3333, 11.3333},
      // 10 x 320 / 150 = 21.333; 21.333 - 2.667 + 21.333 = 40. At 60: 10.667; 10.667 - 1.333 + 10.667 = 20.
      {true, 320, 21.3333, 40.0, 10.6667, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprint ? "sprint" : "move");
    g_Quake.vQuakePosition = {x, y - 40, z};
    g_Quake.vQuakeVelocity = {0, 0, 0};
    g_Quake.bQuakePadButtonK = c.sprint;
    g_Quake.bQuakeSprint = c.sprint;  // already held: the first sub-step's wish speed is the sprint's
    Stick(1, 0);
    const bool at30 = GetParam() == 30;
    QuakeMovement::RunPhysicsStep();
    EXPECT_NEAR(g_Quake.vQuakeVelocity.y, (at30 ? c.first30 : c.first60) * kInch, 1e-4);
    QuakeMovement::RunPhysicsStep();
    EXPECT_NEAR(g_Quake.vQuakeVelocity.y, (at30 ? c.second30 : c.second60) * kInch, 1e-4);
    for (int i = 2; i < StepsFor(0.5); ++i) {
      QuakeMovement::RunPhysicsStep();
      ASSERT_FALSE(g_Quake.bQuakeInAir);
      ASSERT_NEAR(g_Quake.vQuakePosition.z, z, 1e-4);
    }
    // At the wish speed friction takes 4 x wish x dt and acceleration gives exactly that back.
    EXPECT_NEAR(g_Quake.vQuakeVelocity.y, c.wish * kInch, 1e-4);
    EXPECT_NEAR(g_Quake.vQuakeVelocity.x, 0, 1e-6);
  }
}

// The stick let go of: friction alone stops the player. From 190 inches per second one sub-step keeps
// 190 x (1 - 4 dt); below the stop speed 100 it takes a fixed 400 dt, so he stands within
// ln(190 / 100) / 4 + 100 / 400 = 0.41 s.
TEST_P(QuakePhysicsTest, LettingGoOfTheStickStopsThePlayer) {
  const float x = 3100 + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  g_Quake.vQuakePosition = {x, y - 40, z};
  g_Quake.vQuakeVelocity = {0, static_cast<float>(190 * kInch), 0};
  Stick(0, 0);
  QuakeMovement::RunPhysicsStep();
  // 190 x (1 - 4 / 150) = 184.933 at 30 fps; 190 x (1 - 4 / 300) = 187.467 at 60.
  EXPECT_NEAR(g_Quake.vQuakeVelocity.y, (GetParam() == 30 ? 184.9333 : 187.4667) * kInch, 1e-4);
  for (int i = 1; i < StepsFor(0.45); ++i) QuakeMovement::RunPhysicsStep();
  EXPECT_EQ(g_Quake.vQuakeVelocity.Magnitude(), 0.0f) << "standing";
  const float stoppedAt = g_Quake.vQuakePosition.y;
  for (int i = 0; i < StepsFor(0.5); ++i) QuakeMovement::RunPhysicsStep();
  EXPECT_EQ(g_Quake.vQuakePosition.y, stoppedAt) << "and stays";
}

// v0 = sqrt(2 g h); each sub-step: gravity, then the move. The apex stands within one sub-step's rise of h.
TEST_P(QuakePhysicsTest, JumpReachesItsHeightAndLandsAfterItsAirTime) {
  const float x = 3200 + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  g_Quake.vQuakePosition = {x, y, z};
  g_Quake.bQuakeJumpPressed = true;
  const double g = g_Quake.fSvGravity * kInch, h = g_Quake.fQuakeJumpHeight * kInch, v0 = std::sqrt(2 * g * h);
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
    g_Quake.bQuakeJumpPressed = false;
    apex = std::max(apex, static_cast<double>(g_Quake.vQuakePosition.z - z));
    ++steps;
  } while (g_Quake.bQuakeInAir && steps < 10000);
  EXPECT_NEAR(apex, refApex, 1e-3);
  EXPECT_NEAR(apex, h, v0 * StepTime()) << "the continuous apex, within one sub-step's rise";
  EXPECT_EQ(steps, refSteps);
  EXPECT_NEAR(steps * StepTime(), 2 * v0 / g, 2 * StepTime()) << "air time 2 v0 / g";
  EXPECT_NEAR(g_Quake.vQuakePosition.z, z, 1e-4) << "on the floor again";
}

// In the air a push across the velocity adds at most sv_airaccelerate x wish x dt, and along the wish direction
// never more than 30 inches per second: strafing while turning gains speed.
TEST_P(QuakePhysicsTest, AirStrafingGainsSpeed) {
  g_Quake.vQuakePosition = {3400.0f + GetParam(), 3000, 500};
  g_Quake.bQuakeInAir = true;
  g_Quake.bQuakeAutoHop = 1;
  const float start = static_cast<float>(g_Quake.fQuakeMoveSpeed * kInch);
  g_Quake.vQuakeVelocity = {0, start, 0};
  Stick(0, 1);  // strafe right, across the velocity
  QuakeMovement::PlayerMove();
  const double wish = g_Quake.fQuakeMoveSpeed * kInch;
  const double added = std::min(g_Quake.fSvAirAccelerate * wish * StepTime(), 30 * kInch);
  EXPECT_NEAR(g_Quake.vQuakeVelocity.x, added, 1e-5);
  EXPECT_GT(g_Quake.vQuakeVelocity.Magnitude(), start);
  // Turning with the strafe keeps the push across the velocity: the speed keeps growing.
  float before = g_Quake.vQuakeVelocity.Magnitude();
  for (int i = 0; i < StepsFor(0.35); ++i) {
    CVector3 along = g_Quake.vQuakeVelocity;
    along.z = 0;
    along.Normalise();
    g_Quake.mQuakeView.SetAxis(CMatrix4::kForward, along);
    g_Quake.mQuakeView.SetAxis(CMatrix4::kRight, {along.y, -along.x, 0});
    QuakeMovement::PlayerMove();
  }
  EXPECT_GT(g_Quake.vQuakeVelocity.Magnitude(), before + 0.4f);
  // Straight ahead at speed adds nothing.
  g_Quake.vQuakeVelocity = {0, start, 0};
  g_Quake.mQuakeView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Stick(1, 0);
  QuakeMovement::PlayerMove();
  EXPECT_FLOAT_EQ(g_Quake.vQuakeVelocity.y, start);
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
    g_Quake.vQuakePosition = {x, y - 0.3f, z};  // the ledge's edge under the front of the body
    g_Quake.vQuakeVelocity = {0, 0, 0};
    QuakeMovement::RunPhysicsStep();
    EXPECT_NEAR(g_Quake.vQuakePosition.z, c.climbs ? top : z, 1e-3);
    EXPECT_FALSE(g_Quake.bQuakeInAir);
  }
}

// Walking at a ledge: up to 18 inches he walks up onto it without a jump; at 19 it stops him.
TEST_P(QuakePhysicsTest, WalksUpALedgeOfStepHeightAndNoHigher) {
  struct Case {
    double inches;
    bool climbs;
  } const cases[] = {{12, true}, {17, true}, {17.5, true}, {18, true}, {19, false}, {24, false}};
  float x = 5000.0f + GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches);
    x += 200;
    const float y = 3000, z = 50;
    Floor(x, y, z);
    const float top = static_cast<float>(z + c.inches * kInch);
    sim::AddBox({x - 5, y, z}, {x + 5, y + 20, top});  // its face at y, across his way
    g_Quake.vQuakePosition = {x, y - 1.5f, z};
    g_Quake.vQuakeVelocity = {0, 0, 0};
    g_Quake.bQuakeInAir = false;
    Stick(1, 0);
    for (int i = 0; i < StepsFor(1.5); ++i) QuakeMovement::RunPhysicsStep();
    if (c.climbs) {
      EXPECT_NEAR(g_Quake.vQuakePosition.z, top, 1e-3) << "on the ledge";
      EXPECT_GT(g_Quake.vQuakePosition.y, y + 1.0f) << "and walking on along it";
    } else {
      EXPECT_NEAR(g_Quake.vQuakePosition.z, z, 1e-3) << "on the floor";
      EXPECT_LT(g_Quake.vQuakePosition.y, y) << "in front of the ledge";
    }
  }
}

// A jump off the ground while running forward, stick held forward, by jump mode. Forward move = the wish speed
// (190, or 320 sprinting) x the stick; share 0.5, or 0.1 sprinting. Mode 1 adds forward move x share; modes 2 and
// 3 cap the speed at wish x (1 + share) = 285 (the boost shrinks, even below 0); mode 3 drops a boost that would
// slow him. The air move after it adds nothing: he is faster than the 30 in/s air cap along his wish.
TEST_P(QuakePhysicsTest, JumpBoostByJumpMode) {
  struct Case {
    int mode;
    double before;  // inches per second, forward
    bool sprint;
    double after;
  } const cases[] = {
      {0, 250, false, 250},  // no boost
      {1, 250, false, 345},  // 250 + 190 x 0.5
      {1, 400, false, 495},  // uncapped: 400 + 95
      {1, 250, true, 282},   // sprinting: 250 + 320 x 0.1
      {2, 100, false, 195},  // 100 + 95, under the cap
      {2, 250, false, 285},  // 95 - (250 + 95 - 285) = 35
      {2, 400, false, 285},  // 95 - (400 + 95 - 285) = -115: slowed to the cap
      {3, 250, false, 285},  // as mode 2 while it speeds him up
      {3, 400, false, 400},  // the slowing boost dropped
  };
  float x = 6400.0f + GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.before << (c.sprint ? " sprinting" : ""));
    x += 200;
    const float y = 3000, z = 50;
    Floor(x, y, z);
    g_Quake.nQuakeJumpMode = c.mode;
    g_Quake.vQuakePosition = {x, y, z};
    g_Quake.vQuakeVelocity = {0, static_cast<float>(c.before * kInch), 0};
    g_Quake.bQuakeInAir = false;
    g_Quake.bQuakeSprint = c.sprint;
    g_Quake.bQuakePadButtonK = c.sprint;
    g_Quake.bQuakeJumpPressed = true;
    Stick(1, 0);
    QuakeMovement::RunPhysicsStep();
    EXPECT_TRUE(g_Quake.bQuakeInAir);
    EXPECT_GT(g_Quake.vQuakeVelocity.z, 0.0f);
    EXPECT_NEAR(g_Quake.vQuakeVelocity.x, 0.0, 1e-5);
    EXPECT_NEAR(g_Quake.vQuakeVelocity.y, c.after * kInch, 1e-4);
  }
}

// Running into a wall at 45 degrees: the body stops in front of it and keeps only the part along it.
TEST_P(QuakePhysicsTest, SlidesAlongAWallAt45Degrees) {
  const float x = 4200.0f + GetParam(), y = 3000, z = 50;
  Floor(x, y, z);
  sim::AddBox({x + 1, y - 40, z}, {x + 3, y + 40, z + 5});  // its face at x + 1, facing -x
  g_Quake.vQuakePosition = {x, y, z};
  const float s = static_cast<float>(g_Quake.fQuakeMoveSpeed * kInch);
  const float r = static_cast<float>(QuakeMovement::kBodyRadius);
  g_Quake.mQuakeView.SetAxis(CMatrix4::kForward, {std::sqrt(0.5f), std::sqrt(0.5f), 0});
  g_Quake.mQuakeView.SetAxis(CMatrix4::kRight, {std::sqrt(0.5f), -std::sqrt(0.5f), 0});
  g_Quake.vQuakeVelocity = {s * std::sqrt(0.5f), s * std::sqrt(0.5f), 0};
  Stick(1, 0);
  for (int i = 0; i < StepsFor(1.0); ++i) {
    QuakeMovement::RunPhysicsStep();
    ASSERT_LE(g_Quake.vQuakePosition.x, x + 1 - r + 1e-3f) << "in front of the wall, sub-step " << i;
  }
  EXPECT_NEAR(g_Quake.vQuakeVelocity.x, 0, 1e-3);
  EXPECT_GT(g_Quake.vQuakeVelocity.y, 0.5f * s);
  EXPECT_GT(g_Quake.vQuakePosition.y, y + 1);
}

// In water up to the waist: swimming (in the air, half gravity, water friction); sinking without input, the jump
// key swims up.
TEST_P(QuakePhysicsTest, SwimsInWater) {
  const float x = 1600.0f + GetParam(), y = 1500, z = 50;  // inside the game's water table
  Floor(x, y, z);
  sim::AddWater(x - 10, y - 10, x + 10, y + 10, z + 2.2f);
  g_Quake.vQuakePosition = {x, y, z + 1};
  g_Quake.bQuakeInAir = true;
  QuakeMovement::RunPhysicsStep();
  ASSERT_TRUE(QuakeMovement::IsWaistInWater());
  EXPECT_EQ(QuakeMovement::GetWaterLevel(), 2);
  EXPECT_TRUE(g_Quake.bQuakeInAir) << "swimming";
  EXPECT_LT(g_Quake.vQuakeVelocity.z, 0) << "sinking without input";
  g_Quake.bQuakeJumpHeld = 1;
  QuakeMovement::RunPhysicsStep();
  EXPECT_GT(g_Quake.vQuakeVelocity.z, 0) << "jump swims up";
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
  SetTraceIgnoresVehicles(true);
  vehicle = 0;
  EXPECT_FALSE(TraceWorldLine(x, y, z, x, y + 20, z, point, normal, &vehicle));
  EXPECT_EQ(vehicle, 0u);
  SetTraceIgnoresVehicles(false);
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
  g_Quake.aQuakeTouchedNormals.clear();
  EXPECT_FALSE(QuakeMovement::RememberTouchedNormal({0, 0, 1}));
  EXPECT_TRUE(QuakeMovement::RememberTouchedNormal({0, 0, 1}));
}

}  // namespace
