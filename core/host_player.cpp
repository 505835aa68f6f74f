// The local player, his pad and the vehicle he controls; weapons.
#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "core/log.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world.h"

uint8_t g_bAffectRemoteCars = 1;

namespace {

HostAddr LocalPlayerInfo() { return GetPlayerInfo(GetLocalPlayerIndex()); }

HostAddr WeaponSlot(HostAddr ped, int32_t slot) {
  return kPedWeaponSlots.At(ped, static_cast<uint32_t>(slot), kPedWeaponSlotSize);
}

}  // namespace

HostAddr GetPlayerInfo(int32_t index) {
  // An index of -1 gives 0, so LocalPlayerInfo can return 0 too.
  if (index == -1) return 0;
  return kPlayerInfoArrayOperand.Read() + static_cast<uint32_t>(index) * kPlayerInfoSize;
}

HostAddr GetLocalPlayerPed() { return kGetPlayerPed(); }

HostAddr GetLocalPlayerPad() { return kGetPad(kPlayerInFocus.Read()); }

HostAddr GetControlledVehicle() {
  // With this switch on, a remote vehicle wins over the one in the ped's own vehicle field.
  if (g_bAffectRemoteCars) {
    const HostAddr remote = kPlayerInfoRemoteVehicle.Read(LocalPlayerInfo());
    if (remote != 0) return remote;
  }
  const HostAddr ped = GetLocalPlayerPed();
  return ped ? kPedVehicle.Read(ped) : 0;
}

HostAddr GetPlayerCar() { return GetControlledVehicle(); }

bool IsPlayerInVehicle() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return false;
  const HostAddr info = LocalPlayerInfo();
  // A vehicle he controls remotely is accepted here, before the seat test, which looks for his ped
  // inside it.
  if (kPlayerIsControllingRemote(info) && kPlayerInfoRemoteVehicle.Read(info) == vehicle) return true;
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return false;
  // The ped's vehicle field alone is not enough: the vehicle must name him as driver or passenger.
  return IsNamedInSeats(vehicle, ped);
}

HostAddr PlayerVehicle() { return IsPlayerInVehicle() ? GetControlledVehicle() : 0; }

bool IsPlayerInCar() {
  if (!IsPlayerInVehicle()) return false;
  const HostAddr vehicle = GetControlledVehicle();
  return vehicle != kPlayerInfoRemoteVehicle.Read(LocalPlayerInfo()) && kVehicleKind.Read(vehicle) == 0;
}

bool IsPlayerWastedOrBusted() {
  const HostAddr info = LocalPlayerInfo();
  if (info == 0) return false;
  const uint8_t state = kPlayerInfoState.Read(info);
  return state == 1 || state == 2;
}

bool IsPlayerPlaying() {
  const HostAddr info = LocalPlayerInfo();
  // With no player record he counts as playing, while the wasted and busted checks say no.
  return info == 0 || kPlayerInfoState.Read(info) == 0;
}

bool IsPlayerBusted() {
  const HostAddr info = LocalPlayerInfo();
  return info != 0 && kPlayerInfoState.Read(info) == 2;
}

void TeleportPlayer(CVector3 position, bool withVehicle) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  // Both branches end in a return, so the nearby vehicle and the speed reset below concern a
  // player on foot.
  if (IsPlayerInVehicle()) {
    if (withVehicle) SetEntityPosition(GetControlledVehicle(), position);
    else ScriptSetEntityCoords(ped, position.x, position.y, position.z);
    return;
  }
  // On foot the vehicle beside the player comes along, so a ride stays at hand.
  if (const HostAddr nearby = FindVehicleNearPlayer()) SetEntityPosition(nearby, position);
  kEntityTeleport(ped, position.x, position.y, position.z);
  // The game's ped teleport keeps his speed: a fall would go on, and could kill him, at the target.
  kit::Write(kEntityMoveSpeed.Addr(ped), CVector3{0.0f, 0.0f, 0.0f});
}

void TeleportPlayerXYZ(float x, float y, float z, bool withVehicle) { TeleportPlayer({x, y, z}, withVehicle); }

void WarpPlayerIntoVehicle(HostAddr vehicle) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || vehicle == 0) return;
  // A player whose vehicle field is set is first moved to the origin by the script command, and
  // the warp comes after that.
  if (kPedVehicle.Read(player) != 0) ScriptSetEntityCoords(player, 0.0f, 0.0f, 0.0f);
  ScriptWarpPedIntoVehicle(player, vehicle);
  ResetActiveCameraMode();
}

bool IsNamedInSeats(HostAddr vehicle, HostAddr ped) {
  if (vehicle == 0 || ped == 0) return false;
  if (kVehicleDriver.Read(vehicle) == ped) return true;
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat) {
    if (kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, seat)) == ped) return true;
  }
  return false;
}

