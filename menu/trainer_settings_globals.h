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
// Middle-mouse flight: on or off, and its speed.
extern uint8_t g_bMMB;
extern int32_t g_nMMBSpeed;
extern int32_t g_nAirbreakSpeed;
// How fast the rainbow colour cycles.
extern int32_t g_nRainbowSpeed;
// The on-screen keyboard for typed fields: with a pad, or also without one.
extern uint8_t g_bOnScreenKeyboard;
extern uint8_t g_bOnScreenKeyboardWithoutController;
