/*
 * Turns the game's current state into short lines of text, one per function. All formatters share
 * one signature so that a menu table can hold any of them; only the wheel formatters use the first
 * two arguments, and the rest ignore everything but the output buffer. Each reads the host's
 * records afresh and writes through Line. Those that need a ped, a vehicle or a wheel first ask a
 * guard helper, which writes the replacement text itself and returns 0 when there is none.
 */
#include "trainer/info_formatters.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "trainer/autosave.h"

// The position is the surface number the host stores: 0 reads "DEFAULT" and 19 reads "WATER".
// Entries must not be reordered, and there must be as many as kSurfaceNameCount, or the missing
// ones would be null pointers.
const char* const kSurfaceNames[kSurfaceNameCount] = {
    "DEFAULT",      "TARMAC",      "GRASS",           "GRAVEL",      "MUD_DRY",         "PAVEMENT",
    "CAR",          "GLASS",       "TRANSPARENT_CLOTH", "GARAGE_DOOR", "CAR_PANEL",     "THICK_METAL_PLATE",
    "SCAFFOLD_POLE", "LAMP_POST",  "FIRE_HYDRANT",    "GIRDER",      "METAL_CHAIN_FENCE", "PED",
    "SAND",         "WATER",       "WOOD_CRATES",     "WOOD_BENCH",  "WOOD_SOLID",      "RUBBER",
    "PLASTIC",      "HEDGE",       "STEEP_CLIFF",     "CONTAINER",   "NEWS_VENDOR",     "WHEELBASE",
    "CARDBOARDBOX", "TRANSPARENT_STONE", "METAL_GATE", "SAND_BEACH", "CONCRETE_BEACH",
};

// Indexed by the weather type; FormatInfoWeather repeats the length 4 in its range check.
const char* const kWeatherNames[4] = {"SUNNY", "CLOUDY", "RAINY", "FOGGY"};

namespace {

// Each buffer passed as out must hold at least this many bytes, since Line gets no size from its
// caller. Longer text is cut to 63 characters and still terminated.
constexpr int kLineSize = 64;
constexpr int kWheels = 4;

// The attribute makes the compiler check the arguments against the format: the format is parameter
// 2 and the values start at 3.
void Line(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(out, kLineSize, format, args);
  va_end(args);
}

// The player ped, or 0 after writing "<what>: no player" (there is none between a death and the respawn).
HostAddr PlayerPedFor(const char* what, char* out) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) Line(out, "%s: no player", what);
  // With a ped present nothing has been written to out, so the caller has to write the line.
  return ped;
}

// The vehicle the player sits in, or 0 after writing "Not in car".
HostAddr PlayerVehicle(char* out) {
  if (IsPlayerInVehicle()) return GetControlledVehicle();
  Line(out, "Not in car");
  return 0;
}

// The wheel formatters read per-wheel records that only cars have.
HostAddr PlayerCarForWheel(int wheel, char* out) {
  // The kind is read only once the player is known to be in a vehicle. A kind other than 0 is
  // turned away because the wheel records would not be there.
  if (!IsPlayerInVehicle() || kVehicleKind.Read(GetControlledVehicle()) != 0) {
    Line(out, "Not in Car");
    return 0;
  }
  // The wheel number becomes an offset into the vehicle's record, so one outside 0 to 3 would read
  // some other field.
  if (wheel < 0 || wheel >= kWheels) {
    Line(out, "No wheel %d", wheel);
    return 0;
  }
  return GetControlledVehicle();
}

// The caller lends the buffer for a number without a name, so two such names can stand in one line
// without overwriting each other. The longest, "SURFACE_255", takes 12 of the 16 bytes with its
// terminator.
const char* SurfaceName(uint8_t surface, char (&unknown)[16]) {
  if (surface < kSurfaceNameCount) return kSurfaceNames[surface];
  std::snprintf(unknown, sizeof unknown, "SURFACE_%d", surface);
  return unknown;
}

// Length of three consecutive floats in host memory, 4 bytes apart: 3, 4 and 0 give 5.
float Length(HostAddr vector) {
  const float x = kit::Read<float>(vector), y = kit::Read<float>(vector + 4), z = kit::Read<float>(vector + 8);
  return std::sqrt(x * x + y * y + z * z);
}

