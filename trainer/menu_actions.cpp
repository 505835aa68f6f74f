// Actions on the player, his weapons, the peds and traffic around him, the cameras, the clock and weather, and
// the mission and map loaders. The vehicle actions are in vehicle_actions.cpp, the flight in
// middle_mouse_flight.cpp.
#include "trainer/menu_actions.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "menu/menu_engine.h"
#include "movement/iv_controls.h"
#include "trainer/free_camera.h"
#include "trainer/menu_pages.h"

uint8_t g_bSpecialGodMode = 0;
uint8_t g_bAlwaysGodMode = 0;
uint8_t g_bHealthLoop = 0;
uint8_t g_bNeverWanted = 0;
uint8_t g_bAirbreak = 0;
uint8_t g_bNoHealthGain = 0;
uint8_t g_bTrafficMultiplier = 0;
uint8_t g_bNoTrafficTraction = 0;
uint8_t g_bRainbowTraffic = 0;
uint8_t g_bCarNoDamage = 0;
uint8_t g_bLockCamera = 0;
uint8_t g_bFreezeTime = 0;
uint8_t g_bFreezeWeather = 0;
uint8_t g_bSyncWithSystemTime = 0;

float g_fNoHealthGainHealth = 0.0f;
int32_t g_nFreezeHours = 0;
int32_t g_nFreezeMinutes = 0;
int32_t g_nFreezeWeatherType = 0;
CHostMatrix g_mLockedCamera;

int32_t g_nAreaRange = 25;
float g_fBurstSpinnySpeed = 2.5f;
uint8_t g_bBurstSpinnyX = 1, g_bBurstSpinnyY = 1, g_bBurstSpinnyZ = 1;
float g_fCarWarpScale = 1.0f;

namespace {

constexpr int32_t kFullAmmo = 25000;
constexpr int32_t kFullClip = 100;
constexpr int32_t kWantedLevelCap = 6;
// Model indices of the police.
constexpr int32_t kFirstCopModel = 1, kLastCopModel = 4;
// The game's weapon types 1 to 12: everything but fists.
constexpr int32_t kFirstWeapon = 1, kLastWeapon = 12;
// The time presets' hours, by row.
constexpr int32_t kPresetHours[] = {12, 7, 0, 21};
// Radar blips the save keeps: the first records, and the kind the blip effects leave behind.
constexpr uint32_t kSavedRadarBlips = 32;
constexpr int16_t kLargeBlipKind = 15;

void Flip(uint8_t& option) { option = !option; }

CVector3 PositionOf(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }

bool WithinAreaRange(HostAddr entity, const CVector3& centre) {
  float distance = 0.0f;
  Distance(PositionOf(entity), centre, distance);
  return distance < static_cast<float>(g_nAreaRange);
}

void SetPlayerHealth(float health) {
  if (const HostAddr ped = GetLocalPlayerPed()) kPedHealth.Write(ped, health);
}

// The host decides what it accepts: no bound is applied here, so 0 - 1 reaches it as -1.
void StepWantedLevel(int32_t step) {
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr wanted = ped ? kPedWanted.Read(ped) : 0;
  if (wanted != 0) kSetWantedLevel(wanted, kWantedLevel.Read(wanted) + step);
}

void KillPedsExceptPlayer(bool copsOnly) {
  const HostAddr player = GetLocalPlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped == player) return;
    const int32_t model = kEntityModelIndex.Read(ped);
    if (copsOnly && (model < kFirstCopModel || model > kLastCopModel)) return;
    kPedHealth.Write(ped, 0.0f);
  });
}

// A vehicle's model record, 0 when its model has none.
HostAddr VehicleModelInfo(HostAddr vehicle) { return GetModelInfo(GetEntityModelIndex(vehicle)); }

}  // namespace

// ---- player ----

void ToggleSpecialGodMode() {
  SetPlayerHealth(100.0f);
  Flip(g_bSpecialGodMode);
}

