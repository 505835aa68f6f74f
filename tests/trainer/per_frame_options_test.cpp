// The trainer's per-frame options as the game-logic step runs them: each switched on, a frame run, then the
// player, his car, the peds and cars around him, his pad and the host's words looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/host_helpers.h"
#include "core/keybinds.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/code_writer.h"
#include "kit/host_input.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "kit/virtual_keys.h"
#include "sim/cutscenes.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/support/script_calls.h"
#include "tests/support/sim_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::ScriptCallsOf;

constexpr int16_t kCarModel = 90, kPedModel = 5;
constexpr float kNear = 1.0e-5f;

sim::Vec3 NearPlayer(float dx, float dy = 0.0f, float dz = 0.0f) {
  return {sim::kPlayerStart.x + dx, sim::kPlayerStart.y + dy, sim::kPlayerStart.z + dz};
}
sim::Vec3 ReadVec(HostAddr at) { return kit::Read<sim::Vec3>(at); }
void WriteVec(HostAddr at, sim::Vec3 v) { kit::Write(at, v); }
sim::Vec3 MoveSpeed(HostAddr entity) { return ReadVec(kEntityMoveSpeed.Addr(entity)); }
sim::Vec3 TurnSpeed(HostAddr entity) { return ReadVec(kEntityTurnSpeed.Addr(entity)); }
void Stop(HostAddr entity) {
  WriteVec(kEntityMoveSpeed.Addr(entity), {0, 0, 0});
  WriteVec(kEntityTurnSpeed.Addr(entity), {0, 0, 0});
}

class PerFrameOptionsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The options' pushes are measured to the last digit: the host's own physics stands aside.
    sim::SetHostPhysics(false);
    RunFrames(1);
  }

  static HostAddr Player() { return sim::PlayerPed(); }
  static HostAddr Pad() { return GetLocalPlayerPad(); }
  static int16_t PadWord(uint32_t word) { return kit::Read<int16_t>(Pad() + word); }
  static void SetPadWord(uint32_t word, int16_t value) { testing_support::HoldPadWord(word, value); }
  // A car facing +y on the ground beside the player, with the player at the wheel.
  static HostAddr DrivenCar() {
    const HostAddr car = sim::CreateVehicle(kCarModel, NearPlayer(3));
    sim::SetDriver(car, Player());
    return car;
  }
  // Half the host time step: what the options scale their per-frame pushes by.
  static float HalfStep() { return kTimeStep.Read() * 0.5f; }
};

// ---- the player's car ----

TEST_F(PerFrameOptionsTest, CarOptionsActOnTheDrivenCar) {
  const HostAddr car = DrivenCar();
  struct Case {
    const char* name;
    uint8_t* option;
    std::function<void()> prepare;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"Hydraulics", &g_bHydraulics, [] {},
       [&] { EXPECT_EQ(sim::Physics().hydraulicsSteps, std::vector<HostAddr>{car}); }},
      {"Speed Boost", &g_bSpeedBoostEnabled,
       [&] {
         g_nSpeedBoostSetting = 10;
         kVehicleGasPedal.Write(car, 1.0f);
       },
       [&] { EXPECT_NEAR(MoveSpeed(car).y, 10 * 0.001f * HalfStep(), kNear); }},
      {"Superbrake", &g_bSuperbrakeEnabled,
       [&] {
         g_nSuperbrakeSetting = 10;
         kVehicleGasPedal.Write(car, 0.0f);
         kVehicleBrakePedal.Write(car, 1.0f);
         kVehicleGear.Write(car, 1);
       },
       [&] { EXPECT_NEAR(MoveSpeed(car).y, -10 * 0.001f * HalfStep(), kNear); }},
      {"Superbrake in reverse gear pushes forward", &g_bSuperbrakeEnabled, [&] { kVehicleGear.Write(car, 0); },
       [&] { EXPECT_NEAR(MoveSpeed(car).y, 10 * 0.001f * HalfStep(), kNear); }},
      {"Fast Cornering", &g_bFastCornerEnabled,
       [&] {
         g_nFastCornerSetting = 10;
         kVehicleSteering.Write(car, -1.0f);
       },
       [&] { EXPECT_NEAR(MoveSpeed(car).x, 10 * 0.001f * HalfStep(), kNear); }},
      {"Advanced Fast Cornering stops at its maximum", &g_bAdvFastCornerOn,
       [&] { WriteVec(kEntityMoveSpeed.Addr(car), {0, 10000, 0}); },
       [&] { EXPECT_NEAR(MoveSpeed(car).x, g_fAdvFastCornerMax * 0.01f * HalfStep(), kNear); }},
      {"Drive on Walls", &g_bDriveOnWalls,
       [&] { WriteVec(GetEntityMatrix(car) + kMatrixUp, {1, 0, 0}); },  // on its side: pulled towards its wheels
       [&] {
         EXPECT_NEAR(MoveSpeed(car).x, -0.016f * HalfStep(), kNear);
         EXPECT_NEAR(MoveSpeed(car).z, 0.016f * HalfStep(), kNear);
         WriteVec(GetEntityMatrix(car) + kMatrixUp, {0, 0, 1});
       }},
      {"Special Car Godmode", &g_bCarHealthLoop, [&] { kVehicleHealth.Write(car, 10.0f); },
       [&] { EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f); }},
      {"Car Fix Loop", &g_bCarFixLoop, [&] { kVehicleHealth.Write(car, 10.0f); },
       [&] {
         EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);
         EXPECT_EQ(sim::Log().vehicleFixes, std::vector<HostAddr>{car});
       }},
      {"Disable Damage", &g_bCarNoDamage, [&] { kVehicleFlags1F7.Write(car, 0xFF); },
       [&] { EXPECT_EQ(kVehicleFlags1F7.Read(car), 0xBF); }},
      {"Spinning Car", &g_bSpinnyCar, [] { g_nSpinnyCarScale = 5; },
       [&] {
         EXPECT_NEAR(TurnSpeed(car).x, 0.05f, kNear);
         EXPECT_NEAR(TurnSpeed(car).z, 0.05f, kNear);
       }},
      {"Car Gravity Modifier", &g_bCarGravityEnabled, [] { g_nCarGravitySetting = 10; },
       [&] { EXPECT_NEAR(MoveSpeed(car).z, -10 * 0.001f * HalfStep(), kNear); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Physics() = {};
    sim::Log().vehicleFixes.clear();
    Stop(car);
    sim::MoveEntity(car, NearPlayer(3));
    c.prepare();
    *c.option = 1;
    RunFrames(1);
    *c.option = 0;
    c.check();
  }
}

