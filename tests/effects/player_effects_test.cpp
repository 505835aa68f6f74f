// The player and ped effects through the simulated host: each started as the scheduler starts it, frames run,
// then the player, the peds, their weapons, the wanted level and the money looked at; the per-tick effects also
// after their last tick, against the fixed values they leave.
#include "effects/ped_pool_effects.h"
#include "effects/player_gifts.h"
#include "effects/player_teleports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/patches.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "effects/ped_model_hook.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/quake_movement.h"
#include "sim/ped_routines.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"
#include "trainer/trainer_settings_globals.h"

namespace {

constexpr sim::Vec3 kStart{811.875f, -939.9375f, 35.75f};

class PlayerEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    g_bAchievementsOn = 1;
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static HostAddr Info() { return GetPlayerInfo(0); }
  static int32_t Money() { return kPlayerInfoMoney.Read(Info()); }
  static void SetMoney(int32_t money) { kPlayerInfoMoney.Write(Info(), money); }
  static float Health(HostAddr ped = Player()) { return kPedHealth.Read(ped); }
  static void SetHealth(float health, HostAddr ped = Player()) { kPedHealth.Write(ped, health); }
  static int32_t Wanted() { return kWantedLevel.Read(kPedWanted.Read(Player())); }
  static HostAddr Slot(HostAddr ped, uint32_t i) { return kPedWeaponSlots.At(ped, i, kPedWeaponSlotSize); }
  static int32_t Ammo(HostAddr ped, uint32_t i) { return kWeaponSlotTotalAmmo.Read(Slot(ped, i)); }
  static sim::Vec3 Where(HostAddr entity) { return kit::Read<sim::Vec3>(kEntityPosition.Addr(entity)); }
  static float SpeedZ(HostAddr entity) { return kit::Read<float>(kEntityMoveSpeed.Addr(entity) + 8); }
  static bool OnFire(HostAddr ped) { return sim::OnFire(ped); }
  static bool Unlocked(const char* id) { return FindAchievement(id)->done; }
  static HostAddr Ped(float dx, float dy, int16_t model = 5) {
    return sim::CreatePed(model, {kStart.x + dx, kStart.y + dy, kStart.z});
  }
  static std::vector<HostAddr> PedsBut(HostAddr skip) {
    std::vector<HostAddr> peds;
    PedPool().ForEach([&](HostAddr ped) {
      if (ped != skip) peds.push_back(ped);
    });
    return peds;
  }
};

// Within what a frame of the host's gravity moves an entity down.
void ExpectAt(sim::Vec3 at, float x, float y, float z) {
  EXPECT_NEAR(at.x, x, 0.01f);
  EXPECT_NEAR(at.y, y, 0.01f);
  EXPECT_NEAR(at.z, z, 0.05f);
}

// ---- one-shot effects on the player ----

