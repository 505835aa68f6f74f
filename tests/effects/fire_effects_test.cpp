// Every starter of the module's script fires against the game's fire table of 40: a crowd gets what the table
// spares (all but a quarter), and each fire's place is freed when its run ends, its ped or car dies or is gone, or
// the game puts it out, whichever comes first. The game rewrites what the SDK calls a fire's start time about every
// 400 ms, so each case lets its fires burn past that first. A fire of the game's own burns throughout, so a crowd
// gets one fire fewer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"

namespace {

using testing_support::EffectTest;

// What burns: the peds or cars a case set up, the player's car, and the run that set them burning.
struct Scene {
  std::vector<HostAddr> targets;
  CChaosEffect* run = nullptr;
};

int ScriptFires() {
  int n = 0;
  for (const sim::BurningFire& fire : sim::BurningFires()) n += fire.script ? 1 : 0;
  return n;
}

HostAddr Player() { return GetLocalPlayerPed(); }

std::vector<HostAddr> Crowd(int n, bool cars) {
  std::vector<HostAddr> made;
  for (int i = 0; i < n; ++i) {
    const sim::Vec3 at{790.0f + 4.0f * static_cast<float>(i % 10), -900.0f + 6.0f * static_cast<float>(i / 10), 35.75f};
    made.push_back(cars ? sim::CreateVehicle(100, at) : sim::CreatePed(5, at));
  }
  return made;
}

HostAddr PlayerAtTheWheel() {
  const HostAddr car = sim::CreateVehicle(90, {811.875f, -930.0f, 35.75f});
  ScriptWarpPedIntoVehicle(Player(), car);
  return car;
}

struct Case {
  const char* name;
  std::function<Scene()> start;  // sets the scene up and starts the fires
  int burning;                   // the module's fires then
  std::function<void(Scene&)> end;
  int left;  // the module's fires, burning and holding their places, two frames after the end
  int missions = 0;  // the fires a mission lit in the end, burning on in places of their own
};

// The game's +0x1C runs 400 ms ahead and is written anew once its time has passed: 15 frames at 30 a second.
constexpr int kPastTheRewrite = 15;
// A ped a script sets on fire flees for 10 s; then the game puts his fire out.
constexpr uint32_t kPedFleeMs = 10000;

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScriptFiresTest : public EffectTest, public ::testing::WithParamInterface<Case> {};

void RunOut(Scene& s) { ScriptFiresTest::RunOut(s.run); }
void Kill(HostAddr ped) { kPedHealth.Write(ped, 0.0f); }
void FleesRunOut(Scene&) { sim::SkipGameTime(kPedFleeMs); }
void Busted(Scene&) { kPlayerInfoState.Write(sim::PlayerInfo(0), 2); }
// A mission sets what burns on fire again: the game puts the first fire out and lights its own in another place.
void AMissionSetsItOnFireAgain(Scene& s) {
  int32_t fire = -1;
  if (VehiclePool().Contains(s.targets[0])) {
    kScriptSetVehicleOnFire(s.targets[0], &fire);
  } else {
    kScriptSetPedOnFire(s.targets[0], &fire);
  }
  ASSERT_GE(fire, 0);
}
// A save loaded during play: the module's places are freed at its next step.
void ASaveLoaded(Scene&) {
  kSaveGameToSlot(kSaveManager.Addr(), 0);
  ASSERT_TRUE(sim::LoadSave(0));
}

const Case kCases[] = {
    {"IgniteAllPedsInACrowdLeavesAQuarterOfTheTable",
     [] { return Scene{Crowd(45, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 29, RunOut, 0},
    {"SetAllCarsOnFireInATrafficJamLeavesAQuarterOfTheTable",
     [] { return Scene{Crowd(45, true), ScriptFiresTest::Start("Set all Cars on Fire")}; }, 29,
     [](Scene& s) { ScriptFiresTest::End(s.run); }, 0},
    {"IgniteAllPedsAPedThatDiesLosesItsFire",
     [] { return Scene{Crowd(2, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 2,
     [](Scene& s) { Kill(s.targets[0]); }, 1},
    {"IgniteAllPedsAPedDeletedLosesItsFire",
     [] { return Scene{Crowd(2, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 2,
     [](Scene& s) { QueuePedForDeletion(s.targets[1]); }, 1},
    // Removed by the game, and another ped takes the very slot (the same address) before the next frame: only the
    // slot's reuse count tells the fire's ped is gone.
    {"IgniteAllPedsAPedRemovedWhoseSlotAnotherTakesLosesItsFire",
     [] { return Scene{Crowd(2, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 2,
     [](Scene& s) {
       const sim::Vec3 at = sim::EntityPosition(s.targets[1]);
       sim::RemoveEntity(s.targets[1]);
       ASSERT_EQ(sim::CreatePed(5, at), s.targets[1]);
     },
     1},
    {"IgnitePlayerEndsWithItsRun",
     [] { return Scene{{Player()}, ScriptFiresTest::Start("Ignite Player")}; }, 1, RunOut, 0},
    {"SetCarOnFireTheWreckLosesItsFire",
     [] { return Scene{{PlayerAtTheWheel()}, ScriptFiresTest::Start("Set Car on Fire")}; }, 1,
     [](Scene& s) { ScriptExplodeVehicle(s.targets[0]); }, 0},
    {"SetCarOnFireTheCarDeletedLosesItsFire",
     [] { return Scene{{PlayerAtTheWheel()}, ScriptFiresTest::Start("Set Car on Fire")}; }, 1,
     [](Scene& s) { QueueVehicleForDeletion(s.targets[0]); }, 0},
    // The game puts them out, their places kept for a script: the module frees them while the runs go on.
    {"IgniteAllPedsTheFleesRunOutAndTheGamePutsThemOut",
     [] { return Scene{Crowd(2, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 2, FleesRunOut, 0},
    {"IgniteAllPedsAPedRemovedByTheGameIsPutOut",
     [] { return Scene{Crowd(2, false), ScriptFiresTest::Start("Ignite All Peds")}; }, 2,
     [](Scene& s) { sim::RemoveEntity(s.targets[0]); }, 1},
    {"IgnitePlayerBustedAndRespawnedIsPutOut",
     [] { return Scene{{Player()}, ScriptFiresTest::Start("Ignite Player")}; }, 1, Busted, 0},
    {"IgnitePlayerAMissionSetsHimOnFireAgain",
     [] { return Scene{{Player()}, ScriptFiresTest::Start("Ignite Player")}; }, 1, AMissionSetsItOnFireAgain, 0, 1},
    {"SetCarOnFireAMissionSetsItOnFireAgain",
     [] { return Scene{{PlayerAtTheWheel()}, ScriptFiresTest::Start("Set Car on Fire")}; }, 1,
     AMissionSetsItOnFireAgain, 0, 1},
    {"SetCarOnFireTheGameRemovesTheCar",
     [] { return Scene{{PlayerAtTheWheel()}, ScriptFiresTest::Start("Set Car on Fire")}; }, 1,
     [](Scene& s) { sim::RemoveEntity(s.targets[0]); }, 0},
    {"IgnitePlayerASaveLoaded",
     [] { return Scene{{Player()}, ScriptFiresTest::Start("Ignite Player")}; }, 1, ASaveLoaded, 0},
    // No run ends it: the menu's fire outlives any effect's length, not the player.
    {"TheMenusIgnitePlayerBurnsUntilHeDies",
     [] {
       g_bChaosEnabled = false;  // nothing else happens to him meanwhile
       IgnitePlayer();
       sim::RunFrames(40 * 30);
       return Scene{{Player()}, nullptr};
     },
     1, [](Scene&) { Kill(Player()); }, 0},
};

TEST_P(ScriptFiresTest, KeepToTheTableAndGoWithWhatTheyBurnedFor) {
  // A fire of the game's own burns throughout: the module's fires are counted apart from it, and it stays.
  const int32_t own = sim::StartGameFire({800.0f, -950.0f, 34.75f});
  Scene scene = GetParam().start();
  EXPECT_EQ(ScriptFires(), GetParam().burning);
  EXPECT_EQ(CountModuleFires(), GetParam().burning);
  EXPECT_EQ(FreeFires(), static_cast<int32_t>(kFireSlots) - 1 - GetParam().burning);
  RunFrames(kPastTheRewrite);
  ASSERT_EQ(CountModuleFires(), GetParam().burning) << "still the module's";
  GetParam().end(scene);
  if (HasFatalFailure()) return;
  const int missions = GetParam().missions;
  RunFrames(2);
  EXPECT_EQ(CountModuleFires(), GetParam().left);
  EXPECT_EQ(ScriptFires(), GetParam().left + missions);
  // A respawn puts out every fire around the player, the game's own too, and frees its place.
  const int32_t ownLeft = sim::Log().respawns > 0 ? 0 : 1;
  EXPECT_EQ(FreeFires(), static_cast<int32_t>(kFireSlots) - ownLeft - GetParam().left - missions) << "the places back";
  if (ownLeft == 0) return;
  ASSERT_FALSE(sim::BurningFires().empty());
  EXPECT_EQ(sim::BurningFires()[0].index, own);
  EXPECT_FALSE(sim::BurningFires()[0].script);
}

INSTANTIATE_TEST_SUITE_P(Starters, ScriptFiresTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using ScriptFireTableTest = EffectTest;

// With every fire of the table burning for the game, no starter starts one: the host would take a fire past it.
TEST_F(ScriptFireTableTest, AFullTableStartsNone) {
  for (uint32_t i = 0; i < kFireSlots; ++i) ASSERT_EQ(sim::StartGameFire({800.0f, -950.0f, 34.75f}), static_cast<int32_t>(i));
  Crowd(3, false);
  for (const char* name : {"Ignite All Peds", "Ignite Player", "Set all Cars on Fire"}) Start(name);
  IgnitePlayer();
  PlayerAtTheWheel();
  Start("Set Car on Fire");
  RunFrames(1);
  EXPECT_EQ(ScriptFires(), 0);
  EXPECT_EQ(CountModuleFires(), 0);
}

// The place a fire holds is the index the game stored: the run's end removes that one and no other.
TEST_F(ScriptFireTableTest, TheEndRemovesTheIndexTheGameStored) {
  sim::StartGameFire({800.0f, -950.0f, 34.75f});
  sim::StartGameFire({801.0f, -950.0f, 34.75f});
  CChaosEffect* run = Start("Ignite Player");
  const std::vector<sim::BurningFire> burning = sim::BurningFires();
  ASSERT_EQ(burning.size(), 3u);
  EXPECT_EQ(burning[2].index, 2);
  EXPECT_EQ(burning[2].entity, Player());
  RunOut(run);
  bool removed = false;
  for (const sim::ScriptCall& call : sim::Script().calls) removed |= call.opcode == 721 && call.args == "2";
  EXPECT_TRUE(removed);
  EXPECT_EQ(sim::BurningFires().size(), 2u);
}

}  // namespace
