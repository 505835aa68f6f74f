// The physics and force effects through the game-logic step: each started as the scheduler starts it, the
// host's own physics off so that only the effect changes a speed or a position, then frames and the host's
// records of the entities it touched.
#include "effects/physics_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/movement_options.h"

namespace {

constexpr sim::Vec3 kPedAt{811.0f, -925.0f, 60.0f}, kCarAt{816.0f, -922.0f, 60.0f};

class PhysicsEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
  }
  static CVector3 Speed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
  static void SetSpeed(HostAddr entity, CVector3 v) { kit::Write(kEntityMoveSpeed.Addr(entity), v); }
  static CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }
  void RunOneGameSecond(int fps) {
    for (int frame = 0; frame < fps; ++frame) RunFrames(1);
  }
};

// Gravity and wind add up to the same per game second at 30 and 60 fps: 0.4 of move speed a second is one
// gravity (0.008 a time-step unit).
TEST_F(PhysicsEffectsTest, GravityAndWindPerGameSecond) {
  const struct {
    const char* effect;
    bool inVehicle;
    CVector3 ped, car, other;  // the change of a ped's, a car's and a second car's move speed in a second
  } cases[] = {
      {"No Gravity", false, {0, 0, 0.4f}, {0, 0, 0.4f}, {0, 0, 0.4f}},
      {"Alien Ray", false, {0, 0, 0.8f}, {0, 0, 0.8f}, {0, 0, 0.8f}},
      {"X2 Gravity", false, {0, 0, -0.4f}, {0, 0, -0.4f}, {0, 0, -0.4f}},
      {"X10 Gravity", false, {0, 0, -3.6f}, {0, 0, -3.6f}, {0, 0, -3.6f}},
      {"No Car Gravity", true, {0, 0, 0}, {0, 0, 0.4f}, {0, 0, 0}},  // the controlled vehicle alone
      {"Strong Wind", false, {0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0}},
  };
  for (const auto& c : cases) {
    for (int fps : {30, 60}) {
      SCOPED_TRACE(testing::Message() << c.effect << " at " << fps << " fps");
      sim::Configure({640, 480, fps});
      const HostAddr ped = sim::CreatePed(5, kPedAt), car = sim::CreateVehicle(90, kCarAt);
      const HostAddr other = sim::CreateVehicle(90, {kCarAt.x + 10, kCarAt.y, kCarAt.z});
      if (c.inVehicle) ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), car);
      CChaosEffect* run = Start(c.effect);
      ASSERT_NE(run, nullptr);
      RunFrames(1);
      for (HostAddr e : {ped, car, other}) SetSpeed(e, {});
      RunOneGameSecond(fps);
      const struct {
        HostAddr entity;
        CVector3 expected;
      } checks[] = {{ped, c.ped}, {car, c.car}, {other, c.other}};
      for (const auto& check : checks) {
        const CVector3 v = Speed(check.entity);
        EXPECT_NEAR(v.x, check.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, check.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, check.expected.z, 1e-3f);
      }
      End(run);
      RunFrames(1);
      if (c.inVehicle) ScriptPedLeaveVehicle(kPedVehicle.Read(GetLocalPlayerPed()));
      for (HostAddr e : {ped, car, other}) sim::RemoveEntity(e);
    }
  }
}

// The gravities act only while running: the last tick leaves the speed alone.
TEST_F(PhysicsEffectsTest, GravityStopsInTheLastTick) {
  const HostAddr car = sim::CreateVehicle(90, kCarAt);
  CChaosEffect* run = Start("X10 Gravity");
  RunFrames(1);
  SetSpeed(car, {});
  run->SetElapsed(static_cast<float>(run->m_nDuration) / 1000.0f);
  RunFrames(2);
  EXPECT_EQ(Speed(car).z, 0.0f);
}

TEST_F(PhysicsEffectsTest, PositionsSnapToTheirGrid) {
  const struct {
    const char* effect;
    CVector3 ped, car;
  } cases[] = {
      {"Floating Point Inaccuracy", {1.2f, -5.65f, 60.0f}, {1.2f, -5.6f, 60.0f}},
      {"Extreme Floating Point Inaccuracy", {1.2f, -5.6f, 60.0f}, {1.0f, -5.5f, 60.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    const HostAddr ped = sim::CreatePed(5, {1.234f, -5.678f, 60.0f});
    const HostAddr car = sim::CreateVehicle(90, {1.234f, -5.678f, 60.0f});
    CChaosEffect* run = Start(c.effect);
    RunFrames(1);
    EXPECT_NEAR(Position(ped).x, c.ped.x, 1e-4f);
    EXPECT_NEAR(Position(ped).y, c.ped.y, 1e-4f);
    EXPECT_NEAR(Position(ped).z, c.ped.z, 1e-4f) << "z stays";
    EXPECT_NEAR(Position(car).x, c.car.x, 1e-4f);
    EXPECT_NEAR(Position(car).y, c.car.y, 1e-4f);
    End(run);
    RunFrames(1);
    sim::RemoveEntity(ped);
    sim::RemoveEntity(car);
  }
}

TEST_F(PhysicsEffectsTest, BouncyCarsBorrowTheTrainersRuleAndGiveItBack) {
  const struct {
    const char* effect;
    float factor;
  } cases[] = {{"Bouncy Cars", 1.0f}, {"Slightly Bouncy Cars", 0.25f}, {"Very Bouncy Cars", 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    CChaosEffect* run = Start(c.effect);
    RunFrames(1);
    EXPECT_EQ(g_bBouncyCars, 1);
    EXPECT_EQ(g_fBouncyCarsFactor, c.factor);
    RunOut(run);
    EXPECT_EQ(g_bBouncyCars, 0) << "off again after the last tick, as before the run";
    EXPECT_EQ(g_fBouncyCarsFactor, 1.0f);
  }
}

TEST_F(PhysicsEffectsTest, OneShotPushes) {
  const HostAddr player = GetLocalPlayerPed();
  // "Invert Current Velocity": on foot, the player's own speed turns round.
  SetSpeed(player, {0.1f, -0.2f, 0.05f});
  Start("Invert Current Velocity");
  RunFrames(1);
  const CVector3 inverted = Speed(player);
  EXPECT_NEAR(inverted.x, -0.1f, 1e-6f);
  EXPECT_NEAR(inverted.y, 0.2f, 1e-6f);
  EXPECT_NEAR(inverted.z, -0.05f, 1e-6f);

  // "GRUG SMASH": the player and the car beside him thrown 25 up, falling at 2.
  const CVector3 at = Position(player);
  const HostAddr car = sim::CreateVehicle(90, {at.x + 2.0f, at.y, at.z});
  const CVector3 carAt = Position(car);
  SetSpeed(player, {});
  Start("GRUG SMASH");
  RunFrames(1);
  // One frame of the host moving them by their speed (its physics off) follows the throw.
  const float fallen = 2.0f * static_cast<float>(GetTimeStep());
  EXPECT_NEAR(Position(player).z, at.z + 25.0f - fallen, 1e-3f);
  EXPECT_NEAR(Position(car).z, carAt.z + 25.0f - fallen, 1e-3f);
  EXPECT_NEAR(Speed(player).z, -2.0f, 1e-6f);
  EXPECT_NEAR(Speed(car).z, -2.0f, 1e-6f);
}

}  // namespace
