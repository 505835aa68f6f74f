// What the simulated host's game writes by itself where the module's values meet it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/script_commands.h"
#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_weapon_info.h"
#include "sim/draw_log.h"
#include "sim/geometry.h"
#include "sim/ped_routines.h"
#include "sim/physics.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/world.h"
#include "sim/world_state.h"
#include "tests/support/sim_fixture.h"

namespace {

class GameWritesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({320, 240, 30});
    RunFrames(1);
  }
  static HostAddr Player() { return sim::PlayerPed(); }
};

constexpr float kThird = 1.0f / 3.0f;

// A third in every frame for 20 s of game time, then 1; a respawn ends it.
TEST_F(GameWritesTest, AdrenalineWritesAThirdForTwentySecondsOfGameTimeThenOne) {
  const uint32_t start = kTimeInMilliseconds.Read();
  sim::TakeAdrenaline();
  RunFrames(2);
  EXPECT_EQ(kTimeScale.Read(), kThird);
  kTimeScale.Write(0.5f);  // another writer
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), kThird) << "written again every frame";
  for (int frame = 0; frame < 3000 && sim::AdrenalineRuns(); ++frame) RunFrames(1);
  ASSERT_FALSE(sim::AdrenalineRuns());
  EXPECT_NEAR(kTimeInMilliseconds.Read() - start, 20000.0, 20.0);
  EXPECT_EQ(kTimeScale.Read(), 1.0f);
  kTimeScale.Write(0.5f);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 0.5f) << "the rush over, nothing writes it";

  sim::TakeAdrenaline();
  RunFrames(1);
  kPlayerInfoState.Write(sim::PlayerInfo(0), 1);  // wasted
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 1.0f) << "the respawn";
  EXPECT_FALSE(sim::AdrenalineRuns());
  kTimeScale.Write(0.5f);
  RunFrames(1);
  EXPECT_EQ(kTimeScale.Read(), 0.5f);
}

// The game's threshold is 1.0 through both operands: at or below it a ped dies (its health 0, the host's dead), the
// player like any other; with a lower value behind them a ped above it stays at what it has.
TEST_F(GameWritesTest, APedBelowTheDeathThresholdDies) {
  const HostAddr ped = sim::CreatePed(5, {815.0f, -935.0f, 35.75f});
  const HostAddr other = sim::CreatePed(5, {817.0f, -935.0f, 35.75f});
  kPedHealth.Write(ped, 0.5f);
  kPedHealth.Write(other, 1.01f);
  kPedHealth.Write(Player(), 1.0f);
  RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(ped), 0.0f);
  EXPECT_EQ(kPedHealth.Read(other), 1.01f) << "above the threshold he lives";
  EXPECT_EQ(kPedHealth.Read(Player()), 0.0f) << "at the threshold the player dies";
  kPedHealth.Write(Player(), 100.0f);
  for (const HostAddr operand : kOneHitKoOperands) kit::Write(kit::Read<HostAddr>(operand), 0.25f);
  kPedHealth.Write(ped, 0.5f);
  RunFrames(1);
  EXPECT_EQ(kPedHealth.Read(ped), 0.5f);
  for (const HostAddr operand : kOneHitKoOperands) kit::Write(kit::Read<HostAddr>(operand), 1.0f);
}

// On foot the chosen slot goes back in hand, its clip filled; in a vehicle it waits.
TEST_F(GameWritesTest, ThePlayerOnFootGetsHisChosenWeaponBackWithAFullClip) {
  const HostAddr p = Player();
  ScriptGiveWeapon(p, 2, 30);  // the pistol: chosen and in hand
  EXPECT_EQ(kPedChosenWeaponSlot.Read(p), 2);
  const HostAddr pistol = kPedWeaponSlots.At(p, 2, kPedWeaponSlotSize);
  kWeaponSlotClipAmmo.Write(pistol, 3);
  kPedSelectWeaponSlot(p, 0);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(p), 0);
  RunFrames(1);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(p), 2);
  EXPECT_EQ(kWeaponSlotClipAmmo.Read(pistol), kWeaponInfoClipSize.Read(kGetWeaponInfo(2)));

  const HostAddr car = sim::CreateVehicle(90, {815.0f, -935.0f, 35.75f});
  sim::SetDriver(car, p);
  kPedSelectWeaponSlot(p, 0);
  RunFrames(2);
  EXPECT_EQ(kPedCurrentWeaponSlot.Read(p), 0) << "not in a vehicle";
}

