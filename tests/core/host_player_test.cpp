/*
 * Checks the helpers that find, move and query the player by reading and writing the host's
 * records in memory. A test sets the scene with sim:: calls or by writing record fields, calls one
 * helper, then reads the records back by address. The simulated host keeps its state from one
 * table row to the next, so the loops that create vehicles remove them again and clear the ped's
 * vehicle pointer before the next row. Random draws come from the runtime generator and are
 * repeatable after a fixed seed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/host_helpers.h"
#include "core/runtime_random.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using HostPlayerTest = testing_support::SimTest;

// One model of each kind, so that a row can be in a vehicle without being in a car.
constexpr int16_t kCarModel = 90, kBoatModel = 140;

CVector3 PositionOf(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }

// Compares axis by axis with float tolerance; the text names the row or step that failed.
void ExpectAt(HostAddr entity, CVector3 p, const char* what) {
  const CVector3 at = PositionOf(entity);
  EXPECT_FLOAT_EQ(at.x, p.x) << what;
  EXPECT_FLOAT_EQ(at.y, p.y) << what;
  EXPECT_FLOAT_EQ(at.z, p.z) << what;
}

// A place dx away from the player's start along x, at the same height.
sim::Vec3 Near(float dx) { return {sim::kPlayerStart.x + dx, sim::kPlayerStart.y, sim::kPlayerStart.z}; }

TEST_F(HostPlayerTest, PlayerInfoAndLocalPlayerFollowTheFocus) {
  EXPECT_EQ(GetPlayerInfo(-1), 0u);
  EXPECT_EQ(GetPlayerInfo(0), kPlayerInfoArray);
  // Player records lie 0x13C bytes apart; the index -1 above gives 0 and not an address before the
  // array.
  EXPECT_EQ(GetPlayerInfo(1), kPlayerInfoArray + 0x13C);
  EXPECT_EQ(GetLocalPlayerPed(), sim::PlayerPed());
  EXPECT_EQ(GetLocalPlayerPad(), kPads.Addr());

  const HostAddr second = sim::CreatePed(1, Near(10));
  // The second record needs its ped before the focus moves to it, because the local ped is looked
  // up through the record in focus.
  kPlayerInfoPed.Write(sim::PlayerInfo(1), second);
  kPlayerInFocus.Write(1);
  EXPECT_EQ(GetLocalPlayerPed(), second);
  EXPECT_EQ(GetLocalPlayerPad(), kPads.Addr() + kPadSize);
}

// The game has two pad records, one after the other; a pad's words lie where the game keeps them (the handbrake
// the right shoulder's word +0x0C, cross +0x20, last frame's words 0x2A on) and nothing is written past the two.
// The game makes the first of a connected controller every frame and zeroes the second, whatever else is plugged in.
TEST_F(HostPlayerTest, TheGamesTwoPadRecordsHoldTheWordsWhereTheGameKeepsThem) {
  // Two records of 0xFC bytes: the second starts at 0x6F045C and the first byte past them is
  // 0x6F0558.
  const HostAddr pads = 0x6F0360, past = pads + 2 * 0xFC;
  EXPECT_EQ(kGetPad(0), pads);
  EXPECT_EQ(kGetPad(1), pads + 0xFC);
  EXPECT_EQ(kGetPad(2), 0u);
  // A marker pattern over the space where a third record would lie; the last loop finds any write
  // there.
  for (uint32_t i = 0; i < 0xFC; ++i) kit::Write<uint8_t>(past + i, 0xA5);
  const kit::XInputGamepad held{kit::kXInputA | kit::kXInputRightShoulder, 0, 0, 0, 0, 0, 0};
  // Pad 2 is connected and pressed as well although it has no record, since that is the case that
  // could write past the two.
  for (int pad : {0, 1, 2}) {
    sim::SetPadConnected(pad, true);
    sim::SetPadState(pad, held);
  }
  kit::Write<int16_t>(kGetPad(1) + 0x20, 255);  // zeroed at the next frame's start
  // Last frame's words receive the press a frame after the current ones, so one frame would not be
  // enough for the check at +0x2A.
  RunFrames(2);
  const HostAddr first = kGetPad(0), second = kGetPad(1);
  EXPECT_EQ(kit::Read<int16_t>(first + 0x20), 255);
  EXPECT_EQ(kit::Read<int16_t>(first + 0x0C), 255);
  // The same cross word in the copy of the previous frame: 0x2A + 0x20 = 0x4A.
  EXPECT_EQ(kit::Read<int16_t>(first + 0x2A + 0x20), 255);
  EXPECT_NE(kPadButtonF(first), 0);
  EXPECT_EQ(kit::Read<int16_t>(second + 0x20), 0);
  EXPECT_EQ(kit::Read<int16_t>(second + 0x0C), 0);
  EXPECT_EQ(kPadButtonF(second), 0);
  for (uint32_t i = 0; i < 0xFC; ++i) ASSERT_EQ(kit::Read<uint8_t>(past + i), 0xA5) << "past the records at +" << i;
}

// Whether the player sits in a vehicle is asked of the seats, not of the ped's vehicle pointer.
TEST_F(HostPlayerTest, InVehicleIsAskedOfTheSeatsAndTheRemote) {
  // kLeftButPointerKept is the row where the two sources disagree: the ped still points to the
  // vehicle while no seat holds him.
  enum Seat { kNone, kDriver, kPassenger, kLeftButPointerKept, kRemote };
  struct Case {
    const char* name;
    int16_t model;
    Seat seat;
    uint8_t affectRemote;
    // controlled follows the ped's pointer or the remote vehicle, inVehicle the seats or the
    // remote. inCar also needs a car model and leaves out remote cars, although the remote here is
    // a car.
    bool controlled, inVehicle, inCar;
  };
  const Case cases[] = {
      {"on foot", kCarModel, kNone, 1, false, false, false},
      {"driving a car", kCarModel, kDriver, 1, true, true, true},
      {"passenger seat 5", kCarModel, kPassenger, 1, true, true, true},
      {"got out, pointer kept", kCarModel, kLeftButPointerKept, 1, true, false, false},
      {"driving a boat", kBoatModel, kDriver, 1, true, true, false},
      {"remote car", kCarModel, kRemote, 1, true, true, false},
      {"remote car, not affected", kCarModel, kRemote, 0, false, false, false},
  };
  for (const Case& c : cases) {
    const HostAddr player = sim::PlayerPed();
    const HostAddr vehicle = sim::CreateVehicle(c.model, Near(20));
    g_bAffectRemoteCars = c.affectRemote;
    switch (c.seat) {
      case kNone: break;
      case kDriver: sim::SetDriver(vehicle, player); break;
      case kPassenger: sim::SetPassenger(vehicle, 5, player); break;
      // Writes the pointer alone and leaves the driver's seat empty.
      case kLeftButPointerKept: kPedVehicle.Write(player, vehicle); break;
      case kRemote: sim::SetRemoteVehicle(vehicle); break;
    }
    EXPECT_EQ(GetControlledVehicle(), c.controlled ? vehicle : 0u) << c.name;
    EXPECT_EQ(GetPlayerCar(), GetControlledVehicle()) << c.name;
    EXPECT_EQ(IsPlayerInVehicle(), c.inVehicle) << c.name;
    EXPECT_EQ(IsPlayerInCar(), c.inCar) << c.name;
    // Back on foot for the next case.
    sim::RemoveEntity(vehicle);
    // A pointer left over would make the next row report a controlled vehicle, as the row with the
    // kept pointer shows.
    kPedVehicle.Write(player, 0);
    sim::SetRemoteVehicle(0);
  }
}

TEST_F(HostPlayerTest, WastedAndBustedReadThePlayerState) {
  struct Case {
    uint8_t state;
    bool wastedOrBusted, busted;
  };
  // State 2 passes both checks and state 1 only the first. State 3 passes neither, so the check is
  // for particular states and not for anything above 0.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
    kPlayerInfoState.Write(sim::PlayerInfo(0), c.state);
    EXPECT_EQ(IsPlayerWastedOrBusted(), c.wastedOrBusted) << int(c.state);
    EXPECT_EQ(IsPlayerBusted(), c.busted) << int(c.state);
  }
}

TEST_F(HostPlayerTest, TeleportOnFootAndInAVehicle) {
  struct Case {
    const char* name;
    // withVehicle matters only while driving: there it decides between moving the car with him in
    // it and taking him out. On foot, a car beside him comes along whether or not it was asked
    // for.
    bool driving, carNearby, withVehicle;
    bool pedMoves, carMoves, stillDriving;
  };
  const Case cases[] = {
      {"on foot", false, false, false, true, false, false},
      {"on foot, with-vehicle asked", false, false, true, true, false, false},
      {"on foot beside a car", false, true, false, true, true, false},
      {"on foot beside a car, with-vehicle asked", false, true, true, true, true, false},
      {"driving, with vehicle", true, false, true, false, true, true},
      {"driving, ped only", true, false, false, true, false, false},
  };
  const CVector3 target{100.0f, 200.0f, 30.0f};
  for (const Case& c : cases) {
    const HostAddr player = sim::PlayerPed();
    sim::SetPlayerPed(player);
    // The row before left him at the target, where a teleport that does nothing would look like a
    // success.
    kit::Write(kEntityPosition.Addr(player), CVector3{sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z});
    // A speed other than zero, so that arriving at rest is something the teleport had to do.
    kit::Write(kEntityMoveSpeed.Addr(player), CVector3{1, 1, 1});
    HostAddr car = 0;
    // The car he drives is created at his own position, the one beside him 3 units away.
    if (c.driving || c.carNearby) car = sim::CreateVehicle(kCarModel, Near(c.driving ? 0.0f : 3.0f));
    if (c.driving) sim::SetDriver(car, player);
    const CVector3 playerBefore = PositionOf(player);
    // Saved before the call, because a row that expects no movement compares with these.
    const CVector3 carBefore = car ? PositionOf(car) : CVector3{};

    TeleportPlayerXYZ(target.x, target.y, target.z, c.withVehicle);

    ExpectAt(player, c.pedMoves ? target : playerBefore, c.name);
    if (car) {
      ExpectAt(car, c.carMoves ? target : carBefore, c.name);
      // Asks the car's driver seat, since the ped's own pointer may outlive his leaving.
      EXPECT_EQ(kVehicleDriver.Read(car) == player, c.stillDriving) << c.name;
    }
    if (!c.driving && c.pedMoves) {
      const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(player));
      EXPECT_TRUE(speed.x == 0.0f && speed.y == 0.0f && speed.z == 0.0f) << c.name << ": he arrives at rest";
    }
    if (car) sim::RemoveEntity(car);
    kPedVehicle.Write(player, 0);
  }
}

// The game's ped teleport leaves his speed as it was: a player teleported while falling would arrive still falling.
// The simulated host's does the same, so what stops him is the module's own doing.
TEST_F(HostPlayerTest, TheGamesPedTeleportKeepsHisSpeedAndTheModulesStopsHim) {
  const HostAddr player = sim::PlayerPed();
  const CVector3 falling{0.5f, 0.0f, -2.0f}, target{100.0f, 200.0f, 30.0f};
  kit::Write(kEntityMoveSpeed.Addr(player), falling);
  // Calls the host's routine directly as a baseline; the helper is tried after it on the same
  // falling ped.
  kEntityTeleport(player, target.x, target.y, target.z);
  ExpectAt(player, target, "the game's teleport");
  EXPECT_FLOAT_EQ(kit::Read<CVector3>(kEntityMoveSpeed.Addr(player)).z, falling.z) << "still falling";
  // Aims 10 units further along x, so the second teleport is a real move. The speed is still the
  // falling one, as nothing has reset it in between.
  TeleportPlayer({target.x + 10.0f, target.y, target.z}, true);
  EXPECT_FLOAT_EQ(kit::Read<CVector3>(kEntityMoveSpeed.Addr(player)).z, 0.0f);
}

TEST_F(HostPlayerTest, TeleportWithoutAPlayerPedDoesNothing) {
  const HostAddr player = sim::PlayerPed();
  // Takes the ped away from the player but leaves it in the world, so its position can still be
  // read to show that it was not moved.
  sim::SetPlayerPed(0);
  TeleportPlayer({1, 2, 3}, false);
  ExpectAt(player, {sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z}, "unowned ped");
}

TEST_F(HostPlayerTest, ClearLocalPlayerInputZeroesThePadWordsAndTheKeyboardState) {
  const HostAddr pad = GetLocalPlayerPad();
  // The 21 words take 42 bytes (0x2A); 0x2C fills two more, which must survive.
  std::memset(kit::HostPtr(pad), 0x7F, 0x2C);
  // Six bytes more than the 624 that get cleared, for the same reason.
  std::memset(kit::HostPtr(kKeyboardState), 0x7F, 630);
  ClearLocalPlayerInput();
  for (uint32_t i = 0; i < 21; ++i) EXPECT_EQ(kit::Read<int16_t>(pad + i * 2), 0) << "word " << i;
  EXPECT_EQ(kit::Read<uint8_t>(pad + 0x2A), 0x7F);  // past the 21 control words
  for (uint32_t i = 0; i < 624; ++i) ASSERT_EQ(kit::Read<uint8_t>(kKeyboardState + i), 0) << "byte " << i;
  EXPECT_EQ(kit::Read<uint8_t>(kKeyboardState + 624), 0x7F);
}

TEST_F(HostPlayerTest, MouseKickOnlyWhileThePedAllowsIt) {
  const HostAddr player = sim::PlayerPed();
  kMouseMoveX.Write(kMouseRecord, 1.0f);
  kMouseMoveY.Write(kMouseRecord, 2.0f);
  RuntimeSrand(1);
  // The arguments are the lower x and y, then the upper x and y: x is drawn from -3 to -3 and y
  // from 5 to 5. The ped's flag is not set yet, so the mouse stays at 1 and 2.
  AddRandomMouseKick(-3, 5, -3, 5);  // fixed ranges draw nothing but their value
  EXPECT_EQ(kMouseMoveX.Read(kMouseRecord), 1.0f);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 2.0f);
  // After seed 1 the generator gives 41, 18467, 6334. Getting the third number here proves that
  // two were used up.
  EXPECT_EQ(RuntimeRand(), 6334) << "both draws are made even when nothing moves";

  // The bit 0x40 is what lets the kick through: the same call now gives 1 - 3 = -2 and 2 + 5 = 7.
  kPedFlags156.Write(player, 0x40);
  AddRandomMouseKick(-3, 5, -3, 5);
  EXPECT_EQ(kMouseMoveX.Read(kMouseRecord), -2.0f);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 7.0f);
  RuntimeSrand(1);
  AddRandomMouseKick(0, 0, 9, 9);
  // The range 0 to 9 has ten values, so the first draw adds 41 % 10 = 1 to x and the second adds
  // 18467 % 10 = 7 to y, giving -1 and 14.
  EXPECT_EQ(kMouseMoveX.Read(kMouseRecord), -2.0f + 41 % 10);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 7.0f + 18467 % 10);
}

TEST_F(HostPlayerTest, WeaponSlots) {
  const HostAddr player = sim::PlayerPed();
  // Address of slot i inside the ped's record; the writes below build the inventory through it.
  auto slot = [&](int i) { return kPedWeaponSlots.At(player, static_cast<uint32_t>(i), kPedWeaponSlotSize); };
  kWeaponSlotType.Write(slot(1), 1);  // bat: usable without ammunition
  // The right type for slot 2 but no ammunition: the player has it and cannot select it.
  kWeaponSlotType.Write(slot(2), 2);
  kWeaponSlotType.Write(slot(4), 4);
  kWeaponSlotTotalAmmo.Write(slot(4), 30);
  kWeaponSlotType.Write(slot(5), 3);  // a type that does not belong in this slot
  kWeaponSlotTotalAmmo.Write(slot(5), 30);
  struct Case {
    int slot;
    bool has, canSelect;
  };
  // Slot 3 was left empty and slot 5 holds a type of another slot, so both count as not owned,
  // ammunition or not. 13 and -1 lie outside the slots and are answered with false.
  for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}, Case{4, true, true},
                        Case{5, false, false}, Case{13, false, false}, Case{-1, false, false}}) {
    EXPECT_EQ(PlayerHasWeaponInSlot(c.slot), c.has) << c.slot;
    EXPECT_EQ(CanSelectWeaponSlot(c.slot), c.canSelect) << c.slot;
  }

  kPedCurrentWeaponSlot.Write(player, 4);
  EXPECT_EQ(GetPlayerWeaponSlotIndex(), 4);
  // Slots start at 0x35C in the ped and are 24 bytes each, so slot 4 is at 0x3BC.
  EXPECT_EQ(GetPlayerCurrentWeapon(), player + 0x35C + 4 * 24);
  EXPECT_EQ(GetCurrentWeapon(), GetPlayerCurrentWeapon());
  // The helper returns the address of the ammunition field, not the amount, so a write through it
  // changes the current slot.
  kit::Write<int32_t>(GetCurrentWeaponAmmoTotal(), 999);
  EXPECT_EQ(kWeaponSlotTotalAmmo.Read(slot(4)), 999);
}

TEST_F(HostPlayerTest, WeaponNamesComeFromTheHostTable) {
  EXPECT_STREQ(GetWeaponName(0), "Unarmed");
  // 13 is the last index with a name; 14 and -1 get the fallback text without a look into the
  // table.
  EXPECT_STREQ(GetWeaponName(13), "HeliCannon");
  EXPECT_STREQ(GetWeaponName(14), "UNKNOWN WEAPON");
  EXPECT_STREQ(GetWeaponName(-1), "UNKNOWN WEAPON");
  // The table holds 4-byte string addresses. A null entry within the range gives an empty string,
  // unlike an index outside it.
  kit::Write<HostAddr>(kWeaponNameTable + 3 * 4, 0);
  EXPECT_STREQ(GetWeaponName(3), "");
}

}  // namespace
