// Actions on the vehicle the player controls and on the car he saved.
#include <cstdio>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/kept_entity.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"

uint8_t g_bCarNoDamage = 0;
float g_fBurstSpinnySpeed = 2.5f;
uint8_t g_bBurstSpinnyX = 1, g_bBurstSpinnyY = 1, g_bBurstSpinnyZ = 1;
float g_fCarWarpScale = 1.0f;
// Read it through SavedCar(), which drops a car that is no longer live; the address alone does not
// tell whether the game has deleted it.
KeptEntity g_nSavedCar;

namespace {

constexpr uint8_t kOwnedByPlayer = 4;
constexpr int32_t kDoorsUnlocked = 1, kDoorsLocked = 2, kDoorsLockedBothSides = 4;
constexpr int32_t kCarKind = 0;
constexpr int kSeats = 1 + 8;  // the driver, then passengers 0 to 7
enum Light : int32_t { kLeftHeadlight = 0, kRightHeadlight = 1, kLeftTaillight = 2, kRightTaillight = 3 };

// Changes one bit and keeps the others in the byte: with bit 0x02, 0x05 becomes 0x07 when on, and
// 0x07 becomes 0x05 when off.
void SetFlag(HostAddr entity, const HostField<uint8_t>& flags, uint8_t bit, bool on) {
  const uint8_t value = flags.Read(entity);
  flags.Write(entity, on ? value | bit : value & ~bit);
}

void SetDoorLock(int32_t lock) {
  if (const HostAddr vehicle = PlayerVehicle()) kVehicleDoorLock.Write(vehicle, lock);
}

// The seat pointer of seat n: the driver, then passengers 0 to 7.
HostAddr SeatAddr(HostAddr vehicle, int seat) {
  // Seat numbers run one ahead of the passenger array: seat 1 is passenger 0 and seat 8 is
  // passenger 7.
  return seat == 0 ? kVehicleDriver.Addr(vehicle) : kVehiclePassengers.At(vehicle, static_cast<uint32_t>(seat - 1));
}

// A status of 0 becomes 1 and any other status becomes 0, so a second call puts a light that was
// at 0 back.
void ToggleLight(Light light) {
  if (!IsPlayerInCar()) return;
  const HostAddr damage = kVehicleDamage.Addr(GetControlledVehicle());
  kSetLightStatus(damage, light, kGetLightStatus(damage, light) == 0 ? 1 : 0);
}

// The colour row's index is the host colour number; the host decides what it accepts.
void SetCarColourFromList(void (*set)(HostAddr vehicle, int32_t colour)) {
  const HostAddr vehicle = PlayerVehicle();
  const int colour = MenuActivatedRowIndex();
  if (vehicle != 0 && colour >= 0) set(vehicle, colour);
}

}  // namespace

// A saved car the game deleted is dropped: whatever took its slot since is not his.
HostAddr SavedCar() {
  if (!g_nSavedCar.IsLive()) g_nSavedCar.Forget();
  return g_nSavedCar.Get();
}

void ForgetSavedCarAtRestart() { g_nSavedCar.Forget(); }
// Does nothing unless `car` is the saved one, so it can be called for other vehicles too. The
// address is compared as stored, without the liveness check of SavedCar().
void ForgetSavedCar(HostAddr car) {
  if (g_nSavedCar.Addr() == car) g_nSavedCar.Forget();
}

// ---- the current vehicle ----

void ToggleDisableDamage() { g_bCarNoDamage = !g_bCarNoDamage; }

// Sets the bit once and does not hold it; whatever clears it later wins.
void ForceCarEngineOn() {
  if (const HostAddr vehicle = PlayerVehicle()) SetFlag(vehicle, kVehicleFlags1F5, kVehicleEngineOn, true);
}

// The player moves one seat on, whoever sits there; a remote-controlled car has him in no seat.
void CyclePassengerSeat() {
  const HostAddr vehicle = PlayerVehicle();
  const HostAddr ped = GetLocalPlayerPed();
  if (vehicle == 0 || ped == 0) return;
  int seat = 0;
  while (seat < kSeats && kit::Read<HostAddr>(SeatAddr(vehicle, seat)) != ped) ++seat;
  // The search ran through all the seats without finding his ped.
  if (seat == kSeats) {
    ShowQuickMessage("Not in Car");
    return;
  }
  // Wraps from the last seat to the driver's: seat 8 gives (8 + 1) % 9 = 0.
  const int next = (seat + 1) % kSeats;
  kit::Write<HostAddr>(SeatAddr(vehicle, next), ped);
  // Without this he would stand in two seats, and the next search, which starts at the driver,
  // could find the old one first and move him to the same seat again.
  kit::Write<HostAddr>(SeatAddr(vehicle, seat), 0);
  char text[16];
  // Passengers are shown counting from 0, so seat 1 reads "Passenger 0".
  if (next == 0) std::snprintf(text, sizeof text, "Driver seat");
  else std::snprintf(text, sizeof text, "Passenger %d", next - 1);
  ShowQuickMessage(text);
}