// The per-frame step sets the proofs while the option is on; switching either way starts from none.
void ToggleAlwaysGodMode() {
  const HostAddr ped = GetLocalPlayerPed();
  ScriptSetEntityProofs(ped, 0, 0, 0, 0, 0);
  ScriptSetGodFlag(ped, 0);
  Flip(g_bAlwaysGodMode);
}

void ToggleHealthLoop() { Flip(g_bHealthLoop); }

// The per-frame step holds the maximum at 0 while the option is on; the host's own maximum comes back here.
void ToggleNeverWanted() {
  kSetMaxWantedLevel(kWantedLevelCap);
  Flip(g_bNeverWanted);
}

// The flight turns a walking player's collision off; it comes back on when the option is switched either way.
void ToggleAirbreak() {
  Flip(g_bAirbreak);
  const HostAddr ped = GetLocalPlayerPed();
  if (ped != 0 && !IsPlayerInVehicle()) kEntityFlags.Write(ped, kEntityFlags.Read(ped) | kEntityUsesCollision);
  ShowQuickMessage(g_bAirbreak ? "Airbreak Enabled" : "Airbreak Disabled");
}

void ToggleNoHealthGain() {
  Flip(g_bNoHealthGain);
  if (const HostAddr ped = GetLocalPlayerPed()) g_fNoHealthGainHealth = kPedHealth.Read(ped);
}

void GivePlayerHealth() { SetPlayerHealth(100.0f); }

void GivePlayerArmour() {
  if (const HostAddr ped = GetLocalPlayerPed()) kPedArmour.Write(ped, 100.0f);
}

void GiveFullAmmo() {
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotTotalAmmo.Write(weapon, kFullAmmo);
}

void GiveFullClip() {
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotClip.Write(weapon, kFullClip);
}

void IncreaseWantedLevel() { StepWantedLevel(+1); }
void DecreaseWantedLevel() { StepWantedLevel(-1); }

void IgnitePlayer() { ScriptSetPedOnFire(GetLocalPlayerPed()); }

void KillPlayer() { SetPlayerHealth(0.0f); }

// Below -10 the host sets a car burning until it blows up.
void ExplodeAllCars() {
  VehiclePool().ForEach([](HostAddr vehicle) { kVehicleHealth.Write(vehicle, -10.0f); });
}

void KillAllPeds() { KillPedsExceptPlayer(false); }
void KillAllCops() { KillPedsExceptPlayer(true); }

void DeletePedsInArea() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = PositionOf(player);
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player && WithinAreaRange(ped, centre)) QueuePedForDeletion(ped);
  });
}

void DeleteVehiclesInArea() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = PositionOf(player);
  const HostAddr spared = IsPlayerInVehicle() ? GetControlledVehicle() : 0;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != spared && WithinAreaRange(vehicle, centre)) QueueVehicleForDeletion(vehicle);
  });
}

// ---- weapons ----

void GiveAllWeapons() {
  const HostAddr ped = GetLocalPlayerPed();
  for (int32_t weapon = kFirstWeapon; weapon <= kLastWeapon; ++weapon) ScriptGiveWeapon(ped, weapon, kFullAmmo);
}

// The row index is the weapon type, past the host's named types too: the host decides what it accepts.
void GiveWeaponFromList() {
  const int weapon = MenuActivatedRowIndex();
  if (weapon >= 0) ScriptGiveWeapon(GetLocalPlayerPed(), weapon, kFullAmmo);
}

void SetActiveWeaponFromList() {
  const int weapon = MenuActivatedRowIndex();
  const HostAddr slot = GetPlayerCurrentWeapon();
  if (weapon >= 0 && slot != 0) kWeaponSlotType.Write(slot, weapon);
}

void RemoveAllWeapons() { ScriptRemoveAllWeapons(GetLocalPlayerPed()); }

// ---- traffic ----

// The per-frame step sets the densities while the option is on; either way they start again from normal.
void ToggleTrafficMultiplier() {
  Flip(g_bTrafficMultiplier);
  ScriptSetDensityB(1.0f);
  ScriptSetDensityA(1.0f);
}

