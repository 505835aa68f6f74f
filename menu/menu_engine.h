#pragma once
// The immediate-mode menu engine. A page is a function that declares every row of its tree each frame, each
// row with its level; a row is known only by its level and its index among the rows of that level declared so
// far, so a page must declare the same rows in the same order every frame. Between frames only the depth, the
// selection and the scroll of each level are kept.
#include <cstdint>
#include <span>
#include <string>

#include "core/input.h"

inline constexpr int kMenuLevels = 16;

// ---- menu state ----
// g_bMenuOpen: core/input.h.
// The level shown and navigated; RunMenuFrame clamps it to 0..15 before the page runs.
extern int g_nMenuDepth;
extern int g_anMenuSelection[kMenuLevels];
// First visible row of each level.
extern int g_anMenuScroll[kMenuLevels];
// Rows declared so far in this frame at each level, and the index of the last of them (-1 for none).
extern int g_anMenuRowCount[kMenuLevels];
extern int g_anMenuLastRow[kMenuLevels];
// Label of the selected row of each level, kept while that row is visible.
extern std::string g_aMenuSelectedText[kMenuLevels];
// Hint of the selected row of the current level in this frame; the input driver clears it every frame.
extern const char* g_pMenuHint;
// Label of the action row activated last (spawn actions read their model name from it).
extern const char* g_pMenuActivatedText;
// The index on its level of the row whose action runs now (the row has raised the depth to its level + 1);
// -1 when the depth names no level, as outside the menu frame.
int MenuActivatedRowIndex();
// Paging step for MenuLeft / MenuRight asked for by the page being built; used by the next ProcessMenuKeys.
extern int g_nMenuPageStep;
extern uint8_t g_bMenuRescroll;
// The menu drifts over the screen.
extern uint8_t g_bMenuBounce;
// Right edge of the box and bottom of the row area as drawn in the last frame (screen fractions).
extern float g_fMenuRight;
extern float g_fMenuBottom;
// 0..1, advanced by ApplyMenuKeyRepeat; the editing ellipsis shows while it is above 0.5.
extern double g_dMenuBlinkTimer;
// Set by every EditTextWithKeyboard call; the on-screen keyboard reads and clears it.
extern uint8_t g_bTextEditThisFrame;

// ---- settings the engine reads ----
extern int g_nMenuHeight;  // the window shows g_nMenuHeight + 1 rows
extern float g_fMenuWidth;
extern float g_fMenuX;
extern float g_fMenuY;
extern float g_fTextSize;
extern uint8_t g_bHints;
extern double g_dScrollInterval;  // seconds of game time between repeated steps of a held key
extern uint8_t g_bCustomKeybinds;

// The menu's layout settings, and the rules the menu's rows and typed fields hold them to: every value finite,
// the position within the screen (0 to 1), the width above 0 and at most the screen's, the text scale from the
// row's floor 0.01 up to 10, the trainer's aspect ratio above 0 and at most 10, a fast-scroll interval of 0 or
// more. A value read from a file that breaks its rule would lose the menu with no way back in the game.
struct CMenuLayout {
  float width, x, y, textSize, aspectRatio;
  double scrollInterval;
};
CMenuLayout GetMenuLayout();
// After a load: each setting that breaks its rule takes back its value from `before`.
void KeepSoundMenuLayout(const CMenuLayout& before);
bool IsSoundAspectRatio(float ratio);

// ---- keybind creator ----
extern uint8_t g_bKeybindCreatorCombo;
extern int32_t g_nKeybindCreatorKey1;
extern int32_t g_nKeybindCreatorKey2;
extern char g_szKeybindCreatorDescription[128];

// Hold-to-repeat timer of one key.
struct CKeyRepeat {
  double heldSeconds = 0.0;
  double stepAccumulator = 0.0;
  // Kept for pointer-drag steps, which the menu does not take.
  double reservedA = 0.0;
  double reservedB = 0.0;

  // Repeated steps of the held key in this frame.
  int Update(int key);
};
extern CKeyRepeat g_MenuUpRepeat, g_MenuDnRepeat, g_MenuLeftRepeat, g_MenuRightRepeat;

// One on-screen information line picked in the menu; the HUD step draws the used ones in slot order.
using InfoFormatter = void (*)(int a1, const char* a2, int a3, int a4, char* out);
struct CInfoDisplaySlot {
  uint8_t used = 0;
  InfoFormatter formatter = nullptr;
  int a1 = 0;
  const char* a2 = nullptr;
  int a3 = 0;
  int a4 = 0;
  const char* label = nullptr;
};
inline constexpr int kInfoDisplaySlots = 32;
extern CInfoDisplaySlot g_InfoDisplaySlots[kInfoDisplaySlots];

