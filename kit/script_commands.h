#pragma once
// Host mission-script commands, one line each with its decimal opcode. Entity arguments and results are
// host entity pointers (the runner converts them to and from script handles); outputs are native pointers
// the runner fills; condition commands return their truth value. Text keys are 8-bit text-table keys.
#include "kit/host_calls.h"

// ---- missions and messages ----
inline constexpr ScriptCommand<void(int32_t value)> kScriptMissionPassedSignal{916, "MissionPassedSignal"};
inline constexpr ScriptCommand<void(const char* key, int32_t ms, int32_t style)> kScriptPrintBig{186, "PrintBig"};
inline constexpr ScriptCommand<void(const char* key, int32_t number, int32_t ms, int32_t style)> kScriptPrintWithNumberBig{483, "PrintWithNumberBig"};
inline constexpr ScriptCommand<void()> kScriptFailMission{1116, "FailMission"};
inline constexpr ScriptCommand<void(int32_t mission)> kScriptLoadMission{1047, "LoadMission"};
inline constexpr ScriptCommand<void()> kScriptRollCredits{1076, "RollCredits"};
inline constexpr ScriptCommand<bool()> kScriptQueryD{745, "QueryD"};
inline constexpr ScriptCommand<void()> kScriptOpenSaveMenu{984, "OpenSaveMenu"};

// ---- player ----
inline constexpr ScriptCommand<void(int32_t index, float x, float y, float z, int32_t* player)> kScriptCreatePlayer{83, "CreatePlayer"};
inline constexpr ScriptCommand<void(int32_t index, uint8_t value)> kScriptSetPlayerIgnored{959, "SetPlayerIgnored"};
inline constexpr ScriptCommand<void(int32_t index, uint8_t value)> kScriptPlayerSetFlag{436, "PlayerSetFlag"};
inline constexpr ScriptCommand<bool(int32_t index, HostAddr ped)> kScriptPedQueryC{1111, "PedQueryC"};

