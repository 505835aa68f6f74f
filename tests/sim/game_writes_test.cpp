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
// it and takes his control through the player info's bit of pad 0's +0xDF, 1 sets it and clears that bit alone; a
// cop's arrest clears it, and the respawn it leads to sets it and clears every reason his controls were off; a load
// makes a new player, damageable whatever the save's record held.
TEST_F(GameWritesTest, TheGameWritesThePlayersImmunityByItsOwnRules) {
  constexpr int32_t kSlot = 1;
  constexpr uint8_t kOtherReason = 0x01, kPlayerInfoReason = 0x20;
  constexpr int kNotLooked = -1;
  struct Case {
    const char* what;
    std::function<void()> act;
    uint8_t canBeDamaged;
    int padByte;
  } const cases[] = {
      {"SET_PLAYER_CONTROL 0", [] { sim::SetPlayerControlByScript(0); }, 0, kOtherReason | kPlayerInfoReason},
      {"SET_PLAYER_CONTROL 1", [] { sim::SetPlayerControlByScript(1); }, 1, kOtherReason},
      {"a cop's arrest", [] { sim::CopArrestsPlayer(); }, 0, kOtherReason},
      {"the respawn it leads to", [this] { RunFrames(1); }, 1, 0},
      {"a load of a save made with it 0",
       [this] {
         sim::SetPlayerControlByScript(0);
         kSaveGameToSlot(kSaveManager.Addr(), kSlot);
         RunFrames(1);
         ASSERT_TRUE(sim::LoadSave(kSlot));
       },
       1, kNotLooked},
  };
  kPadDisabledControls.Write(kPads.Addr(), kOtherReason);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(kPlayerCanBeDamaged.Read(Player()), c.canBeDamaged);
    if (c.padByte != kNotLooked) {
      EXPECT_EQ(kPadDisabledControls.Read(kPads.Addr()), c.padByte);
    }
  }
  EXPECT_EQ(sim::Log().respawns, 1);
  for (const auto& call : sim::Script().calls) EXPECT_NE(call.opcode, 436) << "the game's own, not the module's";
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
