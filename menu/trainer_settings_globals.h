#pragma once
// Trainer settings kept as globals of the menu (their file is Velmora/TrainerSettings.ini).
#include <cstdint>

// Vehicle options act on the remote-controlled car while the player drives one.
extern uint8_t g_bAffectRemoteCars;
// The menu's layout uses g_fTrainerAspectValue instead of the screen's own aspect ratio.
extern uint8_t g_bTrainerAspectOverride;
extern float g_fTrainerAspectValue;
// The trainer's own hotkeys (airbreak, car repair, straighten) answer only while this is set.
extern uint8_t g_bKeybinds;
