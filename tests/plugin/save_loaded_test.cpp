// A save loaded during play, out of order: what a run or the trainer kept from before the load (a blip, a ped, a car,
// an object, the car first-person movement stands on) names the save's own after it, in the same radar trace with
// the same generation word and in the same pool slots with the same flag bytes, so no check of the handle can tell
// them apart. The module forgets every one at the game's restart the load begins with: the run's end, the trainer's
// rows and the frames after the load leave the save's own be. A command on them would reach a live handle, which the
// simulated host cannot count as a fault: the test looks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/effect_fixture.h"
#include "movement/quake_movement.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"

namespace {

constexpr int kFps = 30;
constexpr float kDamagedHealth = 400.0f;

void SaveIntoSlot(int32_t slot) { kSaveGameToSlot(kSaveManager.Addr(), slot); }

sim::Vec3 NearThePlayer(float dx) { return {sim::kPlayerStart.x + dx, sim::kPlayerStart.y + 6.0f, sim::kPlayerStart.z}; }

// The save's own, as slot 1 holds them: the first blip, ped and car the world ever made, each in the first free
// radar trace or pool slot.
struct SavesOwn {
  int32_t blip = -1;
  HostAddr ped = 0, car = 0, box = 0;
  int32_t pedHandle = -1, carHandle = -1, boxHandle = -1;
  float carHealth = 0.0f;
  uint8_t carFlags = 0;
  sim::Vec3 carAt{}, boxAt{};
};

constexpr int16_t kBoxModel = 151;
// Where first-person movement's row parks its car, and how far east of it the save's own car stood.
constexpr sim::Vec3 kParkedAt{sim::kPlayerStart.x, sim::kPlayerStart.y + 8.0f, sim::kPlayerStart.z};
constexpr float kSavesCarEast = 10.0f;

class SaveLoadedTest;

struct Case {
  const char* name;
  void (*saved)(const SavesOwn& own);            // how the save's own stood when it was saved
  CChaosEffect* (*keep)(SaveLoadedTest& test);  // the run (or feature) keeps its own in the first free trace and slots
  void (*after)(SaveLoadedTest& test, CChaosEffect* run);  // after the load: the run's end, or the frames
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SaveLoadedTest : public testing_support::EffectTest, public ::testing::WithParamInterface<Case> {
 public:
  using EffectTest::PressPadButtons;
  void Frames(int n) { RunFrames(n); }
  // A key seen as newly pressed in the next frame, and that frame run.
  void Tap(int vk, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PressKey(vk);
      RunFrames(1);
    }
  }

 protected:
  // Slot 0 saved before anything; the save's own made and saved into slot 1; slot 0 loaded back, so their trace and
  // slots stand free again as they did before them.
  SavesOwn SaveTheSavesOwnThenLoadAnEarlierSave(void (*saved)(const SavesOwn&)) {
    SaveIntoSlot(0);
    SavesOwn own;
    kScriptAddBlipForCoord(-300.0f, 100.0f, 20.0f, &own.blip);
    own.ped = sim::CreatePed(5, NearThePlayer(4.0f));
    own.car = sim::CreateVehicle(90, NearThePlayer(-6.0f));
    own.box = sim::CreateObject(kBoxModel, NearThePlayer(2.0f));
    if (saved) saved(own);
    own.pedHandle = sim::ScriptHandle(own.ped);
    own.carHandle = sim::ScriptHandle(own.car);
    own.boxHandle = sim::ScriptHandle(own.box);
    own.carHealth = kVehicleHealth.Read(own.car);
    own.carFlags = kEntityFlags.Read(own.car);
    own.carAt = sim::EntityPosition(own.car);
    own.boxAt = sim::EntityPosition(own.box);
    SaveIntoSlot(1);
    EXPECT_TRUE(sim::LoadSave(0));
    EXPECT_EQ(sim::ScriptHandle(own.ped), -1) << "not in the earlier save";
    EXPECT_TRUE(sim::ScriptBlips().empty());
    return own;
  }

