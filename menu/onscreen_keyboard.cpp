/*
 * Draws four rows of keys and turns a press on the key under the cursor into an injected key code,
 * a shift flip or a dismissal. UpdateOnScreenKeyboard first moves the cursor, then draws every key
 * in table order; DrawOnScreenKeyboardKey both paints a key and takes its press, finding the key's
 * place from a per-row counter that it advances. The update ends by handing g_bTextEditThisFrame
 * to g_bTextEditLastFrame and clearing it, so a field must raise the flag again before each update
 * to keep the keyboard shown.
 */
#include "menu/onscreen_keyboard.h"

#include <algorithm>
#include <iterator>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/queues.h"
#include "core/screen.h"
#include "menu/menu_engine.h"

uint8_t g_bOnScreenKeyboard = 1;
uint8_t g_bOnScreenKeyboardWithoutController = 0;
int g_nOskRow = 0;
int g_nOskColumn = 0;
int g_anOskRowDrawn[8] = {};
int g_anOskRowKeys[8] = {};
uint8_t g_bOskDismissed = 0;
uint8_t g_bTextEditLastFrame = 0;

namespace {

// Special codes are negative so that they cannot collide with virtual keys, which
// DrawOnScreenKeyboardKey recognises by code >= 0.
constexpr int kNoKey = -1;
constexpr int kHideKey = -2;
constexpr int kShiftKey = -3;

struct OskKey {
  const char* label;
  const char* shifted;
  int code;
};

// The US layout, row by row as drawn; letters inject their upper-case virtual key.
constexpr OskKey kRow0[] = {{"`", "`", 192}, {"1", "!", 49},  {"2", "@", 50},  {"3", "#", 51},  {"4", "$", 52},
                            {"5", "%", 53},  {"6", "^", 54},  {"7", "&", 55},  {"8", "*", 56},  {"9", "(", 57},
                            {"0", ")", 48},  {"-", "_", 189}, {"=", "+", 187}, {"BK", "BK", 8}};
constexpr OskKey kRow1[] = {{"q", "Q", 'Q'},  {"w", "W", 'W'},  {"e", "E", 'E'},     {"r", "R", 'R'}, {"t", "T", 'T'},
                            {"y", "Y", 'Y'},  {"u", "U", 'U'},  {"i", "I", 'I'},     {"o", "O", 'O'}, {"p", "P", 'P'},
                            {"[", "{", 219}, {"]", "}", 221}, {"\\", "|", kNoKey}};
constexpr OskKey kRow2[] = {{"a", "A", 'A'}, {"s", "S", 'S'}, {"d", "D", 'D'},   {"f", "F", 'F'},
                            {"g", "G", 'G'}, {"h", "H", 'H'}, {"j", "J", 'J'},   {"k", "K", 'K'},
                            {"l", "L", 'L'}, {";", ":", 186}, {"'", "\"", 222}, {"RT", "RT", kHideKey}};
constexpr OskKey kRow3[] = {{"z", "Z", 'Z'}, {"x", "X", 'X'}, {"c", "C", 'C'},  {"v", "V", 'V'},
                            {"b", "B", 'B'}, {"n", "N", 'N'}, {"m", "M", 'M'},  {",", "<", 188},
                            {".", ">", 190}, {"/", "?", 191}, {"SF", "SF", kShiftKey}};

struct OskRow {
  const OskKey* keys;
  int count;
  float offset;  // in key spacings: rows 0 and 1 lie 1.5 spacings apart
};
constexpr OskRow kRows[] = {{kRow0, static_cast<int>(std::size(kRow0)), -1.5f},
                            {kRow1, static_cast<int>(std::size(kRow1)), 0.0f},
                            {kRow2, static_cast<int>(std::size(kRow2)), 0.5f},
                            {kRow3, static_cast<int>(std::size(kRow3)), 0.25f}};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// Laid out for a 16:9 screen.
constexpr float kLeft = 0.32f;
constexpr float kTop = 0.7f;
constexpr float kSpacing = 0.048f;
constexpr float kKeySize = 0.032f;
constexpr float kLabelDrop = 0.008f;
constexpr int kKeyAlpha = 200;
constexpr int kRightMouseButton = 1;

float g_fOskLabelScale = 0.3f;
bool g_bOskShownLastFrame = false;

bool ShownFor(bool textEdited) {
  return g_bOnScreenKeyboard && (GetLastInputDevice() == 1 || g_bOnScreenKeyboardWithoutController) &&
         textEdited && !g_bOskDismissed;
}

int LastKey(int row) { return kRows[row].count - 1; }

// Up and down keep the cursor over the same place where rows 0 and 1 meet, 1.5 spacings apart.
void MoveCursor() {
  const bool up = IsPadButtonJustPressed(kPadButtonDpadUp);
  const bool down = IsPadButtonJustPressed(kPadButtonDpadDown);
  // The column shift is decided before the row wraps, so only a step between rows 0 and 1 shifts:
  // up from row 1, column 3 lands on row 0, column 4, and down returns to column 3. Up from row 0
  // gives -1, which wraps to row 3 unshifted.
  if (up) {
    g_nOskRow -= 1;
    if (g_nOskRow == 0) g_nOskColumn += 1;
  }
  if (down) {
    g_nOskRow += 1;
    if (g_nOskRow == 1 && g_nOskColumn > 0) g_nOskColumn -= 1;
  }
  if (up || down) {
    if (g_nOskRow < 0) g_nOskRow = kRowCount - 1;
    if (g_nOskRow >= kRowCount) g_nOskRow = 0;
    // The rows hold 14, 13, 12 and 11 keys, so a column can lie past the end of the new row: up
    // from row 0, column 13 ends on row 3, column 10.
    g_nOskColumn = std::min(g_nOskColumn, LastKey(g_nOskRow));
  }
  if (IsPadButtonJustPressed(kPadButtonDpadLeft)) g_nOskColumn -= 1;
  if (IsPadButtonJustPressed(kPadButtonDpadRight)) g_nOskColumn += 1;
  // Left of the first key is the last, right of the last is the first; taken before the keys are drawn, so
  // the cursor shows on its new key in this frame already.
  if (g_nOskColumn < 0) g_nOskColumn = LastKey(g_nOskRow);
  if (g_nOskColumn > LastKey(g_nOskRow)) g_nOskColumn = 0;
}

}  // namespace