// In the air the left stick turns the car; on its wheels, or with nobody's pad, Air Control does nothing.
TEST_F(PerFrameOptionsTest, AirControlTurnsTheCarOnlyInTheAir) {
  const HostAddr car = DrivenCar();
  g_bAirControl = 1;
  SetPadWord(0x00, 128);  // full right
  RunFrames(1);
  EXPECT_TRUE(sim::Physics().turnForces.empty()) << "on its wheels";

  sim::MoveEntity(car, NearPlayer(3, 0, 20));
  Stop(car);
  SetPadWord(0x00, 128);
  RunFrames(1);
  ASSERT_FALSE(sim::Physics().turnForces.empty());
  const sim::PhysicsLog::TurnForce& push = sim::Physics().turnForces.front();
  EXPECT_EQ(push.entity, car);
  // Rolled about its forward axis: the force along its right at its top.
  const float k = sim::kVehicleTurnMass * std::min(1.0f, 3000.0f / sim::kVehicleTurnMass) * 0.0007f;
  EXPECT_NEAR(push.force.x, kTimeStep.Read() * k, 1e-4f);
  EXPECT_NEAR(push.point.z, 1.0f, kNear);
  EXPECT_NE(TurnSpeed(car).y, 0.0f);
  g_bAirControl = 0;
}

// ---- the world around the player ----