void DamageCarCompletely() {
  const HostAddr vehicle = PlayerVehicle();
  // Other kinds of vehicle are left alone, as kDamageAllParts works on the damage record of a car.
  if (vehicle != 0 && kVehicleKind.Read(vehicle) == kCarKind) kDamageAllParts(kVehicleDamage.Addr(vehicle));
}

void LockCarDoors() { SetDoorLock(kDoorsLocked); }
void LockCarDoorsBothSides() { SetDoorLock(kDoorsLockedBothSides); }
void UnlockCarDoors() { SetDoorLock(kDoorsUnlocked); }

// Visibility and collision are separate flags: a car made invisible stays solid until
// MakeCarNonSolid is called.
void MakeCarVisible() {
  if (const HostAddr vehicle = PlayerVehicle()) SetFlag(vehicle, kEntityFlagsB, kEntityVisible, true);
}
void MakeCarInvisible() {
  if (const HostAddr vehicle = PlayerVehicle()) SetFlag(vehicle, kEntityFlagsB, kEntityVisible, false);
}
void MakeCarSolid() {
  if (const HostAddr vehicle = PlayerVehicle()) SetFlag(vehicle, kEntityFlags, kEntityUsesCollision, true);
}
void MakeCarNonSolid() {
  if (const HostAddr vehicle = PlayerVehicle()) SetFlag(vehicle, kEntityFlags, kEntityUsesCollision, false);
}

void ToggleLeftHeadlight() { ToggleLight(kLeftHeadlight); }
void ToggleRightHeadlight() { ToggleLight(kRightHeadlight); }
void ToggleLeftTaillight() { ToggleLight(kLeftTaillight); }
void ToggleRightTaillight() { ToggleLight(kRightTaillight); }

void SpinCarBurst() {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0) return;
  const uint8_t axes[3] = {g_bBurstSpinnyX, g_bBurstSpinnyY, g_bBurstSpinnyZ};
  for (uint32_t axis = 0; axis < 3; ++axis) {
    // The speed replaces the car's turn speed on this axis and is not added to it, so repeated
    // calls do not build up. Axes switched off keep the turn they had.
    if (axes[axis]) kit::Write(kEntityTurnSpeed.At(vehicle, axis), g_fBurstSpinnySpeed);
  }
}

void SetCarColour1FromList() { SetCarColourFromList(ScriptSetCarColour1); }
void SetCarColour2FromList() { SetCarColourFromList(ScriptSetCarColour2); }

// Row i is the model's colour pair i.
void SetCarColoursFromCarcols() {
  const HostAddr vehicle = PlayerVehicle();
  const int pair = MenuActivatedRowIndex();
  // The pair is used as a byte offset into the model record below, so an index past the last pair
  // would read other fields as colours.
  if (vehicle == 0 || pair < 0 || pair >= static_cast<int>(kModelInfoColourPairs)) return;
  const HostAddr info = GetModelInfo(GetEntityModelIndex(vehicle));
  if (info == 0) return;
  const uint32_t i = static_cast<uint32_t>(pair);
  // The first and second colours lie in two parallel byte arrays: pair 2 takes byte 2 of each.
  ScriptSetCarColours(vehicle, kit::Read<uint8_t>(kModelInfoColour1.Addr(info) + i),
                      kit::Read<uint8_t>(kModelInfoColour2.Addr(info) + i));
}

// ---- the saved car ----

void SaveCurrentCar() {
  const HostAddr vehicle = PlayerVehicle();
  if (!VehiclePool().Contains(vehicle)) return;
  // Takes the place of any car saved earlier, which is not released here.
  g_nSavedCar = KeptEntity(vehicle);
  kVehicleOwnership.Write(vehicle, kOwnedByPlayer);
  ShowQuickMessage("Car Saved");
}

void ForceSavedCarEngineOn() {
  if (const HostAddr car = SavedCar()) SetFlag(car, kVehicleFlags1F5, kVehicleEngineOn, true);
}

void WarpIntoSavedCar() { WarpPlayerIntoVehicle(SavedCar()); }

void FixSavedCar() {
  const HostAddr car = SavedCar();
  // A failed repair also leaves the health as it was.
  if (!RepairAutomobile(car)) return;
  kVehicleHealth.Write(car, 1000.0f);
}

void UnsaveSavedCar() {
  // The release needs the car's address, so it comes before Forget. A car that is already gone is
  // only forgotten.
  if (const HostAddr car = SavedCar()) ScriptReleaseVehicle(car);
  g_nSavedCar.Forget();
}
