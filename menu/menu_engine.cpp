// The menu frame: navigation keys, key repeat, the box around the rows and the replay of stored menu paths.
#include "menu/menu_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "core/maths.h"
#include "core/module.h"
#include "core/queues.h"
#include "core/screen.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_palette.h"

int g_nMenuDepth = 0;
int g_anMenuSelection[kMenuLevels] = {};
int g_anMenuScroll[kMenuLevels] = {};
int g_anMenuRowCount[kMenuLevels] = {};
// Index of the level's last row, -1 while it has none.
int g_anMenuLastRow[kMenuLevels] = {};
std::string g_aMenuSelectedText[kMenuLevels];
const char* g_pMenuHint = nullptr;
const char* g_pMenuActivatedText = nullptr;
int g_nMenuPageStep = 0;
uint8_t g_bMenuRescroll = 0;
uint8_t g_bMenuBounce = 0;
float g_fMenuRight = 0.0f;
float g_fMenuBottom = 0.0f;
double g_dMenuBlinkTimer = 0.0;
uint8_t g_bTextEditThisFrame = 0;

// One less than the rows on screen: 9 shows ten, screen rows 0 to 9.
int g_nMenuHeight = 9;
float g_fMenuWidth = 0.239f;
float g_fMenuX = 0.032f;
float g_fMenuY = 0.032f;
float g_fTextSize = 0.97f;
uint8_t g_bHints = 1;
// Seconds between repeated steps of a held key: 0.025 gives about 40 steps a second.
double g_dScrollInterval = 0.025;
uint8_t g_bCustomKeybinds = 1;

CKeyRepeat g_MenuUpRepeat, g_MenuDnRepeat, g_MenuLeftRepeat, g_MenuRightRepeat;
CInfoDisplaySlot g_InfoDisplaySlots[kInfoDisplaySlots];

namespace {

bool (*g_pfnMenuShutQuery)() = nullptr;
bool g_bMenuHadInput = false;

// The tree custom hotkeys replay their paths through; the main menu sets it at load.
void (*g_pfnHotkeyMenuPage)() = nullptr;


// GetMenuScreenRowY repeats the bar height, separator and text drop as literals; change both
// together or the texts leave their bands.
constexpr float kBarHeight = 0.032f;
constexpr float kSeparator = 0.005f;
constexpr float kTextInset = 0.004f;
constexpr float kTextDrop = 0.006f;
constexpr int kBandAlpha = 170;
constexpr int kMaxKeyRepeatSteps = 10000;
constexpr char kTitlePrefix[] = "Trennic";
constexpr char kTitleRightText[] = "III";

// The bounce: its own position, which way each coordinate moves, and when to ask the date again.
float g_fBounceX = 0.0f, g_fBounceY = 0.0f;
uint8_t g_bBounceLeft = 0, g_bBounceUp = 0;
bool g_bBounceStarted = false;
double g_dBounceRecheckTimer = 0.0;
uint8_t g_bBounceFirstCheck = 1;
// Bottom of the whole box with counter and hint, where g_fMenuBottom ends at the rows; the bounce
// turns on this one.
float g_fMenuBoxBottom = 0.0f;

// The level the navigation keys act on. Back on the top level leaves the depth at -1 until the next menu
// frame clamps it, so array accesses go through this.
int NavigatedLevel() { return std::clamp(g_nMenuDepth, 0, kMenuLevels - 1); }

void QueueMenuText(float x, float y, uint8_t modeC, uint8_t centre, const char* text) {
  QueueInterfaceText(CTextLook{.centre = centre, .modeC = modeC}, x, y,
                     g_fTextSize * static_cast<float>(GetInverseAspectRatio()), g_fTextSize, 255, text);
}

// The box's bands (and its texts) wait for the frame's end, to lie above what the HUD pass draws after the menu step.
void DrawBar(float left, float top, float right, float bottom, int red, int green, int blue, int alpha) {
  QueuePanelRect(AdjustWidthForAspect(left), top, AdjustWidthForAspect(right), bottom, red, green, blue, alpha);
}

// Moves its own copy of the position by 0.02 a second, so a frame of 0.05 s moves it 0.001. The
// right and bottom edges tested are those of the last frame drawn, as RunMenuFrame works them out
// after this call.
void UpdateBounce() {
  if (!g_bMenuBounce) return;
  if (!g_bBounceStarted) {
    g_bBounceStarted = true;
    g_fBounceX = g_fMenuX;
    g_fBounceY = g_fMenuY;
  }
  const float move = static_cast<float>(GetFrameSeconds() * 0.02);
  g_fBounceX += g_bBounceLeft ? -move : move;
  g_fBounceY += g_bBounceUp ? -move : move;
  if (g_fBounceX < 0.0f) {
    g_fBounceX = 0.0f;
    g_bBounceLeft = 0;
  }
  if (g_fBounceY < 0.0f) {
    g_fBounceY = 0.0f;
    g_bBounceUp = 0;
  }
  if (g_fMenuRight >= 1.0f) g_bBounceLeft = 1;
  if (g_fMenuBoxBottom >= 1.0f) g_bBounceUp = 1;
  g_fMenuX = g_fBounceX;
  g_fMenuY = g_fBounceY;
}

// Slots are tried in order and each one that fires replays at once, so two hotkeys on the same key
// both run. A combination needs Key1 held and Key2 newly pressed.
void CheckHotkeys() {
  for (int slot = 0; slot < kCustomHotkeyCount; ++slot) {
    const CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
    if (!hotkey.IsValid()) continue;
    const bool fired = hotkey.UsesMultiple
                           ? IsKeyDown(hotkey.Key1, true) && IsKeyJustPressed(hotkey.Key2, true)
                           : IsKeyJustPressed(hotkey.Key1, true);
    if (!fired) continue;
    RunHotkeyMenuFrame(hotkey.MenuAmount, hotkey.Menu[0], hotkey.Menu[1], hotkey.Menu[2], hotkey.Menu[3],
                       hotkey.Menu[4], hotkey.Menu[5], hotkey.Menu[6], hotkey.Menu[7]);
    if (hotkey.UseSubtitle) ShowQuickMessage(hotkey.Subtitle);
  }
}

}  // namespace