TEST_F(PerFrameOptionsTest, WorldOptionsActOnEveryoneAround) {
  struct Case {
    const char* name;
    uint8_t* option;
    std::function<void(HostAddr ped, HostAddr car)> prepare;
    std::function<void(HostAddr ped, HostAddr car)> check;
  };
  const float timeStep = kTimeStep.Read();
  const Case cases[] = {
      {"Bouncy Cars", &g_bBouncyCars, [](HostAddr, HostAddr) { g_fBouncyCarsFactor = 2.0f; },
       [](HostAddr, HostAddr car) { EXPECT_NEAR(MoveSpeed(car).z, 10.0f * 2.0f / 50.0f, kNear); }},
      {"Gravity Field", &g_bGravityField, [](HostAddr, HostAddr) {},
       [&](HostAddr ped, HostAddr car) {
         EXPECT_NEAR(MoveSpeed(ped).x, -10.0f * timeStep * 0.001f, kNear);
         EXPECT_NEAR(MoveSpeed(car).y, -10.0f * timeStep * 0.001f, kNear);
         EXPECT_EQ(sim::EntityStatus(car), 3) << "woken from the cheap traffic handling";
       }},
      {"Forcefield", &g_bForcefield, [](HostAddr, HostAddr) {},
       [&](HostAddr ped, HostAddr car) {
         EXPECT_NEAR(MoveSpeed(ped).x, 10.0f * timeStep * 0.001f, kNear);
         EXPECT_NEAR(MoveSpeed(car).y, 10.0f * timeStep * 0.001f, kNear);
         EXPECT_EQ(sim::EntityStatus(car), 3);
       }},
      {"Forcefield wakes far cars but leaves them be", &g_bForcefield,
       [](HostAddr ped, HostAddr car) {
         sim::MoveEntity(ped, NearPlayer(30));
         sim::MoveEntity(car, NearPlayer(0, 100));
       },
       [](HostAddr ped, HostAddr car) {
         EXPECT_EQ(MoveSpeed(ped).x, 0.0f);
         EXPECT_EQ(MoveSpeed(car).y, 0.0f);
         EXPECT_EQ(sim::EntityStatus(car), 3);
         EXPECT_EQ(sim::Physics().leftSimplified, std::vector<HostAddr>{car});
       }},
      {"Fully Simulated Traffic", &g_bFullySimulatedTraffic, [](HostAddr, HostAddr) {},
       [](HostAddr, HostAddr car) { EXPECT_EQ(sim::EntityStatus(car), 3); }},
      {"Rainbow Traffic", &g_bRainbowTraffic, [](HostAddr, HostAddr) {},
       [](HostAddr, HostAddr car) {
         EXPECT_EQ(kVehicleColour1.Read(car), kRainbowCarColour);
         EXPECT_EQ(kVehicleColour2.Read(car), kRainbowCarColour);
       }},
      {"Cars Never Locked", &g_bCarsNeverLocked, [](HostAddr, HostAddr car) { kVehicleDoorLock.Write(car, 2); },
       [](HostAddr, HostAddr car) { EXPECT_EQ(kVehicleDoorLock.Read(car), 1); }},
      {"No Traffic Traction", &g_bNoTrafficTraction, [](HostAddr, HostAddr car) { kVehicleTraction.Write(car, 1.0f); },
       [](HostAddr, HostAddr car) { EXPECT_EQ(kVehicleTraction.Read(car), 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Physics() = {};
    const HostAddr ped = sim::CreatePed(kPedModel, NearPlayer(10));
    const HostAddr car = sim::CreateVehicle(kCarModel, NearPlayer(0, 10));
    sim::SetEntityStatus(car, 2);
    c.prepare(ped, car);
    *c.option = 1;
    RunFrames(1);
    *c.option = 0;
    c.check(ped, car);
    sim::RemoveEntity(ped);
    sim::RemoveEntity(car);
  }
}

// Black first, then pure blue, then the rest of the round; the host's car colour 127 follows every frame.
TEST_F(PerFrameOptionsTest, RainbowStartsBlackAndReachesBlueFirst) {
  EXPECT_EQ(g_nRainbowPhase, 0);
  EXPECT_EQ(g_fRainbowRed + g_fRainbowGreen, 0.0f);
  g_nRainbowSpeed = 30;
  while (g_fRainbowBlue < 255.0f) {
    RunFrames(1);
    EXPECT_EQ(g_fRainbowRed + g_fRainbowGreen, 0.0f);
  }
  const HostAddr entry = kCarColourTable.Addr() + kRainbowCarColour * kCarColourSize;
  EXPECT_EQ(kit::Read<uint8_t>(entry + 2), 255);
  RunFrames(100);
  EXPECT_GT(g_nRainbowPhase, 1);
  EXPECT_EQ(kit::Read<uint8_t>(entry), static_cast<uint8_t>(g_fRainbowRed));
  EXPECT_EQ(kit::Read<uint8_t>(entry + 1), static_cast<uint8_t>(g_fRainbowGreen));
}

// The game paints each of a car's two colours from its colour table only when that colour's index changes, and
// "Rainbow Traffic" keeps every car at the rainbow's entry while the entry itself changes: each car, whatever its
// model, is drawn in the entry's colour of the frame, body (first colour) and roof (second) alike, not the one it
// showed first.
TEST_F(PerFrameOptionsTest, RainbowTrafficCarsShowTheRainbowOfEveryFrame) {
  sim::FixCamera(NearPlayer(0, -25, 6), NearPlayer(0, 5));
  const HostAddr cars[] = {sim::CreateVehicle(kCarModel, NearPlayer(-4, 5)),
                           sim::CreateVehicle(kCarModel, NearPlayer(0, 8)),
                           sim::CreateVehicle(kCarModel + 1, NearPlayer(4, 5))};
  g_nRainbowSpeed = 20;
  ToggleRainbowTraffic();  // as its row does
  const HostAddr entry = kCarColourTable.Addr() + kRainbowCarColour * kCarColourSize;
  std::vector<int> firstShown;
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(1);
    const std::vector<int> rgb = {kit::Read<uint8_t>(entry), kit::Read<uint8_t>(entry + 1), kit::Read<uint8_t>(entry + 2)};
    if (frame == 0) firstShown = rgb;
    for (const HostAddr car : cars) {
      const sim::DrawEntry* drawn = sim::WorldDraw(car);
      ASSERT_NE(drawn, nullptr);
      EXPECT_EQ(std::vector<int>({drawn->colour.red, drawn->colour.green, drawn->colour.blue}), rgb) << "frame " << frame;
      const sim::detail::VehiclePaint paint = sim::detail::PaintVehicle(car);
      EXPECT_EQ(paint.second & 0xFFFFFFu, static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2])) << "frame " << frame;
    }
  }
  const sim::DrawEntry* last = sim::WorldDraw(cars[0]);
  ASSERT_NE(last, nullptr);
  EXPECT_NE(std::vector<int>({last->colour.red, last->colour.green, last->colour.blue}), firstShown)
      << "the rainbow moved on";
  ToggleRainbowTraffic();
}

