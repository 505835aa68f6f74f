/*
 * Declares a family of text formatters that share one signature, so a single function-pointer type
 * fits them all and a display slot can call whichever it holds without knowing what it shows. The
 * signature carries no player or vehicle, so a formatter has to find its subject itself at the
 * moment of the call. The result goes back only through out, which arrives as a bare pointer: the
 * compiler can't check its size, and the caller must supply the full 64 bytes. The two name tables
 * turn host numbers into words.
 */
#pragma once
// One line of text each about a piece of host state, for the 32 information display slots (and the chaos
// effect that scatters them over the screen). Every formatter writes a NUL-terminated line of at most 63
// characters into out[64]; the wheel formatters take the wheel 0..3 in a1 and its label in a2, the others
// ignore a1 to a4.

// Surface kinds 0..34 and the weather kinds 0..3 as the host names them.
inline constexpr int kSurfaceNameCount = 35;
// Valid indices are 0 to 34, so a surface number read from the host needs a range check before it
// is used here. The declared bound makes a 36th name a compile error, but a missing one would
// leave a null pointer at the end.
extern const char* const kSurfaceNames[kSurfaceNameCount];
extern const char* const kWeatherNames[4];

// ---- player ----
void FormatInfoHealth(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoArmour(int a1, const char* a2, int a3, int a4, char* out);
// SetActiveWeaponFromList writes the menu row into the slot's type with no upper bound, so the
// current type may be one that has no name.
void FormatInfoWeapon(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoAmmo(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoAmmoInClip(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoControlFlags(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoInCar(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoWantedLevel(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoMaxWantedLevel(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoInAir(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoNeverTired(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoStamina(int a1, const char* a2, int a3, int a4, char* out);
// ---- the player's vehicle ----
void FormatInfoCarExists(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoRemoteCarExists(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCarHealth(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCarGear(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCarFlipped(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoModelMin(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoModelMax(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoGasPedal(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoBrakePedal(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoSteering(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoSteeringRatio(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCarSpeed(int a1, const char* a2, int a3, int a4, char* out);
// For the three wheel formatters the label in a2 counts towards the 63 characters, so a longer
// label leaves less room for the value.
void FormatInfoWheelSurface(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoWheelDistance(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoWheelSpeed(int a1, const char* a2, int a3, int a4, char* out);
// ---- debug ----
void FormatInfoGameTimer(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoTimestep(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCameraPointer(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoPlayerInfoPointer(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoPlayerPedPointer(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoPlayerCarPointer(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoPlayerId(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoMissionRunning(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoMissionFlag(int a1, const char* a2, int a3, int a4, char* out);
// ---- world ----
void FormatInfoClock(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoMsPerMinute(int a1, const char* a2, int a3, int a4, char* out);
// SetWeatherFromList forces the row index even past the four named kinds: row 5 forces weather 5,
// which lies outside kWeatherNames.
void FormatInfoWeather(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoPedCount(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCarCount(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoObjectCount(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoBuildingCount(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoCameraFov(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoBlipCount(int a1, const char* a2, int a3, int a4, char* out);
void FormatInfoWaterDistance(int a1, const char* a2, int a3, int a4, char* out);
