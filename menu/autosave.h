#pragma once
// The trainer's autosave after a mission pass.
#include <cstdint>

// "Autosave" > "Enabled" (settings key SaveMenuOnMissionPass).
extern uint8_t g_bAutosaveEnabled;