// The game's routine decides by the car's status, not by who drives it: at the player's status (0) the car is marked
// and its collision copied into the shared model, and any marked car takes that shape; at any other status the mark
// goes. It is the automobile's routine: on any other kind of vehicle it would write past the record.
TEST_F(GameWritesTest, HydraulicsMarkACarAtThePlayersStatusAndUndoItAtAnyOther) {
  constexpr int16_t kCar = 90, kBus = 121, kBoat = 140;
  constexpr uint8_t kStatusPlayer = 0, kStatusAbandoned = 4;
  const HostAddr car = sim::CreateVehicle(kCar, {815.0f, -930.0f, 35.75f});
  const HostAddr bus = sim::CreateVehicle(kBus, {825.0f, -930.0f, 35.75f});
  const auto marked = [](HostAddr v) { return (kVehicleFlags1F7.Read(v) & kVehicleSpecialCollision) != 0; };
  const auto lengthOf = [](HostAddr v) {
    sim::Vec3 min, max;
    sim::EntityBox(v, min, max);
    return max.y - min.y;
  };
  sim::SetEntityStatus(car, kStatusAbandoned);
  kVehicleHydraulics(car);
  EXPECT_FALSE(marked(car)) << "abandoned";
  sim::SetEntityStatus(car, kStatusPlayer);
  kVehicleHydraulics(car);
  EXPECT_TRUE(marked(car)) << "at the player's status, though nobody drives it";
  EXPECT_EQ(lengthOf(car), 5.0f);
  sim::SetDriver(bus, Player());
  kVehicleHydraulics(bus);
  EXPECT_EQ(lengthOf(car), 10.0f) << "the first car takes the bus's shape";
  kVehicleHydraulics(car);
  EXPECT_TRUE(marked(car)) << "still the player's status: marked again";
  EXPECT_EQ(lengthOf(car), 5.0f) << "and the shared model is its own again";
  sim::SetEntityStatus(car, kStatusAbandoned);
  kVehicleHydraulics(car);
  EXPECT_FALSE(marked(car));
  EXPECT_TRUE(marked(bus));

  const HostAddr boat = sim::CreateVehicle(kBoat, {835.0f, -930.0f, 35.75f});
  ExpectHostFaults();
  kVehicleHydraulics(boat);
  EXPECT_EQ(sim::Log().hydraulicsFaults, 1);
  EXPECT_FALSE(marked(boat));
}

// The game writes the player's immunity (+0x584) by its own rules, one after another here: SET_PLAYER_CONTROL 0 clears
// it, takes his control through the player info's bit of pad 0's +0xDF and turns replays off, 1 sets it, clears that
// bit alone and turns replays on; a cop's arrest clears it, and the respawn it leads to sets it, makes him unsafe
// (replays on) and clears every reason his controls were off; a load makes a new player, damageable whatever the
// save's record held, and clears pad 0's reasons.
TEST_F(GameWritesTest, TheGameWritesThePlayersImmunityByItsOwnRules) {
  constexpr int32_t kSlot = 1;
  constexpr uint8_t kOtherReason = 0x01, kPlayerInfoReason = 0x20;
  struct Case {
    const char* what;
    std::function<void()> act;
    uint8_t canBeDamaged;
    int padByte;
    uint8_t replays;
  } const cases[] = {
      {"SET_PLAYER_CONTROL 0", [] { sim::SetPlayerControlByScript(0); }, 0, kOtherReason | kPlayerInfoReason, 0},
      {"SET_PLAYER_CONTROL 1", [] { sim::SetPlayerControlByScript(1); }, 1, kOtherReason, 1},
      {"a cop's arrest", [] { sim::CopArrestsPlayer(); }, 0, kOtherReason, 1},
      {"a scene stands as he respawns", [] { sim::SetPlayerControlByScript(0); }, 0,
       kOtherReason | kPlayerInfoReason, 0},
      {"the respawn the arrest leads to", [this] { RunFrames(1); }, 1, 0, 1},
      {"a load of a save made with it 0",
       [this] {
         sim::SetPlayerControlByScript(0);
         kPadDisabledControls.Write(kPads.Addr(), kOtherReason | kPlayerInfoReason);
         kSaveGameToSlot(kSaveManager.Addr(), kSlot);
         RunFrames(1);
         ASSERT_TRUE(sim::LoadSave(kSlot));
       },
       1, 0, 0},
  };
  kPadDisabledControls.Write(kPads.Addr(), kOtherReason);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(kPlayerCanBeDamaged.Read(Player()), c.canBeDamaged);
    EXPECT_EQ(kPadDisabledControls.Read(kPads.Addr()), c.padByte);
    EXPECT_EQ(kReplaysEnabled.Read(), c.replays);
  }
  EXPECT_EQ(sim::Log().respawns, 1);
  for (const auto& call : sim::Script().calls) EXPECT_NE(call.opcode, 436) << "the game's own, not the module's";
}

