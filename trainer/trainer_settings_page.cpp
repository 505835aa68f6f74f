// The first rows of "Trainer Settings": the menu's own size and position, speeds, keybind switches, the editor
// of the stored custom hotkeys, the on-screen keyboard switches, the aspect override, controller support, key
// repeat and hints.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "core/input.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"
#include "trainer/trainer_settings_globals.h"

namespace {

char g_szTrainerAspectText[128];
char g_szScrollIntervalText[128];

// The step of a value row in this frame: 0 unless the row is selected and a left or right key steps it.
int ValueRowDelta(int level, const char* text) { return MenuValueRow(level, text, nullptr) ? GetMenuValueDelta() : 0; }

void BuildSizeAndPositionPage() {
  if (const int delta = ValueRowDelta(2, "Height <>")) g_nMenuHeight = std::max(g_nMenuHeight + delta, 1);
  if (const int delta = ValueRowDelta(2, "Width <>")) g_fMenuWidth += delta * 0.01f;
  if (const int delta = ValueRowDelta(2, "X Position <>")) g_fMenuX += delta * 0.001f;
  if (const int delta = ValueRowDelta(2, "Y Position <>")) g_fMenuY += delta * 0.001f;
  if (const int delta = ValueRowDelta(2, "Text Scale <>")) g_fTextSize = std::max(g_fTextSize + delta * 0.01f, 0.01f);
  MenuEndLevel(2);
}

// "<label> < %d >" stepped by 1, never below `minimum` and stopping at the ends of the int range.
void SpeedRow(const char* format, int32_t& value, int32_t minimum = INT32_MIN) {
  char label[64];
  FormatMenuLabel(label, sizeof label, format, value);
  if (const int delta = ValueRowDelta(1, label))
    value = static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, minimum, INT32_MAX));
}

// One stored hotkey, entered from the editor's list: its keys, its description, and saving or deleting it.
void BuildCustomHotkeyPage(int slot) {
  CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
  char label[128];
  MenuToggleRow(3, "Use Key Combo", &hotkey.UsesMultiple, nullptr);
  FormatMenuLabel(label, sizeof label, "Key 1: %s", GetKeyName(hotkey.Key1));
  MenuKeyCaptureRow(3, label, hotkey.UsesMultiple ? "The key that needs to be held down" : nullptr, &hotkey.Key1);
  if (hotkey.UsesMultiple) {
    FormatMenuLabel(label, sizeof label, "Key 2: %s", GetKeyName(hotkey.Key2));
    MenuKeyCaptureRow(3, label, nullptr, &hotkey.Key2);
  }
  FormatMenuLabel(label, sizeof label, "Description: %s%s", hotkey.Subtitle, GetBlinkingEllipsis());
  if (MenuValueRow(3, label, "Leave empty for no description"))
    EditTextWithKeyboard(hotkey.Subtitle, sizeof hotkey.Subtitle, kTextTypeText, true);
  hotkey.UseSubtitle = hotkey.Subtitle[0] != '\0';
  // Edits act at once; only these two rows write the file.
  if (MenuSubmenuRow(3, "Save changes", nullptr)) {
    SaveCustomHotkey(slot);
    g_nMenuDepth -= 1;
  }
  if (MenuSubmenuRow(3, "Delete", nullptr)) {
    hotkey.Key1 = 0;
    hotkey.MenuAmount = 0;
    std::fill(std::begin(hotkey.Subtitle), std::end(hotkey.Subtitle), '\0');
    SaveCustomHotkey(slot);
    g_nMenuDepth -= 2;  // back to the list, which no longer shows the slot
  }
  MenuEndLevel(3);
}

// The valid hotkeys, each numbered by its slot.
void BuildCustomHotkeyEditor() {
  bool any = false;
  char label[128];
  for (int slot = 0; slot < kCustomHotkeyCount; ++slot) {
    const CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
    if (!hotkey.IsValid()) continue;
    any = true;
    if (hotkey.UsesMultiple)
      FormatMenuLabel(label, sizeof label, "Hotkey %d (%s + %s)", slot + 1, GetKeyName(hotkey.Key1),
                      GetKeyName(hotkey.Key2));
    else
      FormatMenuLabel(label, sizeof label, "Hotkey %d (%s)", slot + 1, GetKeyName(hotkey.Key1));
    if (MenuSubmenuRow(2, label, nullptr)) BuildCustomHotkeyPage(slot);
  }
  if (!any) MenuActionRow(2, "No custom keybinds found", nullptr, nullptr);
  MenuEndLevel(2);
}

// "<name>: <value><ellipsis>", a typed number while entered; while not, its text follows the value.
template <typename T, typename InputRow>
void TypedNumberRow(const char* name, char (&text)[128], T& value, InputRow inputRow) {
  char label[128];
  FormatMenuLabel(label, sizeof label, "%s: %g%s", name, static_cast<double>(value), GetBlinkingEllipsis());
  if (MenuSubmenuRow(1, label, nullptr))
    inputRow(2, text, static_cast<int>(sizeof text), &value);
  else
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
}

void AspectInputRow(int level, char* text, int size, float* value) {
  // An aspect ratio of 0 or less (or none, or a huge one) would lay the menu out off the screen, where it could
  // not be put back: such a typed value is not taken, as a loaded one is not.
  const float before = *value;
  MenuFloatInputRow(level, text, size, value);
  if (!IsSoundAspectRatio(*value)) *value = before;
}

}  // namespace

void BuildTrainerSettingsPage() {
  if (MenuSubmenuRow(1, "Size & Position", nullptr)) BuildSizeAndPositionPage();
  SpeedRow("Middle Mouse Fly Speed < %d >", g_nMMBSpeed);
  SpeedRow("Airbreak Speed < %d >", g_nAirbreakSpeed);
  SpeedRow("Rainbow Speed < %d >", g_nRainbowSpeed, 1);
  MenuToggleRow(1, "Keybinds", &g_bKeybinds, nullptr);
  MenuToggleRow(1, "Custom Keybinds", &g_bCustomKeybinds, nullptr);
  MenuToggleRow(1, "Custom Keybind Creator", &g_bKeybindCreatorEnabled, "Press LCTRL + Enter to make a custom bind");
  if (MenuSubmenuRow(1, "Edit Custom Keybinds", nullptr)) BuildCustomHotkeyEditor();
  MenuToggleRow(1, "Middle Mouse Fly", &g_bMMB, nullptr);
  MenuToggleRow(1, "Disable Menu Keys when Tabbed Out", &g_bCheckMenuKeysFocus, nullptr);
  MenuToggleRow(1, "On-Screen Keyboard", &g_bOnScreenKeyboard, "Show KB for input menus");
  MenuToggleRow(1, "On-Screen Keyboard without Controller", &g_bOnScreenKeyboardWithoutController,
                "Show KB even when not using a controller");
  TypedNumberRow("Custom Trainer Aspect Ratio", g_szTrainerAspectText, g_fTrainerAspectValue, AspectInputRow);
  MenuToggleRow(1, "Custom Trainer Aspect Ratio", &g_bTrainerAspectOverride, nullptr);
  MenuToggleRow(1, "Controller Support", &g_bControllerSupport, nullptr);
  TypedNumberRow("Fast Scroll Interval", g_szScrollIntervalText, g_dScrollInterval, MenuDoubleInputRow);
  MenuToggleRow(1, "Hints", &g_bHints, nullptr);
}