// Counts by walking the pool on every call, so the number is current but costs a full pass. With
// 12 entities visited in a pool of 140 the line reads "Peds: 12 /140".
void PoolCount(const char* what, const HostPool& pool, char* out) {
  int used = 0;
  pool.ForEach([&used](HostAddr) { ++used; });
  Line(out, "%s: %d /%d", what, used, pool.Capacity());
}

// A model without a collision record reads as a box of nothing at the origin.
void ModelBoundsLine(char* out, bool max) {
  const HostAddr vehicle = PlayerVehicle(out);
  if (vehicle == 0) return;
  CVector3 bounds[2] = {};
  GetModelBounds(GetEntityModelIndex(vehicle), bounds[0], bounds[1]);
  const CVector3& corner = bounds[max ? 1 : 0];
  Line(out, "%s %g %g %g", max ? "Max" : "Min", corner.x, corner.y, corner.z);
}

HostAddr LocalPlayerInfo() { return GetPlayerInfo(GetLocalPlayerIndex()); }

// Printing a null pointer with %s is undefined, and a source's a2 is null unless its table entry
// sets it.
const char* Label(const char* label) { return label != nullptr ? label : ""; }

}  // namespace

// ---- player ----

void FormatInfoHealth(int, const char*, int, int, char* out) {
  if (const HostAddr ped = PlayerPedFor("Health", out)) Line(out, "Health: %g", kPedHealth.Read(ped));
}

void FormatInfoArmour(int, const char*, int, int, char* out) {
  if (const HostAddr ped = PlayerPedFor("Armor", out)) Line(out, "Armor: %g", kPedArmour.Read(ped));
}

void FormatInfoWeapon(int, const char*, int, int, char* out) {
  // The ped itself is not used; the call is a guard, so that the current weapon is looked up only
  // while there is a player. The two ammo formatters do the same.
  if (PlayerPedFor("Weapon", out) == 0) return;
  Line(out, "Weapon: %s", GetWeaponName(kWeaponSlotType.Read(GetPlayerCurrentWeapon())));
}

void FormatInfoAmmo(int, const char*, int, int, char* out) {
  if (PlayerPedFor("Ammo", out) == 0) return;
  Line(out, "Ammo: %d", kWeaponSlotTotalAmmo.Read(GetPlayerCurrentWeapon()));
}

void FormatInfoAmmoInClip(int, const char*, int, int, char* out) {
  if (PlayerPedFor("Ammo in Clip", out) == 0) return;
  Line(out, "Ammo in Clip: %d", kWeaponSlotClip.Read(GetPlayerCurrentWeapon()));
}

void FormatInfoControlFlags(int, const char*, int, int, char* out) {
  // The byte is widened with its sign, so 0x01 prints as 0x1 but 0x80 prints as 0xFFFFFF80.
  const int32_t flags = static_cast<int8_t>(kPadDisabledControls.Read(GetLocalPlayerPad()));
  Line(out, "Control Flags: 0x%X", static_cast<uint32_t>(flags));
}

// The chosen text is passed as the format itself, which works because neither text contains a
// percent sign.
void FormatInfoInCar(int, const char*, int, int, char* out) { Line(out, IsPlayerInVehicle() ? "In car" : "Not in car"); }

void FormatInfoWantedLevel(int, const char*, int, int, char* out) {
  const HostAddr ped = PlayerPedFor("Wanted Level", out);
  if (ped == 0) return;
  const HostAddr wanted = kPedWanted.Read(ped);
  // A ped without a wanted record shows level 0, and the null address is never read.
  Line(out, "Wanted Level: %d", wanted != 0 ? kWantedLevel.Read(wanted) : 0);
}

void FormatInfoMaxWantedLevel(int, const char*, int, int, char* out) {
  // A global of the game, so unlike the current level it needs no ped and shows between a death
  // and the respawn too.
  Line(out, "Max Wanted Level: %d", kMaxWantedLevel.Read());
}

void FormatInfoInAir(int, const char*, int, int, char* out) {
  if (const HostAddr ped = PlayerPedFor("In Air", out))
    Line(out, "In Air: %d", (kPedStateFlags155.Read(ped) & kPedInAir) != 0 ? 1 : 0);
}

void FormatInfoNeverTired(int, const char*, int, int, char* out) {
  // Read from the player's info record and not from the ped, so no ped check is needed.
  Line(out, "Never Tired: %d", kPlayerInfoNeverTired.Read(LocalPlayerInfo()));
}

