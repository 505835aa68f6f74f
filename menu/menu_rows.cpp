// The row widgets. Each row finds out from its level and its index alone whether it is visible, selected or
// activated; a row outside the window costs two counter increments and nothing else, because pages declare
// thousands of them every frame.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"

namespace {

// The label of the action row activated last; g_pMenuActivatedText points at it.
std::string g_sMenuActivatedText;

constexpr uint8_t kGreyNormal = 255;
constexpr uint8_t kGreySelected = 1;  // dark text on the bright band of the selected row

// Each flag implies the one before it: activated needs selected, and selected needs visible. A row
// outside the window keeps all three false.
struct RowState {
  int index = 0;
  bool visible = false;
  bool selected = false;
  bool activated = false;
};

// The row functions test this before they index the per-level arrays.
bool IsValidLevel(int level) { return level >= 0 && level < kMenuLevels; }

// Reads the row's state before the row is counted, while the count so far is still its own index.
// Each row calls CountRow once afterwards, visible or not; a missed call would give the next row
// the same index.
RowState BeginRow(int level, const char* text) {
  RowState row;
  row.index = g_anMenuRowCount[level];
  row.visible = IsNextMenuRowVisible(level);
  if (!row.visible) return row;
  row.selected = g_anMenuSelection[level] == row.index;
  if (row.selected) {
    g_aMenuSelectedText[level] = text != nullptr ? text : "";
    // Stays true for as long as the depth is above this level, so an entered submenu declares its
    // children again every frame.
    row.activated = g_nMenuDepth > level;
  }
  return row;
}

// Both counters move together, so the last index stays one below the count.
void CountRow(int level) {
  ++g_anMenuRowCount[level];
  ++g_anMenuLastRow[level];
}

uint8_t RowGrey(const RowState& row) { return row.selected ? kGreySelected : kGreyNormal; }

void QueueRowText(int level, uint8_t grey, const char* text) {
  // The count still equals this row's index here, so text must be queued before CountRow;
  // afterwards it would take the next row's place.
  QueueInterfaceText(kMenuPlain, GetMenuTextX(), GetMenuRowY(g_anMenuRowCount[level]),
                     g_fTextSize * static_cast<float>(GetInverseAspectRatio()), g_fTextSize, grey, text);
}

void DrawRow(int level, const RowState& row, const char* text) {
  // Rows of the parent levels are declared and counted too, but only those of the current level
  // are drawn.
  if (level == g_nMenuDepth) QueueRowText(level, RowGrey(row), text != nullptr ? text : "");
}

// Appends one character when it fits in size - 1 characters.
bool AppendChar(char* buffer, int size, char c) {
  const size_t length = std::strlen(buffer);
  // With size 64 a text of 62 characters still takes one more, and one of 63 is refused, which
  // leaves room for the terminator.
  if (static_cast<int>(length) + 1 > size - 1) return false;
  buffer[length] = c;
  buffer[length + 1] = '\0';
  return true;
}

bool Pressed(int key) { return IsKeyJustPressed(key, true); }

// The US layout's symbols on the digit keys 0..9 with Shift.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct SymbolKey {
  int key;
  char plain, shifted;
};
constexpr SymbolKey kSymbolKeys[] = {
    {222, '\'', '"'}, {191, '/', '?'}, {32, ' ', ' '},  {186, ';', ':'}, {189, '-', '_'},
    {187, '=', '+'},  {190, '.', '>'}, {188, ',', '<'}, {219, '[', '{'}, {221, ']', '}'},
};

// Shared by the float, double and integer rows, which differ only in `parse`. Typing is handled
// before the "Set" row is declared, so that row appears in the same frame as the first character
// and is missing while the text is empty.
template <typename Parse>
void MenuNumberInputRow(int level, char* buffer, int size, Parse parse) {
  if (MenuValueRow(level, buffer[0] != '\0' ? buffer : "Type here", nullptr))
    EditTextWithKeyboard(buffer, size, kTextTypeDecimal, true);
  if (buffer[0] != '\0' && MenuSubmenuRow(level, "Set", nullptr)) {
    parse(buffer);
    // Steps back out of "Set" at once, so one press stores the number once.
    g_nMenuDepth -= 1;
  }
  MenuEndLevel(level);
}

}  // namespace