// What the step scales by its time step adds up the same over a game second at 30 and at 60 frames a second.
TEST_F(PerFrameOptionsTest, ScaledOptionsGiveTheSameResultPerGameSecondAtAnyFrameRate) {
  struct Result {
    float speed, blue;
  };
  auto oneGameSecond = [&](int fps) {
    sim::Configure({640, 480, fps});
    RunFrames(1);
    const HostAddr car = DrivenCar();
    g_bSpeedBoostEnabled = 1;
    g_nSpeedBoostSetting = 10;
    kVehicleGasPedal.Write(car, 1.0f);
    g_fRainbowBlue = 0.0f;
    g_nRainbowPhase = 0;
    g_nRainbowSpeed = 1;
    RunFrames(fps);
    g_bSpeedBoostEnabled = 0;
    const Result result{MoveSpeed(car).y, g_fRainbowBlue};
    sim::RemoveEntity(car);
    return result;
  };
  const Result at30 = oneGameSecond(30), at60 = oneGameSecond(60);
  sim::Configure({640, 480, 30});
  EXPECT_NEAR(at30.speed, 0.25f, 1e-4f);
  EXPECT_NEAR(at60.speed, at30.speed, 1e-4f);
  EXPECT_NEAR(at30.blue, 25.0f, 1e-3f);
  EXPECT_NEAR(at60.blue, at30.blue, 1e-3f);
}

// ---- the player, his weapons and the host's words ----

