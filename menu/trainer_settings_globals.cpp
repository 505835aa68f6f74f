#include "menu/trainer_settings_globals.h"

uint8_t g_bAffectRemoteCars = 1;
uint8_t g_bTrainerAspectOverride = 0;
float g_fTrainerAspectValue = 1.0f;
uint8_t g_bKeybinds = 1;
