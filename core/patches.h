#pragma once
// Host code patches that more than one caller switches, and the call-hook installer.
#include <cstdint>

#include "kit/host_memory.h"

extern uint8_t g_bMissionScriptsSuspended;
extern uint8_t g_bNoPhysicalWater;
// The last value given to SetPauseBlocked.
extern uint8_t g_bPauseBlocked;

// Writes a near call to `routine` at `site`; returns the destination the call there had before. A routine of 0 (a
// trampoline the kit refused) writes nothing and gives 0.
HostAddr InstallCallHook(HostAddr site, HostAddr routine);
void SetMissionScriptsSuspended(bool suspended);
void SetSaveListPatch(bool on);
// Keeps the pause menu shut while blocked. The routine it stops is also the only one that opens a script's save menu
// (a safehouse's) and makes the save: whenever a script asks for that menu the routine runs all the same, so the save
// page opens and the pause key stays blocked.
void SetPauseBlocked(bool blocked);
// While blocked, the switch again for a script's save menu asked since: the game step calls it every step, so that a
// save asked while no effect ticks (chaos held back) still opens.
void UpdatePauseBlock();
void ToggleNoWaterPhysics();
