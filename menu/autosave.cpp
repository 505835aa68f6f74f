#include "menu/autosave.h"

uint8_t g_bAutosaveEnabled = 0;

// The save itself comes with the autosave feature.
void SetAutosaveTrigger() {}
void UpdateAutosave() {}
