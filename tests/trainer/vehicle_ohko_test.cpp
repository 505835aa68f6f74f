// Vehicle one-hit-kill in the game-logic step: a vehicle that loses health blows up (or burns in easy mode),
// the player's only or every one in global mode; and the two force fields that effects apply per vehicle.
#include "trainer/vehicle_ohko.h"

#include <gtest/gtest.h>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/force_fields.h"

namespace {

constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

class VehicleOhkoTest : public testing_support::SimTest {
 protected:
  static void Drive(HostAddr car) { sim::SetDriver(car, sim::PlayerPed()); }
  static void GetOut(HostAddr car) {
    kPedVehicle.Write(sim::PlayerPed(), 0);
    kVehicleDriver.Write(car, 0);
  }
  static bool Wrecked(HostAddr vehicle) { return kVehicleHealth.Read(vehicle) == 0.0f && Explosions() > 0; }
  static size_t Explosions() { return sim::Script().explosions.size(); }
  static float Health(HostAddr v) { return kVehicleHealth.Read(v); }
  static void SetHealth(HostAddr v, float h) { kVehicleHealth.Write(v, h); }
};

TEST_F(VehicleOhkoTest, ThePlayersCarBlowsUpOnAnyLossButNotWhenSetToFullHealth) {
  const HostAddr car = sim::CreateVehicle(90, kNearby);
  const HostAddr other = sim::CreateVehicle(91, {kNearby.x + 8, kNearby.y, kNearby.z});
  Drive(car);
  g_bVehicleOhko = 1;
  SetHealth(car, 1200.0f);
  RunFrames(2);
  SetHealth(car, 1000.0f);  // a repair down to full health
  SetHealth(other, 400.0f);  // not the player's
  RunFrames(1);
  EXPECT_EQ(Explosions(), 0u);
  EXPECT_EQ(Health(other), 400.0f);
  SetHealth(car, 999.0f);
  RunFrames(1);
  EXPECT_EQ(Explosions(), 1u) << "in the same frame";
  EXPECT_EQ(Health(car), 0.0f);
  RunFrames(2);
  EXPECT_EQ(Explosions(), 1u) << "a dead vehicle is left alone";
  GetOut(car);
  RunFrames(1);
  EXPECT_TRUE(g_VehicleOhkoRecords.empty()) << "on foot without global mode";
}

TEST_F(VehicleOhkoTest, GlobalModeWatchesEveryVehicleAndMaySpareThePlayers) {
  const HostAddr mine = sim::CreateVehicle(90, kNearby);
  const HostAddr a = sim::CreateVehicle(91, {kNearby.x + 8, kNearby.y, kNearby.z});
  const HostAddr b = sim::CreateVehicle(92, {kNearby.x + 16, kNearby.y, kNearby.z});
  Drive(mine);
  g_bVehicleOhko = g_bVehicleOhkoGlobal = g_bVehicleOhkoSparePlayer = 1;
  RunFrames(1);
  SetHealth(mine, 500.0f);
  SetHealth(a, 500.0f);
  RunFrames(1);
  EXPECT_EQ(Health(mine), 500.0f) << "spared";
  EXPECT_EQ(Health(a), 0.0f);
  EXPECT_EQ(Health(b), 1000.0f);
  EXPECT_EQ(Explosions(), 1u);

  // A vehicle gone from the pool takes its record with it; a new one in its slot starts afresh.
  sim::RemoveEntity(b);
  RunFrames(1);
  EXPECT_EQ(g_VehicleOhkoRecords.size(), 1u) << "the wreck only";
  const HostAddr fresh = sim::CreateVehicle(92, {kNearby.x + 16, kNearby.y, kNearby.z});
  ASSERT_EQ(fresh, b);
  SetHealth(fresh, 700.0f);
  RunFrames(2);
  EXPECT_EQ(Health(fresh), 700.0f);
}

TEST_F(VehicleOhkoTest, FirstChecksEasyModeAndModelChanges) {
  const HostAddr car = sim::CreateVehicle(90, kNearby);
  const HostAddr burnt = sim::CreateVehicle(91, {kNearby.x + 8, kNearby.y, kNearby.z});
  g_bVehicleOhko = g_bVehicleOhkoGlobal = g_bVehicleOhkoEasy = 1;
  SetHealth(car, 300.0f);  // damaged before it was first seen: not punished
  SetHealth(burnt, -50.0f);  // already below 0 at its first check: punished, but easy mode leaves it
  RunFrames(1);
  EXPECT_EQ(Health(car), 300.0f);
  EXPECT_EQ(Health(burnt), -50.0f);
  SetHealth(car, 250.0f);
  RunFrames(1);
  EXPECT_EQ(Health(car), -10.0f) << "set on fire instead of exploding";
  EXPECT_EQ(Explosions(), 0u);

  // The same pointer under another model is another vehicle: its record starts again.
  const HostAddr other = sim::CreateVehicle(92, {kNearby.x + 16, kNearby.y, kNearby.z});
  RunFrames(1);
  kEntityModelIndex.Write(other, 93);
  SetHealth(other, 600.0f);
  RunFrames(1);
  EXPECT_EQ(Health(other), 600.0f);
}

TEST_F(VehicleOhkoTest, TheReverseForcefieldPushesThePlayerAwayFromNearVehiclesOnly) {
  const sim::Vec3 p = sim::kPlayerStart;
  const HostAddr ped = sim::PlayerPed();
  const HostAddr near = sim::CreateVehicle(90, {p.x + 10, p.y, p.z});
  const HostAddr far = sim::CreateVehicle(91, {p.x, p.y + 30, p.z});
  kEntityTypeStatus.Write(near, static_cast<uint8_t>((kEntityTypeStatus.Read(near) & 7) | (2 << 3)));
  const float step = kTimeStep.Read();
  kit::Write(kEntityMoveSpeed.Addr(ped), CVector3{});
  ApplyReverseForcefield(far);
  EXPECT_EQ(kit::Read<CVector3>(kEntityMoveSpeed.Addr(ped)).x, 0.0f) << "30 away";
  ApplyReverseForcefield(near);
  const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(ped));
  EXPECT_FLOAT_EQ(speed.x, -(30.0f - 10.0f) * step * 0.001f) << "away from the car, which stands at +x";
  EXPECT_FLOAT_EQ(speed.y, 30.0f * step * 0.001f);  // level on y: the rule's sign is -1
  EXPECT_FLOAT_EQ(speed.z, 30.0f * step * 0.0005f);
  EXPECT_FLOAT_EQ(sim::EntityPosition(ped).z, p.z + 0.5f) << "lifted on foot";
  EXPECT_EQ(kEntityTypeStatus.Read(near) >> 3, 3) << "woken from the cheap traffic handling";
  EXPECT_EQ(sim::Physics().leftSimplified, std::vector<HostAddr>{near});

