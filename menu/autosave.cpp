/*
 * Keeps the autosave's two state bytes and finds a running mission script by walking the host's
 * linked script list until address 0.
 */
#include "menu/autosave.h"

#include "kit/host_records.h"

uint8_t g_bAutosaveEnabled = 0;
uint8_t g_bAutosavePending = 0;

void SetAutosaveTrigger() { g_bAutosavePending = 1; }

// The save itself comes with the autosave feature.
void UpdateAutosave() {}

bool IsMissionScriptRunning() {
  for (HostAddr script = kRunningScripts.Read(); script != 0; script = kScriptNext.Read(script))
    if (kScriptIsMission.Read(script) != 0) return true;
  return false;
}