  // No command after the load took the save's ped or car away, blew it up or set it burning, or changed or removed
  // the save's blip; each stands as the save left it. (A run that goes on may ask the loaded world's entities what
  // they are.)
  static void ExpectLeftBe(const SavesOwn& own, size_t callsAtLoad) {
    const std::string ped = "#" + std::to_string(own.pedHandle), car = "#" + std::to_string(own.carHandle);
    const std::string box = "#" + std::to_string(own.boxHandle), blip = std::to_string(own.blip);
    const uint16_t onEntities[] = {kScriptDeletePed.opcode,      kScriptReleasePed.opcode,      kScriptKillPed.opcode,
                                   kScriptSetPedOnFire.opcode,   kScriptDeleteVehicle.opcode,   kScriptReleaseVehicle.opcode,
                                   kScriptExplodeVehicle.opcode, kScriptSetVehicleOnFire.opcode, kScriptSetObjectCoords.opcode};
    const uint16_t onBlips[] = {kScriptRemoveBlip.opcode, kScriptSetBlipParam.opcode, kScriptBlipCmdA.opcode,
                                kScriptBlipCmdB.opcode};
    const std::vector<sim::ScriptCall>& calls = sim::Script().calls;
    for (size_t i = callsAtLoad; i < calls.size(); ++i) {
      std::istringstream args(calls[i].args);
      std::string first;
      args >> first;
      const uint16_t opcode = calls[i].opcode;
      if (std::ranges::find(onEntities, opcode) != std::end(onEntities)) {
        EXPECT_NE(first, ped) << "command " << opcode << " on the save's ped";
        EXPECT_NE(first, car) << "command " << opcode << " on the save's car";
        EXPECT_NE(first, box) << "command " << opcode << " on the save's box";
      }
      if (opcode == kScriptWarpPedIntoVehicle.opcode) {
        std::string second;
        args >> second;
        EXPECT_NE(second, car) << "a ped warped into the save's car";
      }
      if (std::ranges::find(onBlips, opcode) != std::end(onBlips)) {
        EXPECT_NE(first, blip) << "command " << opcode << " on the save's blip";
      }
    }
    EXPECT_EQ(sim::ScriptHandle(own.ped), own.pedHandle) << "the save's ped";
    EXPECT_EQ(sim::ScriptHandle(own.car), own.carHandle) << "the save's car";
    EXPECT_EQ(kVehicleHealth.Read(own.car), own.carHealth);
    EXPECT_EQ(kEntityFlags.Read(own.car), own.carFlags);
    EXPECT_EQ(kVehicleDriver.Read(own.car), 0u) << "nobody put into the save's car";
    EXPECT_EQ(sim::ScriptHandle(own.box), own.boxHandle) << "the save's box";
    const sim::Vec3 boxAt = sim::EntityPosition(own.box);
    EXPECT_EQ(boxAt.z, own.boxAt.z) << "the save's box not lifted";
    const sim::Vec3 player = sim::EntityPosition(sim::PlayerPed());
    EXPECT_GT(std::hypot(player.x - own.carAt.x, player.y - own.carAt.y), 3.0f) << "the player not carried onto the save's car";
    bool blipHeld = false;
    for (const sim::ScriptBlip& b : sim::ScriptBlips()) blipHeld = blipHeld || b.handle == own.blip;
    EXPECT_TRUE(blipHeld) << "the save's blip";
  }
};

// ---- the rows' runs: each keeps its own in the first free radar trace and pool slots, those of the save's own ----

CChaosEffect* KeepABlip(SaveLoadedTest& t) { return t.Start("Create Radar Blip"); }

// The trainer's "Delete Peds in Area" queues a ped; the game-logic step deletes the queue in the next frame.
CChaosEffect* QueueAPedForDeletion(SaveLoadedTest&) {
  sim::CreatePed(5, NearThePlayer(4.0f));
  DeletePedsInArea();
  return nullptr;
}

CChaosEffect* QueueACarForDeletion(SaveLoadedTest& t) {
  sim::CreateVehicle(90, NearThePlayer(-6.0f));
  return t.Start("Delete All Cars");
}

// "Launch into Narnia" keeps the car it threw up without its collision in its user word.
CChaosEffect* KeepACarInTheUserWord(SaveLoadedTest& t) {
  sim::CreateVehicle(90, {sim::kPlayerStart.x + 3.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});  // within reach
  CChaosEffect* run = t.Start("Launch into Narnia");
  EXPECT_NE(run->m_nUserValue, 0) << "the car kept";
  t.Frames(1);
  return run;
}

// "Global Vehicle OHKO" keeps each car's highest health seen.
CChaosEffect* KeepACarsHighestHealth(SaveLoadedTest& t) {
  sim::CreateVehicle(90, NearThePlayer(-6.0f));
  CChaosEffect* run = t.Start("Global Vehicle OHKO");
  t.Frames(2);
  return run;
}

// The deals minigame keeps its van, and a customer with the blip the customer got.
CChaosEffect* KeepTheDealsVanACustomerAndItsBlip(SaveLoadedTest& t) {
  CChaosEffect* run = t.Start("Minigame: Distribution Lite");
  t.Frames(6 * kFps);  // the intro may be skipped below 15 s
  t.PressPadButtons(sim::kPadA);
  const HostAddr van = kPedVehicle.Read(GetLocalPlayerPed());
  EXPECT_NE(van, 0u) << "the player drives the van";
  testing_support::RunFramesUntilStill(van, 5 * kFps);
  kVehicleJingle.Write(van, 1);
  const CVector3 at = GetEntityPosition(van);
  sim::CreatePed(5, {at.x - 4.0f, at.y, at.z});
  t.SeedFirstRoll(0);  // the customer buys
  // The play's SET_PLAYER_CONTROL 1 is the first since the load: the game gives his control back 50 script passes
  // later, and the play waits for it before it calls anyone over.
  for (int frame = 0; frame < 5 * kFps && sim::ScriptBlips().empty(); ++frame) t.Frames(1);
  EXPECT_EQ(sim::ScriptBlips().size(), 1u) << "the customer has its blip";
  EXPECT_TRUE(IsDistributionMinigameActive());
  return run;
}

// The trainer spawns an object into the first free slot of its table and of the object pool, the save's box's.
CChaosEffect* SpawnAnObject(SaveLoadedTest&) {
  EXPECT_NE(SpawnObject(kBoxModel, -1), 0u);
  return nullptr;
}
// Spawn > Object Spawning > Edit Selected, down to "Up < >", one step right: the selected object rises.
void EditSelectedLiftsTheSelected(SaveLoadedTest& t, CChaosEffect*) {
  t.Tap(testing_support::kVkMenuToggle);
  for (const int row : {1, 4, 2}) {
    t.Tap(testing_support::kVkDown, row);
    t.Tap(testing_support::kVkEnter);
  }
  t.Tap(testing_support::kVkDown, 3);
  t.Tap(testing_support::kVkRight);
  t.Tap(testing_support::kVkMenuToggle);
}

// The trainer's "Save Car" on a car in the first free vehicle slot, the save's car's; the player gets out.
CChaosEffect* SaveACar(SaveLoadedTest& t) {
  const HostAddr car = sim::CreateVehicle(90, NearThePlayer(-6.0f));
  kScriptWarpPedIntoVehicle(GetLocalPlayerPed(), car);
  SaveCurrentCar();
  const CVector3 at = GetEntityPosition(car);
  kScriptSetEntityCoords(GetLocalPlayerPed(), at.x + 4.0f, at.y, at.z);
  t.Frames(1);
  EXPECT_EQ(SavedCar(), car);
  return nullptr;
}
void WarpIntoCar(SaveLoadedTest& t, CChaosEffect*) {
  WarpIntoSavedCar();
  t.Frames(2);
}

// The save's car stood east of where first-person movement's car will be parked, the player above that spot.
void EastOfTheParkedCarThePlayerAbove(const SavesOwn& own) {
  sim::MoveEntity(own.car, {kParkedAt.x + kSavesCarEast, kParkedAt.y, kParkedAt.z});
  sim::MoveEntity(sim::PlayerPed(), {kParkedAt.x, kParkedAt.y, kParkedAt.z + 2.2f});
}
// First-person movement stands the player on a car parked in the first free vehicle slot, the save's car's.
CChaosEffect* StandOnACar(SaveLoadedTest& t) {
  ToggleQuakeMovement();
  t.Frames(30);
  const HostAddr car = sim::CreateVehicle(90, kParkedAt);
  sim::Vec3 min{}, max{};
  sim::EntityBox(car, min, max);
  g_Quake.vQuakePosition = {kParkedAt.x, kParkedAt.y, kParkedAt.z + max.z + 0.1f};  // dropped onto its roof
  t.Frames(10);
  EXPECT_EQ(g_Quake.QuakeAttachedEntity, car) << "standing on it";
  return nullptr;
}

void RunsEnd(SaveLoadedTest& t, CChaosEffect* run) {
  t.RunOut(run);
  t.Frames(2);
}
void NextFrames(SaveLoadedTest& t, CChaosEffect*) { t.Frames(3); }

void Damaged(const SavesOwn& own) { kVehicleHealth.Write(own.car, kDamagedHealth); }
// The save's car was saved without its collision (as a run had left it): a run's end that gave it back would show.
void WithoutCollision(const SavesOwn& own) {
  kEntityFlags.Write(own.car, static_cast<uint8_t>(kEntityFlags.Read(own.car) & ~kEntityUsesCollision));
}

const Case kCases[] = {
    {"ARunsBlipAtItsEnd", nullptr, KeepABlip, RunsEnd},
    {"APedQueuedForDeletionInTheNextFrame", nullptr, QueueAPedForDeletion, NextFrames},
    {"ACarQueuedForDeletionInTheNextFrame", nullptr, QueueACarForDeletion, NextFrames},
    {"ACarKeptInARunsUserWordAtItsEnd", WithoutCollision, KeepACarInTheUserWord, RunsEnd},
    {"ACarsHighestHealthInTheNextFrames", Damaged, KeepACarsHighestHealth, NextFrames},
    {"TheDealsVanCustomerAndBlipAtThePlaysEnd", nullptr, KeepTheDealsVanACustomerAndItsBlip, NextFrames},
    {"ASpawnedObjectAtEditSelected", nullptr, SpawnAnObject, EditSelectedLiftsTheSelected},
    {"TheSavedCarAtWarpIntoCar", nullptr, SaveACar, WarpIntoCar},
    {"TheCarFirstPersonMovementStandsOnInTheNextFrames", EastOfTheParkedCarThePlayerAbove, StandOnACar, NextFrames},
};

TEST_P(SaveLoadedTest, TheRunsEndAndTheFramesAfterLeaveTheSavesOwnBe) {
  const Case& c = GetParam();
  const SavesOwn own = SaveTheSavesOwnThenLoadAnEarlierSave(c.saved);
  CChaosEffect* run = c.keep(*this);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(sim::LoadSave(1));
  ASSERT_EQ(sim::ScriptHandle(own.ped), own.pedHandle) << "the save's ped back in its slot";
  ASSERT_EQ(sim::ScriptHandle(own.car), own.carHandle) << "the save's car back in its slot";
  const size_t calls = sim::Script().calls.size();
  c.after(*this, run);
  ExpectLeftBe(own, calls);
}

INSTANTIATE_TEST_SUITE_P(Kept, SaveLoadedTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