// ---- layout ----

float GetMenuTextX() { return AdjustWidthForAspect(g_fMenuX + kTextInset); }

// With the menu at 0.032, screen row 0 has its text at 0.032 + 0.032 + 0.005 + 0.006 = 0.075, and
// row 2 at 0.139.
float GetMenuScreenRowY(int screenRow) {
  return static_cast<float>(screenRow * 0.032 + (g_fMenuY + 0.032 + 0.005 + 0.006));
}

// Row 12 with a scroll of 3 stands on screen row 9. The subtraction is done in 64 bits because a
// replayed path can make the scroll any int.
float GetMenuRowY(int rowIndex) {
  return GetMenuScreenRowY(static_cast<int>(int64_t{rowIndex} - g_anMenuScroll[NavigatedLevel()]));
}

bool IsMenuScreenRowSelected(int screenRow) {
  const int level = NavigatedLevel();
  return int64_t{g_anMenuScroll[level]} + screenRow == g_anMenuSelection[level];
}

const char* GetBlinkingEllipsis() { return g_dMenuBlinkTimer > 0.5 ? "..." : " "; }

// ---- keys ----

int CKeyRepeat::Update(int key) {
  // The first 0.3 s of a hold only count up, since the press itself already made one step
  // elsewhere. After that frame time is saved up and paid out in intervals: 0.06 s at 0.025 gives
  // two steps and carries 0.01 into the next frame. Releasing the key clears both sums.
  const double dt = GetFrameSeconds();
  int steps = 0;
  if (IsKeyDown(key, true)) {
    if (heldSeconds > 0.3) {
      stepAccumulator += dt;
      // An interval of 0, which KeepSoundMenuLayout accepts, turns the repeat off here instead of
      // looping without end.
      while (g_dScrollInterval > 0.0 && stepAccumulator > g_dScrollInterval) {
        stepAccumulator -= g_dScrollInterval;
        // An interval typed or stored far below a frame's length would take this loop for ever, once the
        // subtraction no longer changes the sum: a frame takes at most so many steps and drops the rest.
        if (++steps == kMaxKeyRepeatSteps) {
          stepAccumulator = 0.0;
          break;
        }
      }
    } else {
      heldSeconds += dt;
    }
  } else {
    heldSeconds = 0.0;
    stepAccumulator = 0.0;
  }
  return steps;
}

// A fresh press returns before the repeats are updated, so it counts as exactly one step; a
// repeating left key goes before the right. Each call feeds frame time to the repeats, so a second
// call in the same frame would count that time twice.
int GetMenuValueDelta() {
  if (IsKeyJustPressed(g_nKeyMenuLeft, true)) return -1;
  if (IsKeyJustPressed(g_nKeyMenuRight, true)) return 1;
  const int left = g_MenuLeftRepeat.Update(g_nKeyMenuLeft);
  if (left != 0) return -left;
  return g_MenuRightRepeat.Update(g_nKeyMenuRight);
}

