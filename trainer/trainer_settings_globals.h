#pragma once
// Trainer settings kept as globals of the menu, and their file Velmora/TrainerSettings.ini. The settings of the
// host helpers (core/host_helpers.h), the menu engine and the on-screen keyboard are kept in that file too.
#include <cstdint>

#include "core/host_helpers.h"
#include "menu/onscreen_keyboard.h"

// The trainer's own hotkeys (airbreak, car repair, straighten) answer only while this is set.
extern uint8_t g_bKeybinds;
// Middle-mouse flight: on or off, and its speed.
extern uint8_t g_bMMB;
extern int32_t g_nMMBSpeed;
extern int32_t g_nAirbreakSpeed;
// How fast the rainbow colour cycles.
extern int32_t g_nRainbowSpeed;
// Achievements count only while this is on, and chaos (key Achievements, off by default).
extern uint8_t g_bAchievementsOn;

// Section TrainerSettings: read when the file exists; written with the other sections of the file kept.
void LoadTrainerSettings();
void SaveTrainerSettings();
