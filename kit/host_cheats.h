/*
 * Declares callable constants that take no arguments and return nothing: calling one, as in
 * `kCheatTank()`, goes through HostRoutine's address check and then into the host at that address.
 */
#pragma once
// The host's cheat routines, each run as its typed cheat runs it (1.0 addresses).
#include "kit/host_calls.h"

// The plain `void()` form selects cdecl. A bare address instead of a ByVersion leaves
// `versionSelected` false, so Target() returns 0x490D90 unchanged whichever version is running.
inline constexpr HostFunction<void()> kCheatWeapon{0x490D90, "CheatWeapon", kGiven};
inline constexpr HostFunction<void()> kCheatHealth{0x490E70, "CheatHealth", kGiven};
inline constexpr HostFunction<void()> kCheatTank{0x490EE0, "CheatTank", kGiven};
inline constexpr HostFunction<void()> kCheatBlowUpCars{0x491040, "CheatBlowUpCars", kGiven};
inline constexpr HostFunction<void()> kCheatChangePlayer{0x4910B0, "CheatChangePlayer", kGiven};
inline constexpr HostFunction<void()> kCheatMayhem{0x4911C0, "CheatMayhem", kGiven};
inline constexpr HostFunction<void()> kCheatEverybodyAttacksPlayer{0x491270, "CheatEverybodyAttacksPlayer", kGiven};
inline constexpr HostFunction<void()> kCheatWeaponsForAll{0x491370, "CheatWeaponsForAll", kGiven};
inline constexpr HostFunction<void()> kCheatFastTime{0x4913A0, "CheatFastTime", kGiven};
inline constexpr HostFunction<void()> kCheatSlowTime{0x4913F0, "CheatSlowTime", kGiven};
inline constexpr HostFunction<void()> kCheatMoney{0x491430, "CheatMoney", kGiven};
inline constexpr HostFunction<void()> kCheatArmour{0x491460, "CheatArmour", kGiven};
// Neither this routine nor the next takes an amount, so the caller cannot choose the size of the
// change; that is up to the host's code.
inline constexpr HostFunction<void()> kCheatWantedLevelUp{0x491490, "CheatWantedLevelUp", kGiven};
inline constexpr HostFunction<void()> kCheatWantedLevelDown{0x4914F0, "CheatWantedLevelDown", kGiven};
inline constexpr HostFunction<void()> kCheatSunnyWeather{0x491520, "CheatSunnyWeather", kGiven};
inline constexpr HostFunction<void()> kCheatCloudyWeather{0x491550, "CheatCloudyWeather", kGiven};
inline constexpr HostFunction<void()> kCheatRainyWeather{0x491580, "CheatRainyWeather", kGiven};
inline constexpr HostFunction<void()> kCheatFoggyWeather{0x4915B0, "CheatFoggyWeather", kGiven};
inline constexpr HostFunction<void()> kCheatFastWeather{0x4915E0, "CheatFastWeather", kGiven};
inline constexpr HostFunction<void()> kCheatOnlyRenderWheels{0x491610, "CheatOnlyRenderWheels", kGiven};
inline constexpr HostFunction<void()> kCheatChittyChittyBangBang{0x491640, "CheatChittyChittyBangBang", kGiven};
inline constexpr HostFunction<void()> kCheatStrongGrip{0x491670, "CheatStrongGrip", kGiven};
// `kGiven` counts as confirmed, so Target() goes ahead without asking MayUse. Marked `kSimChoice`,
// the call would be refused on Windows and return without doing anything.
inline constexpr HostFunction<void()> kCheatNastyLimbs{0x4916A0, "CheatNastyLimbs", kGiven};