// Lasts until the next ProcessMenuKeys, which clears it, so a page that wants the step has to ask
// again each frame.
void SetMenuPageStep(int step) { g_nMenuPageStep = step; }

void SetMenuShutQuery(bool (*query)()) { g_pfnMenuShutQuery = query; }

// Selection and depth may leave their ranges here. They are brought back when the page is built:
// the depth by RunMenuFrame, the selection by MenuEndLevel, which knows the number of rows.
void ProcessMenuKeys() {
  // The pad's toggle is LB with B, and B alone is Back: the frame that opens or closes the menu navigates
  // nothing, so the menu reopens on the level it was closed on.
  const bool toggled = IsKeyJustPressed(g_nKeyMenuToggle, true);
  if (toggled) g_bMenuOpen = !g_bMenuOpen;
  // Asked after the toggle, so the menu cannot be opened while the query says it is shut.
  if (g_pfnMenuShutQuery != nullptr && g_pfnMenuShutQuery()) g_bMenuOpen = 0;
  if (g_bMenuOpen && !toggled) {
    const int level = NavigatedLevel();
    if (g_nMenuPageStep != 0) g_anMenuSelection[level] += GetMenuValueDelta() * g_nMenuPageStep;
    if (IsKeyJustPressed(g_nKeyMenuUp, true)) {
      g_anMenuSelection[level] -= 1;
      g_bMenuRescroll = 1;
    }
    if (IsKeyJustPressed(g_nKeyMenuDn, true)) {
      g_anMenuSelection[level] += 1;
      g_bMenuRescroll = 1;
    }
    if (IsKeyJustPressed(g_nKeyMenuEnter, true)) g_nMenuDepth += 1;
    if (IsKeyJustPressed(g_nKeyMenuBack, true)) g_nMenuDepth -= 1;
  }
  g_nMenuPageStep = 0;
  // The toggle counts as input too, so the frame that closes the menu still reports it.
  g_bMenuHadInput = g_bMenuOpen || toggled;
  if (g_bCustomKeybinds) CheckHotkeys();
}

bool MenuHadInputThisFrame() { return g_bMenuHadInput; }

// Adds the repeats of held keys to the single steps ProcessMenuKeys makes on a press. The blink
// timer runs on with the menu shut.
void ApplyMenuKeyRepeat() {
  if (g_bMenuOpen) {
    const int level = NavigatedLevel();
    g_anMenuSelection[level] -= g_MenuUpRepeat.Update(g_nKeyMenuUp);
    g_anMenuSelection[level] += g_MenuDnRepeat.Update(g_nKeyMenuDn);
  }
  g_dMenuBlinkTimer += GetFrameSeconds();
  if (g_dMenuBlinkTimer > 1.0) g_dMenuBlinkTimer -= 1.0;
}

// ---- layout ----

