// The keybind creator: the page the menu shows after Left Ctrl + Enter, which stores the path of the row the
// cursor was on as a custom hotkey.
#include <cstdio>
#include <cstring>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"

// CloseCreator leaves these four as they are, so the page opens again with the last keys and
// description.
uint8_t g_bKeybindCreatorCombo = 0;
int32_t g_nKeybindCreatorKey1 = kVkInsert;
int32_t g_nKeybindCreatorKey2 = kVkDelete;
char g_szKeybindCreatorDescription[128] = {};

namespace {

// Save and Cancel act by being entered, which raised the depth by one; lowering it here puts the
// cursor back on level 0, at its first row.
void CloseCreator() {
  g_bKeybindCreatorOpen = 0;
  g_anMenuSelection[0] = 0;
  g_nMenuDepth -= 1;
}

void SaveNewKeybind() {
  const int slot = FindFreeCustomHotkey();
  if (slot == -1) {
    ShowTimedMessage("No free hotkey slots available!", 2500);
  } else {
    CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
    hotkey.UsesMultiple = g_bKeybindCreatorCombo;
    hotkey.Key1 = g_nKeybindCreatorKey1;
    hotkey.Key2 = g_nKeybindCreatorKey2;
    hotkey.UseSubtitle = g_szKeybindCreatorDescription[0] != '\0';
    // Both buffers hold 128 bytes; a shorter source would be read past its end.
    std::memcpy(hotkey.Subtitle, g_szKeybindCreatorDescription, sizeof hotkey.Subtitle);
    hotkey.Subtitle[sizeof hotkey.Subtitle - 1] = '\0';
    hotkey.MenuAmount = g_nKeybindPathLength;
    // Writes kMenuLevels entries, so the record's Menu array must be at least that long.
    for (int level = 0; level < kMenuLevels; ++level) hotkey.Menu[level] = g_anKeybindPathSelection[level];
    SaveCustomHotkey(slot);
  }
  // Must follow SaveCustomHotkey: read earlier, an existing file's old values would replace the
  // slot's new keys and path.
  LoadCustomHotkeys();
  CloseCreator();
}

}  // namespace

void BuildKeybindCreatorPage() {
  char label[128];
  MenuActionRow(0, "-- Custom Keybind Creator --", nullptr, nullptr);

  if (MenuSubmenuRow(0, "View Keybind Info", nullptr)) {
    for (int level = 0; level < g_nKeybindPathLength && level < kMenuLevels; ++level)
      MenuActionRow(1, g_aKeybindPathText[level].c_str(), nullptr, nullptr);
    MenuEndLevel(1);
  }

  MenuToggleRow(0, "Use Key Combo", &g_bKeybindCreatorCombo, nullptr);

  FormatMenuLabel(label, sizeof label, "Key 1: %s", GetKeyName(g_nKeybindCreatorKey1));
  MenuKeyCaptureRow(0, label, g_bKeybindCreatorCombo ? "The key that needs to be held down" : nullptr,
                    &g_nKeybindCreatorKey1);
  // Key 2 is stored even while its row is hidden; CheckHotkeys looks at it only in a record with
  // UsesMultiple set.
  if (g_bKeybindCreatorCombo) {
    FormatMenuLabel(label, sizeof label, "Key 2: %s", GetKeyName(g_nKeybindCreatorKey2));
    MenuKeyCaptureRow(0, label, nullptr, &g_nKeybindCreatorKey2);
  }

  FormatMenuLabel(label, sizeof label, "Description: %s%s", g_szKeybindCreatorDescription, GetBlinkingEllipsis());
  if (MenuValueRow(0, label, "Leave empty for no description"))
    EditTextWithKeyboard(g_szKeybindCreatorDescription, sizeof g_szKeybindCreatorDescription, kTextTypeText, true);

  if (MenuSubmenuRow(0, "Save new keybind", nullptr)) SaveNewKeybind();
  if (MenuSubmenuRow(0, "Cancel", nullptr)) CloseCreator();
  // Comes after the last level 0 row, because it wraps the cursor against the rows added so far.
  MenuEndLevel(0);
}
