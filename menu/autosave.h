#pragma once
// The trainer's autosave after a mission pass.
#include <cstdint>

// "Autosave" > "Enabled" (settings key SaveMenuOnMissionPass).
extern uint8_t g_bAutosaveEnabled;
// A save is wanted: the host passed its autosave point.
extern uint8_t g_bAutosavePending;

// The host reached its autosave point (a mission was passed): a save is due.
void SetAutosaveTrigger();
// Per frame, from the game-logic step.
void UpdateAutosave();

// Whether any of the host's running scripts is a mission script.
bool IsMissionScriptRunning();
