// The force, shaking, spinning, hovering, snapping and stacking effects through the game-logic step: each
// started as the scheduler starts it, the host's own physics off unless a row needs it, then frames and the
// host's records of what it touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "effects/physics_effects.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/audio.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/entity_scaling.h"
#include "trainer/menu_actions.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

class ForceEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
    player_ = GetLocalPlayerPed();
    home_ = Position(player_);
  }
  static CVector3 Speed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
  static void SetSpeed(HostAddr entity, CVector3 v) { kit::Write(kEntityMoveSpeed.Addr(entity), v); }
  static CVector3 Turn(HostAddr entity) { return kit::Read<CVector3>(kEntityTurnSpeed.Addr(entity)); }
  static CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }
  static CVector3 Row(HostAddr entity, uint32_t row) { return kit::Read<CVector3>(GetEntityMatrix(entity) + row); }
  static void ExpectNear(CVector3 v, CVector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(v.x, expected.x, tolerance) << what;
    EXPECT_NEAR(v.y, expected.y, tolerance) << what;
    EXPECT_NEAR(v.z, expected.z, tolerance) << what;
  }
  // A vehicle lying on its side, its up row along -y.
  static void TipOver(HostAddr vehicle) {
    const CVector3 at = Position(vehicle);
    kMatrixSetRotation(GetEntityMatrix(vehicle), kHalfPi, 0.0f, 0.0f);
    kit::Write(kEntityPosition.Addr(vehicle), at);
  }
  HostAddr Vehicle(CVector3 offset, int16_t model = 90) {
    return sim::CreateVehicle(model, {home_.x + offset.x, home_.y + offset.y, home_.z + offset.z});
  }
  HostAddr Ped(CVector3 offset) { return sim::CreatePed(5, {home_.x + offset.x, home_.y + offset.y, home_.z + offset.z}); }
  // The second record of a shared display name (the physics "Hover Cars").
  static CChaosEffect* SecondRecord(const char* name) {
    int seen = 0;
    for (CChaosEffect* effect : g_ChaosEffects)
      if (std::string_view(effect->m_szName) == name && ++seen == 2) return effect;
    return nullptr;
  }
  HostAddr player_ = 0;
  CVector3 home_{};
};

// The fields and the car's own gravity over a game second at 30 and 60 fps, every entity held in its place so
// that only the speeds change: a ped 5 units from the player, a car 10 away and one 30 away.
TEST_F(ForceEffectsTest, FieldsPerGameSecond) {
  const CVector3 pedOffset{3, 4, 0}, nearOffset{6, 8, 0}, farOffset{30, 0, 0};
  const struct {
    const char* effect;
    bool inVehicle;  // the player drives a car of his own lying on its side, 60 units away from him on foot
    CVector3 ped, nearCar, farCar, own;  // the change of each one's move speed in a second
  } cases[] = {
      // Pulled toward the player by 0.001 (0.005) of the distance per time-step unit.
      {"Gravity Field", false, {-0.15f, -0.2f, 0}, {-0.3f, -0.4f, 0}, {-1.5f, 0, 0}, {0, 3.0f, 0}},
      {"Hyper Gravity Field", false, {-0.75f, -1.0f, 0}, {-1.5f, -2.0f, 0}, {-7.5f, 0, 0}, {0, 15.0f, 0}},
      // Pushed away within 25 units.
      {"Forcefield", false, {0.15f, 0.2f, 0}, {0.3f, 0.4f, 0}, {0, 0, 0}, {}},
      // The world's gravity step cancelled and given again along the car's up row (-y).
      {"Relative Car Gravity", true, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0.4f, 0.4f}},
  };
  for (const auto& c : cases) {
    for (int fps : {30, 60}) {
      SCOPED_TRACE(testing::Message() << c.effect << " at " << fps << " fps");
      sim::Configure({640, 480, fps});
      const HostAddr ped = Ped(pedOffset), nearCar = Vehicle(nearOffset), farCar = Vehicle(farOffset);
      const HostAddr own = Vehicle({0, -60, 0});
      if (c.inVehicle) {
        TipOver(own);
        ScriptWarpPedIntoVehicle(player_, own);
      }
      CChaosEffect* run = Start(c.effect);
      ASSERT_NE(run, nullptr);
      const HostAddr all[] = {ped, nearCar, farCar, own, player_};
      CVector3 places[5];
      for (int i = 0; i < 5; ++i) places[i] = Position(all[i]);
      for (HostAddr e : all) SetSpeed(e, {});
      for (int frame = 0; frame < fps; ++frame) {
        RunFrames(1);
        for (int i = 0; i < 5; ++i) kit::Write(kEntityPosition.Addr(all[i]), places[i]);
      }
      ExpectNear(Speed(ped), c.ped, 2e-3f, "ped");
      ExpectNear(Speed(nearCar), c.nearCar, 2e-3f, "near car");
      ExpectNear(Speed(farCar), c.farCar, 2e-3f, "far car");
      ExpectNear(Speed(own), c.own, 2e-3f, "his car");
      if (c.inVehicle) {
        EXPECT_EQ(kVehicleFlags4DA.Read(own) & 1, 1);
      }
      if (std::string_view(c.effect).find("Gravity Field") != std::string_view::npos) {
        EXPECT_TRUE(g_bAlwaysGodMode && g_bHealthLoop) << "he is kept alive while it pulls";
      }
      RunOut(run);
      EXPECT_FALSE(g_bAlwaysGodMode || g_bHealthLoop);
      if (c.inVehicle) ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
      for (HostAddr e : {ped, nearCar, farCar, own}) sim::RemoveEntity(e);
      kit::Write(kEntityPosition.Addr(player_), home_);
    }
  }
}