// After a new game or a load the game's first SET_PLAYER_CONTROL 1 only starts a count of 50 script passes (a paused
// frame runs none), at whose end he is made unsafe: damageable, his control back, replays on, every car damageable;
// the next 1 acts at once, as every 1 does while no restart came since the boot.
TEST_F(GameWritesTest, TheFirstPlayerControlAfterANewGameOrALoadWaitsFiftyScriptPasses) {
  constexpr int32_t kSlot = 1;
  constexpr int kPasses = 50;
  const auto unsafe = [] {
    return kPlayerCanBeDamaged.Read(sim::PlayerPed()) == 1 && kPadDisabledControls.Read(kPads.Addr()) == 0 &&
           kReplaysEnabled.Read() == 1;
  };
  kSaveGameToSlot(kSaveManager.Addr(), kSlot);
  RunFrames(1);
  struct Case {
    const char* what;
    std::function<void()> restart;
    bool delayed;
  } const cases[] = {
      {"no restart since the boot", [] {}, false},
      {"a new game", [] { sim::NewGame(); }, true},
      {"a load", [] { ASSERT_TRUE(sim::LoadSave(kSlot)); }, true},
      {"a load that fails", [] { sim::FailedLoad(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::SetPlayerControlByScript(0);  // a scene stands as the game starts again
    c.restart();
    RunFrames(1);
    if (c.delayed) {
      EXPECT_EQ(kPadDisabledControls.Read(kPads.Addr()), 0) << "the restart cleared his reasons";
    }
    const HostAddr car = sim::CreateVehicle(90, {815.0f, -930.0f, 35.75f});
    sim::SetPlayerControlByScript(0);  // the new game's first scene
    sim::SetPlayerControlByScript(1);
    if (c.delayed) {
      RunFrames(kPasses - 1);
      kUserPause.Write(1);
      RunFrames(10);
      kUserPause.Write(0);
      EXPECT_FALSE(unsafe()) << "49 passes: still the scene's";
      EXPECT_EQ(kVehicleFlags1F7.Read(car) & kVehicleCanBeDamaged, 0);
      RunFrames(1);
    }
    EXPECT_TRUE(unsafe());
    EXPECT_NE(kVehicleFlags1F7.Read(car) & kVehicleCanBeDamaged, 0);
    sim::SetPlayerControlByScript(0);
    sim::SetPlayerControlByScript(1);
    EXPECT_TRUE(unsafe()) << "the next one at once";
  }
}

// RESTART_CRITICAL_MISSION: the player info's state 3 at once; 4096 ms of game time later the game stands the player
// at the mission's point, out of his car, with 100 health, no armour and his immunity 1, his money and weapons kept.
// No respawn: no clock moved on, no hospital.
TEST_F(GameWritesTest, AFailedCriticalMissionStandsThePlayerUpAgainAfter4096Ms) {
  constexpr sim::Vec3 kPoint{790.0f, -925.0f, 35.75f};
  const HostAddr p = Player();
  const HostAddr car = sim::CreateVehicle(90, {815.0f, -930.0f, 35.75f});
  sim::SetDriver(car, p);
  ScriptGiveWeapon(p, 2, 30);
  kPlayerInfoMoney.Write(sim::PlayerInfo(0), 500);
  kPedHealth.Write(p, 40.0f);
  kPedArmour.Write(p, 30.0f);
  kPlayerCanBeDamaged.Write(p, 0);
  const uint8_t hours = kClockHours.Read();
  const uint32_t start = kTimeInMilliseconds.Read();
  sim::RestartCriticalMission(kPoint, 90.0f);
  EXPECT_EQ(kPlayerInfoState.Read(sim::PlayerInfo(0)), 3);
  for (int frame = 0; frame < 300 && kPlayerInfoState.Read(sim::PlayerInfo(0)) == 3; ++frame) {
    EXPECT_EQ(kPedHealth.Read(p), 40.0f) << "nothing before its time";
    RunFrames(1);
  }
  // The world step of the first frame whose game time is 4096 ms on; the clock moves on after it.
  EXPECT_GE(kTimeInMilliseconds.Read() - start, 4096u);
  EXPECT_LT(kTimeInMilliseconds.Read() - start, 4096u + 2 * (1000u / sim::CurrentOptions().fps + 1));
  EXPECT_EQ(kPlayerInfoState.Read(sim::PlayerInfo(0)), 0);
  EXPECT_EQ(kPedHealth.Read(p), 100.0f);
  EXPECT_EQ(kPedArmour.Read(p), 0.0f);
  EXPECT_EQ(kPlayerCanBeDamaged.Read(p), 1);
  EXPECT_EQ(sim::VehicleSatIn(p), 0u);
  const sim::Vec3 at = sim::EntityPosition(p);
  EXPECT_NEAR(at.x, kPoint.x, 0.01f);
  EXPECT_NEAR(at.y, kPoint.y, 0.01f);
  EXPECT_EQ(kPlayerInfoMoney.Read(sim::PlayerInfo(0)), 500);
  EXPECT_EQ(kWeaponSlotType.Read(kPedWeaponSlots.At(p, 2, kPedWeaponSlotSize)), 2);
  EXPECT_EQ(kClockHours.Read(), hours);
  EXPECT_EQ(sim::Log().respawns, 0);
  EXPECT_EQ(sim::Log().failedMissionRestarts, 1);
}

// The clock passes 360 minutes, the days it passes midnight counted.
TEST_F(GameWritesTest, ASaveMovesTheClockOnSixHours) {
  kMsPerGameMinute.Write(1000000);  // the clock stands while the test looks
  kClockHours.Write(21);
  kClockMinutes.Write(45);
  const int days = sim::World().daysPassed;
  kSaveGameToSlot(kSaveManager.Addr(), 2);
  EXPECT_EQ(kClockHours.Read(), 3);
  EXPECT_EQ(kClockMinutes.Read(), 45);
  EXPECT_EQ(sim::World().daysPassed, days + 1);
  kSaveGameToSlot(kSaveManager.Addr(), 2);
  EXPECT_EQ(kClockHours.Read(), 9);
  EXPECT_EQ(sim::World().daysPassed, days + 1);
}

// A table entry rewritten while the car's indices stay shows on no car; a change of its indices paints it anew.
TEST_F(GameWritesTest, ACarIsPaintedFromTheTableOnlyWhenItsColourIndicesChange) {
  sim::FixCamera({815.0f, -950.0f, 40.0f}, {815.0f, -930.0f, 36.0f});
  const HostAddr car = sim::CreateVehicle(90, {815.0f, -930.0f, 35.75f});
  const HostAddr entry = kCarColourTable.Addr() + 200 * kCarColourSize;
  const auto drawn = [car] {
    const sim::DrawEntry* e = sim::WorldDraw(car);
    return e != nullptr ? e->colour.red * 65536 + e->colour.green * 256 + e->colour.blue : -1;
  };
  kVehicleColour1.Write(car, 200);
  kVehicleColour2.Write(car, 200);
  kit::Write<uint8_t>(entry, 10);
  RunFrames(1);
  const int first = drawn();
  EXPECT_EQ(first >> 16, 10);
  kit::Write<uint8_t>(entry, 250);
  RunFrames(1);
  EXPECT_EQ(drawn(), first) << "the same indices: not painted again";
  kVehicleColour2.Write(car, 201);
  RunFrames(1);
  EXPECT_EQ(drawn(), first) << "only the second colour changed";
  kit::Write<uint8_t>(entry + kCarColourSize, 250);
  kVehicleColour1.Write(car, 201);
  RunFrames(1);
  EXPECT_EQ(drawn() >> 16, 250);
}

}  // namespace