TEST_F(PlayerEffectsTest, GiftsAndLossesChangeThePlayerOnce) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> check;
  };
  const HostAddr p = Player();
  const Case cases[] = {
      {"Give Sniper Rifle", [] {}, [&] { EXPECT_EQ(Ammo(p, 7), 25000); }},
      {"Give RPG", [] {}, [&] { EXPECT_EQ(Ammo(p, 8), 25000); }},
      {"Give Molotov", [] {}, [&] { EXPECT_EQ(Ammo(p, 10), 25000); }},
      {"Give Grenade", [] {}, [&] { EXPECT_EQ(Ammo(p, 11), 25000); }},
      {"Weapons Pack", [] {}, [&] { for (uint32_t i = 1; i <= 12; ++i) EXPECT_EQ(Ammo(p, i), 25000) << i; }},
      {"Can ya take this piece?", [&] { ScriptGiveWeapon(p, 4, 30); },
       [&] {
         EXPECT_EQ(Ammo(p, 4), 0);
         EXPECT_EQ(Ammo(p, 2), 100);
       }},
      {"Remove All Weapons", [&] { ScriptGiveWeapon(p, 6, 90); }, [&] { EXPECT_EQ(Ammo(p, 6), 0); }},
      {"Switch to Unarmed", [&] { ScriptGiveWeapon(p, 5, 90); },
       [&] {
         EXPECT_EQ(kPedCurrentWeaponSlot.Read(p), 0);
         EXPECT_EQ(Ammo(p, 5), 90) << "the weapon stays";
       }},
      {"Give infinite ammo", [] {}, [&] { for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(Ammo(p, i), 25000) << i; }},
      {"Give Health", [] { SetHealth(20.0f); }, [] { EXPECT_EQ(Health(), 100.0f); }},
      {"Give A LOT of health", [] { SetHealth(20.0f); }, [] { EXPECT_EQ(Health(), 999.0f); }},
      {"Give Armor", [&] { kPedArmour.Write(p, 0.0f); }, [&] { EXPECT_EQ(kPedArmour.Read(p), 100.0f); }},
      {"Remove Armor", [&] { kPedArmour.Write(p, 80.0f); }, [&] { EXPECT_EQ(kPedArmour.Read(p), 0.0f); }},
      {"Bankrupt", [] { SetMoney(5000); }, [] { EXPECT_EQ(Money(), 0); }},
      {"Millionaire", [] { SetMoney(5000); }, [] { EXPECT_EQ(Money(), 1005000); }},
      {"I said something nice, not expensive", [] { SetMoney(5000); }, [] { EXPECT_EQ(Money(), 7); }},
      {"Ignite Player", [&] { kEntityProofFlags.Write(p, 0x0F); },
       [&] {
         EXPECT_EQ(kEntityProofFlags.Read(p), 0x0D) << "only the fire-proof bit goes";
         EXPECT_TRUE(OnFire(p));
       }},
      {"6 Star Wanted Level", [] { kSetMaxWantedLevel(4); }, [] { EXPECT_EQ(Wanted(), 6); }},
      {"Dead or Alive", [] { kSetMaxWantedLevel(4); }, [] { EXPECT_EQ(Wanted(), 6); }},
      {"Clear Wanted Level", [] { kSetWantedLevel(kPedWanted.Read(Player()), 5); }, [] { EXPECT_EQ(Wanted(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRemoveAllWeapons(p);
    c.before();
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(1);
    c.check();
    End(run);
    RunFrames(1);
  }
}

TEST_F(PlayerEffectsTest, TeleportsMoveThePlayerAndHisVehicle) {
  struct Case {
    const char* name;
    bool inVehicle;  // started from a car: whether the car goes along
    sim::Vec3 to;
  };
  const Case cases[] = {
      {"Teleport to Airport", true, {-1080.0f, -974.0f, 15.0f}},
      {"Teleport to Heaven", true, {0.0f, 0.0f, 1000.0f}},
      {"Teleport to north blip", true, {kStart.x, kStart.y + (kStart.z + 10.0f) * 10.0f, kStart.z}},
      {"Void Warp", true, {kStart.x, kStart.y, -50.0f}},
      // On foot through the script command: 36.859 lands on the sixteenth below.
      {"I know a place at the edge of the Red Light District", false, {811.875f, -939.9375f, 36.8125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeleportPlayerXYZ(kStart.x, kStart.y, kStart.z, false);
    const HostAddr car = sim::CreateVehicle(100, {kStart.x, kStart.y, kStart.z});
    ScriptWarpPedIntoVehicle(Player(), car);
    ASSERT_TRUE(IsPlayerInVehicle());
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(1);  // the occupants ride along
    ExpectAt(Where(Player()), c.to.x, c.to.y, c.to.z);
    EXPECT_EQ(IsPlayerInVehicle(), c.inVehicle);
    if (c.inVehicle) ExpectAt(Where(car), c.to.x, c.to.y, c.to.z);
    End(run);
    RunFrames(1);
    TeleportPlayerXYZ(kStart.x, kStart.y, kStart.z, false);
    ScriptDeleteVehicle(car);
  }
}

// The place by the Red Light District: the area preloaded, the player turned, a car parked beside him.
TEST_F(PlayerEffectsTest, RedLightDistrictParksACarBesideThePlayer) {
  const int vehiclesBefore = 0;
  Start("I know a place at the edge of the Red Light District");
  ASSERT_EQ(sim::PedRoutines().preloadedAreas.size(), 1u);
  ExpectAt(sim::PedRoutines().preloadedAreas[0], 811.875f, -939.938f, 36.859f);
  HostAddr car = 0;
  VehiclePool().ForEach([&](HostAddr v) { car = v; });
  ASSERT_NE(car, 0u) << vehiclesBefore;
  EXPECT_EQ(kEntityModelIndex.Read(car), 111);
  ExpectAt(Where(car), 812.204f, -945.127f, 36.412f);
  EXPECT_NEAR(ScriptGetHeading(car), 270.0f, 0.1f);
  EXPECT_FALSE(IsPlayerInVehicle());
  const CVector3 facing = kit::Read<CVector3>(GetEntityMatrix(Player()) + kMatrixForward);
  EXPECT_NEAR(facing.x, 0.0f, 1e-4f) << "he faces south, down the street to the car";
  EXPECT_NEAR(facing.y, -1.0f, 1e-4f);
}

TEST_F(PlayerEffectsTest, AirportTaxiSeatsThePlayerInATaxi) {
  Start("Airport Taxi");
  ASSERT_TRUE(IsPlayerInVehicle());
  const HostAddr taxi = kPedVehicle.Read(Player());
  EXPECT_EQ(kEntityModelIndex.Read(taxi), 110);
  ExpectAt(Where(taxi), -738.883f, -606.501f, 8.288f);
}

// With no vehicle in the world the turn goes to a random effect; with one, the player lands on it.
TEST_F(PlayerEffectsTest, TeleportToRandomVehicle) {
  CChaosEffect* run = Start("Teleport to Random Vehicle");
  EXPECT_EQ(run->m_nUserValue, 1) << "replaced";
  RunFrames(2);
  EXPECT_FALSE(Running("Teleport to Random Vehicle"));

  const HostAddr car = sim::CreateVehicle(100, {100.0f, 200.0f, 5.0f});
  Start("Teleport to Random Vehicle");
  ExpectAt(Where(Player()), 100.0f, 200.0f, 5.0f);
  EXPECT_NE(car, 0u);
}

// Wanted level 2 at the airport, the pause and the replays blocked and health held while it runs; all back after.
TEST_F(PlayerEffectsTest, TeleportNoReplaysLRatio) {
  CChaosEffect* run = Start("Teleport + No Replays + L + Ratio");
  RunFrames(1);
  ExpectAt(Where(Player()), -1080.0f, -974.0f, 15.0f);
  EXPECT_EQ(Wanted(), 2);
  SetHealth(40.0f);
  RunFrames(1);
  EXPECT_EQ(Health(), 100.0f);
  EXPECT_EQ(kReplaysEnabled.Read(), 0);
  EXPECT_EQ(kit::Read<uint8_t>(kPauseEntry), 0xC3);
  RunOut(run);
  EXPECT_EQ(kReplaysEnabled.Read(), 1);
  EXPECT_EQ(kit::Read<uint8_t>(kPauseEntry), 0x53);

  // A higher level stays.
  SixStarWantedLevelStart(nullptr);
  Start("Teleport + No Replays + L + Ratio");
  EXPECT_EQ(Wanted(), 6);
}

// ---- every ped at once ----

TEST_F(PlayerEffectsTest, EffectsOnEveryPedAtOnce) {
  struct Case {
    const char* name;
    std::function<void(HostAddr ped)> each;  // checked on every other ped
    std::function<void()> player;            // checked on the player
  };
  const HostAddr p = Player();
  const Case cases[] = {
      {"Give Everyone RPGs", [](HostAddr ped) { EXPECT_EQ(Ammo(ped, 8), 25000); }, [&] { EXPECT_EQ(Ammo(p, 8), 25000); }},
      {"Give Everyone M4s", [](HostAddr ped) { EXPECT_EQ(Ammo(ped, 6), 25000); }, [&] { EXPECT_EQ(Ammo(p, 6), 25000); }},
      {"Give Everyone Snipers", [](HostAddr ped) { EXPECT_EQ(Ammo(ped, 7), 25000); },
       [&] { EXPECT_EQ(Ammo(p, 7), 25000); }},
      {"Give Everyone Random Weapons",
       [](HostAddr ped) { EXPECT_EQ(Ammo(ped, kPedCurrentWeaponSlot.Read(ped)), 25000); },
       [&] { EXPECT_EQ(Ammo(p, kPedCurrentWeaponSlot.Read(p)), 25000); }},
      {"Ignite All Peds", [](HostAddr ped) { EXPECT_TRUE(OnFire(ped)); }, [&] { EXPECT_FALSE(OnFire(p)); }},
      {"Disarm All Peds", [](HostAddr ped) { EXPECT_EQ(Ammo(ped, 3), 0); }, [&] { EXPECT_EQ(Ammo(p, 3), 40); }},
      {"Launch All Peds", [](HostAddr ped) { EXPECT_EQ(SpeedZ(ped), 10.0f); }, [&] { EXPECT_EQ(SpeedZ(p), 0.0f); }},
      {"Kill All Cops",
       [](HostAddr ped) {
         const int16_t model = kEntityModelIndex.Read(ped);
         EXPECT_EQ(Health(ped) == 0.0f, model >= 1 && model <= 4) << model;
       },
       [] { EXPECT_EQ(Health(), 100.0f); }},
      {"Teleport All Peds To You",
       [](HostAddr ped) {
         const sim::Vec3 at = Where(ped);
         EXPECT_LE(std::fabs(at.x - kStart.x), 5.0f);
         EXPECT_LE(std::fabs(at.y - kStart.y), 5.0f);
         EXPECT_GE(at.z, kStart.z);
         EXPECT_LE(at.z, kStart.z + 5.0f);
       },
       [] { ExpectAt(Where(Player()), kStart.x, kStart.y, kStart.z); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HostAddr> peds;
    for (int16_t model : {1, 4, 5, 30}) {
      peds.push_back(Ped(20.0f * model, 40.0f, model));
      ScriptGiveWeapon(peds.back(), 3, 40);
    }
    ScriptGiveWeapon(p, 3, 40);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    for (HostAddr ped : peds) c.each(ped);
    c.player();
    End(run);
    RunFrames(1);
    for (HostAddr ped : peds) ScriptDeletePed(ped);
    ScriptRemoveAllWeapons(p);
    kit::Write(kEntityMoveSpeed.Addr(p), sim::Vec3{});
  }
}

TEST_F(PlayerEffectsTest, ExplodeAllPedsBlowsUpEveryPedButThePlayer) {
  const HostAddr a = Ped(10.0f, 0.0f), b = Ped(-10.0f, 5.0f);
  Start("Explode All Peds");
  const auto& blasts = sim::Script().explosions;
  ASSERT_EQ(blasts.size(), 2u);
  ExpectAt(blasts[0].position, Where(a).x, Where(a).y, Where(a).z);
  ExpectAt(blasts[1].position, Where(b).x, Where(b).y, Where(b).z);
  EXPECT_EQ(blasts[0].type, 0);
}

// The player, his car when he drives, and the first-person velocity when that movement is on.
TEST_F(PlayerEffectsTest, LaunchPlayerLiftsHimHisCarAndTheFirstPersonVelocity) {
  Start("Launch Player");
  EXPECT_NEAR(SpeedZ(Player()), 10.0f, 0.1f);
  EXPECT_EQ(g_Quake.vQuakeVelocity.z, 0.0f);  // the movement is off

  const HostAddr car = sim::CreateVehicle(100, {kStart.x + 5.0f, kStart.y, kStart.z});
  ScriptWarpPedIntoVehicle(Player(), car);
  ToggleQuakeMovement();
  Start("Launch Player");
  EXPECT_NEAR(SpeedZ(car), 10.0f, 0.1f);
  EXPECT_EQ(g_Quake.vQuakeVelocity.z, 500.0f);
  ToggleQuakeMovement();
}

// A ped in a car is taken out of it first and lifted 3 units.
TEST_F(PlayerEffectsTest, LaunchAllPedsPullsDriversOutFirst) {
  const HostAddr car = sim::CreateVehicle(100, {kStart.x + 20.0f, kStart.y, kStart.z});
  const HostAddr driver = Ped(20.0f, 0.0f);
  ScriptWarpPedIntoVehicle(driver, car);
  ASSERT_NE(kPedInVehicle.Read(driver), 0);
  Start("Launch All Peds");
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
  ExpectAt(Where(driver), kStart.x + 20.0f, kStart.y, kStart.z + 3.0f);
  EXPECT_EQ(SpeedZ(driver), 10.0f);
}

// Peds counted at 49.9 units, not at 50; the dead among them too; the message tells how many.
TEST_F(PlayerEffectsTest, KillAllNearbyPedsCountsWithinFiftyUnits) {
  const HostAddr a = Ped(49.9f, 0.0f), b = Ped(0.0f, -49.9f), c = Ped(-30.0f, 30.0f), far = Ped(50.0f, 0.0f);
  SetHealth(0.0f, c);
  Start("Kill All Nearby Peds");
  for (HostAddr ped : {a, b, c}) EXPECT_EQ(Health(ped), 0.0f);
  EXPECT_EQ(Health(far), 100.0f);
  EXPECT_EQ(Health(), 100.0f);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"3 peds killed");
  EXPECT_EQ(sim::ShownMessages().back().ms, 10000u);
}

TEST_F(PlayerEffectsTest, KillRandomPedKillsOneLivingPed) {
  Start("Kill Random Ped");  // nobody to kill: nothing happens
  EXPECT_EQ(Health(), 100.0f);
  const HostAddr dead = Ped(5.0f, 0.0f), a = Ped(10.0f, 0.0f), b = Ped(15.0f, 0.0f);
  SetHealth(0.0f, dead);
  Start("Kill Random Ped");
  EXPECT_EQ((Health(a) == 0.0f) + (Health(b) == 0.0f), 1);
  EXPECT_EQ(Health(), 100.0f);
}

// ---- per-tick effects: what they hold while running and what their last tick leaves ----

TEST_F(PlayerEffectsTest, PerTickEffectsHoldWhileRunningAndLeaveFixedValues) {
  struct Case {
    const char* name;
    std::function<void()> running;
    std::function<void()> after;
  };
  const HostAddr p = Player();
  const HostAddr other = Ped(10.0f, 0.0f);
  const auto godBits = [](HostAddr ped) {
    return (kPedFlags15C.Read(ped) & 0x02) != 0 && (kEntityProofFlags.Read(ped) & 0x0F) == 0x0F &&
           (kEntityFlagsB.Read(ped) & 0x02) != 0;
  };
  const auto noGodBits = [](HostAddr ped) {
    return (kPedFlags15C.Read(ped) & 0x02) == 0 && (kEntityProofFlags.Read(ped) & 0x0F) == 0 &&
           (kEntityFlagsB.Read(ped) & 0x02) == 0;
  };
  const Case cases[] = {
      {"Godmode for All Peds",
       [&] {
         EXPECT_TRUE(godBits(other));
         EXPECT_EQ(Health(other), 100.0f);
         EXPECT_FALSE(godBits(p));
       },
       [&] {
         EXPECT_TRUE(noGodBits(other));
         EXPECT_EQ(Health(other), 100.0f);
       }},
      {"Godmode for Everyone", [&] { EXPECT_TRUE(godBits(other) && godBits(p)); },
       [&] { EXPECT_TRUE(noGodBits(other) && noGodBits(p)); }},
      {"Aimbot Peds", [&] { EXPECT_EQ(kPedWeaponAccuracy.Read(other), 100); },
       [&] { EXPECT_EQ(kPedWeaponAccuracy.Read(other), 60); }},
      {"Inaccurate Peds", [&] { EXPECT_EQ(kPedWeaponAccuracy.Read(other), 1); },
       [&] {
         EXPECT_EQ(kPedWeaponAccuracy.Read(other), 60);
         EXPECT_EQ(kPedWeaponAccuracy.Read(p), 60);
       }},
      {"One Hit KO", [] { EXPECT_EQ(g_bOneHitKO, 1); }, [] { EXPECT_EQ(g_bOneHitKO, 0); }},
      {"One Bullet Mags", [] { EXPECT_EQ(g_bOneBulletMags, 1); }, [] { EXPECT_EQ(g_bOneBulletMags, 0); }},
      {"Airbreak", [] { EXPECT_EQ(g_bAirbreak, 1); }, [] { EXPECT_EQ(g_bAirbreak, 0); }},
      {"Never Wanted", [] { EXPECT_EQ(g_bNeverWanted, 1); }, [] { EXPECT_EQ(g_bNeverWanted, 0); }},
      {"Godmode", [] { EXPECT_TRUE(g_bAlwaysGodMode && g_bHealthLoop); },
       [] { EXPECT_TRUE(!g_bAlwaysGodMode && !g_bHealthLoop); }},
      {"No Healing", [] { EXPECT_TRUE(g_bNoHealthGain && g_bNoHealingRunning); },
       [] { EXPECT_TRUE(!g_bNoHealthGain && !g_bNoHealingRunning); }},
      {"Sticky 1 Star Wanted Level", [] { EXPECT_EQ(Wanted(), 1); }, [] { EXPECT_EQ(Wanted(), 1); }},
      {"Everyone Ignores Player",
       [] { EXPECT_EQ((sim::Script().playerFlags[{0, 959}]), 1); },
       [] { EXPECT_EQ((sim::Script().playerFlags[{0, 959}]), 0); }},
      {"Slow Bleeding", [&] { EXPECT_NE(kPedFlags157.Read(p) & 0x04, 0); },
       [&] { EXPECT_EQ(kPedFlags157.Read(p) & 0x04, 0); }},
      {"Long Void Warp",
       [&] {
         for (HostAddr at : kVoidFallBranches) EXPECT_EQ(kit::Read<uint8_t>(at), 0xEB);
         EXPECT_EQ(Where(p).z, -50.0f);
       },
       [&] { for (HostAddr at : kVoidFallBranches) EXPECT_EQ(kit::Read<uint8_t>(at), 0x75); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(3);
    c.running();
    RunOut(run);
    EXPECT_FALSE(Running(c.name));
    c.after();
    SetHealth(100.0f);
    TeleportPlayerXYZ(kStart.x, kStart.y, kStart.z, false);
  }
}

// "One Hit KO" points the game's two death thresholds at almost nothing and leaves the words written: once it ends,
// whether the trainer's option or the effect had it on, a ped between nothing and the game's 1 dies again.
TEST_F(PlayerEffectsTest, AfterOneHitKoEndsAPedBelowTheGamesThresholdDiesAgain) {
  CChaosEffect* run = nullptr;
  struct Case {
    const char* what;
    std::function<void()> on, off;
  } const cases[] = {
      {"the trainer's option", [] { SetOneHitKo(true); }, [] { SetOneHitKo(false); }},
      {"the effect", [&] { run = Start("One Hit KO"); }, [&] { RunOut(run); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr ped = Ped(3.0f, 0.0f);
    c.on();
    RunFrames(2);
    SetHealth(0.5f, ped);
    RunFrames(2);
    EXPECT_EQ(Health(ped), 0.5f) << "while it is on nothing kills but nothing";
    c.off();
    RunFrames(1);
    ASSERT_EQ(g_bOneHitKO, 0);
    SetHealth(0.5f, ped);
    RunFrames(1);
    EXPECT_EQ(Health(ped), 0.0f) << "below the game's 1";
    for (const HostAddr operand : kOneHitKoOperands) EXPECT_EQ(kit::Read<float>(kit::Read<HostAddr>(operand)), 1.0f);
    sim::RemoveEntity(ped);
    SetHealth(100.0f);
  }
}

// When "One Hit KO" ends the player gets back the health and armour he had as it began, before the game's threshold
// returns: held at 0.001 he would die the frame it ends. Never less than a step clear of the threshold. Killed,
// arrested or failed in a critical mission on the way, what he had is gone: the game stands him up again with 100 and
// no armour, and those are his at the end.
TEST_F(PlayerEffectsTest, WhenOneHitKoEndsThePlayerGetsBackWhatHeHadAndLives) {
  CChaosEffect* run = nullptr;
  const auto option = [] { SetOneHitKo(true); };
  const auto optionOff = [] { SetOneHitKo(false); };
  const auto nothing = [] {};
  // The mission's RESTART_CRITICAL_MISSION, and the 4096 ms the game takes to stand him up again.
  const auto criticalMissionFailed = [] {
    sim::RestartCriticalMission(sim::kPlayerStart, 0.0f);
    sim::RunFrames(testing_support::FramesFor(4096.0f) + 2);
  };
  struct Case {
    const char* what;
    float health, armour, healthAfter, armourAfter;
    std::function<void()> on, during, off;
    int respawns;
  } const cases[] = {
      {"the trainer's option", 80.0f, 30.0f, 80.0f, 30.0f, option, nothing, optionOff, 0},
      {"the effect", 55.0f, 0.0f, 55.0f, 0.0f, [&] { run = Start("One Hit KO"); }, nothing, [&] { RunOut(run); }, 0},
      {"begun hurt to the bone", 1.5f, 10.0f, 2.0f, 10.0f, option, nothing, optionOff, 0},
      {"the effect, killed and back on his feet during it", 15.0f, 40.0f, 100.0f, 0.0f,
       [&] { run = Start("One Hit KO"); },
       [] {
         kPedHealth.Write(GetLocalPlayerPed(), 0.0f);  // a hit at 0.001
         kPlayerInfoState.Write(GetPlayerInfo(0), 1);
       },
       [&] { RunOut(run); }, 1},
      {"the trainer's option, arrested during it", 15.0f, 40.0f, 100.0f, 0.0f, option,
       [] { sim::CopArrestsPlayer(); }, optionOff, 1},
      {"the trainer's option, a critical mission failed during it", 15.0f, 40.0f, 100.0f, 0.0f, option,
       criticalMissionFailed, optionOff, 0},
      {"the effect, a critical mission failed during it", 15.0f, 40.0f, 100.0f, 0.0f,
       [&] { run = Start("One Hit KO"); }, criticalMissionFailed, [&] { RunOut(run); }, 0},
  };
  const HostAddr p = Player();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int respawns = sim::Log().respawns;
    SetHealth(c.health);
    kPedArmour.Write(p, c.armour);
    c.on();
    RunFrames(3);
    ASSERT_EQ(Health(p), 0.001f);
    ASSERT_EQ(kPedArmour.Read(p), 0.0f);
    c.during();
    RunFrames(3);
    ASSERT_EQ(Health(p), 0.001f) << "held again";
    c.off();
    RunFrames(5);
    ASSERT_EQ(g_bOneHitKO, 0);
    EXPECT_EQ(Health(p), c.healthAfter) << "alive, with what he had";
    EXPECT_EQ(kPedArmour.Read(p), c.armourAfter);
    for (const HostAddr operand : kOneHitKoOperands) EXPECT_EQ(kit::Read<float>(kit::Read<HostAddr>(operand)), 1.0f);
    EXPECT_EQ(sim::Log().respawns - respawns, c.respawns);
  }
}

// A save made during "One Hit KO" stores his own health and armour (never at the game's threshold), not the 0.001
// it holds him at: loaded after it ended he lives with them; loaded while it still runs it holds the loaded player
// and gives him those back at its end.
TEST_F(PlayerEffectsTest, ASaveMadeDuringOneHitKoNeverLoadsHimDead) {
  constexpr int32_t kSlot = 0;
  struct Case {
    const char* what;
    float health, healthAfter;
    bool endBeforeLoad, savedBeforeIt;
  } const cases[] = {
      {"loaded after it ended", 70.0f, 70.0f, true, false},
      {"loaded while it runs", 70.0f, 70.0f, false, false},
      {"begun hurt to the bone, loaded after", 1.5f, 2.0f, true, false},
      // what it began with (15 and 40) is the old world's: the loaded player's own are the save's
      {"saved before it began, loaded while it runs", 70.0f, 70.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHealth(c.health);
    kPedArmour.Write(Player(), 20.0f);
    if (c.savedBeforeIt) {
      sim::SaveFromMenu(kSlot);
      RunFrames(1);
      SetHealth(15.0f);
      kPedArmour.Write(Player(), 40.0f);
    }
    SetOneHitKo(true);
    RunFrames(2);
    ASSERT_EQ(Health(), 0.001f);
    if (!c.savedBeforeIt) {
      sim::SaveFromMenu(kSlot);
      RunFrames(1);
      EXPECT_EQ(Health(), 0.001f) << "held again after the save";
    }
    if (c.endBeforeLoad) SetOneHitKo(false);
    RunFrames(1);
    ASSERT_TRUE(sim::LoadSave(kSlot));
    RunFrames(3);
    if (!c.endBeforeLoad) {
      EXPECT_EQ(Health(), 0.001f) << "held over the loaded player";
      SetOneHitKo(false);
      RunFrames(3);
    }
    EXPECT_EQ(Health(), c.healthAfter) << "alive, with his own";
    EXPECT_EQ(kPedArmour.Read(Player()), 20.0f);
    EXPECT_EQ(sim::Log().respawns, 0);
    SetHealth(100.0f);
  }
}

// "Switch to Unarmed" chooses the fists too: on foot the game puts the chosen weapon back in hand every frame, with
// its clip filled.
TEST_F(PlayerEffectsTest, SwitchToUnarmedKeepsTheFistsInHandAndTheClipAsItWas) {
  constexpr uint8_t kFists = 0, kRifle = 6;
  const HostAddr p = Player();
  ScriptGiveWeapon(p, kRifle, 90);
  const HostAddr rifle = Slot(p, kRifle);
  kWeaponSlotClipAmmo.Write(rifle, 4);
  RunFrames(1);
  ASSERT_EQ(kPedCurrentWeaponSlot.Read(p), kRifle);
  CChaosEffect* run = Start("Switch to Unarmed");
  RunFrames(3);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(p), kFists);
  EXPECT_EQ(kPedChosenWeaponSlot.Read(p), kFists);
  EXPECT_EQ(kWeaponSlotClipAmmo.Read(rifle), 4) << "no reload for free";
  End(run);
}

// Never Tired fills the stamina while it runs and leaves it alone in its last tick.
TEST_F(PlayerEffectsTest, NeverTiredFillsTheStamina) {
  kPedStaminaMax.Write(Player(), 150.0f);
  CChaosEffect* run = Start("Never Tired");
  RunFrames(1);
  EXPECT_EQ(kPedStamina.Read(Player()), 150.0f);
  kPedStamina.Write(Player(), 3.0f);
  RunOut(run);
  EXPECT_EQ(kPedStamina.Read(Player()), 3.0f);
}

// Both range effects hold the host's ranges: the first to start takes them, the last to end puts them back, in
// either order of their ends; neither takes the other's range for the host's.
TEST_F(PlayerEffectsTest, WeaponRangeEffectsRestoreTheHostRanges) {
  const float colt = kWeaponInfoRange.Read(kGetWeaponInfo(2)), range13 = kWeaponInfoRange.Read(kGetWeaponInfo(13));
  CChaosEffect* infinite = Start("Infinite Weapon Range");
  RunFrames(1);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), 9999.0f);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(13)), 9999.0f);
  RunOut(infinite);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), colt);

  // "No Range?" counts only on foot with a weapon that is no melee weapon.
  CChaosEffect* none = Start("No Range?");
  RunFrames(2);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), 2.0f);
  const double held = none->GetElapsed();
  RunFrames(3);
  EXPECT_EQ(none->GetElapsed(), held) << "fists: the clock stands";
  ScriptGiveWeapon(Player(), 2, 50);
  RunFrames(3);
  EXPECT_GT(none->GetElapsed(), held);

  // Started while "No Range?" runs, "Infinite Weapon Range" does not take the 2.0 it finds for the host's.
  infinite = Start("Infinite Weapon Range");
  RunFrames(1);
  RunOut(none);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), 9999.0f) << "Infinite Weapon Range still runs";
  RunOut(infinite);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), colt);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(13)), range13);

  none = Start("No Range?");
  infinite = Start("Infinite Weapon Range");
  RunFrames(1);
  RunOut(infinite);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), 2.0f) << "No Range? still runs";
  RunOut(none);
  EXPECT_EQ(kWeaponInfoRange.Read(kGetWeaponInfo(2)), colt);
}

