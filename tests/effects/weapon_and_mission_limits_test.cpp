// Where the game itself does not check what it is given (a ped's 13 weapon slots, a weapon's model, a special
// model's request, the one mission space), driven through every feature that reaches it: the simulated host counts
// each crossing as a fault that would crash or corrupt the game.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

namespace {

using testing_support::ActivateListRow;

constexpr int kMissionsRow = 7;

class WeaponAndMissionLimitsTest : public testing_support::EffectTest {
 protected:
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static HostAddr Slot(HostAddr ped, int32_t weapon) {
    return kPedWeaponSlots.At(ped, static_cast<uint32_t>(weapon), kPedWeaponSlotSize);
  }
  // The ped has the weapon with ammunition, and the model the game puts in his hand is there.
  static bool Holds(HostAddr ped, int32_t weapon) {
    const int32_t model = kWeaponInfoModelIndex.Read(kGetWeaponInfo(weapon));
    return kWeaponSlotType.Read(Slot(ped, weapon)) == weapon && kWeaponSlotTotalAmmo.Read(Slot(ped, weapon)) > 0 &&
           (model < 0 || sim::IsModelLoaded(model));
  }
  static size_t Calls(uint16_t opcode) {
    size_t n = 0;
    for (const sim::ScriptCall& call : sim::Script().calls) n += call.opcode == opcode;
    return n;
  }
  size_t LogLines(const std::string& text) const {
    const std::string log = ReadGameFile("VelmoraLog.txt");
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  void Tap(int vk, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PressKey(vk);
      RunFrames(1);
    }
  }
};

TEST_F(WeaponAndMissionLimitsTest, EveryFeatureStaysInsideWhatTheGameDoesNotCheck) {
  const HostAddr ped = sim::CreatePed(10, {815.0f, -935.0f, 35.75f});
  int failed = 0;
  struct Limit {
    const char* feature;
    std::function<void()> drive;
    std::function<void()> check;
  } const limits[] = {
      {"Mission ID: a number below 0",
       [this] {
         sim::Script().calls.clear();
         g_nMissionId = -3;  // no key types a minus there; the runner's `set` can write one
         RunFrames(1);
         Tap(testing_support::kVkMenuToggle);
         Tap(testing_support::kVkDown, kMissionsRow);
         Tap(testing_support::kVkEnter);
         Tap(testing_support::kVkDown);
         Tap(testing_support::kVkEnter);
         RunFrames(2);
         Tap(testing_support::kVkMenuToggle);
       },
       [this] {
         EXPECT_EQ(Calls(1116) + Calls(1047), 0u);
         EXPECT_EQ(LogLines("Mission -3 not started: missions are numbered from 0"), 1u);
       }},
      {"Give Weapons: rows 13 and 200, types no ped carries",
       [] {
         ActivateListRow(2, 13, GiveWeaponFromList);
         ActivateListRow(2, 200, GiveWeaponFromList);
       },
       [&] {
         EXPECT_EQ(Calls(434), 0u);
         EXPECT_EQ(LogLines("Weapon type 13 not given: peds carry weapon types 0 to 12"), 1u);
         EXPECT_EQ(LogLines("not given"), 1u) << "said once";
       }},
      {"Give Weapons: row 8", [] { ActivateListRow(2, 8, GiveWeaponFromList); },
       [] { EXPECT_TRUE(Holds(Player(), 8)); }},
      {"Set Active Weapon Type: rows 9 and 13",
       [] {
         ActivateListRow(2, 9, SetActiveWeaponFromList);
         ActivateListRow(2, 13, SetActiveWeaponFromList);
       },
       [] {
         const HostAddr current = GetPlayerCurrentWeapon();
         EXPECT_EQ(kWeaponSlotType.Read(current), 9);
         EXPECT_TRUE(sim::IsModelLoaded(kWeaponInfoModelIndex.Read(kGetWeaponInfo(9))));
       }},
      {"Give Sniper Rifle", [] { Start("Give Sniper Rifle"); }, [] { EXPECT_TRUE(Holds(Player(), 7)); }},
      {"Give RPG", [] { Start("Give RPG"); }, [] { EXPECT_TRUE(Holds(Player(), 8)); }},
      {"Give Molotov", [] { Start("Give Molotov"); }, [] { EXPECT_TRUE(Holds(Player(), 10)); }},
      {"Give Grenade", [] { Start("Give Grenade"); }, [] { EXPECT_TRUE(Holds(Player(), 11)); }},
      {"Weapons Pack", [] { Start("Weapons Pack"); },
       [] {
         for (int32_t weapon = 1; weapon <= 12; ++weapon) EXPECT_TRUE(Holds(Player(), weapon)) << weapon;
       }},
      {"Can ya take this piece?", [] { Start("Can ya take this piece?"); },
       [] { EXPECT_EQ(kWeaponSlotTotalAmmo.Read(Slot(Player(), 2)), 100); }},
      {"Give Everyone RPGs", [] { Start("Give Everyone RPGs"); }, [&] { EXPECT_TRUE(Holds(ped, 8)); }},
      {"Give Everyone M4s", [] { Start("Give Everyone M4s"); }, [&] { EXPECT_TRUE(Holds(ped, 6)); }},
      {"Give Everyone Snipers", [] { Start("Give Everyone Snipers"); }, [&] { EXPECT_TRUE(Holds(ped, 7)); }},
      {"Give Everyone Random Weapons",
       [] {
         Start("Disarm All Peds");
         Start("Give Everyone Random Weapons");
       },
       [&] { EXPECT_TRUE(Holds(ped, kPedCurrentWeaponSlot.Read(ped))); }},
      {"Ped Spawning with the weapon 5",
       [] {
         g_nSpawnPedWeapon = 5;
         g_nMenuListModelId = 12;
         SpawnPedFromList();
       },
       [] {
         HostAddr spawned = 0;
         PedPool().ForEach([&](HostAddr p) {
           if (kEntityModelIndex.Read(p) == 12) spawned = p;
         });
         ASSERT_NE(spawned, 0u);
         EXPECT_TRUE(Holds(spawned, 5));
       }},
      {"Clone Player (Regular Ped)", [] { ClonePlayerAsPed(); },
       [] {
         HostAddr clone = 0;
         PedPool().ForEach([&](HostAddr p) {
           if (p != Player() && kEntityModelIndex.Read(p) == 0) clone = p;
         });
         ASSERT_NE(clone, 0u);
         for (int32_t weapon = 1; weapon <= 12; ++weapon) {
           if (kWeaponSlotTotalAmmo.Read(Slot(Player(), weapon)) > 0) {
             EXPECT_TRUE(Holds(clone, weapon)) << weapon;
           }
         }
       }},
      {"Player Model: a special model of 9 characters, then one of 5",
       [] {
         sim::AddArchiveEntry("LONGNAME9", 4096, 64);  // the page offers "Spawn" for a name the archive holds
         std::strcpy(g_szTypedPedName, "longname9");
         SetPlayerModelTyped();
       },
       [this] {
         EXPECT_EQ(Calls(850), 0u);
         EXPECT_EQ(Calls(851), 0u);
         EXPECT_EQ(sim::SpecialModelOf(Player()), "");
         EXPECT_EQ(LogLines("Script command PedRequestSpecialModel not run: a text key longer than 7 characters"), 1u);
         std::strcpy(g_szTypedPedName, "misty");
         SetPlayerModelTyped();
         EXPECT_EQ(sim::SpecialModelOf(Player()), "MISTY");
       }},
      {"Mission List over a running mission",
       [&] {
         StartMissionAndWait(20);
         sim::Script().calls.clear();
         failed = sim::Script().missionsFailed;
         ActivateListRow(2, 30, StartMissionFromList);
       },
       [&] {
         EXPECT_EQ(Calls(1116), 1u);
         EXPECT_EQ(Calls(1047), 0u) << "never over the old one in the same frame";
         RunFrames(1);
         EXPECT_EQ(sim::Script().missionsFailed, failed + 1);
         EXPECT_EQ(Calls(1047), 0u) << "its record ended at the scripts' run of this frame";
         RunFrames(1);
         EXPECT_EQ(sim::Script().missionsStarted.back(), 30);
         EXPECT_EQ(kAlreadyRunningAMissionScript.Read(), 1);
       }},
      {"Start Random Mission over a running mission",
       [this] {
         StartMissionAndWait(20);
         Start("Start Random Mission");
       },
       [this] {
         const size_t started = sim::Script().missionsStarted.size();
         RunFrames(3);
         ASSERT_EQ(sim::Script().missionsStarted.size(), started + 1);
         EXPECT_GE(sim::Script().missionsStarted.back(), 2);
       }},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.feature);
    limit.drive();
    limit.check();
    for (const sim::FaultCount& f : sim::HostFaults()) ADD_FAILURE() << f.name << ": " << f.count;
    sim::ClearHostFaults();
  }
}

}  // namespace
