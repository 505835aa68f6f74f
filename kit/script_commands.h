/*
 * Ties each script command the module can run to a typed constant, so that a call is checked
 * against the signature written here. The parameters stand in the order the game's command reads
 * them, and a pointer to a number or an entity marks a place for a result, while a const char
 * pointer is text going in. Commands declared bool answer a condition; the others give nothing
 * back except through such pointers. A created entity or blip, or a started fire, is named in
 * later calls by the value its command stored. Float arguments travel as sixteenths, which limits
 * their range and their precision.
 */
#pragma once
// Host mission-script commands, one line each with its decimal opcode, run through the game's interpreter
// (kit/script_runner.h says how each argument travels). Entity arguments name the pool the game's command takes
// them from: a ped command given a vehicle is not run. Text keys are 8-bit text-table keys of up to 7 characters.
#include "kit/script_runner.h"

// ---- missions and messages ----
inline constexpr ScriptCommand<void(int32_t value)> kScriptMissionPassedSignal{916, "MissionPassedSignal", kGiven};
// The number leads the bytecode, low byte first: 186 is 0x00BA and goes out as BA 00. The key
// follows as 8 raw bytes without a type byte.
inline constexpr ScriptCommand<void(const char* key, int32_t ms, int32_t style)> kScriptPrintBig{186, "PrintBig", kGiven};
// The number sits between the key and the time, so ms and style each come one place later than in
// PrintBig. All three are int32_t, and the compiler does not notice a swap.
inline constexpr ScriptCommand<void(const char* key, int32_t number, int32_t ms, int32_t style)> kScriptPrintWithNumberBig{483, "PrintWithNumberBig", kGiven};
inline constexpr ScriptCommand<void()> kScriptFailMission{1116, "FailMission", kGiven};
inline constexpr ScriptCommand<void(int32_t mission)> kScriptLoadMission{1047, "LoadMission", kGiven};
inline constexpr ScriptCommand<void()> kScriptRollCredits{1076, "RollCredits", kGiven};
// A condition can also be asked in the negative by setting bit 15 of its number: 745 is 0x02E9,
// its negation 0x82E9.
inline constexpr ScriptCommand<bool()> kScriptQueryD{745, "QueryD", kGiven};
inline constexpr ScriptCommand<void()> kScriptOpenSaveMenu{984, "OpenSaveMenu", kGiven};

// ---- player ----
inline constexpr ScriptCommand<void(int32_t index, float x, float y, float z, int32_t* player)> kScriptCreatePlayer{83, "CreatePlayer", kGiven};
// The player is given by index here, not by the address of a ped.
inline constexpr ScriptCommand<void(int32_t index, uint8_t value)> kScriptSetPlayerIgnored{959, "SetPlayerIgnored", kGiven};
inline constexpr ScriptCommand<void(int32_t index, uint8_t value)> kScriptPlayerSetFlag{436, "PlayerSetFlag", kGiven};
// Takes both forms: the player's index first, then a ped's address.
inline constexpr ScriptCommand<bool(int32_t index, ScriptPed ped)> kScriptPedQueryC{1111, "PedQueryC", kGiven};