TEST_F(PerFrameOptionsTest, PlayerOptionsActEveryFrame) {
  struct Case {
    const char* name;
    uint8_t* option;
    std::function<void()> prepare;
    std::function<void()> check;
  };
  const auto weapon = [] { return GetPlayerCurrentWeapon(); };
  const Case cases[] = {
      {"One Bullet Mags", &g_bOneBulletMags,
       [&] {
         ScriptGiveWeapon(Player(), 4, 200);
         kWeaponSlotClip.Write(weapon(), 30);
       },
       [&] { EXPECT_EQ(kWeaponSlotClip.Read(weapon()), 1); }},
      {"Unlimited Ammo", &g_bUnlimitedAmmo, [] {}, [&] { EXPECT_EQ(kWeaponSlotTotalAmmo.Read(weapon()), 25000); }},
      {"No Reload", &g_bNoReload, [] {}, [&] { EXPECT_EQ(kWeaponSlotClip.Read(weapon()), 5); }},
      {"Special God Mode", &g_bSpecialGodMode, [] { kPedHealth.Write(Player(), 50.0f); },
       [] { EXPECT_EQ(kPedHealth.Read(Player()), 999.0f); }},
      {"Health Loop", &g_bHealthLoop, [] { kPedHealth.Write(Player(), 50.0f); },
       [] { EXPECT_EQ(kPedHealth.Read(Player()), 100.0f); }},
      {"Always God Mode", &g_bAlwaysGodMode, [] {},
       [&] {
         EXPECT_EQ(kPlayerCanBeDamaged.Read(Player()), 0);
         EXPECT_EQ(ScriptCallsOf(kScriptSetEntityProofs.opcode), 0) << "the game's immunity, not the proofs";
       }},
      {"Never Wanted", &g_bNeverWanted, [] { kWantedLevel.Write(kPedWanted.Read(Player()), 3); },
       [] {
         EXPECT_EQ(kWantedLevel.Read(kPedWanted.Read(Player())), 0);
         EXPECT_EQ(kMaxWantedLevel.Read(), 0);
       }},
      {"Traffic Multiplier", &g_bTrafficMultiplier, [] {},
       [&] {
         EXPECT_EQ(ScriptCallsOf(kScriptSetDensityB.opcode), 1);
         EXPECT_EQ(ScriptCallsOf(kScriptSetDensityA.opcode), 1);
       }},
      {"Freeze Weather", &g_bFreezeWeather, [] { g_nFreezeWeatherType = 2; },
       [&] { EXPECT_EQ(ScriptCallsOf(kScriptForceWeather.opcode), 1); }},
      {"Freeze Time", &g_bFreezeTime,
       [] {
         g_nFreezeHours = 5;
         g_nFreezeMinutes = 30;
       },
       [] {
         EXPECT_EQ(kClockHours.Read(), 5);
         EXPECT_EQ(kClockMinutes.Read(), 30);
       }},
      {"Disable Hints", &g_bDisableHints,
       [] {
         kHintStateA.Write(3.0f);
         kHintStateB.Write(7);
       },
       [] {
         EXPECT_EQ(kHintStateA.Read(), 0.0f);
         EXPECT_EQ(kHintStateB.Read(), 0);
       }},
      {"Remove Godmode from Entities", &g_bNoGodEntities, [] {},
       [&] {
         EXPECT_GE(ScriptCallsOf(kScriptSetEntityProofs.opcode), 1);
         EXPECT_GE(ScriptCallsOf(kScriptSetVehicleProofs.opcode), 1);
       }},
  };
  sim::CreateVehicle(kCarModel, NearPlayer(0, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    sim::Script().calls.clear();
    *c.option = 1;
    RunFrames(1);
    *c.option = 0;
    c.check();
  }
}

TEST_F(PerFrameOptionsTest, RemovingGodmodeClearsTheObjectsProofs) {
  const HostAddr object = sim::CreateObject(151, NearPlayer(5));
  kEntityFlagsB.Write(object, 0xFF);
  kEntityProofFlags.Write(object, 0xFF);
  g_bNoGodEntities = 1;
  RunFrames(1);
  g_bNoGodEntities = 0;
  EXPECT_EQ(kEntityFlagsB.Read(object), 0xFD);
  EXPECT_EQ(kEntityProofFlags.Read(object), 0xF0);
}

// One Hit KO points the game's death thresholds at almost nothing every step and keeps those words when it goes
// off, the game's own 1 back in the value they read.
TEST_F(PerFrameOptionsTest, OneHitKoKeepsHealthAtAlmostNothingAndItsWordsStayWritten) {
  kPedHealth.Write(Player(), 50.0f);
  kPedArmour.Write(Player(), 50.0f);
  g_bOneHitKO = 1;
  RunFrames(2);
  EXPECT_EQ(kPedHealth.Read(Player()), 0.001f);
  EXPECT_EQ(kPedArmour.Read(Player()), 0.0f);
  for (HostAddr operand : kOneHitKoOperands) {
    EXPECT_EQ(kit::Read<HostAddr>(operand), g_fOneHitKoHostValue.Addr());
    EXPECT_EQ(kit::Read<float>(kit::Read<HostAddr>(operand)), 1.0e-9f);
  }
  kPedHealth.Write(Player(), 0.0005f);
  RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(Player()), 0.0f);

  g_bOneHitKO = 0;
  kPedHealth.Write(Player(), 50.0f);
  RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(Player()), 50.0f);
  for (HostAddr operand : kOneHitKoOperands) EXPECT_EQ(kit::Read<HostAddr>(operand), g_fOneHitKoHostValue.Addr());
  EXPECT_EQ(*g_fOneHitKoHostValue, kGameDeathThreshold);
}

// Health may fall but never rise; after a death the cap is full health again, or 2 under "No Healing".
TEST_F(PerFrameOptionsTest, NoHealthGainLetsHealthFallButNeverRise) {
  g_fNoHealthGainHealth = 100.0f;
  g_bNoHealthGain = 1;
  kPedHealth.Write(Player(), 60.0f);
  RunFrames(1);
  kPedHealth.Write(Player(), 90.0f);
  RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(Player()), 60.0f);
  kPedHealth.Write(Player(), 0.0f);
  RunFrames(1);
  EXPECT_EQ(g_fNoHealthGainHealth, 100.0f);
  kPedHealth.Write(Player(), 0.0f);
  g_bNoHealingRunning = 1;
  RunFrames(1);
  EXPECT_EQ(g_fNoHealthGainHealth, 2.0f);
  g_bNoHealingRunning = 0;
  g_bNoHealthGain = 0;
}

// The script command sets the clock only at a full minute; between, the clock's own fields follow the wall clock.
TEST_F(PerFrameOptionsTest, SyncWithSystemTimeUsesTheCommandOnlyAtAFullMinute) {
  sim::SetLocalOffsetMinutes(0);
  sim::SetUtc({2026, 5, 0, 2, 14, 36, 58, 0});
  sim::Script().calls.clear();
  g_bSyncWithSystemTime = 1;
  RunFrames(1);
  EXPECT_EQ(ScriptCallsOf(kScriptSetTimeOfDay.opcode), 0) << "not at a full minute";
  EXPECT_EQ(kClockHours.Read(), 14);
  EXPECT_EQ(kClockMinutes.Read(), 36);
  EXPECT_EQ(kMsPerGameMinute.Read(), 60000);
  RunFrames(90);  // past 14:37:00
  EXPECT_EQ(ScriptCallsOf(kScriptSetTimeOfDay.opcode), 30) << "every step of the minute's first second";
  EXPECT_EQ(kClockMinutes.Read(), 37);
  g_bSyncWithSystemTime = 0;
}