TEST_F(PlayerEffectsTest, EveryoneLeavesAllVehicles) {
  const HostAddr car = sim::CreateVehicle(100, {kStart.x + 10.0f, kStart.y, kStart.z});
  const HostAddr driver = Ped(10.0f, 0.0f), passenger = Ped(12.0f, 0.0f);
  ScriptWarpPedIntoVehicle(driver, car);
  ScriptWarpPedIntoVehicle(passenger, car);
  ScriptWarpPedIntoVehicle(Player(), car);
  Start("Everyone Leaves All Vehicles");
  RunFrames(1);
  EXPECT_EQ(kVehicleDriver.Read(car), 0u);
  // Out the ordinary way: out of every seat, while the game keeps each one's pointer to the car.
  for (HostAddr ped : {driver, passenger, Player()}) {
    EXPECT_EQ(kPedInVehicle.Read(ped), 0);
    EXPECT_FALSE(IsNamedInSeats(car, ped));
  }
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(PlayerEffectsTest, ExplosivePedsBlowUpMarkedLivingPeds) {
  const HostAddr marked = Ped(10.0f, 0.0f), plain = Ped(-10.0f, 0.0f), deadMarked = Ped(0.0f, 10.0f);
  kPedFlags15C.Write(marked, 0x10);
  kPedFlags15C.Write(deadMarked, 0x10);
  SetHealth(0.0f, deadMarked);
  kPedFlags15C.Write(Player(), 0x10);
  CChaosEffect* run = Start("Explosive Peds");
  RunFrames(1);
  EXPECT_EQ(Health(marked), 0.0f);
  EXPECT_EQ(Health(plain), 100.0f);
  EXPECT_EQ(Health(), 100.0f);
  ASSERT_EQ(sim::Script().explosions.size(), 1u);
  kPedFlags15C.Write(plain, 0x10);
  RunOut(run);
  EXPECT_EQ(Health(plain), 100.0f) << "the last tick blows up nothing";
}

TEST_F(PlayerEffectsTest, RemoveGodmodeFromEveryone) {
  const HostAddr ped = Ped(10.0f, 0.0f);
  const HostAddr car = sim::CreateVehicle(100, {kStart.x - 10.0f, kStart.y, kStart.z});
  for (HostAddr e : {ped, Player(), car}) {
    kEntityProofFlags.Write(e, 0x0F);
    kEntityFlagsB.Write(e, kEntityFlagsB.Read(e) | 0x02);
  }
  kPedFlags15C.Write(ped, 0x02);
  SetHealth(900.0f, ped);
  SetHealth(150.0f);
  kVehicleHealth.Write(car, 5000.0f);
  Start("Remove Godmode from Everyone");
  RunFrames(1);
  EXPECT_EQ(Health(ped), 200.0f);
  EXPECT_EQ(Health(), 150.0f);
  EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);
  for (HostAddr e : {ped, Player(), car}) {
    EXPECT_EQ(kEntityProofFlags.Read(e) & 0x0F, 0);
    EXPECT_EQ(kEntityFlagsB.Read(e) & 0x02, 0);
  }
  EXPECT_EQ(kPedFlags15C.Read(ped) & 0x02, 0);
  EXPECT_TRUE(sim::ScriptState(ped, 300).empty()) << "the game runs nothing for its god-mode command";
}