// ---- peds ----
inline constexpr ScriptCommand<void(int32_t type, int32_t model, float x, float y, float z, ScriptPed* ped)> kScriptCreatePed{154, "CreatePed", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped)> kScriptReleasePed{450, "ReleasePed", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped)> kScriptDeletePed{155, "DeletePed", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, int32_t value)> kScriptKillPed{547, "KillPed", kGiven};
// Weapon comes before ammunition; both are plain integers, so a swapped pair still compiles.
inline constexpr ScriptCommand<void(ScriptPed ped, int32_t weapon, int32_t ammunition)> kScriptGiveWeapon{434, "GiveWeapon", kGiven};
// A ScriptPed does not convert to a ScriptVehicle, so swapping typed arguments fails to compile.
// Bare HostAddr values convert to either, and then only the order written here tells them apart.
inline constexpr ScriptCommand<void(ScriptPed ped, ScriptVehicle vehicle)> kScriptWarpPedIntoVehicle{874, "WarpPedIntoVehicle", kGiven};
// Takes the vehicle, not the ped: the address has to come from the vehicle pool.
inline constexpr ScriptCommand<void(ScriptVehicle vehicle)> kScriptPedLeaveVehicle{1119, "PedLeaveVehicle", kGiven};
inline constexpr ScriptCommand<bool(ScriptPed ped)> kScriptIsPedShooting{736, "IsPedShooting", kGiven};
// Starts a script fire on the ped and stores its index in the fire table (kit/host_fires.h).
inline constexpr ScriptCommand<void(ScriptPed ped, int32_t* fire)> kScriptSetPedOnFire{806, "SetPedOnFire", kGiven};
// Peds only; 684 takes the same five values for a vehicle. They are told apart by position alone.
inline constexpr ScriptCommand<void(ScriptPed ped, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5)> kScriptSetEntityProofs{683, "SetEntityProofs", kGiven};
// Unlike the flag commands C, D and E below, this one takes a vehicle.
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, uint8_t value)> kScriptPedSetFlagB{919, "PedSetFlagB", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, uint8_t value)> kScriptPedSetFlagC{848, "PedSetFlagC", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, uint8_t value)> kScriptPedSetFlagD{1080, "PedSetFlagD", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, uint8_t value)> kScriptPedSetFlagE{1020, "PedSetFlagE", kGiven};
inline constexpr ScriptCommand<bool(ScriptPed ped)> kScriptPedQueryB{280, "PedQueryB", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped)> kScriptPedCmdC{284, "PedCmdC", kGiven};
// The pair is a ped and a vehicle, in that order.
inline constexpr ScriptCommand<bool(ScriptPed ped, ScriptVehicle vehicle)> kScriptPedPairQuery{219, "PedPairQuery", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, ScriptPed other)> kScriptPedPairCmd{465, "PedPairCmd", kGiven};
// Both arguments are peds, whose order the compiler cannot check.
inline constexpr ScriptCommand<bool(ScriptPed ped, ScriptPed other)> kScriptPedVehicleQuery{799, "PedVehicleQuery", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped, int32_t* value)> kScriptPedGetValue{391, "PedGetValue", kGiven};
// A named special character model: asked for the ped, loaded with the requested models, then put on.
inline constexpr ScriptCommand<void(ScriptPed ped, const char* name)> kScriptPedRequestSpecialModel{850, "PedRequestSpecialModel", kGiven};
inline constexpr ScriptCommand<void(ScriptPed ped)> kScriptPedApplySpecialModel{851, "PedApplySpecialModel", kGiven};
// Moves the ped, out of his vehicle first.
inline constexpr ScriptCommand<void(ScriptPed ped, float x, float y, float z)> kScriptSetEntityCoords{866, "SetEntityCoords", kGiven};

// ---- vehicles ----
inline constexpr ScriptCommand<void(int32_t model, float x, float y, float z, ScriptVehicle* vehicle)> kScriptCreateVehicle{165, "CreateVehicle", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle)> kScriptReleaseVehicle{451, "ReleaseVehicle", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle)> kScriptDeleteVehicle{166, "DeleteVehicle", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, int32_t colour1, int32_t colour2)> kScriptSetCarColours{553, "SetCarColours", kGiven};
// The results come back in the order SetCarColours takes them, so a pair read here can be passed
// straight back.
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, int32_t* colour1, int32_t* colour2)> kScriptGetCarColours{1011, "GetCarColours", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5)> kScriptSetVehicleProofs{684, "SetVehicleProofs", kGiven};
// Starts a script fire on the vehicle and stores its index in the fire table.
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, int32_t* fire)> kScriptSetVehicleOnFire{805, "SetVehicleOnFire", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle)> kScriptExplodeVehicle{523, "ExplodeVehicle", kGiven};
// The angle is cut to sixteenths of a degree: 90.3 x 16 is 1444.8, sent as 1444, which the game
// reads as 90.25.
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, float degrees)> kScriptSetHeading{373, "SetHeading", kGiven};
inline constexpr ScriptCommand<void(ScriptVehicle vehicle, float* degrees)> kScriptGetHeading{372, "GetHeading", kGiven};
// Vehicles only: a ped's address is of the wrong pool here.
inline constexpr ScriptCommand<bool(ScriptVehicle vehicle)> kScriptIsDead{281, "IsDead", kGiven};