void FormatInfoStamina(int, const char*, int, int, char* out) {
  if (const HostAddr ped = PlayerPedFor("Stamina", out))
    Line(out, "Stamina: %g /%g", kPedStamina.Read(ped), kPedStaminaMax.Read(ped));
}

// ---- the player's vehicle ----

void FormatInfoCarExists(int, const char*, int, int, char* out) {
  const HostAddr ped = GetLocalPlayerPed();
  // The ped is tested first, as its vehicle field can't be read from address 0. This looks at the
  // stored vehicle and does not ask IsPlayerInVehicle, as FormatInfoInCar does.
  Line(out, ped != 0 && kPedVehicle.Read(ped) != 0 ? "Car Exists" : "Car not found");
}

void FormatInfoRemoteCarExists(int, const char*, int, int, char* out) {
  // This vehicle comes from the player info record, so the line does not depend on the player
  // sitting in anything.
  Line(out, kPlayerInfoRemoteVehicle.Read(LocalPlayerInfo()) != 0 ? "Remote Car Exists" : "Remote car not found");
}

void FormatInfoCarHealth(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out)) Line(out, "Car HP: %g", kVehicleHealth.Read(vehicle));
}

void FormatInfoCarGear(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out)) Line(out, "Car Gear: %d", kVehicleGear.Read(vehicle));
}

void FormatInfoCarFlipped(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out))
    Line(out, kVehicleIsUpsideDown(vehicle) ? "Car Flipped" : "Car Upright");
}

void FormatInfoModelMin(int, const char*, int, int, char* out) { ModelBoundsLine(out, false); }
void FormatInfoModelMax(int, const char*, int, int, char* out) { ModelBoundsLine(out, true); }

void FormatInfoGasPedal(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out)) Line(out, "Car Gas Pedal: %g", kVehicleGasPedal.Read(vehicle));
}

void FormatInfoBrakePedal(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out)) Line(out, "Car Brake Pedal: %g", kVehicleBrakePedal.Read(vehicle));
}

void FormatInfoSteering(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out)) Line(out, "Car Steering: %.3f", kVehicleSteering.Read(vehicle));
}

void FormatInfoSteeringRatio(int, const char*, int, int, char* out) {
  if (const HostAddr vehicle = PlayerVehicle(out))
    Line(out, "Car Steering Ratio: %g", kVehicleSteeringRatio.Read(vehicle));
}

void FormatInfoCarSpeed(int, const char*, int, int, char* out) {
  // The length of the speed vector, in the host's own units. It has no sign, so reversing shows a
  // positive speed as well.
  if (const HostAddr vehicle = PlayerVehicle(out))
    Line(out, "Car Speed: %.3f", Length(kEntityMoveSpeed.Addr(vehicle)));
}

void FormatInfoWheelSurface(int wheel, const char* label, int, int, char* out) {
  const HostAddr vehicle = PlayerCarForWheel(wheel, out);
  if (vehicle == 0) return;
  // The contact records lie one after another in the vehicle, kWheelContactSize bytes apart.
  // PlayerCarForWheel has already limited the index to 0 to 3.
  const HostAddr contact = kVehicleWheelContacts.At(vehicle, static_cast<uint32_t>(wheel), kWheelContactSize);
  char unknownA[16], unknownB[16];
  // Each contact holds two surfaces, and both are printed: "LF Surface: TARMAC CAR", for example.
  Line(out, "%s Surface: %s %s", Label(label), SurfaceName(kWheelContactSurfaceA.Read(contact), unknownA),
       SurfaceName(kWheelContactSurfaceB.Read(contact), unknownB));
}

void FormatInfoWheelDistance(int wheel, const char* label, int, int, char* out) {
  const HostAddr vehicle = PlayerCarForWheel(wheel, out);
  if (vehicle == 0) return;
  // The line has room for two numbers; only this one per wheel is known, so it fills both.
  const float distance = kit::Read<float>(kVehicleWheelDistances.At(vehicle, static_cast<uint32_t>(wheel)));
  Line(out, "%s Distance: %.2f %.2f", Label(label), distance, distance);
}

void FormatInfoWheelSpeed(int wheel, const char* label, int, int, char* out) {
  const HostAddr vehicle = PlayerCarForWheel(wheel, out);
  if (vehicle == 0) return;
  Line(out, "%s Speed: %.2f", Label(label),
       kit::Read<float>(kVehicleWheelSpeeds.At(vehicle, static_cast<uint32_t>(wheel))));
}

