#pragma once
// The module's script-command wrappers: one thin, typed call per host mission-script command. The rest of
// the module runs host script commands only through these.
//
// An entity argument that is not a live entity of the host's pools is never handed to the host (its
// script handle would be stale and the host would fault): the command is skipped, a condition answers
// false (`ScriptIsDead` answers true: the entity is gone) and an output answers 0. A live entity of another pool
// than the game's command takes (kit/script_commands.h) is not run either: the kit says so once in the log.
//
// The game does not guard its pools or its radar's blips: a create command runs only while its pool has a free
// slot (else it answers 0), a blip command only while a radar trace is free (else it answers -1); the log says
// so once for each. A blip command given -1 is not run, nor one given a blip the game has taken back (its ped,
// car or object gone, the save repair, a new game or a load that did not give it back): the radar trace it held is then
// no longer its own.
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "kit/kept_entity.h"

// ---- missions and messages ----
void ScriptMissionPassedSignal(int32_t value);
void ScriptPrintBig(const char* key, int32_t ms, int32_t style);
void ScriptPrintWithNumberBig(const char* key, int32_t number, int32_t ms, int32_t style);
// Fails the running mission; with none running sends nothing (core/mission_request.h says why).
void ScriptFailMission();
// The same, asked by a feature that fails every mission while it runs: a mission asked for meanwhile is held, and
// its notice names the feature.
void ScriptFailMission(const char* failer);
// Ends the current mission, if one runs, then starts the given one once the old one's record has ended. A number
// the game has no mission for is refused on screen and fails nothing (below 0 the log says so once too):
// core/mission_request.h.
void ScriptStartMission(int32_t mission);
void ScriptRollCredits();
bool ScriptQueryD();
void ScriptOpenSaveMenu();

// ---- player ----
int32_t ScriptCreatePlayer(int32_t index, float x, float y, float z);
void ScriptCreatePlayerAt(int32_t index, float x, float y, float z);
void ScriptSetPlayerIgnored(int32_t index, uint8_t value);
void ScriptPlayerSetFlag(int32_t index, uint8_t value);
bool ScriptPedQueryC(int32_t index, HostAddr ped);

// ---- peds ----
HostAddr ScriptCreatePed(int32_t type, int32_t model, float x, float y, float z);
void ScriptReleasePed(HostAddr ped);
void ScriptDeletePed(HostAddr ped);
void ScriptKillPed(HostAddr ped, int32_t value);
// The weapon's model is loaded first; a type no ped carries is not given (PrepareWeaponType, core/host_helpers.h).
void ScriptGiveWeapon(HostAddr ped, int32_t weapon, int32_t ammunition);
void ScriptRemoveAllWeapons(HostAddr ped);
void ScriptWarpPedIntoVehicle(HostAddr ped, HostAddr vehicle);
void ScriptPedLeaveVehicle(HostAddr ped);
bool ScriptIsPedShooting(HostAddr ped);
// The script fire's index in the game's fire table, -1 when none was started. The game takes a fire without a
// check for a full table, and the fire burns until it is removed: the module starts and removes its fires through
// core/script_fires.h.
int32_t ScriptSetPedOnFire(HostAddr ped);
void ScriptSetEntityProofs(HostAddr ped, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5);
void ScriptSetGodFlag(HostAddr ped, uint8_t value);
void ScriptPedSetFlagA(HostAddr ped, uint8_t value);
void ScriptPedSetFlagB(HostAddr ped, uint8_t value);
void ScriptPedSetFlagC(HostAddr ped, uint8_t value);
void ScriptPedSetFlagD(HostAddr ped, uint8_t value);
void ScriptPedSetFlagE(HostAddr ped, uint8_t value);
bool ScriptPedQueryB(HostAddr ped);
void ScriptPedCmdC(HostAddr ped);
bool ScriptPedPairQuery(HostAddr ped, HostAddr other);
void ScriptPedPairCmd(HostAddr ped, HostAddr other);
bool ScriptPedVehicleQuery(HostAddr ped, HostAddr other);
// A blip that follows the ped; -1 when none is added.
int32_t ScriptPedGetValue(HostAddr ped);
// Asks for the named special character model for the ped; ScriptPedApplySpecialModel puts it on once loaded,
// and only after this ran for that ped: false when it did not (a name the game's text key cannot hold).
bool ScriptPedRequestSpecialModel(HostAddr ped, const char* name);
void ScriptPedApplySpecialModel(HostAddr ped);