void FormatMenuLabel(char* out, int size, const char* format, ...) {
  if (out == nullptr || size <= 0) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(out, static_cast<size_t>(size), format, args);
  va_end(args);
}

void FormatToggleText(char* out, const char* text, bool value) {
  // `out` must hold 64 characters. A text of up to 56 keeps its state whole (56 + 1 blank + 3 for
  // the colour mark + 3 for "Off" = 63); a longer one loses the end of it.
  FormatMenuLabel(out, 64, "%s %s%s", text != nullptr ? text : "", value ? "~g~" : "~r~", value ? "On" : "Off");
}

void DrawMenuToggleText(int level, uint8_t grey, const char* text, bool value) {
  if (level != g_nMenuDepth) return;
  char label[64];
  FormatToggleText(label, text, value);
  QueueRowText(level, grey, label);
}

bool MenuSubmenuRow(int level, const char* text, const char* hint) {
  // A negative level has no row of its own and counts as entered: with level -1 the caller
  // declares its children straight at level 0.
  if (level < 0) return true;
  if (!IsValidLevel(level)) return false;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    // Once the row is entered, the hint is left to the rows of the deeper level.
    if (row.selected && !row.activated && hint != nullptr) g_pMenuHint = hint;
    DrawRow(level, row, text);
  }
  CountRow(level);
  return row.activated;
}

void MenuActionRow(int level, const char* text, void (*callback)(), const char* hint) {
  if (!IsValidLevel(level)) return;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    if (row.selected && hint != nullptr) g_pMenuHint = hint;
    DrawRow(level, row, text);
  }
  CountRow(level);
  if (!row.activated) return;
  // Pages format labels into buffers that the next rows overwrite: the row keeps its own copy.
  g_sMenuActivatedText = text != nullptr ? text : "";
  g_pMenuActivatedText = g_sMenuActivatedText.c_str();
  // The depth is still level + 1 during the callback, which is what MenuActivatedRowIndex relies
  // on. The assignment after it overrides any depth the callback sets, so an action cannot move
  // the menu elsewhere.
  if (callback != nullptr) callback();
  g_nMenuDepth = level;
}

int MenuActivatedRowIndex() {
  if (g_nMenuDepth < 1 || g_nMenuDepth > kMenuLevels) return -1;
  // While an action on level 2 runs, the depth is 3 and the answer is the selection of level 2.
  return g_anMenuSelection[g_nMenuDepth - 1];
}

void MenuNumberedActionRows(int level, int count, std::span<const char* const> names, const char* prefix, char* label,
                            int size, void (*callback)()) {
  for (int n = 0; n < count; ++n) {
    const bool named = static_cast<size_t>(n) < names.size();
    // All unnamed rows share one buffer. A hidden row passes on whatever text is left in it, which
    // does no harm because BeginRow returns before reading the text. With three names and a count
    // of 5, rows 3 and 4 get the prefix and their number.
    if (!named && IsNextMenuRowVisible(level)) FormatMenuLabel(label, size, "%s %d", prefix, n);
    MenuActionRow(level, named ? names[static_cast<size_t>(n)] : label, callback, nullptr);
  }
}

void MenuToggleRow(int level, const char* text, uint8_t* value, const char* hint) {
  if (!IsValidLevel(level)) return;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    if (row.selected && hint != nullptr) g_pMenuHint = hint;
    DrawMenuToggleText(level, RowGrey(row), text, value != nullptr && *value != 0);
  }
  CountRow(level);
  if (!row.activated) return;
  // Any nonzero value becomes 0, and 0 becomes 1.
  if (value != nullptr) *value = !*value;
  g_nMenuDepth = level;
}