void TakePlayerOutOfSeats(HostAddr vehicle) {
  const HostAddr player = GetLocalPlayerPed();
  if (!IsNamedInSeats(vehicle, player)) return;
  // He is put at the vehicle's position when his own fields agree that he sits in it; when just
  // the seats name him, he is not moved and the seats are cleared.
  if (kPedInVehicle.Read(player) != 0 && kPedVehicle.Read(player) == vehicle) {
    const CVector3 at = GetEntityPosition(vehicle);
    ScriptSetEntityCoords(player, at.x, at.y, at.z);
  }
  if (kVehicleDriver.Read(vehicle) == player) kVehicleDriver.Write(vehicle, 0);
  // The loop does not stop at the first match, so a player named in several seats is removed from
  // each.
  for (uint32_t seat = 0; seat < kPassengerSeats; ++seat) {
    const HostAddr at = kVehiclePassengers.At(vehicle, seat);
    if (kit::Read<HostAddr>(at) == player) kit::Write<HostAddr>(at, 0);
  }
}

void ClearLocalPlayerInput() {
  const HostAddr pad = GetLocalPlayerPad();
  // The count is in two-byte words, so it is doubled to get the bytes to clear.
  if (pad != 0) std::memset(kit::HostPtr(pad), 0, kPadControlWordCount * 2);
  std::memset(kit::HostPtr(kKeyboardState), 0, kKeyboardStateSize);
}

void AddRandomMouseKick(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  const int32_t x = RandomInt(minX, maxX);
  const int32_t y = RandomInt(minY, maxY);
  const HostAddr ped = GetLocalPlayerPed();
  // Bit 0x40 of this ped field must be set for the kick. The offsets are then added to the
  // movement already in the record, not put in its place.
  if (ped == 0 || (kPedFlags156.Read(ped) & 0x40) == 0) return;
  kMouseMoveX.Write(kMouseRecord, kMouseMoveX.Read(kMouseRecord) + static_cast<float>(x));
  kMouseMoveY.Write(kMouseRecord, kMouseMoveY.Read(kMouseRecord) + static_cast<float>(y));
}

// ---- weapons ----

bool PlayerHasWeaponInSlot(int32_t slot) {
  const HostAddr ped = GetLocalPlayerPed();
  // The range is checked before the slot address is formed. A slot counts as filled when its type
  // equals its own number, so slot 5 must hold type 5.
  if (ped == 0 || slot < 0 || slot >= static_cast<int32_t>(kPedWeaponSlotCount)) return false;
  return kWeaponSlotType.Read(WeaponSlot(ped, slot)) == slot;
}

bool CanSelectWeaponSlot(int32_t slot) {
  return PlayerHasWeaponInSlot(slot) && kWeaponSlotIsUsable(WeaponSlot(GetLocalPlayerPed(), slot));
}

HostAddr GetPlayerCurrentWeapon() {
  const HostAddr ped = GetLocalPlayerPed();
  return ped ? WeaponSlot(ped, kPedCurrentWeaponSlot.Read(ped)) : 0;
}

HostAddr GetCurrentWeapon() { return GetPlayerCurrentWeapon(); }

// Gives the address of the total, not the amount, or 0 when there is no ped.
HostAddr GetCurrentWeaponAmmoTotal() {
  const HostAddr slot = GetPlayerCurrentWeapon();
  return slot ? kWeaponSlotTotalAmmo.Addr(slot) : 0;
}

int32_t GetPlayerWeaponSlotIndex() {
  const HostAddr ped = GetLocalPlayerPed();
  return ped ? kPedCurrentWeaponSlot.Read(ped) : 0;
}

bool PrepareWeaponType(int32_t weapon) {
  // The game writes the slot of the type it is given without a check: a type past the 13 slots lands in the ped's
  // other fields.
  if (weapon < 0 || weapon >= static_cast<int32_t>(kPedWeaponSlotCount)) {
    // The message is written once while the module is loaded, so later refusals are silent even
    // for another type.
    static bool logged = false;
    if (!logged) AppendToLog("Weapon type " + std::to_string(weapon) + " not given: peds carry weapon types 0 to 12");
    logged = true;
    return false;
  }
  const HostAddr info = kGetWeaponInfo(weapon);
  if (info == 0) return false;
  const int32_t model = kWeaponInfoModelIndex.Read(info);
  // The tests stop at the first that holds: a loaded model is not requested again, and otherwise
  // the result is whether the load succeeded.
  return model < 0 || IsModelLoaded(model) || LoadModelNow(model, 0);  // fists have no model
}

const char* GetWeaponName(int32_t index) {
  // Indices 0 to 13 have a name here, one more than the weapon types PrepareWeaponType accepts.
  if (index < 0 || index > 13) return "UNKNOWN WEAPON";
  // A null entry reads as an empty name: callers print it, and the host's null is no module pointer.
  const HostAddr name = kit::Read<HostAddr>(kWeaponNameTable + static_cast<uint32_t>(index) * 4);
  return name != 0 ? kit::HostPtr<const char>(name) : "";
}

int32_t GetMissionAttemptCount() { return kStatMissionAttempts.Read(); }

void KillPlayerOnFoot() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  kPedHealth.Write(ped, 0.0f);
  // In a vehicle he is teleported to where he already is, without the vehicle, so the script
  // command that sets coordinates runs on the ped alone.
  if (IsPlayerInVehicle()) TeleportPlayer(GetEntityPosition(ped), false);
}