  // In his own car the push goes to the car, and the car itself is never a source.
  sim::SetDriver(near, ped);
  const HostAddr beside = sim::CreateVehicle(92, {p.x, p.y + 5, p.z});
  kit::Write(kEntityMoveSpeed.Addr(near), CVector3{});
  ApplyReverseForcefield(near);
  EXPECT_EQ(kit::Read<CVector3>(kEntityMoveSpeed.Addr(near)).y, 0.0f);
  ApplyReverseForcefield(beside);
  EXPECT_LT(kit::Read<CVector3>(kEntityMoveSpeed.Addr(near)).y, 0.0f);
}

TEST_F(VehicleOhkoTest, MagnetCarsDrawNearVehiclesToThePlayer) {
  const sim::Vec3 p = sim::kPlayerStart;
  const HostAddr near = sim::CreateVehicle(90, {p.x + 6, p.y + 8, p.z});
  const HostAddr far = sim::CreateVehicle(91, {p.x + 15, p.y + 20, p.z});
  RunFrames(1);
  const float t = static_cast<float>(GetFrameSeconds());
  for (HostAddr v : {near, far}) kit::Write(kEntityMoveSpeed.Addr(v), CVector3{0.0f, 0.0f, 0.3f});
  ApplyMagnetCar(near);
  ApplyMagnetCar(far);
  const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(near));
  EXPECT_FLOAT_EQ(speed.x, -(25.0f - 6.0f) * t - 6.0f * t);
  EXPECT_FLOAT_EQ(speed.y, -(25.0f - 8.0f) * t - 8.0f * t);
  EXPECT_FLOAT_EQ(speed.z, 0.3f) << "z untouched";
  EXPECT_FLOAT_EQ(kit::Read<CVector3>(kEntityMoveSpeed.Addr(far)).x, 0.0f) << "25 away";
}

}  // namespace