void MenuCallbackToggleRow(int level, const char* text, bool value, void (*callback)(), const char* hint) {
  if (!IsValidLevel(level)) return;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    if (row.selected && hint != nullptr) g_pMenuHint = hint;
    DrawMenuToggleText(level, RowGrey(row), text, value);
  }
  CountRow(level);
  if (!row.activated) return;
  // `value` is only what the row displays; the state itself changes in the callback.
  if (callback != nullptr) callback();
  g_nMenuDepth = level;
}

bool MenuFlagToggleRow(int level, const char* text, bool value, const char* hint) {
  if (!IsValidLevel(level)) return false;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    if (row.selected && !row.activated && hint != nullptr) g_pMenuHint = hint;
    DrawMenuToggleText(level, RowGrey(row), text, value);
  }
  CountRow(level);
  // The depth is left raised here. A caller that does not lower it would get true again in the
  // next frame and flip its bit once more.
  return row.activated;
}

bool MenuValueRow(int level, const char* text, const char* hint) {
  if (!IsValidLevel(level)) return false;
  const RowState row = BeginRow(level, text);
  if (row.visible) {
    if (row.selected && !row.activated && hint != nullptr) g_pMenuHint = hint;
    DrawRow(level, row, text);
  }
  CountRow(level);
  // Enter on a value row does nothing: the depth goes straight back.
  if (row.activated) g_nMenuDepth = level;
  // Selected implies visible, so a caller edits its value only while the row is within the window.
  return row.selected;
}

bool MenuPressRow(int level, const char* text) {
  if (!IsValidLevel(level)) return false;
  const RowState row = BeginRow(level, text);
  if (row.visible) DrawRow(level, row, text);
  CountRow(level);
  // Stays true both before and after Enter, with the depth untouched, so the caller must lower it
  // after acting on the press.
  return row.selected;
}

bool EditTextWithKeyboard(char* buffer, int size, int type, bool allowMinus) {
  // Set ahead of the buffer check, so even a call with no buffer reports text editing.
  g_bTextEditThisFrame = 1;
  if (buffer == nullptr || size <= 0) return false;
  bool changed = false;
  const bool shift = IsKeyDown(kVkLeftShift, true) || IsKeyDown(kVkRightShift, true);

  if (Pressed(8)) {
    const size_t length = std::strlen(buffer);
    if (length > 0) buffer[length - 1] = '\0';
    changed = true;
  }
  if (type == kTextTypeText) {
    for (int key = 'A'; key <= 'Z'; ++key)
      if (Pressed(key)) changed |= AppendChar(buffer, size, static_cast<char>(shift ? key : key - 'A' + 'a'));
    for (const SymbolKey& symbol : kSymbolKeys)
      if (Pressed(symbol.key)) changed |= AppendChar(buffer, size, shift ? symbol.shifted : symbol.plain);
  }
  if (type == kTextTypeDecimal && Pressed(190)) changed |= AppendChar(buffer, size, '.');
  if ((type == kTextTypeInteger || type == kTextTypeDecimal) && allowMinus && Pressed(189)) {
    const size_t length = std::strlen(buffer);
    // The minus key switches the sign wherever typing stands. A leading minus is overwritten with
    // 0, so "-5" becomes "05", which still reads as 5.
    if (buffer[0] == '-') {
      buffer[0] = '0';
      changed = true;
    } else if (static_cast<int>(length) + 1 <= size - 1) {
      // Moves length + 1 characters so that the terminator goes along; the test above has made
      // sure there is room for it.
      std::memmove(buffer + 1, buffer, length + 1);
      buffer[0] = '-';
      changed = true;
    }
  }
  for (int digit = 0; digit <= 9; ++digit) {
    if (!Pressed('0' + digit)) continue;
    // With Shift held, a digit key types its symbol in a plain text and nothing in a number.
    if (!shift)
      changed |= AppendChar(buffer, size, static_cast<char>('0' + digit));
    else if (type == kTextTypeText)
      changed |= AppendChar(buffer, size, kShiftedDigits[digit]);
  }
  return changed;
}