// ---- deadly rules ----

TEST_F(PlayerEffectsTest, KillPlayerSparesAGodmodePlayerAndUnlocksTheSabotage) {
  CChaosEffect* god = Start("Godmode");
  RunFrames(1);
  Start("Kill Player");
  EXPECT_GT(Health(), 0.0f);
  EXPECT_TRUE(Unlocked("sabotage_godmode"));
  End(god);
  RunFrames(1);
  Start("Kill Player");
  EXPECT_EQ(Health(), 0.0f);
}

// With 35 deals, any draw below 50 kills until the effect has killed once; 48 kills every time.
TEST_F(PlayerEffectsTest, OnePercentChanceOfDeathAndItsLatch) {
  const auto roll = [&](int n) {
    SetHealth(100.0f);
    SeedFirstRoll(n);
    Start("1% chance of death");
    return Health() == 0.0f;
  };
  EXPECT_FALSE(roll(10));
  EXPECT_FALSE(roll(47));
  g_Deals.forcedActive = 1;
  g_Deals.forcedDeals = 35;
  EXPECT_FALSE(roll(50));
  EXPECT_TRUE(roll(10));
  EXPECT_TRUE(Unlocked("chance_blown"));
  EXPECT_FALSE(roll(10)) << "the latch holds for the rest of the game";
  EXPECT_TRUE(roll(48));
  g_Deals.forcedDeals = 34;
  EXPECT_TRUE(roll(48));
}