// The trainer's two field rules under the effects: the player pushed off a car within 30 units, and cars
// within 25 units drawn to him at 25 units a second per axis.
TEST_F(ForceEffectsTest, ReverseForcefieldAndMagnetCars) {
  const HostAddr car = Vehicle({6, 8, 0}), far = Vehicle({0, 40, 0});
  CChaosEffect* reverse = Start("Reverse Forcefield");
  SetSpeed(player_, {});
  RunFrames(1);
  // One time-step unit of (30 - |d|) x (0.001, 0.001, 0.0005) away from the car; on foot he is lifted 0.5 too.
  const float step = static_cast<float>(GetTimeStep());
  ExpectNear(Speed(player_), {-24 * 0.001f * step, -22 * 0.001f * step, 30 * 0.0005f * step}, 1e-5f, "pushed away");
  End(reverse);

  CChaosEffect* magnet = Start("Magnet Cars");
  RunFrames(1);
  const float t = static_cast<float>(GetFrameSeconds());
  ExpectNear(Speed(car), {-25 * t, -25 * t, 0}, 1e-4f, "drawn to him");
  ExpectNear(Speed(far), {0, 0, 0}, 0.0f, "out of reach");
  EXPECT_TRUE(g_bAlwaysGodMode && g_bHealthLoop);
  RunOut(magnet);
  EXPECT_FALSE(g_bAlwaysGodMode || g_bHealthLoop);
}

// Both quakes draw three numbers for every vehicle and ped, the inactive ones too, and push only the active
// ones: x and y by (rand - 16383) x 1e-7, z by 1e-6, times the time step (five times that for dubstep).
TEST_F(ForceEffectsTest, EarthquakesShakeActiveEntities) {
  for (const auto& [effect, strength] : {std::pair{"Earthquake", 1.0f}, std::pair{"Earthquake while someone's playing dubstep", 5.0f}}) {
    SCOPED_TRACE(effect);
    const HostAddr still = Vehicle({6, 0, 0}), car = Vehicle({-6, 0, 0});
    kEntityFlags.Write(still, kEntityFlags.Read(still) & ~kEntityUsesCollision);
    sim::SetEntityStatus(car, 2);
    sim::Physics().leftSimplified.clear();
    CChaosEffect* run = Start(effect);
    for (HostAddr e : {still, car, player_}) SetSpeed(e, {});
    RuntimeSrand(1234);
    RunFrames(1);
    // The draws in pool order: the vehicles first (the inactive one spends its three), then the peds.
    RuntimeSrand(1234);
    const float k = static_cast<float>(GetTimeStep()) * strength;
    const auto draw = [&](double scale) { return static_cast<float>((RuntimeRand() - 16383) * scale * k); };
    for (int i = 0; i < 3; ++i) RuntimeRand();
    CVector3 expected;
    expected.x = draw(1e-7);
    expected.y = draw(1e-7);
    expected.z = draw(1e-6);
    ExpectNear(Speed(still), {0, 0, 0}, 0.0f, "inactive");
    ExpectNear(Speed(car), expected, 1e-9f, "the active car");
    EXPECT_NE(Speed(player_).z, 0.0f);
    EXPECT_EQ(sim::EntityStatus(car), 3) << "woken first";
    ASSERT_EQ(sim::Physics().leftSimplified.size(), 1u);
    RunOut(run);
    for (HostAddr e : {still, car}) sim::RemoveEntity(e);
  }
}

