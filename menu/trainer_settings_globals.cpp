/*
 * Gives the trainer settings their starting values, with hotkeys and middle-mouse flight on and
 * the aspect override off.
 */
#include "menu/trainer_settings_globals.h"

uint8_t g_bAffectRemoteCars = 1;
uint8_t g_bTrainerAspectOverride = 0;
float g_fTrainerAspectValue = 1.0f;
uint8_t g_bKeybinds = 1;
uint8_t g_bMMB = 1;
int32_t g_nMMBSpeed = 10;
int32_t g_nAirbreakSpeed = 200;
int32_t g_nRainbowSpeed = 1;
uint8_t g_bOnScreenKeyboard = 1;
uint8_t g_bOnScreenKeyboardWithoutController = 0;