void MenuFloatInputRow(int level, char* buffer, int size, float* out) {
  MenuNumberInputRow(level, buffer, size, [out](const char* text) {
    if (out != nullptr) *out = static_cast<float>(std::strtod(text, nullptr));
  });
}

void MenuNumberRow(int level, const char* label, float* value, char* text) {
  char row[160];
  // Formats the value as it was before this frame's input, so a number set below shows from the
  // next frame on.
  FormatMenuLabel(row, sizeof row, "%s: %g%s", label, static_cast<double>(*value), GetBlinkingEllipsis());
  // The text is refreshed only while the row is not entered; otherwise it would overwrite the
  // typing every frame. Leaving without "Set" therefore drops what was typed.
  if (MenuSubmenuRow(level, row, nullptr))
    MenuFloatInputRow(level + 1, text, kMenuNumberTextSize, value);
  else
    std::snprintf(text, kMenuNumberTextSize, "%g", static_cast<double>(*value));
}

void MenuDoubleInputRow(int level, char* buffer, int size, double* out) {
  MenuNumberInputRow(level, buffer, size, [out](const char* text) {
    if (out != nullptr) *out = std::strtod(text, nullptr);
  });
}

void MenuIntInputRow(int level, char* buffer, int size, int* out) {
  MenuNumberInputRow(level, buffer, size, [out](const char* text) {
    // The shared row accepts a decimal point, but the parse stops there: "2.7" stores 2.
    if (out != nullptr) *out = TypedInt(text);
  });
}

void MenuKeyCaptureRow(int level, const char* text, const char* hint, int32_t* key) {
  if (!MenuSubmenuRow(level, text, hint)) return;
  MenuActionRow(level + 1, "Press a key...", nullptr, nullptr);
  MenuEndLevel(level + 1);
  // The capture works on a copy, and *key changes only when a key was caught. Until then the depth
  // stays and the prompt is declared again in the next frame.
  int captured = *key;
  if (CaptureKeyPress(&captured)) {
    *key = captured;
    g_nMenuDepth -= 1;
  }
}

int TypedInt(const char* text) {
  // Past the int range the number stops at its end rather than wrapping.
  const long value = std::strtol(text, nullptr, 10);
  // "3000000000" gives 2147483647, also where long is 32 bits, as strtol then stops at that end
  // itself.
  return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void MenuTypedTextRow(int level, char* text) {
  // Tests for selection 0 rather than for its own index, so this must be the first row declared on
  // its level.
  if (IsValidLevel(level) && g_anMenuSelection[level] == 0) {
    // Undoes Enter before the row below is declared, so that row never counts as entered and its
    // result can be ignored. Editing first also lets a typed character show in the same frame.
    g_nMenuDepth = level;
    EditTextWithKeyboard(text, kTypedTextSize, kTextTypeText, true);
  }
  MenuSubmenuRow(level, text[0] != '\0' ? text : "Type here", nullptr);
}

void MenuInfoSourceRow(int slot, int level, const char* label, InfoFormatter formatter, int a1, const char* a2,
                       int a3, int a4) {
  if (!MenuSubmenuRow(level, label, nullptr)) return;
  if (slot >= 0 && slot < kInfoDisplaySlots) {
    // Picking a source replaces the slot's whole contents. `a2` and `label` are kept as pointers,
    // so their strings must outlive the page that declares the row.
    CInfoDisplaySlot& info = g_InfoDisplaySlots[slot];
    info.used = 1;
    info.formatter = formatter;
    info.a1 = a1;
    info.a2 = a2;
    info.a3 = a3;
    info.a4 = a4;
    info.label = label;
  }
  // Runs for a slot number out of range too, so the menu returns to the list either way.
  g_nMenuDepth -= 1;
}