// The traffic made physical, then spun, stopped and spun again.
TEST_F(ForceEffectsTest, TrafficWokenSpunAndStopped) {
  const HostAddr own = Vehicle({0, 0, 0}), other = Vehicle({8, 0, 0});
  ScriptWarpPedIntoVehicle(player_, own);
  for (HostAddr v : {own, other}) sim::SetEntityStatus(v, 2);
  sim::Physics().leftSimplified.clear();

  CChaosEffect* traffic = Start("Fully Simulated Traffic");
  RunFrames(1);
  EXPECT_EQ(sim::EntityStatus(other), 3);
  EXPECT_EQ(sim::EntityStatus(own), 2) << "his own car is left to the host";
  EXPECT_EQ(sim::Physics().leftSimplified, std::vector<HostAddr>{other});
  End(traffic);

  // "Pinball": every car but his own turns about its up row at 0.5 a time-step unit.
  TipOver(other);
  SetSpeed(other, {});
  CChaosEffect* pinball = Start("Pinball");
  RunFrames(1);
  // The host turned it for a frame about its up row, which stays where it was.
  ExpectNear(Turn(other), {0, -0.5f, 0}, 1e-6f, "the up row of the car on its side, times 0.5");
  ExpectNear(Turn(own), {0, 0, 0}, 0.0f, "his own");
  End(pinball);

  // "Physics have left the chat": every car upright and unturned where it stands, then all spinning at its end.
  kit::Write(kEntityTurnSpeed.Addr(other), CVector3{});
  TipOver(other);
  const CVector3 at = Position(other);
  CChaosEffect* chat = Start("Physics have left the chat");
  RunFrames(1);
  ExpectNear(Row(other, kMatrixUp), {0, 0, 1}, 1e-6f, "upright");
  ExpectNear(Row(other, kMatrixForward), {0, 1, 0}, 1e-6f, "unturned");
  ExpectNear(Position(other), at, 1e-5f, "in its place");
  RunOut(chat);
  ExpectNear(Turn(other), {25, 25, 25}, 0.0f, "spinning");
  ExpectNear(Turn(own), {25, 25, 25}, 0.0f, "his own too");
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
}

// "Collider? I hardly know her": the car he drives loses its collision and falls through the map; on foot the
// clock stands, and the car he left has its collision back at once, so that it is not lost under the map.
TEST_F(ForceEffectsTest, ColliderTakesTheCarsCollision) {
  sim::SetHostPhysics(true);
  const HostAddr car = Vehicle({4, 0, 0});
  RunFrames(5);
  const float ground = Position(car).z;
  ScriptWarpPedIntoVehicle(player_, car);
  CChaosEffect* run = Start("Collider? I hardly know her");
  RunFrames(30);
  EXPECT_EQ(kEntityFlags.Read(car) & kEntityUsesCollision, 0);
  EXPECT_LT(Position(car).z, ground - 1.0f) << "through the ground";
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
  RunFrames(2);
  EXPECT_NE(kEntityFlags.Read(car) & kEntityUsesCollision, 0) << "the car he left: back on";
  const double stood = run->GetElapsed();
  RunFrames(10);
  EXPECT_EQ(run->GetElapsed(), stood) << "on foot the clock stands";
  // Back in, out again and ended on foot: the car keeps its collision.
  ScriptWarpPedIntoVehicle(player_, car);
  RunFrames(2);
  EXPECT_EQ(kEntityFlags.Read(car) & kEntityUsesCollision, 0);
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
  RunOut(run);
  EXPECT_NE(kEntityFlags.Read(car) & kEntityUsesCollision, 0) << "ended on foot: back on";

  const HostAddr second = Vehicle({-4, 0, 0});
  ScriptWarpPedIntoVehicle(player_, second);
  run = Start("Collider? I hardly know her");
  RunFrames(2);
  EXPECT_EQ(kEntityFlags.Read(second) & kEntityUsesCollision, 0);
  RunOut(run);
  EXPECT_NE(kEntityFlags.Read(second) & kEntityUsesCollision, 0) << "ended in the car: back on";
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
}