TEST_F(PlayerEffectsTest, TakeDamageKillsAtOneHealthOrLess) {
  SetHealth(34.5f);
  Start("Take Damage");
  EXPECT_EQ(Health(), 1.5f);
  EXPECT_FALSE(Unlocked("takedamage_kill"));
  SetHealth(34.0f);
  Start("Take Damage");
  EXPECT_EQ(Health(), 0.0f);
  EXPECT_TRUE(Unlocked("takedamage_kill"));
}

// A kill while it runs costs the player his life; a kill counted before it started does not.
TEST_F(PlayerEffectsTest, PacifistKillsThePlayerForEachKill) {
  kKillCounter.Write(12);
  CChaosEffect* run = Start("Pacifist");
  RunFrames(2);
  EXPECT_EQ(Health(), 100.0f);
  kKillCounter.Write(13);
  RunFrames(1);
  EXPECT_EQ(Health(), 0.0f);
  SetHealth(100.0f);
  RunFrames(1);
  EXPECT_EQ(Health(), 100.0f) << "the kill was counted once";
  kKillCounter.Write(14);
  RunOut(run);
  EXPECT_EQ(Health(), 100.0f) << "the last tick does not kill";
}

// Shooting kills, in the last tick too.
TEST_F(PlayerEffectsTest, NoShootingAllowed) {
  CChaosEffect* run = Start("No Shooting Allowed");
  RunFrames(2);
  EXPECT_EQ(Health(), 100.0f);
  sim::SetScriptAnswer(736, sim::ScriptHandle(Player()), 0, true);
  RunOut(run);
  EXPECT_EQ(Health(), 0.0f);
  EXPECT_TRUE(Unlocked("no_shooting_failed"));
}