bool IsOnScreenKeyboardEditing() { return ShownFor(g_bTextEditThisFrame != 0); }

// Last frame's flag is needed because the update clears this frame's, which stays 0 until a field
// raises it again.
bool IsOnScreenKeyboardActive() { return ShownFor(g_bTextEditThisFrame || g_bTextEditLastFrame); }

namespace {
// While the keyboard types with the pad, the pad answers no key query.
[[maybe_unused]] const bool kPadTypingQuerySet = (SetPadTypingQuery(&IsOnScreenKeyboardActive), true);
}  // namespace

void DrawOnScreenKeyboardKey(int row, const char* label, int code) {
  if (row < 0 || row >= kRowCount) return;
  // Calls for a row must come in left-to-right order, since the count of keys already drawn is
  // this key's column.
  const int place = g_anOskRowDrawn[row];
  const float inverseAspect = static_cast<float>(GetInverseAspectRatio());
  const float spacing = kSpacing * inverseAspect;
  const float width = kKeySize * inverseAspect;
  // Place 3 of row 2 starts 0.5 + 3 = 3.5 spacings right of the left edge.
  const float x = AdjustXForAspect(kLeft) + (kRows[row].offset + static_cast<float>(place)) * spacing;
  const float y = kTop + kSpacing * static_cast<float>(row);
  const bool cursor = row == g_nOskRow && place == g_nOskColumn;
  const int grey = cursor ? 127 : 0;
  QueuePanelRect(x, y, x + width, y + kKeySize, grey, grey, grey, kKeyAlpha);
  QueueInterfaceText(kKeyLabel, x + width / 2.0f, y + kLabelDrop, g_fOskLabelScale * inverseAspect,
                     g_fOskLabelScale, 255, label);
  if (cursor && code != kNoKey &&
      (IsPadButtonJustPressed(kPadButtonA) || IsMouseButtonJustPressed(kRightMouseButton))) {
    // Shift is the last key drawn, so flipped labels first appear in the next frame.
    if (code >= 0)
      g_nOskInjectedKey = code;
    else if (code == kHideKey)
      g_bOskDismissed = 1;
    else if (code == kShiftKey)
      g_bOnScreenKeyboardShift = !g_bOnScreenKeyboardShift;
  }
  ++g_anOskRowDrawn[row];
  ++g_anOskRowKeys[row];
}

void UpdateOnScreenKeyboard() {
  g_fOskLabelScale = g_fTextSize;
  // Cleared even while hidden, so an injected code lasts only until the next update.
  g_nOskInjectedKey = -1;
  // Without this reset, the second frame would draw row 0 from place 14 onwards.
  std::fill(std::begin(g_anOskRowDrawn), std::end(g_anOskRowDrawn), 0);
  const bool shown = IsOnScreenKeyboardEditing();
  if (shown) {
    // The D-pad press that brought the cursor onto the field moved the menu; it does not move the keyboard.
    if (g_bOskShownLastFrame) MoveCursor();
    std::fill(std::begin(g_anOskRowKeys), std::end(g_anOskRowKeys), 0);
    for (int row = 0; row < kRowCount; ++row)
      for (int i = 0; i < kRows[row].count; ++i) {
        const OskKey& key = kRows[row].keys[i];
        DrawOnScreenKeyboardKey(row, g_bOnScreenKeyboardShift ? key.shifted : key.label, key.code);
      }
  } else {
    g_nOskRow = 0;
    g_nOskColumn = 0;
    g_bOnScreenKeyboardShift = 0;
  }
  g_bOskShownLastFrame = shown;
  // Dismissal lasts while the field keeps raising its flag; the first update without it lets the
  // keyboard show again. This has to run before the flag is cleared below, or a dismissal would
  // end at once.
  if (!g_bTextEditThisFrame) g_bOskDismissed = 0;
  g_bTextEditLastFrame = g_bTextEditThisFrame;
  g_bTextEditThisFrame = 0;
}