// When its collision comes back, a car sunk under the map is put on the ground under where it is, no higher than
// where it lost its collision: back on the platform it sank through, on the land beside it (under a bridge) when it
// drifted off, and over nothing (the sea) back on the platform where it lost it. There it stands. So does a car
// left half sunk: its centre still above the platform, its body deeper in it than the host steps a car up.
TEST_F(ForceEffectsTest, ColliderPutsTheCarBackOnTheGroundUnderIt) {
  sim::SetHostPhysics(true);
  constexpr float kLand = 34.75f, kPlatform = kLand + 3.0f, kCarHalfHeight = 1.0f;
  sim::AddBox({home_.x + 10, home_.y - 10, kLand}, {home_.x + 20, home_.y + 10, kPlatform});
  sim::AddBox({home_.x + 30, home_.y - 10, kLand + 6}, {home_.x + 50, home_.y + 10, kLand + 7});  // a bridge
  const struct {
    const char* name;
    float y;        // of the car on the platform
    float driftX;   // sideways speed while it falls
    bool overSea;   // moved out over the sea, under its floor
    bool leaves;    // he gets out; else the run ends with him in it
    float endX, endZ;
    int sinkFrames = 30;  // frames it falls without its collision
  } cases[] = {
      {"under the platform", -6, 0, false, true, home_.x + 15, kPlatform + kCarHalfHeight},
      {"drifted off it over the land", 0, 0.5f, false, false, home_.x + 40, kLand + kCarHalfHeight},
      {"out over the sea", 6, 0, true, false, home_.x + 15, kPlatform + kCarHalfHeight},
      {"half sunk in the platform", -6, 0, false, true, home_.x + 15, kPlatform + kCarHalfHeight, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr car = Vehicle({15, c.y, kPlatform + kCarHalfHeight - home_.z});
    RunFrames(3);
    ASSERT_NEAR(Position(car).z, kPlatform + kCarHalfHeight, 0.05f) << "on the platform";
    ScriptWarpPedIntoVehicle(player_, car);
    CChaosEffect* run = Start("Collider? I hardly know her");
    RunFrames(1);
    SetSpeed(car, {c.driftX, 0, Speed(car).z});
    RunFrames(c.sinkFrames);
    if (c.sinkFrames < 30) {
      ASSERT_GT(Position(car).z, kPlatform) << "its centre above the platform";
      ASSERT_LT(Position(car).z - kCarHalfHeight, kPlatform - sim::kStepHeight) << "its body deep in it";
    } else {
      ASSERT_LT(Position(car).z, kLand - kCarHalfHeight) << "under the land";
    }
    SetSpeed(car, {0, 0, Speed(car).z});  // it stops drifting where it is
    if (c.overSea) kit::Write(kEntityPosition.Addr(car), CVector3{600.0f, home_.y + c.y, -5.0f});
    if (c.leaves) {
      ScriptPedLeaveVehicle(car);
      RunFrames(2);
    } else {
      RunOut(run);
    }
    EXPECT_NE(kEntityFlags.Read(car) & kEntityUsesCollision, 0);
    RunFrames(10);
    const CVector3 at = Position(car);
    EXPECT_NEAR(at.x, c.endX, c.driftX != 0 ? 2.0f : 0.01f);
    EXPECT_NEAR(at.y, home_.y + c.y, 0.01f);
    EXPECT_NEAR(at.z, c.endZ, 0.05f) << "stands on the ground";
    if (!c.leaves) ScriptPedLeaveVehicle(car);
    End(run);
    RunFrames(1);
  }
}

// Both hovering rows lift every car through the trainer's scaling pass: "Hover Cars" from 1.5 down to 0.5 and
// back every 2 s, "ppHop" from 0 to 1 and back every 0.5 s; the car's own matrix stays.
TEST_F(ForceEffectsTest, HoveringCars) {
  const HostAddr car = Vehicle({5, 5, 0});
  const struct {
    CChaosEffect* record;
    float low, high;
  } cases[] = {{SecondRecord("Hover Cars"), 0.5f, 1.5f}, {FindEffectByName("ppHop"), 0.0f, 1.0f}};
  for (const auto& c : cases) {
    ASSERT_NE(c.record, nullptr);
    SCOPED_TRACE(c.record->m_szName);
    CActiveEffectSlot* slot = StartEffect(c.record);
    ASSERT_NE(slot, nullptr);
    float low = 99, high = -99;
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      ASSERT_EQ(g_bCarScale, 1);
      low = std::min(low, g_fCarHoverHeight);
      high = std::max(high, g_fCarHoverHeight);
      const HostAddr render = kEntityRenderMatrix.Read(car);
      EXPECT_NEAR(kit::Read<float>(render + kMatrixPosition + 8), Position(car).z + g_fCarHoverHeight, 1e-4f);
    }
    EXPECT_NEAR(low, c.low, 0.02f);
    EXPECT_NEAR(high, c.high, 0.02f);
    EXPECT_NEAR(Position(car).z, home_.z, 1e-5f) << "its own matrix stays";
    RunOut(slot->GetEffect());
    EXPECT_EQ(g_bCarScale, 0) << "off again at the end, as before the run";
    EXPECT_EQ(g_fCarHoverHeight, 0.0f);
  }
}

