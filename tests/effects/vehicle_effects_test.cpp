// The vehicle effects through the game-logic step: each started as the scheduler starts it, with the player
// on foot or at the wheel of a car, the host's own physics off so that only the effect moves anything, then the
// host's records of the vehicles, its script log and the module's borrowed options.
#include "effects/player_vehicle_effects.h"
#include "effects/vehicle_pool_effects.h"
#include "effects/vehicle_spawners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/spawning.h"
#include "trainer/trainer_settings_globals.h"
#include "trainer/vehicle_ohko.h"

namespace {

constexpr sim::Vec3 kCarAt{811.875f, -930.0f, 35.75f};

class VehicleEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
    g_bAchievementsOn = 1;
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static CVector3 Move(HostAddr e) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(e)); }
  static void SetMove(HostAddr e, CVector3 v) { kit::Write(kEntityMoveSpeed.Addr(e), v); }
  static CVector3 Turn(HostAddr e) { return kit::Read<CVector3>(kEntityTurnSpeed.Addr(e)); }
  static CVector3 Row(HostAddr e, uint32_t row) { return kit::Read<CVector3>(kEntityMatrix.Addr(e) + row); }
  static float Health(HostAddr v) { return kVehicleHealth.Read(v); }
  static uint8_t Status(HostAddr v) { return kEntityTypeStatus.Read(v) >> 3; }
  static uint8_t Wheel(HostAddr v, int w) { return kit::Read<uint8_t>(kVehicleWheelStatus.Addr(v) + w); }
  static bool Unlocked(const char* id) { return FindAchievement(id)->done; }
  static bool OnFire(HostAddr v) { return sim::OnFire(v); }
  static std::vector<sim::ScriptExplosion>& Explosions() { return sim::Script().explosions; }
  static std::vector<HostAddr> Vehicles() {
    std::vector<HostAddr> all;
    VehiclePool().ForEach([&](HostAddr v) { all.push_back(v); });
    return all;
  }
  static std::vector<HostAddr> VehiclesOfModel(int16_t model) {
    std::vector<HostAddr> found;
    VehiclePool().ForEach([&](HostAddr v) {
      if (kEntityModelIndex.Read(v) == model) found.push_back(v);
    });
    return found;
  }
  // The player at the wheel of a new car of model 90, facing +x, rolling forward.
  static HostAddr DriveCar() {
    const HostAddr car = sim::CreateVehicle(90, kCarAt);
    sim::SetEntityHeading(car, -90.0f);
    ScriptWarpPedIntoVehicle(Player(), car);
    SetMove(car, {0.3f, 0.0f, 0.0f});
    return car;
  }
  // A car somewhere with a civilian at its wheel.
  static HostAddr Traffic(float dx, float dy) {
    const HostAddr car = sim::CreateVehicle(90, {kCarAt.x + dx, kCarAt.y + dy, kCarAt.z});
    const HostAddr driver = sim::CreatePed(5, {kCarAt.x + dx, kCarAt.y + dy, kCarAt.z});
    sim::SetDriver(car, driver);
    kPedInVehicle.Write(driver, 1);
    sim::SetEntityStatus(car, 2);
    return car;
  }
  // Every free vehicle slot filled with parked cars in rows behind the player.
  static void FillVehiclePool() {
    for (int i = 0; sim::CreateVehicle(90, {700.0f + (i % 20) * 4.0f, -1000.0f - (i / 20) * 7.0f, 35.75f}) != 0; ++i) {
    }
  }
};