TEST_F(PerFrameOptionsTest, ModelQualityOverridesSetTheDistancesAndKeepTheHostsChoiceOff) {
  struct Case {
    int32_t setting;
    float e, c;
  } const cases[] = {{0, 9999.0f, 9999.0f}, {1, -1.0f, 9999.0f}, {2, -2.0f, -1.0f}};
  g_bPedQualityOverride = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    g_nPedQualitySetting = c.setting;
    RunFrames(1);
    EXPECT_EQ(kit::Read<uint8_t>(kModelQualityEntry), 0xC3);
    EXPECT_EQ(kLodDistanceE.Read(), c.e);
    EXPECT_EQ(kLodDistanceC.Read(), c.c);
  }
  g_bPedQualityOverride = 0;
  g_bVehicleQualityOverride = 1;
  g_nCarQualitySetting = 2;
  RunFrames(1);
  EXPECT_EQ(kLodDistanceB.Read(), -2.0f);
  EXPECT_EQ(kLodDistanceA.Read(), -1.0f);
  EXPECT_EQ(kLodDistanceD.Read(), -2.0f);
  EXPECT_EQ(kLodDistanceF.Read(), -1.0f);
  g_nCarQualitySetting = 7;  // writes nothing
  kLodDistanceB.Write(3.0f);
  RunFrames(1);
  EXPECT_EQ(kLodDistanceB.Read(), 3.0f);
  g_bVehicleQualityOverride = 0;
}

// ---- the pad ----