// ---- peds ----
inline constexpr ScriptCommand<void(int32_t type, int32_t model, float x, float y, float z, HostAddr* ped)> kScriptCreatePed{154, "CreatePed"};
inline constexpr ScriptCommand<void(HostAddr ped)> kScriptReleasePed{450, "ReleasePed"};
inline constexpr ScriptCommand<void(HostAddr ped, int32_t value)> kScriptKillPed{547, "KillPed"};
inline constexpr ScriptCommand<void(HostAddr ped, int32_t weapon, int32_t ammunition)> kScriptGiveWeapon{434, "GiveWeapon"};
inline constexpr ScriptCommand<void(HostAddr ped, HostAddr vehicle)> kScriptWarpPedIntoVehicle{874, "WarpPedIntoVehicle"};
inline constexpr ScriptCommand<void(HostAddr ped)> kScriptPedLeaveVehicle{1119, "PedLeaveVehicle"};
inline constexpr ScriptCommand<bool(HostAddr ped)> kScriptIsPedShooting{736, "IsPedShooting"};
inline constexpr ScriptCommand<void(HostAddr ped)> kScriptSetPedOnFire{806, "SetPedOnFire"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5)> kScriptSetEntityProofs{683, "SetEntityProofs"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptSetGodFlag{300, "SetGodFlag"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptPedSetFlagA{1305, "PedSetFlagA"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptPedSetFlagB{919, "PedSetFlagB"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptPedSetFlagC{848, "PedSetFlagC"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptPedSetFlagD{1080, "PedSetFlagD"};
inline constexpr ScriptCommand<void(HostAddr ped, uint8_t value)> kScriptPedSetFlagE{1020, "PedSetFlagE"};
inline constexpr ScriptCommand<bool(HostAddr ped)> kScriptPedQueryB{280, "PedQueryB"};
inline constexpr ScriptCommand<void(HostAddr ped)> kScriptPedCmdC{284, "PedCmdC"};
inline constexpr ScriptCommand<bool(HostAddr ped, HostAddr other)> kScriptPedPairQuery{219, "PedPairQuery"};
inline constexpr ScriptCommand<void(HostAddr ped, HostAddr other)> kScriptPedPairCmd{465, "PedPairCmd"};
inline constexpr ScriptCommand<bool(HostAddr ped, HostAddr other)> kScriptPedVehicleQuery{799, "PedVehicleQuery"};
inline constexpr ScriptCommand<void(HostAddr ped, int32_t* value)> kScriptPedGetValue{391, "PedGetValue"};

// ---- any entity ----
inline constexpr ScriptCommand<void(HostAddr entity, float x, float y, float z)> kScriptSetEntityCoords{866, "SetEntityCoords"};
inline constexpr ScriptCommand<void(HostAddr entity, float degrees)> kScriptSetHeading{373, "SetHeading"};
inline constexpr ScriptCommand<void(HostAddr entity, float* degrees)> kScriptGetHeading{372, "GetHeading"};
inline constexpr ScriptCommand<bool(HostAddr entity)> kScriptIsDead{281, "IsDead"};

// ---- vehicles ----
inline constexpr ScriptCommand<void(int32_t model, float x, float y, float z, HostAddr* vehicle)> kScriptCreateVehicle{165, "CreateVehicle"};
inline constexpr ScriptCommand<void(HostAddr vehicle)> kScriptReleaseVehicle{451, "ReleaseVehicle"};
inline constexpr ScriptCommand<void(HostAddr vehicle, int32_t colour1, int32_t colour2)> kScriptSetCarColours{553, "SetCarColours"};
inline constexpr ScriptCommand<void(HostAddr vehicle, int32_t* colour1, int32_t* colour2)> kScriptGetCarColours{1011, "GetCarColours"};
inline constexpr ScriptCommand<void(HostAddr vehicle, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5)> kScriptSetVehicleProofs{684, "SetVehicleProofs"};
inline constexpr ScriptCommand<void(HostAddr vehicle)> kScriptSetVehicleOnFire{805, "SetVehicleOnFire"};
inline constexpr ScriptCommand<void(HostAddr vehicle)> kScriptExplodeVehicle{523, "ExplodeVehicle"};

// ---- objects ----
inline constexpr ScriptCommand<void(int32_t model, float x, float y, float z, HostAddr* object)> kScriptCreateObject{263, "CreateObject"};
inline constexpr ScriptCommand<void(HostAddr object, float x, float y, float z)> kScriptSetObjectCoords{444, "SetObjectCoords"};
inline constexpr ScriptCommand<void(HostAddr object, uint8_t value)> kScriptObjectSetFlagA{914, "ObjectSetFlagA"};
inline constexpr ScriptCommand<void(HostAddr object, uint8_t value)> kScriptObjectSetFlagB{898, "ObjectSetFlagB"};
inline constexpr ScriptCommand<void(HostAddr object, uint8_t value)> kScriptObjectSetFlagC{1360, "ObjectSetFlagC"};

// ---- blips ----
inline constexpr ScriptCommand<void(float x, float y, float z, int32_t* blip)> kScriptAddBlipForCoord{394, "AddBlipForCoord"};
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptSetBlipParam{360, "SetBlipParam"};
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptBlipCmdA{395, "BlipCmdA"};
inline constexpr ScriptCommand<void(int32_t blip, int32_t value)> kScriptBlipCmdB{357, "BlipCmdB"};
inline constexpr ScriptCommand<void(int32_t blip)> kScriptRemoveBlip{356, "RemoveBlip"};

// ---- world ----
inline constexpr ScriptCommand<void(float x, float y, float z, float* height)> kScriptGetGroundZ{718, "GetGroundZ"};
inline constexpr ScriptCommand<void(float x, float y, float z, float radius, int32_t from, int32_t to)> kScriptSwapBuildingModel{950, "SwapBuildingModel"};
inline constexpr ScriptCommand<void(float x, float y, float z, int32_t type)> kScriptAddExplosion{524, "AddExplosion"};
inline constexpr ScriptCommand<void(float density)> kScriptSetDensityA{491, "SetDensityA"};
inline constexpr ScriptCommand<void(float density)> kScriptSetDensityB{990, "SetDensityB"};
inline constexpr ScriptCommand<void(int32_t weather)> kScriptForceWeather{438, "ForceWeather"};
inline constexpr ScriptCommand<void(int32_t hours, int32_t minutes)> kScriptSetTimeOfDay{192, "SetTimeOfDay"};

// ---- camera and frame ----
inline constexpr ScriptCommand<void()> kScriptRestoreCamera{883, "RestoreCamera"};
inline constexpr ScriptCommand<void(float x, float y, float z, float size)> kScriptMenuCmdA{929, "MenuCmdA"};
inline constexpr ScriptCommand<void()> kScriptFrameCmdB{346, "FrameCmdB"};
inline constexpr ScriptCommand<void()> kScriptFrameCmdC{746, "FrameCmdC"};
inline constexpr ScriptCommand<void(uint8_t value, int32_t number)> kScriptFrameCmdD{362, "FrameCmdD"};
