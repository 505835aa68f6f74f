/*
 * Drives single menu rows and checks what they store, show and return. Most tests pass a small
 * page function to a helper that simulates key presses for one frame, runs that page through the
 * menu engine by hand and leaves the results in the engine's globals. The text-editing test calls
 * the editor directly, and the paging test goes through the real menu instead. Selection, depth
 * and the field buffers live in globals, so consecutive helper calls within a test continue from
 * where the last one stopped.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/queues.h"
#include "menu/menu_engine.h"
#include "sim/sim.h"
#include "tests/menu/menu_test_support.h"

namespace {

using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using MenuRowsTest = testing_support::MenuTest;

constexpr int kVkShift = 160;
constexpr int kVkMinus = 189;
constexpr int kVkPeriod = 190;
constexpr int kVkBackspace = 8;

// Lets the next frame see the keys as newly pressed, then runs one menu frame of a page of the test's own
// (the menu stays closed for the input driver, so only this page runs).
void PressThenRunPage(std::initializer_list<int> keys, void (*page)()) {
  sim::RunFrames(1);  // the last keys come up, so the same key can be pressed again
  for (int key : keys) sim::KeyDown(key);
  sim::RunFrames(1);
  // The frame above has already sampled the keys, so releasing them here doesn't hide the press
  // from the menu calls below.
  for (int key : keys) sim::KeyUp(key);
  g_bMenuOpen = 1;
  ProcessMenuKeys();
  ApplyMenuKeyRepeat();
  RunMenuFrame(page);
  DrawQueuedPanels();  // the box's bands, as the frame's end draws them
  // Closed again so that the frames run by the next call don't drive the menu themselves.
  g_bMenuOpen = 0;
}

TEST_F(MenuRowsTest, TypingIntoATextFollowsItsType) {
  struct Case {
    int type;
    bool allowMinus;
    const char* before;
    std::vector<int> keys;
    bool shift;
    // The capacity passed to the editor, not the real 16-byte buffer: 4 leaves room for three
    // characters and the terminator, so "abc" is already full.
    int size;
    const char* after;
    // The expected return value. It isn't a plain before/after comparison: Backspace on an empty
    // text leaves it empty and still reports true.
    bool changed;
  };
  // In a decimal field minus acts on the sign wherever typing stands: "12" becomes "-12", and a
  // second minus overwrites the sign with a zero, giving "012". In a plain text it is appended
  // like other characters. Backspace is applied before letters typed in the same frame, so "ab"
  // with Backspace and C gives "ac".
  const Case cases[] = {
      {kTextTypeDecimal, true, "12", {kVkMinus}, false, 16, "-12", true},
      {kTextTypeDecimal, true, "-12", {kVkMinus}, false, 16, "012", true},
      {kTextTypeDecimal, false, "12", {kVkMinus}, false, 16, "12", false},
      {kTextTypeText, true, "12", {kVkMinus}, false, 16, "12-", true},
      {kTextTypeText, true, "ab", {'C'}, true, 16, "abC", true},
      {kTextTypeText, true, "ab", {'C'}, false, 16, "abc", true},
      {kTextTypeText, true, "", {'1', '9'}, true, 16, "!(", true},
      {kTextTypeInteger, true, "5", {'1'}, true, 16, "5", false},
      {kTextTypeInteger, true, "5", {'1', '0'}, false, 16, "501", true},  // digits append in key order 0..9
      {kTextTypeDecimal, true, "1", {kVkPeriod}, false, 16, "1.", true},
      {kTextTypeInteger, true, "1", {kVkPeriod}, false, 16, "1", false},
      {kTextTypeText, true, "abc", {'D'}, false, 4, "abc", false},
      {kTextTypeDecimal, true, "123", {kVkMinus}, false, 4, "123", false},
      {kTextTypeText, true, "", {kVkBackspace}, false, 16, "", true},
      {kTextTypeText, true, "ab", {kVkBackspace, 'C'}, false, 16, "ac", true},
  };
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    char buffer[16] = {};
    std::snprintf(buffer, sizeof buffer, "%s", c.before);
    if (c.shift) sim::KeyDown(kVkShift);
    for (int key : c.keys) sim::KeyDown(key);
    RunFrames(1);
    for (int key : c.keys) sim::KeyUp(key);
    // Cleared first so that the check below proves this call set it, including in the cases where
    // the key is refused.
    g_bTextEditThisFrame = 0;
    EXPECT_EQ(EditTextWithKeyboard(buffer, c.size, c.type, c.allowMinus), c.changed);
    EXPECT_STREQ(buffer, c.after);
    EXPECT_EQ(g_bTextEditThisFrame, 1);
    sim::KeyUp(kVkShift);
    // A frame with the keys up, so that a key shared by consecutive cases, such as minus, counts
    // as newly pressed again.
    RunFrames(1);
  }
}

char g_szField[16];
float g_fFieldValue = 0.0f;
void NumberFieldPage() { MenuFloatInputRow(0, g_szField, sizeof g_szField, &g_fFieldValue); }

TEST_F(MenuRowsTest, NumberFieldShowsTypeHereThenSetsItsValueAndReturnsToItsLevel) {
  RunFrames(1);
  PressThenRunPage({}, NumberFieldPage);
  EXPECT_EQ(g_anMenuRowCount[0], 1);  // no "Set" row while empty
  EXPECT_EQ(g_aMenuSelectedText[0], "Type here");

  // One key per call, since keys pressed in the same frame would be taken in the editor's own
  // order and not in the order listed.
  PressThenRunPage({'2'}, NumberFieldPage);
  PressThenRunPage({kVkPeriod}, NumberFieldPage);
  PressThenRunPage({'5'}, NumberFieldPage);
  EXPECT_STREQ(g_szField, "2.5");
  PressThenRunPage({kVkEnter}, NumberFieldPage);  // Enter on the field itself does nothing
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuRowCount[0], 2);

  // Down and Enter are the keypad's 2 and 5, yet they must not type into the field: the value set
  // below is still 2.5.
  PressThenRunPage({kVkDown}, NumberFieldPage);
  EXPECT_EQ(g_aMenuSelectedText[0], "Set");
  PressThenRunPage({kVkEnter}, NumberFieldPage);
  EXPECT_FLOAT_EQ(g_fFieldValue, 2.5f);
  EXPECT_EQ(g_nMenuDepth, 0);
}

// Each number row parses its own way: the float row narrows, the int row stops at the point and at its range.
char g_szNumber[24];
double g_dNumber = 0.0;
int g_nNumber = 0;
void DoubleFieldPage() { MenuDoubleInputRow(0, g_szNumber, sizeof g_szNumber, &g_dNumber); }
void IntFieldPage() { MenuIntInputRow(0, g_szNumber, sizeof g_szNumber, &g_nNumber); }

TEST_F(MenuRowsTest, NumberRowsSetTheirValueEachInItsOwnType) {
  // Both results are listed for each case; the one the page doesn't write must keep the 0 it is
  // reset to. Out-of-range integers saturate, so 99999999999 gives 2147483647.
  const struct {
    const char* typed;
    void (*page)();
    double expectedDouble;
    int expectedInt;
  } cases[] = {
      {"-0.1", DoubleFieldPage, -0.1, 0},
      {"12.75", IntFieldPage, 0, 12},
      {"-3", IntFieldPage, 0, -3},
      {"99999999999", IntFieldPage, 0, INT32_MAX},
      {"-99999999999", IntFieldPage, 0, INT32_MIN},
  };
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::snprintf(g_szNumber, sizeof g_szNumber, "%s", c.typed);
    g_dNumber = 0.0;
    g_nNumber = 0;
    // The previous case left the cursor on "Set" (row 1). Starting from the field again makes one
    // Down reach "Set".
    g_anMenuSelection[0] = 0;
    PressThenRunPage({kVkDown}, c.page);
    ASSERT_EQ(g_aMenuSelectedText[0], "Set");
    PressThenRunPage({kVkEnter}, c.page);
    EXPECT_EQ(g_nMenuDepth, 0);
    EXPECT_DOUBLE_EQ(g_dNumber, c.expectedDouble);
    EXPECT_EQ(g_nNumber, c.expectedInt);
  }
}

const char* const kLongLabel = "A label of sixty characters, padded out to reach that width";
uint8_t g_bLongToggle = 1;
void LongTogglePage() {
  MenuToggleRow(0, kLongLabel, &g_bLongToggle, "A hint");
  MenuEndLevel(0);
}

TEST_F(MenuRowsTest, ToggleLabelEndsInItsStateAndLongLabelsLoseTheEnd) {
  char text[64];
  FormatToggleText(text, "Godmode", true);
  EXPECT_STREQ(text, "Godmode ~g~On");
  FormatToggleText(text, "Godmode", false);
  EXPECT_STREQ(text, "Godmode ~r~Off");
  // The length matters for the cut: 59 characters, a space and the three of "~r~" make 63, which
  // with the terminator fills the 64-byte buffer and leaves no room for "Off".
  ASSERT_EQ(std::strlen(kLongLabel), 59u);
  FormatToggleText(text, kLongLabel, false);
  EXPECT_EQ(std::string(text), std::string(kLongLabel) + " ~r~");
  EXPECT_EQ(std::strlen(text), 63u);

  RunFrames(1);
  PressThenRunPage({}, LongTogglePage);
  EXPECT_STREQ(g_pMenuHint, "A hint");
  PressThenRunPage({kVkEnter}, LongTogglePage);
  EXPECT_EQ(g_bLongToggle, 0);
  EXPECT_EQ(g_nMenuDepth, 0);
}

void InfoFormatterStub(int, const char*, int, int, char* out) { out[0] = '\0'; }
void InfoSourcePage() {
  // The inner row is declared only while the submenu is entered, so the first Enter descends to
  // level 1 and the second activates the row there.
  if (MenuSubmenuRow(0, "Info Displays", nullptr)) {
    MenuInfoSourceRow(5, 1, "Player Health", InfoFormatterStub, 1, "two", 3, 4);
    MenuEndLevel(1);
  }
  MenuEndLevel(0);
}

TEST_F(MenuRowsTest, InfoSourceRowFillsItsSlotAndReturnsToItsLevel) {
  RunFrames(1);
  PressThenRunPage({kVkEnter}, InfoSourcePage);
  EXPECT_EQ(g_nMenuDepth, 1);
  PressThenRunPage({kVkEnter}, InfoSourcePage);
  EXPECT_EQ(g_nMenuDepth, 1);
  const CInfoDisplaySlot& slot = g_InfoDisplaySlots[5];
  EXPECT_EQ(slot.used, 1);
  EXPECT_EQ(slot.formatter, &InfoFormatterStub);
  EXPECT_EQ(slot.a1, 1);
  EXPECT_STREQ(slot.a2, "two");
  EXPECT_EQ(slot.a4, 4);
  EXPECT_STREQ(slot.label, "Player Health");
}

// A step past an end stops on the opposite end row and drops the remainder: Left twice from 10
// goes to 0 and then to 255, not 246. Likewise Right from 255 lands on 0, not 9.
TEST_F(MenuRowsTest, PageStepMovesTenRowsAndWrapsPastEitherEnd) {
  OpenMenu();
  Enter({1, 1, 3, 0});  // Spawn > Ped Spawning > Spawn Options > Weapon: 256 rows
  Tap(kVkRight);
  EXPECT_EQ(g_anMenuSelection[4], 10);
  Tap(kVkLeft, 2);
  EXPECT_EQ(g_anMenuSelection[4], 255);  // below the first row: the last
  Tap(kVkLeft);
  EXPECT_EQ(g_anMenuSelection[4], 245);
  Tap(kVkRight, 2);
  EXPECT_EQ(g_anMenuSelection[4], 0);  // past the last row: the first
}

// A flag row, a callback row, a press row and a row with a hint too long for the hint bar.
uint8_t g_bFlag = 0;
bool g_bCallbackValue = false;
int g_nCallbacks = 0, g_nPresses = 0;
const std::string kLongHint(80, 'h');
void RowFamilyPage() {
  // Activation has raised the depth, so the page lowers it after flipping the flag; otherwise the
  // menu would stay one level down. The callback row below needs no such step from the page.
  if (MenuFlagToggleRow(0, "Flag", g_bFlag != 0, "flag hint")) {
    g_bFlag ^= 1;
    g_nMenuDepth -= 1;
  }
  MenuCallbackToggleRow(
      0, "Callback", g_bCallbackValue,
      [] {
        ++g_nCallbacks;
        g_bCallbackValue = !g_bCallbackValue;
      },
      "callback hint");
  // The depth check keeps the press from being counted, and the depth from falling below 0, unless
  // an activation has raised it.
  if (MenuPressRow(0, "Press") && g_nMenuDepth > 0) {
    ++g_nPresses;
    g_nMenuDepth -= 1;
  }
  MenuActionRow(0, "Long hint", nullptr, kLongHint.c_str());
  MenuEndLevel(0);
}

TEST_F(MenuRowsTest, FlagCallbackAndPressRowsActOncePerEnterAndShowTheirHints) {
  RunFrames(1);
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_STREQ(g_pMenuHint, "flag hint");
  PressThenRunPage({kVkEnter}, RowFamilyPage);
  EXPECT_EQ(g_bFlag, 1);
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_pMenuHint, nullptr) << "an activated flag row stores no hint";
  // An idle frame after the Enter shows that the action doesn't repeat; a second flip would bring
  // the flag back to 0.
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_EQ(g_bFlag, 1);

  PressThenRunPage({kVkDown}, RowFamilyPage);
  EXPECT_STREQ(g_pMenuHint, "callback hint");
  PressThenRunPage({kVkEnter}, RowFamilyPage);
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_EQ(g_nCallbacks, 1);
  EXPECT_TRUE(g_bCallbackValue);
  EXPECT_EQ(g_nMenuDepth, 0);

  PressThenRunPage({kVkDown}, RowFamilyPage);
  EXPECT_EQ(g_aMenuSelectedText[0], "Press");
  EXPECT_EQ(g_pMenuHint, nullptr) << "a press row has no hint";
  EXPECT_EQ(g_nPresses, 0);
  PressThenRunPage({kVkEnter}, RowFamilyPage);
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_EQ(g_nPresses, 1);
  EXPECT_EQ(g_nMenuDepth, 0);
}

TEST_F(MenuRowsTest, TheHintBarShowsTheFirst63CharactersAndOnlyWithHintsOn) {
  RunFrames(1);
  // Puts the cursor straight on the long-hint row, the fourth one declared by the page.
  g_anMenuSelection[0] = 3;
  const auto hintBars = [] {
    // Under the counter bar (which ends 0.037 below the rows), one row high.
    int n = 0;
    // Menu positions are fractions of the screen height and are scaled by 480 to match the drawn
    // rectangles. The bar is 0.032 high, about 15.4 units; half a unit of tolerance absorbs
    // rounding, and the alpha narrows the match further.
    for (const auto& r : Rects())
      n += std::abs(r.top - (g_fMenuBottom + 0.037f) * 480) < 0.5f &&
           std::abs(r.bottom - (g_fMenuBottom + 0.069f) * 480) < 0.5f && r.colour.alpha == 170;
    return n;
  };
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_EQ(hintBars(), 1);
  // The helper draws just the queued panels, so the texts have to be drawn here before they can be
  // looked for.
  DrawQueuedTexts();
  EXPECT_TRUE(Shows(kLongHint.substr(0, 63)));
  EXPECT_FALSE(Shows(kLongHint));

  g_bHints = 0;
  PressThenRunPage({}, RowFamilyPage);
  EXPECT_EQ(hintBars(), 0);
  DrawQueuedTexts();
  EXPECT_FALSE(Shows(kLongHint.substr(0, 63)));
}

// Labels formatted into one buffer that every row reuses.
char g_szSharedLabel[32];
void SharedLabelPage() {
  for (int i = 0; i < 5; ++i) {
    std::snprintf(g_szSharedLabel, sizeof g_szSharedLabel, "Row %d", i);
    MenuActionRow(0, g_szSharedLabel, nullptr, nullptr);
  }
  MenuEndLevel(0);
}

TEST_F(MenuRowsTest, TheActivatedLabelIsTheRowsOwnCopy) {
  RunFrames(1);
  PressThenRunPage({kVkDown}, SharedLabelPage);
  PressThenRunPage({kVkDown}, SharedLabelPage);
  // Two Downs have selected row 2. Rows 3 and 4 are still formatted after it is activated, so the
  // shared buffer ends as "Row 4" and a pointer into it would show the wrong label.
  PressThenRunPage({kVkEnter}, SharedLabelPage);
  ASSERT_NE(g_pMenuActivatedText, nullptr);
  EXPECT_STREQ(g_pMenuActivatedText, "Row 2");  // not what the later rows left in the buffer
}

}  // namespace