TEST_F(PerFrameOptionsTest, PadOptionsRewriteThePlayersPad) {
  struct Case {
    const char* name;
    std::vector<uint8_t*> options;
    std::vector<std::pair<uint32_t, int16_t>> expected;  // word, value after the step
  };
  // Every control word starts at its own value: word w holds w + 1.
  const Case cases[] = {
      {"Mirror Controls", {&g_bMirrorControls}, {{0x00, -1}, {0x04, -5}, {0x14, 0x17}, {0x16, 0x15}, {0x0A, 0x0B}}},
      {"Invert Left Stick X", {&g_bLeftXInvert}, {{0x00, -1}, {0x02, 3}}},
      {"Invert Left Stick Y", {&g_bLeftYInvert}, {{0x02, -3}}},
      {"Invert Right Stick X", {&g_bRightXInvert}, {{0x04, -5}}},
      {"Invert Right Stick Y", {&g_bRightYInvert}, {{0x06, -7}}},
      {"Mirror Controls and Invert Left Stick X: twice negated", {&g_bMirrorControls, &g_bLeftXInvert}, {{0x00, 1}}},
      {"Disable Player Control", {&g_bFreeCamDisablePlayerControl},
       {{0x00, 0}, {0x02, 0}, {0x04, 5}, {0x06, 7}, {0x22, 0}, {0x28, 0}, {0x18, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t word = 0; word <= 0x28; word += 2) SetPadWord(word, static_cast<int16_t>(word + 1));
    SetPadWord(0x26, 0);  // look behind held would mirror pad 0 as well
    SetPadWord(0x18, 0);  // start held would open the pause menu
    for (uint8_t* option : c.options) *option = 1;
    RunFrames(1);
    for (uint8_t* option : c.options) *option = 0;
    for (const auto& [word, value] : c.expected) EXPECT_EQ(PadWord(word), value) << "word " << word;
  }
}

// In a vehicle Mirror Controls also swaps the two look buttons; the middle mouse button frees them for flight.
TEST_F(PerFrameOptionsTest, InAVehicleTheLookButtonsAreSwappedOrFreed) {
  DrivenCar();
  SetPadWord(0x0A, 1);
  SetPadWord(0x0E, 2);
  g_bMirrorControls = 1;
  RunFrames(1);
  g_bMirrorControls = 0;
  EXPECT_EQ(PadWord(0x0A), 2);
  EXPECT_EQ(PadWord(0x0E), 1);

  g_bMMB = 1;
  sim::KeyDown(kVkMiddleButton);  // into the host's mouse record at the next input update
  RunFrames(1);
  sim::KeyUp(kVkMiddleButton);
  EXPECT_EQ(PadWord(0x0A), 0);
  EXPECT_EQ(PadWord(0x0E), 0);
}

// Player 0's look-behind word on foot mirrors his left stick and direction buttons, with no option at all.
TEST_F(PerFrameOptionsTest, PadZeroMirrorsWhileLookBehindIsHeldOnFoot) {
  const HostAddr pad = kGetPad(0);
  ASSERT_EQ(pad, Pad());
  auto set = [](uint32_t word, int16_t value) { testing_support::HoldPadWord(word, value); };
  auto get = [&](uint32_t word) { return kit::Read<int16_t>(pad + word); };
  set(0x00, 10);
  set(0x02, 20);
  set(0x10, 1);
  set(0x12, 2);
  set(0x26, 0);
  RunFrames(1);
  EXPECT_EQ(get(0x00), 10);
  set(0x26, 255);
  RunFrames(1);
  EXPECT_EQ(get(0x00), -10);
  EXPECT_EQ(get(0x02), -20);
  EXPECT_EQ(get(0x10), 2);
  EXPECT_EQ(get(0x12), 1);
}

// Each ped in the player's aim takes one step of the target switch; with one, fire stays free.
TEST_F(PerFrameOptionsTest, AimingOptionsActOncePerPedInTheAim) {
  const HostAddr a = sim::CreatePed(kPedModel, NearPlayer(4));
  const HostAddr b = sim::CreatePed(kPedModel, NearPlayer(6));
  sim::SetScriptAnswer(1111, 0, a, true);
  sim::SetScriptAnswer(1111, 0, b, true);
  g_bAutoTarget = 1;
  g_nAutoTargetCounter = 0;
  RunFrames(1);
  EXPECT_EQ(g_nAutoTargetCounter, 2) << "one step a ped";
  EXPECT_EQ(PadWord(0x0E), 255);
  EXPECT_EQ(PadWord(0x0A), 0);
  RunFrames(1);  // counter 2, 3: both released
  EXPECT_EQ(PadWord(0x0E), 0);
  RunFrames(1);  // counter 4, 5: the other way
  EXPECT_EQ(PadWord(0x0A), 255);
  RunFrames(1);
  EXPECT_EQ(g_nAutoTargetCounter, 0) << "wraps from 8";
  g_bAutoTarget = 0;

  g_bNoWastedBullets = 1;
  SetPadWord(0x22, 255);
  RunFrames(1);
  EXPECT_EQ(PadWord(0x22), 0);
  kPedHealth.Write(a, 0.0f);
  kPedHealth.Write(b, 0.0f);
  SetPadWord(0x22, 255);
  RunFrames(1);
  EXPECT_EQ(PadWord(0x22), 255) << "the dead are nobody's target";
  g_bNoWastedBullets = 0;
}

TEST_F(PerFrameOptionsTest, WeaponKeysSelectTheirSlotUnlessControlsAreOff) {
  ScriptGiveWeapon(Player(), 2, 50);  // pistol, slot 1... of the host's own slot numbers
  ScriptGiveWeapon(Player(), 4, 50);
  kPedCurrentWeaponSlot.Write(Player(), 0);  // the fists in hand, and chosen: the game keeps the chosen one in hand
  kPedChosenWeaponSlot.Write(Player(), 0);
  g_bNumberWeaponSelect = 1;
  const int32_t slot = 4;
  kPadDisabledControls.Write(Pad(), 1);
  PressKey(g_anWeaponSlotKeys[slot]);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(Player()), 0) << "controls off";
  kPadDisabledControls.Write(Pad(), 0);
  PressKey(g_anWeaponSlotKeys[slot], 2);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(Player()), slot);
  g_bNumberWeaponSelect = 0;
}

TEST_F(PerFrameOptionsTest, FreeCutscenesGiveTheControlsBack) {
  g_bFreeCutscenes = 1;
  kPadDisabledControls.Write(Pad(), 1);
  sim::Script().calls.clear();
  RunFrames(1);
  EXPECT_EQ(kPadDisabledControls.Read(Pad()), 0);
  g_bFreeCutscenes = 0;

  g_bFreeCutsceneCam = 1;
  sim::Script().calls.clear();
  RunFrames(3);
  EXPECT_EQ(ScriptCallsOf(kScriptFrameCmdB.opcode), 3);
  g_bFreeCutsceneCam = 0;
}