// "Packet Loss" checks every 0.1 s of game time, several times in one long frame (0.25 s: two or three): each
// check draws 1 in 10 for a throw back by 0.1 s of his travel and twice 1 in 25 for 0.5 s.
TEST_F(ForceEffectsTest, PacketLossThrowsHimBack) {
  kTimeStep.Write(12.5f);
  const CVector3 speed{0.2f, 0.1f, 0.0f};  // 10 and 5 units a second
  CChaosEffect* run = Start("Packet Loss");
  double clock = 0.0;  // the effect's own, replayed
  int thrown = 0, checks = 0;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    kit::Write(kEntityPosition.Addr(player_), home_);
    SetSpeed(player_, speed);
    RuntimeSrand(seed);
    RunFrames(1);
    // Replayed: the checks of the frame, then the host moving him by his speed for the frame.
    RuntimeSrand(seed);
    CVector3 p = home_;
    const CVector3 perSecond = VectorScale(speed, 50.0f);
    for (clock += GetFrameSeconds(); clock > 0.1; clock -= 0.1) {
      ++checks;
      if (RuntimeRand() % 10 == 2) p = VectorSub(p, VectorScale(perSecond, 0.1f));
      for (int lag = 0; lag < 2; ++lag)
        if (RuntimeRand() % 25 == 2) p = VectorSub(p, VectorScale(perSecond, 0.5f));
    }
    if (p.x != home_.x) ++thrown;
    p = VectorAdd(p, VectorScale(speed, static_cast<float>(GetTimeStep())));
    ExpectNear(Position(player_), p, 1e-3f, "where the checks left him");
  }
  EXPECT_GT(thrown, 5);
  EXPECT_GE(checks, 59 * 2);
  End(run);
}