// ---- objects ----
inline constexpr ScriptCommand<void(int32_t model, float x, float y, float z, ScriptObject* object)> kScriptCreateObject{263, "CreateObject", kGiven};
// Coordinates are cut toward zero, not rounded down: -10.1 gives -161.6, sent as -161, which is
// -10.0625.
inline constexpr ScriptCommand<void(ScriptObject object, float x, float y, float z)> kScriptSetObjectCoords{444, "SetObjectCoords", kGiven};
inline constexpr ScriptCommand<void(ScriptObject object, uint8_t value)> kScriptObjectSetFlagA{914, "ObjectSetFlagA", kGiven};
inline constexpr ScriptCommand<void(ScriptObject object, uint8_t value)> kScriptObjectSetFlagB{898, "ObjectSetFlagB", kGiven};

// ---- blips ----
inline constexpr ScriptCommand<void(float x, float y, float z, int32_t* blip)> kScriptAddBlipForCoord{394, "AddBlipForCoord", kGiven};
// The blip is the number that 394 stored, an integer and not an entity address, so no pool is
// involved.
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptSetBlipParam{360, "SetBlipParam", kGiven};
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptBlipCmdA{395, "BlipCmdA", kGiven};
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptBlipCmdB{357, "BlipCmdB", kGiven};
inline constexpr ScriptCommand<void(int32_t blip)> kScriptRemoveBlip{356, "RemoveBlip", kGiven};

// ---- world ----
inline constexpr ScriptCommand<void(float x, float y, float z, float* height)> kScriptGetGroundZ{718, "GetGroundZ", kGiven};
// A radius under 0.0625 is sent as zero, since less than one sixteenth is cut away.
inline constexpr ScriptCommand<void(float x, float y, float z, float radius, int32_t from, int32_t to)> kScriptSwapBuildingModel{950, "SwapBuildingModel", kGiven};
inline constexpr ScriptCommand<void(float x, float y, float z, int32_t type)> kScriptAddExplosion{524, "AddExplosion", kGiven};
// Puts out a script fire by the index 805 or 806 stored, and frees its place in the fire table.
inline constexpr ScriptCommand<void(int32_t fire)> kScriptRemoveScriptFire{721, "RemoveScriptFire", kDocumented};
// Small steps are lost: 0.5 is sent exactly as 8 sixteenths, but 0.05 becomes 0 and 1.3 becomes
// 1.25.
inline constexpr ScriptCommand<void(float density)> kScriptSetDensityA{491, "SetDensityA", kGiven};
inline constexpr ScriptCommand<void(float density)> kScriptSetDensityB{990, "SetDensityB", kGiven};
inline constexpr ScriptCommand<void(int32_t weather)> kScriptForceWeather{438, "ForceWeather", kGiven};
inline constexpr ScriptCommand<void(int32_t hours, int32_t minutes)> kScriptSetTimeOfDay{192, "SetTimeOfDay", kGiven};

// ---- camera and frame ----
inline constexpr ScriptCommand<void()> kScriptRestoreCamera{883, "RestoreCamera", kGiven};
inline constexpr ScriptCommand<void(float x, float y, float z, float size)> kScriptMenuCmdA{929, "MenuCmdA", kGiven};
// With no arguments the command is just its number: 346 is 0x015A, sent as 5A 01.
inline constexpr ScriptCommand<void()> kScriptFrameCmdB{346, "FrameCmdB", kGiven};
inline constexpr ScriptCommand<void()> kScriptFrameCmdC{746, "FrameCmdC", kGiven};
// DO_FADE: the fade's time, then its direction.
inline constexpr ScriptCommand<void(int32_t ms, int32_t direction)> kScriptFrameCmdD{362, "FrameCmdD", kGiven};
// Values for the second argument of 362. Both of its arguments are integers, so a swapped call
// compiles and passes the direction, 0 or 1, as the time.
inline constexpr int32_t kFadeOut = 0, kFadeIn = 1;