namespace {

// The finite test turns away NaN and infinity even where the upper bound is HUGE_VAL, which
// therefore means no upper limit.
bool Within(double value, double lowest, double highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

template <typename T>
void KeepIfBroken(T& value, T before, bool sound) {
  if (!sound) value = before;
}

}  // namespace

// Take this copy before the settings may change, then hand it to KeepSoundMenuLayout afterwards.
CMenuLayout GetMenuLayout() {
  return {g_fMenuWidth, g_fMenuX, g_fMenuY, g_fTextSize, g_fTrainerAspectValue, g_dScrollInterval};
}

bool IsSoundAspectRatio(float ratio) { return Within(ratio, 0.0, 10.0) && ratio > 0.0f; }

// Each value is judged alone: a width of 0 goes back to the earlier one while a good position set
// with it stays. The earlier values are not checked, so they must be sound themselves.
void KeepSoundMenuLayout(const CMenuLayout& before) {
  KeepIfBroken(g_fMenuWidth, before.width, Within(g_fMenuWidth, 0.0, 1.0) && g_fMenuWidth > 0.0f);
  KeepIfBroken(g_fMenuX, before.x, Within(g_fMenuX, 0.0, 1.0));
  KeepIfBroken(g_fMenuY, before.y, Within(g_fMenuY, 0.0, 1.0));
  KeepIfBroken(g_fTextSize, before.textSize, Within(g_fTextSize, 0.01, 10.0));
  KeepIfBroken(g_fTrainerAspectValue, before.aspectRatio, IsSoundAspectRatio(g_fTrainerAspectValue));
  KeepIfBroken(g_dScrollInterval, before.scrollInterval, Within(g_dScrollInterval, 0.0, HUGE_VAL));
}

// ---- levels ----

void ClampMenuScroll() {
  for (int level = 0; level < kMenuLevels; ++level) {
    // In one step and in 64 bits: a stored hotkey path can put any int here, and the height is a setting.
    const int64_t selection = g_anMenuSelection[level];
    // Keeps the scroll between selection - height and selection. With height 9, selection 15 moves
    // a scroll of 3 to 6, showing rows 6 to 15; selection 2 moves a scroll of 6 back to 2.
    const int64_t scroll = std::max<int64_t>(g_anMenuScroll[level], selection - g_nMenuHeight);
    g_anMenuScroll[level] = static_cast<int>(std::min(scroll, selection));
  }
}

void MenuEndLevel(int level) {
  if (level < 0 || level >= kMenuLevels) return;
  // Past the last row wraps to the first. Without rows the last row is -1, so selection 0 also
  // comes through here and stays 0.
  if (g_anMenuSelection[level] > g_anMenuLastRow[level]) g_anMenuSelection[level] = 0;
  // Below the first row wraps to the last; a level without rows has none, and stays on its first place.
  if (g_anMenuSelection[level] < 0) g_anMenuSelection[level] = std::max(g_anMenuLastRow[level], 0);
  ClampMenuScroll();
}

// The count of rows added so far is the index of the next one, so this must be asked before that
// row is counted.
bool IsNextMenuRowVisible(int level) {
  if (level < 0 || level >= kMenuLevels) return false;
  const int n = g_anMenuRowCount[level];
  return g_anMenuScroll[level] <= n && n <= int64_t{g_anMenuScroll[level]} + g_nMenuHeight;
}

// ---- the frame ----

void RunMenuFrame(void (*page)()) {
  if (g_fMenuX < 0.0f) g_fMenuX = 0.0f;
  if (g_fMenuY < 0.0f) g_fMenuY = 0.0f;
  // The bounce writes its position into the settings for the length of the frame; these copies are
  // put back at the end so that it never becomes the configured one.
  const float configuredX = g_fMenuX;
  const float configuredY = g_fMenuY;
  // Remembered because the date check below can change g_bMenuBounce before the position is
  // restored.
  const bool bouncing = g_bMenuBounce != 0;
  UpdateBounce();

  const float left = g_fMenuX;
  const float right = left + g_fMenuWidth;
  const float top = g_fMenuY;
  const float rowsTop = top + kBarHeight + kSeparator;
  const float rowsBottom = rowsTop + static_cast<float>(g_nMenuHeight + 1) * kBarHeight;
  g_fMenuRight = AdjustWidthForAspect(right);

  for (int level = 0; level < kMenuLevels; ++level) {
    g_anMenuRowCount[level] = 0;
    g_anMenuLastRow[level] = -1;
    // Levels below the cursor start again at their first row. The depth is compared before it is
    // clamped: Back on the top level leaves -1, so level 0 is reset as well.
    if (level > g_nMenuDepth) g_anMenuSelection[level] = 0;
  }
  g_nMenuDepth = std::clamp(g_nMenuDepth, 0, kMenuLevels - 1);

  g_dBounceRecheckTimer += GetFrameSeconds();
  if (g_bBounceFirstCheck || g_dBounceRecheckTimer > 5.0) {
    g_bBounceFirstCheck = 0;
    g_bMenuBounce = IsFirstOfApril();
    g_dBounceRecheckTimer = 0.0;
  }

  char text[64];
  std::snprintf(text, sizeof text, "%s MENU %s", kTitlePrefix, kModuleVersion);
  QueueMenuText(AdjustWidthForAspect(left + kTextInset), top + kTextDrop, 0, 0, text);
  DrawBar(left, top, right, top + kBarHeight, 0, 0, 0, kBandAlpha);
  DrawBar(left, top + kBarHeight, right, rowsTop, 255, 255, 255, 255);

  // The rows count themselves into the arrays cleared above, and ending a level settles selection
  // and scroll, so the bands and the counter have to come after this call.
  if (page != nullptr) page();

  // Read again because the page may have changed the depth.
  const int depth = NavigatedLevel();
  // Compares an index with the height: at height 9 the bar appears from the eleventh row, index
  // 10, and the bands give up its width.
  const bool scrollBar = g_anMenuLastRow[depth] > g_nMenuHeight;
  const float bandRight = scrollBar ? right - kTextInset : right;
  for (int row = 0; row <= g_nMenuHeight; ++row) {
    HostRgba colour = GetMenuRowColour(row);
    int red = colour.red, green = colour.green, blue = colour.blue;
    if (!IsMenuScreenRowSelected(row)) {
      // Unselected rows keep 17.5 percent of their colour, cut to a whole number: 100 becomes 17.
      red = static_cast<int>(red * 0.175);
      green = static_cast<int>(green * 0.175);
      blue = static_cast<int>(blue * 0.175);
    }
    const float bandTop = rowsTop + static_cast<float>(row) * kBarHeight;
    DrawBar(left, bandTop, bandRight, bandTop + kBarHeight, red, green, blue, kBandAlpha);
  }

  QueueMenuText(AdjustWidthForAspect(right - kTextInset), top + kTextDrop, 1, 0, kTitleRightText);

  if (scrollBar) {
    DrawBar(right - kTextInset, rowsTop, right, rowsBottom, 0, 0, 0, kBandAlpha);
    // Selection 5 with last row 20 gives 0.25, a quarter of the thumb's way; the thumb is one bar
    // high, so its travel ends one bar above the bottom.
    const float t = static_cast<float>(static_cast<double>(g_anMenuSelection[depth]) / g_anMenuLastRow[depth]);
    DrawBar(right - kTextInset, Lerp(rowsTop, rowsBottom - kBarHeight, t), right,
            Lerp(rowsTop + kBarHeight, rowsBottom, t), 255, 255, 255, 255);
  }

  g_fMenuBottom = rowsBottom;
  const float counterTop = rowsBottom + kSeparator;
  const float counterBottom = counterTop + kBarHeight;
  DrawBar(left, rowsBottom, right, counterTop, 255, 255, 255, 255);
  DrawBar(left, counterTop, right, counterBottom, 0, 0, 0, kBandAlpha);
  // Counts from 1, so the first of 12 rows reads 1/12; widened first, as adding 1 to the largest
  // int would overflow.
  std::snprintf(text, sizeof text, "%lld/%d", static_cast<long long>(g_anMenuSelection[depth]) + 1,
                g_anMenuRowCount[depth]);
  QueueMenuText(AdjustWidthForAspect(left + kTextInset), counterTop + kTextDrop, 0, 0, text);
  g_fMenuBoxBottom = counterBottom;

  if (g_bHints && g_pMenuHint != nullptr) {
    const float hintBottom = counterBottom + kBarHeight;
    DrawBar(left, counterBottom, right, hintBottom, 0, 0, 0, kBandAlpha);
    // The buffer cuts a hint to 63 characters.
    std::snprintf(text, sizeof text, "%s", g_pMenuHint);
    QueueMenuText(AdjustWidthForAspect(left + g_fMenuWidth / 2.0f), counterBottom + kTextDrop, 0, 1, text);
    g_fMenuBoxBottom = hintBottom;
  }

  if (g_bMenuRescroll) {
    ClampMenuScroll();
    g_bMenuRescroll = 0;
  }
  if (bouncing) {
    g_fMenuX = configuredX;
    g_fMenuY = configuredY;
  }
}

void SetHotkeyMenuPage(void (*page)()) { g_pfnHotkeyMenuPage = page; }

// Runs a whole frame with the cursor placed as if the path had been entered by hand. For the path
// 3, 1 the depth is 2, one level below its last row, just where Enter on that row would have left
// it.
void RunHotkeyMenuFrame(int depth, int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7) {
  const int savedDepth = g_nMenuDepth;
  int savedSelection[kMenuLevels];
  int savedScroll[kMenuLevels];
  // All levels are saved, not just the path's, because the frame resets deeper selections and
  // clamps every scroll.
  std::memcpy(savedSelection, g_anMenuSelection, sizeof savedSelection);
  std::memcpy(savedScroll, g_anMenuScroll, sizeof savedScroll);

  const int path[8] = {p0, p1, p2, p3, p4, p5, p6, p7};
  g_nMenuDepth = depth;
  for (int level = 0; level < 8; ++level) {
    g_anMenuSelection[level] = path[level];
    // Scrolling to the selected row makes it the first on screen, so it counts as visible however
    // far down the page it is.
    g_anMenuScroll[level] = path[level];
  }
  RunMenuFrame(g_pfnHotkeyMenuPage);

  // Also undoes depth changes made by the replayed page, so an open menu keeps its place.
  g_nMenuDepth = savedDepth;
  std::memcpy(g_anMenuSelection, savedSelection, sizeof savedSelection);
  std::memcpy(g_anMenuScroll, savedScroll, sizeof savedScroll);
}