// ---- any entity ----
void ScriptSetEntityCoords(HostAddr entity, float x, float y, float z);
void ScriptSetHeading(HostAddr entity, float degrees);
float ScriptGetHeading(HostAddr entity);
bool ScriptIsDead(HostAddr entity);

// ---- vehicles ----
HostAddr ScriptCreateVehicle(int32_t model, float x, float y, float z);
void ScriptReleaseVehicle(HostAddr vehicle);
void ScriptDeleteVehicle(HostAddr vehicle);
void ScriptSetCarColours(HostAddr vehicle, int32_t colour1, int32_t colour2);
int32_t ScriptGetCarColours(HostAddr vehicle);
int32_t ScriptGetCarColour2(HostAddr vehicle);
void ScriptSetCarColour1(HostAddr vehicle, int32_t colour);
void ScriptSetCarColour2(HostAddr vehicle, int32_t colour);
void ScriptSetVehicleProofs(HostAddr vehicle, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5);
int32_t ScriptSetVehicleOnFire(HostAddr vehicle);
void ScriptExplodeVehicle(HostAddr vehicle);

// ---- objects ----
HostAddr ScriptCreateObject(int32_t model, float x, float y, float z);
void ScriptSetObjectCoords(HostAddr object, float x, float y, float z);
void ScriptObjectSetFlagA(HostAddr object, uint8_t value);
void ScriptObjectSetFlagB(HostAddr object, uint8_t value);
void ScriptObjectSetFlagC(HostAddr object, uint8_t value);

// ---- blips ----
int32_t ScriptAddBlipForCoord(float x, float y, float z);
void ScriptSetBlipParam(int32_t blip, int32_t value);
void ScriptBlipCmdA(int32_t blip, int32_t value);
void ScriptBlipCmdB(int32_t blip, int32_t value);
void ScriptRemoveBlip(int32_t blip);
// A blip that lasts as long as what added it (a chaos run's running copy): removed when that ends.
void KeepBlipFor(const void* owner, int32_t blip);
// Removes the blips kept for the owner: the chaos engine calls it as a run ends.
void RemoveBlipsOf(const void* owner);
// Once a frame, in the game-logic step: forgets the blips whose radar trace the game has freed or handed on.
void ForgetBlipsTakenBack();
// At the game's restart (a new game or a load, before the save's records come back): the entities queued for
// deletion are forgotten without a command (the queues are declared below), and every blip the module added stays
// its own only while its radar trace holds exactly what it held after the module's last command on it (a save made
// while it stood gives it back).
void ForgetHandlesAtRestart();

// ---- world ----
float ScriptGetGroundZ(float x, float y, float z);
void ScriptSwapBuildingModel(float x, float y, float z, float radius, int32_t from, int32_t to);
void ScriptAddExplosion(float x, float y, float z, int32_t type);
void ScriptRemoveScriptFire(int32_t fire);
void ScriptSetDensityA(float density);
void ScriptSetDensityB(float density);
void ScriptForceWeather(int32_t weather);
void ScriptSetTimeOfDay(int32_t hours, int32_t minutes);

// ---- camera and frame ----
void ScriptRestoreCamera();
void ScriptMenuCmdA(float x, float y, float z, float size);
void ScriptFrameCmdB();
void ScriptFrameCmdC();

// ---- routines among the wrappers ----
// The host's player in focus.
int32_t GetLocalPlayerIndex();
int32_t GetLocalPlayerIndexRaw();
// Entities the game-logic step deletes at its start, kept with their slots' id bytes: one the game deleted since is
// skipped, whatever took its slot (an address that is no live entity when queued is kept as nothing).
extern std::vector<KeptEntity> g_apPedDeletionList;
extern std::vector<KeptEntity> g_apVehicleDeletionList;
void QueuePedForDeletion(HostAddr ped);
void QueueVehicleForDeletion(HostAddr vehicle);