// "Lift Me Up" lifts him a unit with its sound, when the file is there, then holds him rising; "Jump Forward"
// presses the jump for a frame on foot.
TEST_F(ForceEffectsTest, LiftAndJump) {
  std::filesystem::create_directories(GameDir() / "VelmoraAssets");
  std::filesystem::copy_file(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/lift.mp3",
                             GameDir() / "VelmoraAssets/lift.mp3");
  const int before = sim::LiveAudioStreams();
  CChaosEffect* lift = Start("Lift Me Up");
  EXPECT_NEAR(Position(player_).z, home_.z + 1.0f, 1e-5f);
  EXPECT_EQ(sim::LiveAudioStreams(), before + 1) << "lift.mp3 plays";
  kPedStateFlags155.Write(player_, 0);
  RunFrames(1);
  EXPECT_EQ(Speed(player_).z, 0.08f);
  const float step = static_cast<float>(GetTimeStep());
  EXPECT_NEAR(Position(player_).z, home_.z + 1.5f + 0.08f * step, 1e-4f) << "on the ground he is lifted 0.5 more";
  RunOut(lift);

  std::filesystem::remove(GameDir() / "VelmoraAssets/lift.mp3");
  const int silent = sim::LiveAudioStreams();
  lift = Start("Lift Me Up");
  EXPECT_EQ(sim::LiveAudioStreams(), silent) << "without the file it lifts in silence";
  End(lift);

  // The jump word of the next frame's pad, written in its game-logic step, after the host has made the pad and
  // before the player's control reads it.
  const HostAddr pad = GetLocalPlayerPad();
  const HostAddr jump = kPadWord.At(pad, 14);
  Start("Jump Forward");
  RunFrames(1);
  EXPECT_EQ(kit::Read<int16_t>(jump), 255);
  const HostAddr car = Vehicle({5, 0, 0});
  ScriptWarpPedIntoVehicle(player_, car);
  RunFrames(1);
  Start("Jump Forward");
  RunFrames(1);
  EXPECT_EQ(kit::Read<int16_t>(jump), 0) << "not in a vehicle";
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));
}

// The stacking effects put one entity on another, turned as it is: on a car 1.1 above its box and the box
// bottom of what stands on it (2.1 between two cars), on a ped 2 units.
TEST_F(ForceEffectsTest, StackingEffects) {
  const HostAddr own = Vehicle({0, 6, 0}), a = Vehicle({20, 0, 0}), boat = Vehicle({-20, 0, 0}, 140),
                 b = Vehicle({0, -20, 0});
  sim::SetEntityHeading(own, 90.0f);
  sim::SetEntityStatus(a, 2);
  ScriptWarpPedIntoVehicle(player_, own);
  CChaosEffect* jenga = Start("Jenga");
  RunFrames(1);
  const CVector3 base = Position(own);
  ExpectNear(Position(a), {base.x, base.y, base.z + 2.1f}, 1e-4f, "first on his car");
  ExpectNear(Position(b), {base.x, base.y, base.z + 4.2f}, 1e-4f, "the next on that");
  ExpectNear(Row(b, kMatrixForward), Row(own, kMatrixForward), 1e-6f, "turned as the tower's foot");
  EXPECT_EQ(sim::EntityStatus(a), 3);
  EXPECT_NEAR(Position(boat).x, home_.x - 20, 1e-4f) << "boats stay out";
  End(jenga);
  ScriptPedLeaveVehicle(kPedVehicle.Read(player_));

  // On foot he stands on the nearest car, turned as it is, and is held still there.
  kit::Write(kEntityPosition.Addr(player_), home_);
  SetSpeed(player_, {1, 1, 1});
  CChaosEffect* attach = Start("Attach to Nearest Car");
  RunFrames(1);
  ExpectNear(Position(player_), {base.x, base.y, base.z + 2.1f}, 1e-4f, "on the nearest car");
  ExpectNear(Speed(player_), {0, 0, 0}, 0.0f, "at rest");
  for (HostAddr v : {own, a, boat, b}) sim::RemoveEntity(v);
  const double stood = attach->GetElapsed();
  RunFrames(3);
  EXPECT_EQ(attach->GetElapsed(), stood) << "no car: the clock stands";
  End(attach);

  // The nearest ped, out of his car first, stands 2 units above the player.
  const HostAddr car = Vehicle({30, 0, 0});
  const HostAddr ped = Ped({30, 0, 0});
  ScriptWarpPedIntoVehicle(ped, car);
  kit::Write(kEntityPosition.Addr(player_), home_);
  Start("Attach Nearest Ped to You");
  RunFrames(1);
  EXPECT_EQ(kPedInVehicle.Read(ped), 0);
  ExpectNear(Position(ped), {home_.x, home_.y, home_.z + 2.0f}, 1e-4f, "on his head");
  ExpectNear(Row(ped, kMatrixForward), Row(player_, kMatrixForward), 1e-6f, "facing his way");
}

}  // namespace