void ToggleNoTrafficTraction() {
  Flip(g_bNoTrafficTraction);
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr info = VehicleModelInfo(vehicle);
    if (info != 0 && kModelInfoVehicleClass.Read(info) == 0) kVehicleTraction.Write(vehicle, 1.0f);
  });
}

// Every car takes its model's first colour pair back, the colours the rainbow does not hold.
void ToggleRainbowTraffic() {
  Flip(g_bRainbowTraffic);
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr info = VehicleModelInfo(vehicle);
    if (info != 0) ScriptSetCarColours(vehicle, kModelInfoColour1.Read(info), kModelInfoColour2.Read(info));
  });
}

// ---- cameras ----

void ToggleLockCamera() {
  Flip(g_bLockCamera);
  g_mLockedCamera.Assign(GetCameraMatrix());
}

// The free camera starts where the host camera stands, with its field of view in whole degrees.
void ToggleFreeCamera() {
  Flip(g_bFreeCamera);
  g_vFreeCamPosition = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  g_fFreeCamFov = static_cast<float>(static_cast<int32_t>(GetCameraFov()));
}

// ---- clock and weather ----

void SetTimePreset() {
  const int row = MenuActivatedRowIndex();
  if (row < 0 || row >= static_cast<int>(std::size(kPresetHours))) return;
  ScriptSetTimeOfDay(kPresetHours[row], 0);
  g_nFreezeHours = kPresetHours[row];
  g_nFreezeMinutes = 0;
}

// The row index is the weather type, past the host's four named kinds too.
void SetWeatherFromList() {
  const int weather = MenuActivatedRowIndex();
  if (weather < 0) return;
  ScriptForceWeather(weather);
  g_nFreezeWeatherType = weather;
}

void ToggleFreezeTime() {
  Flip(g_bFreezeTime);
  g_nFreezeHours = kClockHours.Read();
  g_nFreezeMinutes = kClockMinutes.Read();
}

void ToggleFreezeWeather() {
  Flip(g_bFreezeWeather);
  g_nFreezeWeatherType = kWeatherType.Read();
}

// The per-frame step runs the clock at real time while the option is on; either way the host's rate comes back.
void ToggleSyncWithSystemTime() {
  Flip(g_bSyncWithSystemTime);
  kMsPerGameMinute.Write(1000);
}

// ---- loaders ----

// The host reads the file name from its own memory; a long typed name is cut to the 64-byte field.
void LoadIplByName() {
  static HostBuffer<char[64]> fileName;
  std::snprintf(*fileName, sizeof *fileName, "%.*s.IPL", static_cast<int>(strnlen(g_szIplName, sizeof g_szIplName)),
                g_szIplName);
  kLoadIplFile(fileName.Addr());
}

// The row index is the mission number, past the host's named missions too.
void StartMissionFromList() {
  const int mission = MenuActivatedRowIndex();
  if (mission >= 0) ScriptStartMission(mission);
}

// The large blips some effects leave are kept in the save; this takes them off the radar again.
void FixPermanentSaveAlterations() {
  if (!kRadarBlips.Available()) return;
  const HostAddr blips = kRadarBlips.Addr();
  for (uint32_t i = 0; i < kSavedRadarBlips; ++i) {
    const HostAddr blip = blips + i * kRadarBlipSize;
    if (kRadarBlipKind.Read(blip) == kLargeBlipKind) kRadarBlipActive.Write(blip, 0);
  }
}

// ---- the teleport page's exits ----

// Three units up, through the script command that also takes a ped out of its vehicle.
void GetOutOfCar() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const CVector3 position = GetEntityPosition(ped);
  ScriptSetEntityCoords(ped, position.x, position.y, position.z + 3.0f);
}

void GetOutOfRemoteCar() {
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  if (info != 0 && kPlayerInfoRemoteVehicle.Read(info) != 0) kRemoteVehicleAction();
}