void ExpectVector(CVector3 v, float x, float y, float z, float tolerance = 1e-4f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

// ---- one-shot effects on the player's car, and what each does on foot ----

TEST_F(VehicleEffectsTest, OneShotsOnThePlayersCar) {
  const struct {
    const char* effect;
    std::function<void(HostAddr car)> inCar;  // what the start did to the car he drives
  } cases[] = {
      {"Explode Car",
       [](HostAddr car) {
         EXPECT_EQ(Health(car), -10.0f);
         EXPECT_EQ(kEntityProofFlags.Read(car) & kEntityOtherProofs, 0);
         EXPECT_EQ(kEntityFlagsB.Read(car) & kEntityExplosionProof, 0);
         ASSERT_EQ(Explosions().size(), 1u);
         EXPECT_EQ(Explosions()[0].type, 4);
         EXPECT_NEAR(Explosions()[0].position.x, kCarAt.x, 1e-3f);
       }},
      {"Set Car on Fire", [](HostAddr car) { EXPECT_TRUE(OnFire(car)); }},
      {"Car Speedup", [](HostAddr car) { ExpectVector(Move(car), 2.0f, 0.0f, 0.0f); }},
      {"Burst Car Tyres",
       [](HostAddr car) {
         for (int w = 0; w < 4; ++w) EXPECT_EQ(Wheel(car, w), kWheelBurst) << w;
       }},
      {"Pop One Tire",
       [](HostAddr car) {
         int burst = 0;
         for (int w = 0; w < 4; ++w) burst += Wheel(car, w) == kWheelBurst;
         EXPECT_EQ(burst, 1);
       }},
      {"Random Car Color",
       [](HostAddr car) {
         EXPECT_LT(kVehicleColour1.Read(car), 127);
         EXPECT_LT(kVehicleColour2.Read(car), 127);
         EXPECT_EQ(sim::Script().carColours.count(sim::ScriptHandle(car)), 1u);
       }},
      {"Stop",
       [](HostAddr car) {
         ExpectVector(Move(car), 0, 0, 0);
         ExpectVector(Move(Player()), 0, 0, 0);
       }},
      {"Definitive Edition", [](HostAddr car) { ExpectVector(Turn(car), 10.0f, 10.0f, 10.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    const HostAddr car = DriveCar();
    kEntityProofFlags.Write(car, kEntityOtherProofs);
    kEntityFlagsB.Write(car, kEntityFlagsB.Read(car) | kEntityExplosionProof);
    Explosions().clear();
    CChaosEffect* run = Start(c.effect);
    ASSERT_NE(run, nullptr);
    c.inCar(car);
    End(run);
    RunFrames(1);
    ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
    sim::RemoveEntity(car);

    // On foot, the same start touches no vehicle: a parked car beside him keeps all it had.
    const HostAddr parked = sim::CreateVehicle(90, kCarAt);
    SetMove(parked, {0.3f, 0, 0});
    Explosions().clear();
    sim::Log().tyreBursts.clear();
    run = Start(c.effect);
    EXPECT_EQ(Health(parked), 1000.0f);
    EXPECT_FALSE(OnFire(parked));
    EXPECT_TRUE(Explosions().empty());
    EXPECT_TRUE(sim::Log().tyreBursts.empty());
    EXPECT_EQ(Turn(parked).z, 0.0f);
    End(run);
    RunFrames(1);
    sim::RemoveEntity(parked);
  }
}

TEST_F(VehicleEffectsTest, ExplodeOnFootOnlyOnFoot) {
  const CVector3 at = GetEntityPosition(Player());
  Start("Explode On Foot");
  ASSERT_EQ(Explosions().size(), 1u);
  EXPECT_EQ(Explosions()[0].type, 4);
  EXPECT_EQ(Explosions()[0].position.x, at.x);
  EXPECT_EQ(Explosions()[0].position.z, at.z);
  Explosions().clear();
  DriveCar();
  Start("Explode On Foot");
  EXPECT_TRUE(Explosions().empty());
}

// ---- one-shot effects over the whole pool, a full one ----

TEST_F(VehicleEffectsTest, PoolWideStartsOverAFullPool) {
  FillVehiclePool();
  const std::vector<HostAddr> all = Vehicles();
  ASSERT_EQ(all.size(), 110u);

  // As many as the fire table spares, the first in slot order.
  Start("Set all Cars on Fire");
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(OnFire(all[i]), i < 30) << i;

  Start("Burst All Cars' Tyres");
  EXPECT_EQ(sim::Log().tyreBursts.size(), 4 * all.size());
  for (HostAddr v : all) EXPECT_EQ(Wheel(v, 3), kWheelBurst);

  Start("Explode Random Car");
  const auto burning = std::count_if(all.begin(), all.end(), [](HostAddr v) { return Health(v) == -10.0f; });
  EXPECT_EQ(burning, 1);
  EXPECT_EQ(Explosions().size(), 1u);

  Start("Give Random Car a Bomb");
  const auto bombed = std::count_if(all.begin(), all.end(), [](HostAddr v) {
    return (kVehicleBombType.Read(v) & kVehicleBombTypeBits) == 5 && kVehicleBombOwner.Read(v) == Player();
  });
  EXPECT_EQ(bombed, 1);

  Start("Ignite All Cars");
  for (HostAddr v : all) EXPECT_EQ(Health(v), -10.0f);
}

TEST_F(VehicleEffectsTest, RandomCarEffectsFindNoCarAmongBoats) {
  const HostAddr boat = sim::CreateVehicle(90, kCarAt);
  kVehicleKind.Write(boat, 1);
  Start("Explode Random Car");
  Start("Give Random Car a Bomb");
  EXPECT_EQ(Health(boat), 1000.0f);
  EXPECT_TRUE(Explosions().empty());
  EXPECT_EQ(kVehicleBombOwner.Read(boat), 0u);
}

// ---- ticks over the pool ----

TEST_F(VehicleEffectsTest, SpinningTrafficAndBeyblades) {
  const HostAddr car = DriveCar();
  const HostAddr other = Traffic(10, 0);
  CChaosEffect* run = Start("Spinning Traffic");
  RunFrames(1);
  ExpectVector(Turn(other), 0.01f, 0.01f, 0.01f);
  EXPECT_EQ(Status(other), 3) << "made physical";
  EXPECT_EQ(sim::Physics().leftSimplified, std::vector<HostAddr>{other});
  ExpectVector(Turn(car), 0, 0, 0);
  RunOut(run);

  kit::Write(kEntityTurnSpeed.Addr(other), CVector3{});
  run = Start("Beyblades");
  RunFrames(1);
  EXPECT_EQ(Turn(car).z, 0.1f) << "the player's too";
  EXPECT_EQ(Turn(other).z, 0.1f);
  End(run);
  kit::Write(kEntityTurnSpeed.Addr(other), CVector3{});
  RunFrames(1);
  EXPECT_EQ(Turn(other).z, 0.0f) << "the last call leaves them";
}

// Every door ends unlocked, also those locked before the effect.
TEST_F(VehicleEffectsTest, LockAllCarsEndsWithEveryDoorUnlocked) {
  FillVehiclePool();
  const std::vector<HostAddr> all = Vehicles();
  kVehicleDoorLock.Write(all[0], 4);
  CChaosEffect* run = Start("Lock all Cars");
  RunFrames(1);
  for (HostAddr v : all) EXPECT_EQ(kVehicleDoorLock.Read(v), 3);
  RunOut(run);
  for (HostAddr v : all) EXPECT_EQ(kVehicleDoorLock.Read(v), 1);
}

// Far traffic (ownership 1 or 3) that the host would not miss goes; near traffic and other cars stay.
TEST_F(VehicleEffectsTest, PhantomTrafficDeletesFarTraffic) {
  const HostAddr near = Traffic(0, 5), far = Traffic(0, 60), farOther = Traffic(0, -60), parked = Traffic(60, 0);
  kVehicleOwnership.Write(near, 1);
  kVehicleOwnership.Write(far, 1);
  kVehicleOwnership.Write(farOther, 3);
  kVehicleOwnership.Write(parked, 2);
  CChaosEffect* run = Start("Phantom Traffic");
  RunFrames(2);
  EXPECT_TRUE(IsInVehiclePool(near));
  EXPECT_TRUE(IsInVehiclePool(parked));
  EXPECT_FALSE(IsInVehiclePool(far));
  EXPECT_FALSE(IsInVehiclePool(farOther));
  End(run);
}

TEST_F(VehicleEffectsTest, BorrowedFlagsAreOnWhileRunningAndOffAfter) {
  const HostAddr car = DriveCar();
  const struct {
    const char* effect;
    std::vector<std::pair<const char*, std::function<int()>>> flags;  // each 1 while running, 0 after
  } cases[] = {
      {"Vehicle OHKO", {{"ohko", [] { return int{g_bVehicleOhko}; }}}},
      {"Global Vehicle OHKO",
       {{"ohko", [] { return int{g_bVehicleOhko}; }}, {"global", [] { return int{g_bVehicleOhkoGlobal}; }}}},
      {"Bad Flying Cars", {{"flying cars", [] { return int{kFlyingCarsFlag.Read()}; }}}},
      {"WHEELSONLYPLEASE", {{"wheels only", [] { return int{kWheelsOnlyFlag.Read()}; }}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    g_bVehicleOhkoEasy = 1;
    kEntityProofFlags.Write(car, kEntityOtherProofs);
    CChaosEffect* run = Start(c.effect);
    RunFrames(1);
    for (const auto& [name, flag] : c.flags) EXPECT_EQ(flag(), 1) << name;
    if (std::string_view(c.effect).find("OHKO") != std::string_view::npos) {
      EXPECT_EQ(g_bVehicleOhkoEasy, 0);
      EXPECT_EQ(kEntityProofFlags.Read(car) & kEntityOtherProofs, 0) << "the car can be hurt";
    }
    RunOut(run);
    for (const auto& [name, flag] : c.flags) EXPECT_EQ(flag(), 0) << name;
  }
}

// The three one-hit-kill effects share the trainer's switches; running together, each keeps its reach whichever
// started first: a scratched traffic car and a scratched player's car blow up as the two runs together ask.
TEST_F(VehicleEffectsTest, OneHitKillEffectsTogetherKeepEachOnesReach) {
  const struct {
    const char *first, *second;
  } cases[] = {
      {"Global Vehicle OHKO", "Vehicle OHKO"},
      {"Traffic Explodes when Hit", "Vehicle OHKO"},
      {"Vehicle OHKO", "Traffic Explodes when Hit"},
      {"Traffic Explodes when Hit", "Global Vehicle OHKO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    const HostAddr car = DriveCar();
    const HostAddr traffic = Traffic(10, 0);
    CChaosEffect* first = Start(c.first);
    CChaosEffect* second = Start(c.second);
    RunFrames(2);  // the one-hit-kill step has seen both cars whole
    kVehicleHealth.Write(traffic, 900.0f);
    RunFrames(1);
    EXPECT_EQ(Health(traffic), 0.0f) << "the traffic car blew up";
    kVehicleHealth.Write(car, 900.0f);
    RunFrames(1);
    EXPECT_EQ(Health(car), 0.0f) << "the player's car blew up";
    EXPECT_EQ(kPedHealth.Read(Player()), 0.0f) << "with him in it";
    End(first);
    End(second);
    RunFrames(1);
    EXPECT_EQ(g_bVehicleOhko | g_bVehicleOhkoGlobal | g_bVehicleOhkoSparePlayer, 0);
    ScriptPedLeaveVehicle(car);
    kPedHealth.Write(Player(), 100.0f);
  }
}

// ---- ticks on the player's vehicle ----

TEST_F(VehicleEffectsTest, RandomTirePoppingBurstsAndMendsInACarAndLeavesItWhole) {
  const HostAddr car = DriveCar();
  CChaosEffect* run = Start("Random Tire Popping");
  bool burst = false, mendedAfterBurst = false;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    int flat = 0;
    for (int w = 0; w < 4; ++w) flat += Wheel(car, w) == kWheelBurst;
    if (flat > 0) burst = true;
    else if (burst) mendedAfterBurst = true;
  }
  EXPECT_TRUE(burst);
  EXPECT_TRUE(mendedAfterBurst);
  // A change at most every tenth of a second: 3 s of frames give no more than 30 bursts.
  EXPECT_LE(sim::Log().tyreBursts.size(), 30u);
  RunOut(run);
  for (int w = 0; w < 4; ++w) EXPECT_EQ(Wheel(car, w), kWheelIntact) << w;

  // On foot it does nothing at all.
  ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
  RunFrames(1);
  sim::Log().tyreBursts.clear();
  run = Start("Random Tire Popping");
  RunFrames(30);
  EXPECT_TRUE(sim::Log().tyreBursts.empty());
  End(run);
}

// The game's hydraulics mark the car the player drives with the player record's one shared collision model, which
// every marked car drives and collides with; only the same call on a car he does not drive undoes it. Each car is
// undone once he no longer drives it, whether the trainer's option or the effect is on: a car he drove with them keeps
// neither the mark nor the shape of the next car he drives with them.
TEST_F(VehicleEffectsTest, HydraulicsLeaveNoCarMarkedOnceHeNoLongerDrivesIt) {
  constexpr int16_t kCarModel = 90, kBusModel = 121;
  const auto marked = [](HostAddr v) { return (kVehicleFlags1F7.Read(v) & kVehicleSpecialCollision) != 0; };
  const auto length = [](HostAddr v) {
    sim::Vec3 min, max;
    sim::EntityBox(v, min, max);
    return max.y - min.y;
  };
  CChaosEffect* run = nullptr;
  struct Case {
    const char* what;
    std::function<void()> on, off;
  } const cases[] = {
      {"the trainer's option", [] { g_bHydraulics = 1; }, [] { g_bHydraulics = 0; }},
      {"the effect", [&] { run = Start("Hydraulics"); }, [&] { RunOut(run); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr car = sim::CreateVehicle(kCarModel, kCarAt);
    const HostAddr bus = sim::CreateVehicle(kBusModel, {kCarAt.x + 10.0f, kCarAt.y, kCarAt.z});
    ScriptWarpPedIntoVehicle(Player(), car);
    c.on();
    RunFrames(2);
    EXPECT_TRUE(marked(car)) << "his car on hydraulics";
    ScriptPedLeaveVehicle(car);
    ScriptWarpPedIntoVehicle(Player(), bus);
    RunFrames(2);
    EXPECT_TRUE(marked(bus));
    EXPECT_FALSE(marked(car)) << "the car he left";
    EXPECT_EQ(length(car), 5.0f) << "its own shape, not the bus's";
    c.off();
    RunFrames(1);
    EXPECT_TRUE(marked(bus)) << "no call undoes the car he drives";
    ScriptPedLeaveVehicle(bus);
    RunFrames(1);
    EXPECT_FALSE(marked(bus)) << "undone once he is out";
    sim::RemoveEntity(car);
    sim::RemoveEntity(bus);
  }
}

// The game's routine is the automobile's: the trainer's option, like the effect, runs it only while he is in an
// automobile (kind 0), never in a boat, the train, a helicopter, a plane or on a bike (it would write automobile fields
// past their records).
TEST_F(VehicleEffectsTest, HydraulicsRunOnlyInAnAutomobile) {
  struct Case {
    const char* what;
    int16_t model;
    size_t steps;
  } const cases[] = {
      {"car", 90, 2}, {"boat", 140, 0}, {"train", 144, 0}, {"helicopter", 145, 0}, {"plane", 146, 0}, {"bike", 147, 0},
  };
  CChaosEffect* run = nullptr;
  struct Switch {
    const char* what;
    std::function<void()> on, off;
  } const switches[] = {
      {"the trainer's option", [] { g_bHydraulics = 1; }, [] { g_bHydraulics = 0; }},
      {"the effect", [&] { run = Start("Hydraulics"); }, [&] { End(run); }},
  };
  for (const Switch& s : switches) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.what) + ", " + c.what);
      const HostAddr vehicle = sim::CreateVehicle(c.model, kCarAt);
      ScriptWarpPedIntoVehicle(Player(), vehicle);
      sim::Physics().hydraulicsSteps.clear();
      s.on();
      RunFrames(2);
      s.off();
      const std::vector<HostAddr>& steps = sim::Physics().hydraulicsSteps;
      EXPECT_EQ(static_cast<size_t>(std::count(steps.begin(), steps.end(), vehicle)), c.steps);
      EXPECT_EQ(sim::Log().hydraulicsFaults, 0);
      ScriptPedLeaveVehicle(vehicle);
      RunFrames(1);
      sim::RemoveEntity(vehicle);
    }
  }
}

// The routine decides by the car's status, not by who drives it: a car he left whose status still reads the player's
// (a warp, or "You Control Every Car", writes it on every car) would be marked again by the undoing call. So it is
// kept, uncalled, until its status changes, and called until its mark is gone.
TEST_F(VehicleEffectsTest, ACarLeftAtThePlayersStatusKeepsItsTurnUntilTheMarkIsGone) {
  constexpr uint8_t kStatusPlayer = 0, kStatusAbandoned = 4;
  const auto marked = [](HostAddr v) { return (kVehicleFlags1F7.Read(v) & kVehicleSpecialCollision) != 0; };
  const HostAddr car = DriveCar();
  g_bHydraulics = 1;
  RunFrames(2);
  g_bHydraulics = 0;
  ASSERT_TRUE(marked(car));
  ScriptPedLeaveVehicle(car);
  sim::SetEntityStatus(car, kStatusPlayer);  // as an effect that drives every car writes it
  sim::Physics().hydraulicsSteps.clear();
  RunFrames(5);
  EXPECT_TRUE(marked(car)) << "still marked, still listed";
  EXPECT_TRUE(sim::Physics().hydraulicsSteps.empty()) << "no call that would mark it again";
  sim::SetEntityStatus(car, kStatusAbandoned);
  RunFrames(1);
  EXPECT_FALSE(marked(car)) << "undone once its status changed";
  EXPECT_EQ(sim::Physics().hydraulicsSteps, std::vector<HostAddr>{car});
  RunFrames(2);
  EXPECT_EQ(sim::Physics().hydraulicsSteps.size(), 1u) << "and then forgotten";
}

TEST_F(VehicleEffectsTest, PlayerCarTicks) {
  const HostAddr car = DriveCar();
  const HostAddr pad = GetLocalPlayerPad();

  // "Honk Boosting": the horn pushes the car along its nose at 1.
  CChaosEffect* run = Start("Honk Boosting");
  kit::Write<int16_t>(pad + 0x24, 255);
  run->m_pTick(run);
  ExpectVector(Move(car), 1.0f, 0, 0);
  End(run);

  // "Hydraulics": one step of the host's hydraulics a frame.
  run = Start("Hydraulics");
  RunFrames(3);
  EXPECT_EQ(std::count(sim::Physics().hydraulicsSteps.begin(), sim::Physics().hydraulicsSteps.end(), car), 3);
  End(run);

  // "LET IT RIP": spinning about its up row at 0.5.
  run = Start("LET IT RIP");
  RunFrames(1);
  ExpectVector(Turn(car), 0, 0, 0.5f);
  End(run);
  RunFrames(1);
  kit::Write(kEntityTurnSpeed.Addr(car), CVector3{});
  sim::SetEntityHeading(car, -90.0f);

  // "Juiced 2 DS": the speed it has, along its nose; backwards while the gas pedal reverses.
  SetMove(car, {0.0f, 0.3f, 0.4f});
  run = Start("Juiced 2 DS");
  run->m_pTick(run);
  ExpectVector(Move(car), 0.5f, 0, 0);
  kVehicleGasPedal.Write(car, -0.5f);
  run->m_pTick(run);
  ExpectVector(Move(car), -0.5f, 0, 0);
  End(run);
}

// "Applies only in a vehicle": on foot the clock stands and nothing is written.
TEST_F(VehicleEffectsTest, GatedTicksHoldTheirClockOnFoot) {
  for (const char* effect : {"Juiced 2 DS", "LET IT RIP"}) {
    SCOPED_TRACE(effect);
    CChaosEffect* run = Start(effect);
    RunFrames(1);
    const double held = run->GetElapsed();
    RunFrames(5);
    EXPECT_EQ(run->GetElapsed(), held);
    EXPECT_FALSE(run->IsShown());
    End(run);
    RunFrames(1);
  }
}

// ---- spawners ----

TEST_F(VehicleEffectsTest, SpawnersMakeTheirVehicles) {
  g_bWarpIntoCar = 1;
  Start("Spawn Dodo");
  EXPECT_EQ(VehiclesOfModel(126).size(), 1u);
  EXPECT_FALSE(IsPlayerInVehicle()) << "plain: no warp";

  Start("Spawn Rhino");
  ASSERT_EQ(VehiclesOfModel(122).size(), 1u);
  EXPECT_EQ(kVehicleDoorLock.Read(VehiclesOfModel(122)[0]), 1);
  EXPECT_FALSE(IsPlayerInVehicle());

  g_bWarpIntoCar = 0;
  g_bRemoteIntoCar = 1;
  Start("Spawn Random Car");
  EXPECT_EQ(g_bWarpIntoCar, 1);
  EXPECT_EQ(g_bRemoteIntoCar, 0);
  ASSERT_TRUE(IsPlayerInVehicle()) << "warped into it";
  EXPECT_TRUE(IsCarModelIndex(GetEntityModelIndex(GetControlledVehicle())));
}

TEST_F(VehicleEffectsTest, RainingCarsFallBurningAboveThePlayer) {
  const CVector3 at = GetEntityPosition(Player());
  Start("Raining Cars");
  const std::vector<HostAddr> cars = VehiclesOfModel(111);
  ASSERT_EQ(cars.size(), 25u);
  for (HostAddr car : cars) {
    const CVector3 p = GetEntityPosition(car);
    EXPECT_GE(p.x, at.x - 50.0f);
    EXPECT_LE(p.x, at.x + 49.0f);
    EXPECT_GE(p.z, at.z + 70.0f);
    EXPECT_LE(p.z, at.z + 169.0f);
    EXPECT_EQ(Health(car), -10.0f);
    EXPECT_LE(Move(car).z, 0.0f);
  }
  EXPECT_EQ(sim::Script().released.size(), 25u);
}

// The tank lands from 8 above him in slow motion; time runs normally again after its 0.4 s.
TEST_F(VehicleEffectsTest, SpawnRhinoQuestionDropsATankInSlowMotion) {
  const CVector3 at = GetEntityPosition(Player());
  SetMove(Player(), {0.1f, 0, 0});
  CChaosEffect* run = Start("Spawn Rhino?");
  ASSERT_EQ(VehiclesOfModel(122).size(), 1u);
  const HostAddr tank = VehiclesOfModel(122)[0];
  ExpectVector(GetEntityPosition(tank), at.x, at.y, at.z + 8.0f);
  ExpectVector(Move(tank), 0.1f, 0, -1.0f);
  EXPECT_EQ(kTimeScale.Read(), 0.2f);
  RunOut(run);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
}

// The truck is put where the player will be 50 steps on, facing him, coming at him.
TEST_F(VehicleEffectsTest, YouveBeenStruckByATruckHeadOn) {
  g_dTruckTimerStruck = 9999.0;
  const HostAddr car = DriveCar();
  const CVector3 at = GetEntityPosition(Player());
  Start("You've been struck by");
  ASSERT_EQ(VehiclesOfModel(93).size(), 1u);
  const HostAddr truck = VehiclesOfModel(93)[0];
  ExpectVector(GetEntityPosition(truck), at.x + 15.0f, at.y, at.z + 1.0f, 1e-3f);
  ExpectVector(Move(truck), -0.3f, 0, -0.04f);
  // Made facing his way, then turned round.
  const CVector3 truckNose = Row(truck, kMatrixForward), hisNose = Row(Player(), kMatrixForward);
  EXPECT_NEAR(truckNose.x, -hisNose.x, 1e-4f);
  EXPECT_NEAR(truckNose.y, -hisNose.y, 1e-4f);
  (void)car;
  EXPECT_EQ(g_dTruckTimerStruck, 0.0);
}

// ---- once per run ----

TEST_F(VehicleEffectsTest, GiveCarABombWaitsForACar) {
  CChaosEffect* run = Start("Give Car a Bomb");
  RunFrames(3);
  EXPECT_FALSE(run->IsShown()) << "held on foot";
  EXPECT_EQ(run->m_nFlags & EFFECT_FLAG_NO_TIMER_BAR, EFFECT_FLAG_NO_TIMER_BAR);
  const HostAddr car = DriveCar();
  RunFrames(1);
  EXPECT_EQ(kVehicleBombType.Read(car) & kVehicleBombTypeBits, 5);
  EXPECT_EQ(kVehicleBombOwner.Read(car), Player());
  // Once: a second car driven in the same run gets nothing.
  ScriptPedLeaveVehicle(kPedVehicle.Read(Player()));
  const HostAddr second = sim::CreateVehicle(90, {kCarAt.x + 10, kCarAt.y, kCarAt.z});
  ScriptWarpPedIntoVehicle(Player(), second);
  RunFrames(1);
  EXPECT_EQ(kVehicleBombType.Read(second), 0);
  RunOut(run);
}

// The player (on foot in the air, or his car) turned round: facing and speed.
TEST_F(VehicleEffectsTest, WrongWayTurnsHimRoundOnce) {
  CChaosEffect* run = Start("Wrong Way");
  RunFrames(1);
  EXPECT_FALSE(run->IsShown()) << "on foot on the ground: held";
  const HostAddr car = DriveCar();
  const CVector3 at = GetEntityPosition(car);
  SetMove(car, {0.3f, 0.1f, 0.2f});
  run->m_pTick(run);
  ExpectVector(Row(car, kMatrixForward), -1.0f, 0, 0);
  ExpectVector(GetEntityPosition(car), at.x, at.y, at.z);
  ExpectVector(Move(car), -0.3f, -0.1f, 0.2f);
  run->m_pTick(run);  // once: not turned back
  ExpectVector(Row(car, kMatrixForward), -1.0f, 0, 0);
  RunOut(run);
}

// Roll 48 always fires; over the deal count a roll above 50 fires once a process; one roll per run.
TEST_F(VehicleEffectsTest, OnePercentChancesAndTheirDealPath) {
  const HostAddr car = DriveCar();
  const struct {
    const char* effect;
    int32_t deals;  // enough for the deal path
    std::function<bool()> fired;
    std::function<void()> reset;
    bool spendWith48;
  } cases[] = {
      {"1% chance of engine damage", 10, [car] { return Health(car) == 249.0f; },
       [car] { kVehicleHealth.Write(car, 1000.0f); }, false},
      {"1% chance of Explode Car", 35, [car] { return Health(car) == 0.0f; },
       [car] {
         kVehicleHealth.Write(car, 1000.0f);
         sim::SetEntityStatus(car, 0);
         kPedHealth.Write(Player(), 100.0f);  // the blow-up killed him in his seat
       },
       true},
  };
  uint8_t forced = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    const auto roll = [&](int n) {
      c.reset();
      FindAchievement("chance_blown")->done = false;
      CChaosEffect* run = Start(c.effect);
      // The deals count only around the rolls: the forced mode is not to play in the frames.
      g_Deals.forcedActive = forced;
      SeedFirstRoll(n);
      run->m_pTick(run);
      const bool fired = c.fired();
      c.reset();
      SeedFirstRoll(48);
      run->m_pTick(run);
      g_Deals.forcedActive = 0;
      EXPECT_FALSE(c.fired()) << "one roll a run";
      RunOut(run);
      return fired;
    };
    forced = 0;
    EXPECT_FALSE(roll(51));
    forced = 1;
    g_Deals.forcedDeals = c.deals - 1;
    EXPECT_FALSE(roll(99));
    g_Deals.forcedDeals = c.deals;
    EXPECT_FALSE(roll(50)) << "above 50 only";
    if (c.spendWith48) {
      // A 48 also marks the deal path as fired.
      EXPECT_TRUE(roll(48));
      EXPECT_FALSE(roll(51));
    } else {
      EXPECT_TRUE(roll(51));
      EXPECT_TRUE(Unlocked("chance_blown"));
      EXPECT_FALSE(roll(99)) << "the deal path fired once this process";
    }
    EXPECT_TRUE(roll(48));
  }
}

// ---- "Need for Speed" ----

TEST_F(VehicleEffectsTest, NeedForSpeedPunishesTheSlowAfterTenSeconds) {
  CChaosEffect* run = Start("Need for Speed");
  // On foot, standing: ten seconds of grace.
  for (int i = 0; i < 30 * 10 - 5; ++i) RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(Player()), 100.0f);
  EXPECT_TRUE(run->IsRunning());
  RunFrames(10);
  EXPECT_EQ(kPedHealth.Read(Player()), 0.0f);
  ASSERT_FALSE(Explosions().empty());
  EXPECT_EQ(Explosions().back().type, 0);
  RunFrames(2);
  EXPECT_FALSE(Running("Need for Speed"));
  EXPECT_FALSE(Unlocked("nfs_survived")) << "a punished run";
}

// Exactly 100 km/h (0.5554) is fast enough; the run then ends by its clock and unlocks its achievement.
TEST_F(VehicleEffectsTest, NeedForSpeedSurvivedAtExactlyTheThreshold) {
  const HostAddr car = DriveCar();
  CChaosEffect* run = Start("Need for Speed");
  SetMove(car, {0.0f, 0.5554f, 0.0f});
  RunFrames(1);
  SetMove(car, {0.0f, 0.5554f, 0.0f});
  RunOut(run);
  EXPECT_EQ(Health(car), 1000.0f);
  EXPECT_TRUE(Unlocked("nfs_survived"));
}

// Once fast, falling below 100 km/h blows the car up at once.
TEST_F(VehicleEffectsTest, NeedForSpeedOnceFastStaysFast) {
  const HostAddr car = DriveCar();
  CChaosEffect* run = Start("Need for Speed");
  SetMove(car, {0.6f, 0, 0});
  RunFrames(1);
  SetMove(car, {0.5f, 0, 0});
  RunFrames(1);
  EXPECT_EQ(Health(car), -10.0f);
  RunFrames(2);
  EXPECT_FALSE(Running("Need for Speed"));
  (void)run;
}

// ---- "Delete All Cars" ----

// The game's DELETE_CAR deletes any vehicle; the effect takes only what the game's own clearing would. The train's
// carriages (made only at the game's start), a police helicopter and the drug run's plane (kept in the game's own
// tables, a fault of the simulated host's when deleted), a car in the hideout garage, locked cars and those the game
// would not delete (someone getting in or out, a mission ped inside, a mission's) stay; traffic, a parked car and the
// player's own, with him set down, go. A message counts what stayed by why.
TEST_F(VehicleEffectsTest, DeleteAllCarsLeavesWhatTheGamesOwnClearingLeaves) {
  const auto at = [](float dx, float dy) { return sim::Vec3{kCarAt.x + dx, kCarAt.y + dy, kCarAt.z}; };
  const auto car = [&](float dx) { return sim::CreateVehicle(90, at(dx, 20.0f)); };
  struct Case {
    const char* what;
    std::function<HostAddr()> make;
    bool stays;
  } const cases[] = {
      {"a police helicopter", [&] { return sim::MakePoliceHeli(at(0, 40)); }, true},
      {"the drug run's plane", [&] { return sim::MakeDrugRunCesna(at(20, 40)); }, true},
      {"a mission's car", [&] { return sim::MakeMissionCar(95, at(8, 0), 0.0f); }, true},
      {"a locked car",
       [&] {
         const HostAddr v = car(-20);
         kVehicleFlags1F5.Write(v, kVehicleLocked);
         return v;
       },
       true},
      {"a car someone gets into",
       [&] {
         const HostAddr v = car(-10);
         kVehicleNumGettingIn.Write(v, 1);
         return v;
       },
       true},
      {"a car someone gets out of",
       [&] {
         const HostAddr v = car(0);
         kVehicleGettingOutFlags.Write(v, 1);
         return v;
       },
       true},
      {"a car a mission ped drives",
       [&] {
         const HostAddr v = Traffic(10, 20);
         kPedCreator.Write(kVehicleDriver.Read(v), kCreatedByMission);
         return v;
       },
       true},
      {"a car in the hideout garage", [&] { return sim::CreateVehicle(90, {776.0f, -954.0f, kCarAt.z}); }, true},
      {"traffic", [&] { return Traffic(-8, 0); }, false},
      {"a parked car", [&] { return car(20); }, false},
      {"his own car", [&] { return DriveCar(); }, false},
  };
  const std::vector<HostAddr> train = sim::MakeTrain({kCarAt.x - 40.0f, kCarAt.y + 30.0f, kCarAt.z}, 90.0f);
  ASSERT_EQ(train.size(), static_cast<size_t>(sim::kTrainCarriages));
  std::vector<HostAddr> made;
  for (const Case& c : cases) made.push_back(c.make());
  CChaosEffect* run = Start("Delete All Cars");
  RunFrames(2);
  EXPECT_FALSE(IsPlayerInVehicle());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_NE(made[i], 0u);
    EXPECT_EQ(IsInVehiclePool(made[i]), cases[i].stays);
  }
  for (HostAddr carriage : train) EXPECT_TRUE(IsInVehiclePool(carriage));
  EXPECT_EQ(kit::Read<HostAddr>(kHelis.Addr()), made[0]) << "the game's table points at a live helicopter";
  EXPECT_EQ(kDrugRunCesna.Read(), made[1]);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text,
            u"21 vehicles kept: 13 carriages, 1 helicopter, 1 plane, 1 in a garage, 1 locked, 2 mission, 2 in use");
  End(run);
}