// ---- debug ----

void FormatInfoGameTimer(int, const char*, int, int, char* out) {
  Line(out, "Game Timer: %d", static_cast<int32_t>(GetGameTimeMs()));
}

// Shows seconds per frame from GetFrameSeconds, not the value of GetTimeStep.
void FormatInfoTimestep(int, const char*, int, int, char* out) { Line(out, "Timestep: %g", GetFrameSeconds()); }

void FormatInfoCameraPointer(int, const char*, int, int, char* out) { Line(out, "Root Cam: 0x%X", kTheCamera.Addr()); }

void FormatInfoPlayerInfoPointer(int, const char*, int, int, char* out) {
  Line(out, "Player Info: 0x%X", LocalPlayerInfo());
}

void FormatInfoPlayerPedPointer(int, const char*, int, int, char* out) {
  // Without a ped this prints 0x0, where the other ped lines say "no player".
  Line(out, "Player Ped: 0x%X", GetLocalPlayerPed());
}

void FormatInfoPlayerCarPointer(int, const char*, int, int, char* out) {
  Line(out, "Player Car: 0x%X", PlayerVehicle());
}

void FormatInfoPlayerId(int, const char*, int, int, char* out) { Line(out, "Player ID: %d", GetLocalPlayerIndex()); }

void FormatInfoMissionRunning(int, const char*, int, int, char* out) {
  Line(out, IsMissionScriptRunning() ? "Mission Script Running" : "Not on mission");
}

// The flag's bare value with no label in front, so the line is just a number.
void FormatInfoMissionFlag(int, const char*, int, int, char* out) { Line(out, "%d", kOnMissionFlag.Read()); }

// ---- world ----

void FormatInfoClock(int, const char*, int, int, char* out) {
  const int hours = kClockHours.Read(), minutes = kClockMinutes.Read(), seconds = kClockSeconds.Read();
  // Adds a leading zero to one-digit values: 9, 5 and 12 print as "09:05:12".
  const auto pad = [](int value) { return value <= 9 ? "0" : ""; };
  Line(out, "%s%d:%s%d:%s%d", pad(hours), hours, pad(minutes), minutes, pad(seconds), seconds);
}

void FormatInfoMsPerMinute(int, const char*, int, int, char* out) {
  Line(out, "%dms per Min", kMsPerGameMinute.Read());
}

void FormatInfoWeather(int, const char*, int, int, char* out) {
  const int weather = GetWeatherType();
  // Both ends are checked before the table is indexed. Type 2 reads "RAINY", while a type of 7
  // falls through to "Weather 7".
  if (weather >= 0 && weather < 4) Line(out, "%s", kWeatherNames[weather]);
  else Line(out, "Weather %d", weather);
}

void FormatInfoPedCount(int, const char*, int, int, char* out) { PoolCount("Peds", PedPool(), out); }
void FormatInfoCarCount(int, const char*, int, int, char* out) { PoolCount("Cars", VehiclePool(), out); }
void FormatInfoObjectCount(int, const char*, int, int, char* out) { PoolCount("Objects", ObjectPool(), out); }
void FormatInfoBuildingCount(int, const char*, int, int, char* out) { PoolCount("Buildings", BuildingPool(), out); }

void FormatInfoCameraFov(int, const char*, int, int, char* out) {
  const HostAddr camera = kTheCamera.Addr();
  // The camera record holds several sub-cameras of kSubCameraSize bytes; the index stored beside
  // them picks the active one, and its field of view is the one shown.
  const HostAddr active = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  Line(out, "FOV: %g", kSubCameraFov.Read(active));
}

void FormatInfoBlipCount(int, const char*, int, int, char* out) {
  int shown = 0;
  const HostAddr blips = kRadarBlips.Addr();
  // A slot whose trace is 0 is not counted. The walk covers the whole array, as used slots need
  // not be next to each other.
  for (uint32_t i = 0; i < kRadarBlipCount; ++i)
    if (kRadarBlipTrace.Read(blips + i * kRadarBlipSize) != 0) ++shown;
  Line(out, "Blips: %d /%d", shown, static_cast<int>(kRadarBlipCount));
}

void FormatInfoWaterDistance(int, const char*, int, int, char* out) {
  // The distance is taken as stored in the camera's record; nothing is measured here, and no ped
  // is needed.
  Line(out, "Distance To Water: %g", kCameraWaterDistance.Read(kTheCamera.Addr()));
}