// The game deletes a loaded cutscene at CLEAR_CUTSCENE whatever its state, and its own skip waits until the cutscene
// has loaded and plays: Enter under either option leaves the skip to the game. Pressed in the load frames the
// cutscene still plays (a clear there crashes the game), pressed while it plays the game skips it, and the finale,
// which the game never lets go, plays out; no fade is left hanging.
TEST_F(PerFrameOptionsTest, EnterInACutsceneSkipsOnlyWhereTheGamesOwnSkipWould) {
  struct Case {
    const char* name;
    uint8_t* option;
    bool finale;
    int framesBeforeEnter;
    int skippedByGame;
  };
  const int playing = sim::kCutsceneLoadFrames + 5;
  const Case cases[] = {
      {"Free Cutscenes, in the load frames", &g_bFreeCutscenes, false, 2, 0},
      {"Free Cutscenes, while it plays", &g_bFreeCutscenes, false, playing, 1},
      {"Free Cutscenes, the finale", &g_bFreeCutscenes, true, playing, 0},
      {"Free Cutscene Camera, in the load frames", &g_bFreeCutsceneCam, false, 2, 0},
      {"Free Cutscene Camera, the finale", &g_bFreeCutsceneCam, true, playing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Cutscenes() = {};
    sim::Script().calls.clear();
    *c.option = 1;
    sim::PlayMissionCutscene(c.finale);
    RunFrames(c.framesBeforeEnter);
    PressKey(kVkReturn, 2);
    RunFrames(sim::kCutsceneLoadFrames + sim::kCutscenePlayFrames + 5);
    *c.option = 0;
    EXPECT_EQ(ScriptCallsOf(kScriptFrameCmdC.opcode), 0);
    EXPECT_EQ(ScriptCallsOf(kScriptFrameCmdD.opcode), 0);
    EXPECT_EQ(sim::Cutscenes().played, 1) << "played out or skipped, then cleared by its mission";
    EXPECT_EQ(sim::Cutscenes().skippedByGame, c.skippedByGame);
    EXPECT_EQ(sim::Cutscenes().clearedBeforeStart, 0);
    EXPECT_EQ(sim::Cutscenes().finalesCleared, 0);
    EXPECT_FALSE(sim::Fade().stuck);
  }
}

// Every option on: on foot they leave vehicles' own records alone, and with no player at all nothing faults.
TEST_F(PerFrameOptionsTest, EveryOptionOnWithoutVehicleOrPlayerDoesNoHarm) {
  uint8_t* const all[] = {&g_bHydraulics,      &g_bSpeedBoostEnabled, &g_bSuperbrakeEnabled, &g_bFastCornerEnabled,
                          &g_bAdvFastCornerOn, &g_bDriveOnWalls,      &g_bCarHealthLoop,     &g_bCarFixLoop,
                          &g_bCarNoDamage,     &g_bSpinnyCar,         &g_bCarGravityEnabled, &g_bAirControl,
                          &g_bAirbreak,        &g_bOneBulletMags,     &g_bUnlimitedAmmo,     &g_bNoReload,
                          &g_bSpecialGodMode,  &g_bHealthLoop,        &g_bAlwaysGodMode,     &g_bNeverWanted,
                          &g_bOneHitKO,        &g_bNoHealthGain,      &g_bMirrorControls,    &g_bAutoTarget,
                          &g_bNoWastedBullets, &g_bNumberWeaponSelect, &g_bRecoil,           &g_bMMB,
                          &g_bFreeCamDisablePlayerControl};
  for (uint8_t* option : all) *option = 1;
  const HostAddr parked = sim::CreateVehicle(kCarModel, NearPlayer(0, 10));
  kVehicleHealth.Write(parked, 10.0f);
  RunFrames(3);
  EXPECT_EQ(kVehicleHealth.Read(parked), 10.0f);
  EXPECT_TRUE(sim::Physics().hydraulicsSteps.empty());
  EXPECT_EQ(MoveSpeed(parked).y, 0.0f);

  const HostAddr player = Player();
  sim::SetPlayerPed(0);
  RunFrames(3);
  sim::SetPlayerPed(player);
  for (uint8_t* option : all) *option = 0;
  EXPECT_EQ(sim::Script().faults, 0);
}

// Airbreak: the keys move and turn the player; with none held he still stands stock-still.
TEST_F(PerFrameOptionsTest, AirbreakMovesByItsKeysAndOtherwiseHoldsStill) {
  g_bAirbreak = 1;
  WriteVec(kEntityMoveSpeed.Addr(Player()), {1, 1, 1});
  RunFrames(1);
  EXPECT_EQ(MoveSpeed(Player()).x, 0.0f);
  EXPECT_EQ(sim::EntityPosition(Player()).y, sim::kPlayerStart.y);
  EXPECT_EQ(kEntityFlags.Read(Player()) & kEntityUsesCollision, 0) << "flies through what he meets";

  PressKey(g_nKeyAirbreakForward, 2);  // the step sees a key from the second frame on
  EXPECT_NEAR(sim::EntityPosition(Player()).y, sim::kPlayerStart.y + g_nAirbreakSpeed * 0.01f * HalfStep(), 1e-3f);

  // In a car the car moves and stops.
  const HostAddr car = DrivenCar();
  WriteVec(kEntityTurnSpeed.Addr(car), {1, 1, 1});
  PressKey(g_nKeyAirbreakUp, 2);
  EXPECT_NEAR(sim::EntityPosition(car).z, NearPlayer(3).z + g_nAirbreakSpeed * 0.01f * HalfStep(), 1e-3f);
  EXPECT_EQ(TurnSpeed(car).x, 0.0f);
  g_bAirbreak = 0;
}

}  // namespace
