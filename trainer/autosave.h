#pragma once
// The trainer's autosave after a mission pass: once the player is safe, the game is saved into a chosen slot, or
// the host's save menu is opened.
#include <cstdint>

// "Autosave" > "Enabled" (settings key SaveMenuOnMissionPass).
extern uint8_t g_bAutosaveEnabled;
// "Save Mode": 1 opens the save menu, 0 saves into the slot.
extern uint8_t g_bAutosaveOpenMenu;
// "Autosave Slot", 0-7 (shown 1-8).
extern int32_t g_nAutosaveSlot;
// A save is wanted: the host passed its autosave point.
extern uint8_t g_bAutosavePending;
// Set by "Autosave Off" while it runs: pending saves are dropped.
extern uint8_t g_bAutosaveSuppressed;
// "Fake Mission Passed" sets it around its own script command: the autosave trigger ignores that one call.
extern uint8_t g_bSkipAutosaveTrigger;
void SetAutosaveSuppressed(bool suppressed);
void SetSkipAutosaveTrigger(bool skip);

// The host reached its autosave point (a mission was passed): a save is due.
void SetAutosaveTrigger();
// No mission script, nothing the host blocks saves for, controls on, the camera free, on foot and alive.
bool CanAutosave();
// Per frame, from the game-logic step.
void UpdateAutosave();
// The "Autosave" submenu at that level ("Game Tweaks" and the chaos pages declare it).
void BuildAutosavePage(int level);

// Whether any of the host's running scripts is a mission script.
bool IsMissionScriptRunning();
