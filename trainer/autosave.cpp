/*
 * Keeps a save request as a pending flag and acts on it from a per-frame update once the player's
 * situation allows. SetAutosaveTrigger only raises the flag; UpdateAutosave polls CanAutosave,
 * then saves or opens the save menu and clears it. The menu page edits the same globals that the
 * update reads.
 */
#include "trainer/autosave.h"

#include <algorithm>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_vars.h"
#include "menu/menu_engine.h"

uint8_t g_bAutosaveEnabled = 0;
uint8_t g_bAutosaveOpenMenu = 0;
int32_t g_nAutosaveSlot = 0;
uint8_t g_bAutosavePending = 0;
uint8_t g_bAutosaveSuppressed = 0;
uint8_t g_bSkipAutosaveTrigger = 0;

namespace {

constexpr int32_t kLastSlot = 7;
constexpr int32_t kSavedMessageMs = 2500;

}  // namespace

void SetAutosaveTrigger() { g_bAutosavePending = 1; }

bool IsMissionScriptRunning() {
  // Follows the linked script records until a zero address; an empty list gives false.
  for (HostAddr script = kRunningScripts.Read(); script != 0; script = kScriptNext.Read(script))
    if (kScriptIsMission.Read(script) != 0) return true;
  return false;
}

bool CanAutosave() {
  if (IsMissionScriptRunning() || kAutosaveBlocker()) return false;
  // Without a pad record the controls cannot be asked: not safe yet.
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0 || kPadDisabledControls.Read(pad) != 0) return false;
  if (kCameraIsBusy(kTheCamera.Addr()) || IsPlayerInVehicle()) return false;
  const HostAddr ped = GetLocalPlayerPed();
  // The zero test must come first, as health is read through this address.
  return ped != 0 && kPedHealth.Read(ped) > 0.0f;
}

void UpdateAutosave() {
  // Requests are dropped here, not postponed, so enabling autosave later does not replay an old
  // one.
  if (!g_bAutosaveEnabled || g_bAutosaveSuppressed) {
    g_bAutosavePending = 0;
    return;
  }
  // An unsafe moment leaves the flag set, so the check repeats on the next update.
  if (!g_bAutosavePending || !CanAutosave()) return;
  if (g_bAutosaveOpenMenu) {
    ScriptOpenSaveMenu();
  } else {
    // The global is writable from other files, so its range is enforced again before saving: 9
    // becomes 7.
    g_nAutosaveSlot = std::clamp(g_nAutosaveSlot, 0, kLastSlot);
    // The game's save moves its clock on six hours as it saves: the clock goes back to where it stood (the days the
    // game counted on stay counted, as where it keeps them is not known here).
    const uint8_t hours = kClockHours.Read(), minutes = kClockMinutes.Read();
    kSaveGameToSlot(kSaveManager.Addr(), g_nAutosaveSlot);
    kClockHours.Write(hours);
    kClockMinutes.Write(minutes);
    ShowTimedMessage("Saved...", kSavedMessageMs);
  }
  // Triggers that arrived while waiting share one flag and end in a single save.
  g_bAutosavePending = 0;
}

void BuildAutosavePage(int level) {
  if (!MenuSubmenuRow(level, "Autosave", nullptr)) return;
  const int row = level + 1;
  MenuToggleRow(row, "Enabled", &g_bAutosaveEnabled, nullptr);
  char label[64];
  FormatMenuLabel(label, sizeof label, "Save Mode < %s >", g_bAutosaveOpenMenu ? "Open Save Menu" : "Save into Autosave Slot");
  if (MenuValueRow(row, label, nullptr) && GetMenuValueDelta() != 0) g_bAutosaveOpenMenu = !g_bAutosaveOpenMenu;
  FormatMenuLabel(label, sizeof label, "Autosave Slot < %d >", g_nAutosaveSlot + 1);
  if (MenuValueRow(row, label, nullptr)) {
    const int delta = GetMenuValueDelta();
    // Only the delta's sign counts, and the ends do not wrap: from 7, a step up gives 8, clamped
    // to 7.
    if (delta != 0) g_nAutosaveSlot = std::clamp(g_nAutosaveSlot + (delta < 0 ? -1 : 1), 0, kLastSlot);
  }
  MenuEndLevel(row);
}

void SetAutosaveSuppressed(bool suppressed) { g_bAutosaveSuppressed = suppressed ? 1 : 0; }
void SetSkipAutosaveTrigger(bool skip) { g_bSkipAutosaveTrigger = skip ? 1 : 0; }
