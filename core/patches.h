#pragma once
// Host code patches that more than one caller switches, and the call-hook installer.
#include <cstdint>

#include "kit/host_memory.h"

extern uint8_t g_bMissionScriptsSuspended;
extern uint8_t g_bNoPhysicalWater;

// Writes a near call to `routine` at `site`; returns the destination the call there had before. A routine of 0 (a
// trampoline the kit refused) writes nothing and gives 0.
HostAddr InstallCallHook(HostAddr site, HostAddr routine);
void SetMissionScriptsSuspended(bool suspended);
void SetSaveListPatch(bool on);
void SetPauseBlocked(bool blocked);
void ToggleNoWaterPhysics();