// 1.5 health a second, in the last tick too; at 0 the player dies.
TEST_F(PlayerEffectsTest, SlowBleedingDrainsHealth) {
  CChaosEffect* run = Start("Slow Bleeding");
  RunFrames(30);
  EXPECT_NEAR(Health(), 100.0f - 1.5f, 0.01f);
  SetHealth(0.03f);
  RunFrames(1);
  EXPECT_EQ(Health(), 0.0f);
  End(run);
}

// ---- wanted levels ----

TEST_F(PlayerEffectsTest, DontTryAndLeaveTown) {
  TeleportPlayerXYZ(500.0f, -900.0f, 10.0f, false);  // island 1
  CChaosEffect* run = Start("Don't try and leave town");
  RunFrames(2);
  EXPECT_EQ(Wanted(), 0);
  TeleportPlayerXYZ(700.0f, -900.0f, 10.0f, false);
  RunFrames(1);
  EXPECT_EQ(Wanted(), 6);
  kSetWantedLevel(kPedWanted.Read(Player()), 0);
  RunFrames(1);
  EXPECT_EQ(Wanted(), 6) << "every tick away from home";
  TeleportPlayerXYZ(500.0f, -900.0f, 10.0f, false);
  kSetWantedLevel(kPedWanted.Read(Player()), 0);
  RunFrames(1);
  EXPECT_EQ(Wanted(), 0);
  RunOut(run);

  // A second run takes its home afresh: now island 0.
  TeleportPlayerXYZ(700.0f, -900.0f, 10.0f, false);
  Start("Don't try and leave town");
  RunFrames(2);
  EXPECT_EQ(Wanted(), 0);
}

