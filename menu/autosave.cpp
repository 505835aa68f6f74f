#include "menu/autosave.h"

uint8_t g_bAutosaveEnabled = 0;
uint8_t g_bAutosavePending = 0;

void SetAutosaveTrigger() { g_bAutosavePending = 1; }

// The save itself comes with the autosave feature.
void UpdateAutosave() {}