// ---- frame ----
void ProcessMenuKeys();
// Whether the menu had the keys and pads in this frame (ProcessMenuKeys tells): open, or opened or shut by this
// frame's press.
bool MenuHadInputThisFrame();
// While the query answers true the menu stays shut (set by a floor above: the reward picker, whose choice a menu
// over it could drop); null answers false.
void SetMenuShutQuery(bool (*query)());
void ApplyMenuKeyRepeat();
void RunMenuFrame(void (*page)());
// Replays a stored menu path through one menu frame of the main menu, then puts the navigation back.
// The page RunHotkeyMenuFrame replays stored paths through: the main menu tree, which sets itself at load.
void SetHotkeyMenuPage(void (*page)());
void RunHotkeyMenuFrame(int depth, int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7);
void BuildKeybindCreatorPage();

// ---- rows ----
// True while activated (the caller then declares the children at level + 1 and ends that level).
bool MenuSubmenuRow(int level, const char* text, const char* hint);
// A null callback makes a plain text line.
void MenuActionRow(int level, const char* text, void (*callback)(), const char* hint);
void MenuToggleRow(int level, const char* text, uint8_t* value, const char* hint);
// The callback flips and applies the option itself.
void MenuCallbackToggleRow(int level, const char* text, bool value, void (*callback)(), const char* hint);
// True while activated; the caller flips its bit and lowers the depth.
bool MenuFlagToggleRow(int level, const char* text, bool value, const char* hint);
// True while selected: the caller then changes its value with GetMenuValueDelta or EditTextWithKeyboard.
bool MenuValueRow(int level, const char* text, const char* hint);
// True while selected; the caller tests g_nMenuDepth > level itself.
bool MenuPressRow(int level, const char* text);
void MenuEndLevel(int level);
// `count` action rows at the level, each running `callback`: row n shows names[n], or past the names "%s %d"
// (prefix, n), formatted into `label` only while that row shows.
void MenuNumberedActionRows(int level, int count, std::span<const char* const> names, const char* prefix, char* label,
                            int size, void (*callback)());
// A key binding: "%s: %s" (label, key name) at the level and the same line at level + 1; entered, it takes the
// next key pressed into *key and returns to the level, showing "%s: ???" at level + 1 meanwhile. The caller
// copies the selection and scroll of the level to level + 1 first, so the page looks unchanged.
void AddKeyBindRow(int level, const char* label, int32_t* key);
// A blank line and the text, at the level and again at level + 1.
void AddKeyBindHeading(int level, const char* text);
void ClampMenuScroll();
bool IsNextMenuRowVisible(int level);
void SetMenuPageStep(int step);
int GetMenuValueDelta();
// Text types for EditTextWithKeyboard.
inline constexpr int kTextTypeText = 0;
inline constexpr int kTextTypeInteger = 1;
inline constexpr int kTextTypeDecimal = 3;
bool EditTextWithKeyboard(char* buffer, int size, int type, bool allowMinus);
// A typed integer in base 10: 0 for a text without one; a number past the int range stops at its end.
int TypedInt(const char* text);
// The first row of a typed-name page: the text (or "Type here"), typing goes in while the cursor rests on it,
// Enter there does nothing. `text` holds kTypedTextSize chars.
inline constexpr int kTypedTextSize = 64;
void MenuTypedTextRow(int level, char* text);
// A typed number with a "Set" row under it; always the last thing declared on its level.
void MenuFloatInputRow(int level, char* buffer, int size, float* out);
// A number setting: "%s: %g%s" (the label, the value, the blinking ellipsis) as a submenu row; entered, a typed
// number into `text` (128 chars, the row's own) with its "Set" row one level deeper; while not entered, the
// text follows the value.
inline constexpr int kMenuNumberTextSize = 128;
void MenuNumberRow(int level, const char* label, float* value, char* text);
void MenuDoubleInputRow(int level, char* buffer, int size, double* out);
void MenuIntInputRow(int level, char* buffer, int size, int* out);
// A submenu that, while entered, shows "Press a key..." one level deeper and stores the next key or pad
// button pressed (as a key code) in *key, then goes back to its own level.
void MenuKeyCaptureRow(int level, const char* text, const char* hint, int32_t* key);
void MenuInfoSourceRow(int slot, int level, const char* label, InfoFormatter formatter, int a1, const char* a2,
                       int a3, int a4);
void DrawMenuToggleText(int level, uint8_t grey, const char* text, bool value);
// "%s %s%s": the label, then "~g~On" or "~r~Off", cut to 63 characters.
void FormatToggleText(char* out, const char* text, bool value);
// snprintf for row labels: a label that does not fit is cut.
void FormatMenuLabel(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// "..." while the blink timer is in its second half, else a blank.
const char* GetBlinkingEllipsis();

// ---- layout ----
float GetMenuTextX();
float GetMenuScreenRowY(int screenRow);
float GetMenuRowY(int rowIndex);
bool IsMenuScreenRowSelected(int screenRow);