// ---- spawners ----

TEST_F(PlayerEffectsTest, VehicularBulletsFiresCarsWhereTheCameraLooks) {
  CChaosEffect* run = Start("Vehicular Bullets");
  RunFrames(2);
  EXPECT_EQ(VehiclePool().Capacity() - VehiclePool().FreeSlots(), 0);
  sim::SetScriptAnswer(736, sim::ScriptHandle(Player()), 0, true);
  RunFrames(1);
  HostAddr car = 0;
  VehiclePool().ForEach([&](HostAddr v) { car = v; });
  ASSERT_NE(car, 0u);
  EXPECT_EQ(kEntityModelIndex.Read(car), 111);
  const HostAddr camera = GetCameraMatrix();
  const sim::Vec3 forward = kit::Read<sim::Vec3>(camera + kMatrixForward);
  const sim::Vec3 speed = kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(car));
  // Across the ground; what the host's collision leaves of the downward part is the host's.
  EXPECT_NEAR(speed.x, forward.x * 3.0f, 1e-4f);
  EXPECT_NEAR(speed.y, forward.y * 3.0f, 1e-4f);
  const auto& released = sim::Script().released;
  EXPECT_NE(std::find(released.begin(), released.end(), sim::ScriptHandle(car)), released.end());

  // In a car the clock stands and nothing is fired.
  ScriptWarpPedIntoVehicle(Player(), car);
  const double elapsed = run->GetElapsed();
  RunFrames(3);
  EXPECT_EQ(run->GetElapsed(), elapsed);
  EXPECT_EQ(VehiclePool().Capacity() - VehiclePool().FreeSlots(), 1);
}

TEST_F(PlayerEffectsTest, ItsRainingMenDropsAPedEverySecond) {
  CChaosEffect* run = Start("It's Raining Men");
  int frames = 0;
  while (PedsBut(Player()).empty() && frames < 40) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 30) << "a second first";
  const std::vector<HostAddr> men = PedsBut(Player());
  ASSERT_EQ(men.size(), 1u);
  EXPECT_EQ(kEntityModelIndex.Read(men[0]), 7);
  EXPECT_EQ(Health(men[0]), 5.0f);
  EXPECT_NEAR(SpeedZ(men[0]), -10.0f, 0.05f);
  // Dropped 25 to 50 units up; the host has moved it one step down since.
  EXPECT_GE(Where(men[0]).z, kStart.z + 25.0f - 10.0f * 50.0f / 30.0f - 0.1f);
  EXPECT_LE(Where(men[0]).z, kStart.z + 50.0f);
  RunFrames(29);
  EXPECT_EQ(PedsBut(Player()).size(), 1u);
  RunFrames(2);
  EXPECT_EQ(PedsBut(Player()).size(), 2u);
  End(run);
}