// He is set down only from a vehicle that goes: on foot the teleport would bring the vehicle beside him along, onto
// him, and one that stays (locked here) would land on him; in a vehicle that stays he stays at its wheel.
TEST_F(VehicleEffectsTest, DeleteAllCarsMovesNeitherHimNorTheCarThatStays) {
  const CVector3 start = GetEntityPosition(Player());
  struct Case {
    const char* what;
    bool atItsWheel;
  } const cases[] = {{"on foot beside a locked car", false}, {"at the wheel of a locked car", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr locked = sim::CreateVehicle(90, {start.x + 3.0f, start.y, kCarAt.z});
    kVehicleFlags1F5.Write(locked, kVehicleLocked);
    if (c.atItsWheel) ScriptWarpPedIntoVehicle(Player(), locked);
    const CVector3 carAt = GetEntityPosition(locked), playerAt = GetEntityPosition(Player());
    CChaosEffect* run = Start("Delete All Cars");
    RunFrames(2);
    ASSERT_TRUE(IsInVehiclePool(locked));
    ExpectVector(GetEntityPosition(locked), carAt.x, carAt.y, carAt.z);
    ExpectVector(GetEntityPosition(Player()), playerAt.x, playerAt.y, playerAt.z);
    EXPECT_EQ(PlayerVehicle(), c.atItsWheel ? locked : 0u);
    End(run);
    if (c.atItsWheel) sim::GetOutOfVehicle(Player());
    sim::MoveEntity(Player(), {start.x, start.y, start.z});
    sim::RemoveEntity(locked);
  }
}

// ---- "You Control Every Car" ----

TEST_F(VehicleEffectsTest, YouControlEveryCarAndTheHandBack) {
  ToggleAlwaysGodMode();  // the user had it on
  const HostAddr driven = Traffic(10, 0);
  const HostAddr empty = sim::CreateVehicle(90, {kCarAt.x - 10, kCarAt.y, kCarAt.z});
  const HostAddr boat = sim::CreateVehicle(90, {kCarAt.x, kCarAt.y + 10, kCarAt.z});
  kVehicleKind.Write(boat, 1);
  const HostAddr flagged = sim::CreateVehicle(90, {kCarAt.x, kCarAt.y - 10, kCarAt.z});
  kVehicleFlags122.Write(flagged, kVehicleFlag122Bit3);
  const HostAddr civilian = kVehicleDriver.Read(driven);

  CChaosEffect* run = Start("You Control Every Car");
  RunFrames(1);
  EXPECT_EQ(g_bAlwaysGodMode, 1);
  EXPECT_EQ(g_bHealthLoop, 1);
  for (HostAddr car : {driven, empty}) {
    EXPECT_EQ(kVehicleDriver.Read(car), Player());
    EXPECT_EQ(Status(car), 0);
  }
  EXPECT_EQ(kVehicleDriver.Read(boat), 0u);
  EXPECT_EQ(kVehicleDriver.Read(flagged), 0u);

  RunOut(run);
  EXPECT_EQ(g_bAlwaysGodMode, 1) << "the user had it on";
  EXPECT_EQ(g_bHealthLoop, 0) << "and this one off";
  EXPECT_EQ(kVehicleDriver.Read(driven), civilian) << "the ped sitting in it drives again";
  EXPECT_EQ(Status(driven), 3);
  EXPECT_EQ(kVehicleDriver.Read(empty), 0u);
  EXPECT_EQ(Status(empty), 4);
}

// The game writes the player's status only as he gets in: a car he got into during the run, at its end, stays his to
// drive (driver and status 0), whoever had it before; the others are given back as ever.
TEST_F(VehicleEffectsTest, YouControlEveryCarLeavesHimTheCarHeIsAtTheWheelOf) {
  struct Case {
    const char* name;
    bool hadDriver;
  };
  for (const Case& c : {Case{"a civilian's car he got into", true}, Case{"a parked car he got into", false}}) {
    SCOPED_TRACE(c.name);
    const HostAddr his = c.hadDriver ? Traffic(6, 0) : sim::CreateVehicle(90, {kCarAt.x + 6, kCarAt.y, kCarAt.z});
    const HostAddr other = Traffic(-6, 0);
    const HostAddr otherDriver = kVehicleDriver.Read(other);
    CChaosEffect* run = Start("You Control Every Car");
    RunFrames(1);
    ASSERT_EQ(kVehicleDriver.Read(his), Player());
    if (c.hadDriver) sim::GetOutOfVehicle(kVehicleDriver.Read(his));
    ScriptWarpPedIntoVehicle(Player(), his);
    RunFrames(1);

    RunOut(run);
    EXPECT_EQ(kVehicleDriver.Read(his), Player());
    EXPECT_EQ(Status(his), 0) << "his pad drives it";
    EXPECT_EQ(kVehicleFlags1F5.Read(his) & kVehicleLocked, 0) << "its own lock back";
    EXPECT_EQ(kVehicleDriver.Read(other), otherDriver);
    EXPECT_EQ(Status(other), 3);
    sim::GetOutOfVehicle(Player());
    sim::RemoveEntity(his);
    sim::RemoveEntity(other);
  }
}

// The game deletes distant traffic every frame and flags a deleted car's driver, which takes a flagged player out of
// the world: every car taken stays while it names him, however far he drives, and each gets back the driver it had,
// if he still sits in it, never a passenger; a mission's car, which its mission may delete, is not taken.
TEST_F(VehicleEffectsTest, YouControlEveryCarKeepsEveryCarItTakesAndGivesBackItsOwnDriver) {
  const HostAddr own = DriveCar();
  const HostAddr missionPassenger = sim::CreatePed(5, kCarAt);
  kPedCreator.Write(missionPassenger, kCreatedByMission);
  sim::SetPassenger(own, 0, missionPassenger);
  const std::vector<HostAddr> traffic = sim::GenerateTraffic(4);
  ASSERT_EQ(traffic.size(), 4u);
  std::vector<HostAddr> drivers;
  for (HostAddr car : traffic) {
    drivers.push_back(sim::CreatePed(5, sim::EntityPosition(car)));
    sim::SetDriver(car, drivers.back());
  }
  const HostAddr withPassenger = traffic[0], leftByItsDriver = traffic[1], locked = traffic[2], missions = traffic[3];
  sim::SetPassenger(withPassenger, 0, sim::CreatePed(5, sim::EntityPosition(withPassenger)));
  kVehicleFlags1F5.Write(locked, kVehicleFlags1F5.Read(locked) | kVehicleLocked);
  kVehicleOwnership.Write(missions, kCreatedByMission);

  CChaosEffect* run = Start("You Control Every Car");
  RunFrames(1);
  for (HostAddr car : {own, withPassenger, leftByItsDriver, locked}) EXPECT_EQ(kVehicleDriver.Read(car), Player());
  EXPECT_EQ(kVehicleDriver.Read(missions), drivers[3]);
  sim::GetOutOfVehicle(drivers[1]);
  // He drives off, far past where the game keeps its traffic, and back.
  sim::MoveEntity(own, {kCarAt.x + 400.0f, kCarAt.y, kCarAt.z});
  RunFrames(3);
  for (HostAddr car : traffic) EXPECT_TRUE(IsInVehiclePool(car));
  EXPECT_EQ(sim::Log().playersLost, 0);
  sim::MoveEntity(own, kCarAt);
  RunFrames(1);

  RunOut(run);
  EXPECT_EQ(kVehicleDriver.Read(own), Player()) << "not the mission's passenger";
  EXPECT_EQ(Status(own), 0);
  EXPECT_EQ(kVehicleDriver.Read(withPassenger), drivers[0]) << "its driver, not its passenger";
  EXPECT_EQ(kVehicleDriver.Read(leftByItsDriver), 0u) << "he got out";
  EXPECT_EQ(Status(leftByItsDriver), 4);
  EXPECT_EQ(kVehicleDriver.Read(locked), drivers[2]);
  EXPECT_NE(kVehicleFlags1F5.Read(locked) & kVehicleLocked, 0) << "locked before, locked after";
  EXPECT_EQ(kVehicleFlags1F5.Read(own) & kVehicleLocked, 0);
  // Given back, the traffic he leaves behind is the game's to delete again.
  sim::MoveEntity(own, {kCarAt.x + 400.0f, kCarAt.y, kCarAt.z});
  RunFrames(2);
  EXPECT_FALSE(IsInVehiclePool(withPassenger));
  EXPECT_TRUE(IsInVehiclePool(own));
}

}  // namespace
