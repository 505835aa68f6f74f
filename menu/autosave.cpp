#include "menu/autosave.h"

uint8_t g_bAutosaveEnabled = 0;