// Peds dead before the start stay single; each that dies while it runs is cloned twice, a unit to each side.
TEST_F(PlayerEffectsTest, MitosisClonesPedsThatDieWhileItRuns) {
  const HostAddr early = Ped(10.0f, 0.0f), victim = Ped(-10.0f, 0.0f, 30);
  SetHealth(0.0f, early);
  ScriptGiveWeapon(victim, 4, 33);
  kPedWeaponAccuracy.Write(victim, 77);
  kRequestModel(30, 0);  // the host keeps a live ped's model loaded
  kLoadRequestedModels(false);
  CChaosEffect* run = Start("Mitosis on Ped Death");
  RunFrames(2);
  EXPECT_EQ(PedsBut(Player()).size(), 2u);
  SetHealth(0.0f, victim);
  RunFrames(1);
  std::vector<HostAddr> clones = PedsBut(Player());
  clones.erase(std::remove_if(clones.begin(), clones.end(), [&](HostAddr p) { return p == early || p == victim; }),
               clones.end());
  ASSERT_EQ(clones.size(), 2u);
  for (HostAddr clone : clones) {
    EXPECT_EQ(kEntityModelIndex.Read(clone), 30);
    EXPECT_EQ(Ammo(clone, 4), 33);
    EXPECT_EQ(kPedWeaponAccuracy.Read(clone), 77);
    EXPECT_NEAR(std::fabs(Where(clone).x - Where(victim).x), 1.0f, 1e-4f);
  }
  EXPECT_NE(Where(clones[0]).x, Where(clones[1]).x);
  RunFrames(2);
  EXPECT_EQ(PedsBut(Player()).size(), 4u) << "each death clones once";
  End(run);
}

// ---- other ticks and starts ----

TEST_F(PlayerEffectsTest, VeryNiceSetsEverythingTo69) {
  ScriptGiveWeapon(Player(), 2, 50);
  kWeaponSlotClip.Write(Slot(Player(), 2), 10);
  ScriptGiveWeapon(Player(), 3, 50);
  kWeaponSlotClip.Write(Slot(Player(), 3), 1);
  Start("Very Nice");
  RunFrames(1);
  EXPECT_EQ(Health(), 69.0f);
  EXPECT_EQ(kPedArmour.Read(Player()), 69.0f);
  EXPECT_EQ(Money(), 69420);
  EXPECT_EQ(Ammo(Player(), 2), 138);
  EXPECT_EQ(kWeaponSlotClip.Read(Slot(Player(), 2)), 69);
  EXPECT_EQ(Ammo(Player(), 3), 69);
  EXPECT_EQ(kWeaponSlotClip.Read(Slot(Player(), 3)), 1);
}

TEST_F(PlayerEffectsTest, InvestInCryptoTakesTheMoneyAndRenamesItsRunAtTheEnd) {
  SetMoney(500);
  CChaosEffect* run = Start("Invest in Crypto");
  EXPECT_EQ(Money(), -1000000);
  SetMoney(-20);
  Start("Invest in Crypto");
  EXPECT_EQ(Money(), -1000020);
  RunOut(run);
  const std::string name = run->m_szName;
  EXPECT_TRUE(name == "Invest in Crypto" || name == "Invest in FTX") << name;
  EXPECT_STREQ(run->m_pSource->m_szName, "Invest in Crypto");
}

TEST_F(PlayerEffectsTest, HeavyWeaponRecoilPushesThePlayerBackWhileHeShoots) {
  CChaosEffect* run = Start("Heavy Weapon Recoil");
  RunFrames(1);
  const sim::Vec3 forward = kit::Read<sim::Vec3>(GetCameraMatrix() + kMatrixForward);
  sim::SetScriptAnswer(736, sim::ScriptHandle(Player()), 0, true);
  const float z = Where(Player()).z;
  HeavyWeaponRecoilTick(run);
  sim::Vec3 speed = kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(Player()));
  EXPECT_NEAR(speed.x, -3.0f * forward.x, 1e-4f);
  EXPECT_NEAR(speed.y, -3.0f * forward.y, 1e-4f);
  EXPECT_NEAR(Where(Player()).z, z + 0.5f, 1e-4f);
  sim::SetScriptAnswer(736, sim::ScriptHandle(Player()), 0, false);
  HeavyWeaponRecoilTick(run);
  speed = kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(Player()));
  EXPECT_NEAR(speed.y, -6.0f * forward.y, 1e-4f) << "one more kick as the shooting stops";
  HeavyWeaponRecoilTick(run);
  EXPECT_NEAR(kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(Player())).y, -6.0f * forward.y, 1e-4f);
  End(run);
}

// While it runs every ped the host makes is Claude; after, the host's bytes are back and peds keep their model.
TEST_F(PlayerEffectsTest, EveryoneIsClaudeThroughThePedModelHook) {
  CChaosEffect* run = Start("Everyone is Claude");
  RunFrames(1);
  EXPECT_EQ(kEntityModelIndex.Read(sim::CreatePed(30, {kStart.x + 5, kStart.y, kStart.z})), 0);
  EXPECT_EQ(kEntityModelIndex.Read(ScriptCreatePed(4, 0, kStart.x, kStart.y, kStart.z)), 0);
  RunFrames(2);
  RunOut(run);
  EXPECT_TRUE(kit::HoldsCode(kPedModelSite.addr, kPedModelSite.Code()));
  EXPECT_EQ(kEntityModelIndex.Read(sim::CreatePed(30, {kStart.x - 5, kStart.y, kStart.z})), 30);
}

// Under a special skin of the player's, model 0 bears the skin's name: the effect gives it "player" back first, so the
// host's new peds are Claude and not the skin. Put on again while it runs, the skin lasts one step.
TEST_F(PlayerEffectsTest, EveryoneIsClaudeGivesModelZeroItsNameBackFirst) {
  SetPlayerSpecialModel("ASUKA");
  ASSERT_EQ(sim::ModelByName("player"), -1);
  CChaosEffect* run = Start("Everyone is Claude");
  RunFrames(1);
  EXPECT_EQ(sim::ModelByName("player"), 0);
  EXPECT_EQ(sim::SpecialModelOf(Player()), "PLAYER");
  SetPlayerSpecialModel("MISTY");
  RunFrames(1);
  EXPECT_EQ(sim::ModelByName("player"), 0);
  RunOut(run);
  SetPlayerSpecialModel("MISTY");
  RunFrames(2);
  EXPECT_EQ(sim::SpecialModelOf(Player()), "MISTY") << "after the end the skin stays";
  EXPECT_EQ(sim::Script().faults, 0);
}

TEST_F(PlayerEffectsTest, DistributionDealsCountTheModeThatRuns) {
  g_Deals.forcedDeals = 40;
  g_Deals.minigameDeals = 5;
  EXPECT_EQ(GetDistributionDeals(), 0);
  g_Deals.forcedActive = 1;
  EXPECT_EQ(GetDistributionDeals(), 40);
  EXPECT_TRUE(HasOver34Deals());
  g_Deals.minigameActive = 1;
  EXPECT_EQ(GetDistributionDeals(), 5);
  EXPECT_FALSE(HasOver9Deals());
}

}  // namespace
