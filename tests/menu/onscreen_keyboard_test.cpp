// The on-screen keyboard as a pad player uses it: it shows on a text field, the D-pad moves its cursor and
// wraps, A types, "SF" shifts, "BK" deletes, "RT" puts it away until the field is left.
#include <string>
#include <vector>

#include "core/input.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "menu/onscreen_keyboard.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::kVkDown;
using testing_support::kVkUp;

constexpr int kVkF9 = 120;
// The first key of each row in the order drawn: rows of 14, 13, 12 and 11 keys.
constexpr int kRowStart[] = {0, 14, 27, 39, 50};
// Trainer Settings > Edit Custom Keybinds > Hotkey 1 > Description.
constexpr int kTrainerSettingsRow = 6, kEditCustomKeybindsRow = 7, kDescriptionRow = 2;

class OnScreenKeyboardTest : public testing_support::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sim::SetPadConnected(0, true);
    CCustomHotkey& hotkey = g_aCustomHotkeys[0];
    hotkey.Key1 = kVkF9;
    hotkey.MenuAmount = 1;
  }
  // The cursor on the hotkey's description, the last input from the keyboard.
  void OpenDescription() {
    OpenMenu();
    Enter({kTrainerSettingsRow, kEditCustomKeybindsRow, 0});
    Tap(kVkDown, kDescriptionRow);
    RunFrames(1);
  }
  static const char* Description() { return g_aCustomHotkeys[0].Subtitle; }

  struct Keyboard {
    int keys = 0;
    int row = -1, column = -1;  // the cursor key
  };
  // The keyboard as drawn in the last frame: its keys are the rectangles of alpha 200, the cursor's grey.
  static Keyboard Drawn() {
    Keyboard keyboard;
    for (const sim::DrawEntry& e : sim::DrawLog()) {
      if (e.kind != sim::DrawKind::kRect || e.colour.alpha != 200) continue;
      if (e.colour.red == 127) {
        for (int row = 0; row < 4; ++row)
          if (keyboard.keys >= kRowStart[row] && keyboard.keys < kRowStart[row + 1]) {
            keyboard.row = row;
            keyboard.column = keyboard.keys - kRowStart[row];
          }
      }
      ++keyboard.keys;
    }
    return keyboard;
  }
  static bool Shown() { return Drawn().keys == 50; }
  void ExpectCursor(int row, int column) {
    const Keyboard keyboard = Drawn();
    EXPECT_EQ(keyboard.keys, 50);
    EXPECT_EQ(keyboard.row, row);
    EXPECT_EQ(keyboard.column, column);
  }
  // Moves the cursor to a key from where it is, one D-pad press at a time.
  void PadTimes(uint16_t button, int times) {
    for (int i = 0; i < times; ++i) TapPad(button);
  }
  // A on the cursor key; the key is typed in the frame after, and the field shows it in the next.
  void PressA() {
    TapPad(sim::kPadA);
    RunFrames(2);
  }
};

TEST_F(OnScreenKeyboardTest, ShowsOnATextFieldOnceThePadIsUsed) {
  OpenDescription();
  EXPECT_FALSE(Shown()) << "the keyboard was used last";
  TapPad(sim::kPadX);
  ExpectCursor(0, 0);
  EXPECT_TRUE(Shows("BK"));
  EXPECT_TRUE(Shows("q"));
  EXPECT_TRUE(Shows("SF"));

  // Away from the field it goes, in the first frame without an edit.
  g_bOnScreenKeyboard = 0;
  RunFrames(1);
  EXPECT_FALSE(Shown());
  g_bOnScreenKeyboard = 1;
  RunFrames(1);
  EXPECT_TRUE(Shown());
  g_bOnScreenKeyboardWithoutController = 1;
  Tap('A');  // typing on the keyboard makes it the last input again
  EXPECT_TRUE(Shown()) << "shown without a pad too";
  g_bOnScreenKeyboardWithoutController = 0;
  RunFrames(1);
  EXPECT_FALSE(Shown());
  EXPECT_STREQ(Description(), "a");
}

TEST_F(OnScreenKeyboardTest, TheDPadMovesTheCursorAndWrapsWithoutMovingTheMenu) {
  OpenDescription();
  TapPad(sim::kPadX);
  const int selection = g_anMenuSelection[3];

  TapPad(sim::kPadLeft);
  ExpectCursor(0, 13);  // left of the first key is the last
  TapPad(sim::kPadRight);
  ExpectCursor(0, 0);  // right of the last is the first
  PadTimes(sim::kPadRight, 3);
  TapPad(sim::kPadDown);
  ExpectCursor(1, 2);  // row 1 lies 1.5 keys right of row 0: the same place is one key less
  TapPad(sim::kPadUp);
  ExpectCursor(0, 3);
  PadTimes(sim::kPadDown, 3);
  ExpectCursor(3, 2);
  TapPad(sim::kPadDown);
  ExpectCursor(0, 2);  // down from the last row is the first
  TapPad(sim::kPadUp);
  ExpectCursor(3, 2);  // and up from the first is the last
  PadTimes(sim::kPadRight, 18);
  ExpectCursor(3, 9);  // 18 steps along a row of 11
  PadTimes(sim::kPadUp, 2);
  PadTimes(sim::kPadRight, 3);
  ExpectCursor(1, 12);
  TapPad(sim::kPadDown);
  ExpectCursor(2, 11);  // a row with fewer keys takes its last

  EXPECT_EQ(g_anMenuSelection[3], selection);
  EXPECT_EQ(g_nMenuDepth, 3);
}

TEST_F(OnScreenKeyboardTest, AKeysTypeShiftAndDelete) {
  OpenDescription();
  TapPad(sim::kPadX);
  PadTimes(sim::kPadDown, 2);
  PressA();  // "a"
  EXPECT_STREQ(Description(), "a");
  TapPad(sim::kPadDown);
  TapPad(sim::kPadLeft);
  ExpectCursor(3, 10);
  TapPad(sim::kPadA);  // "SF"
  RunFrames(1);
  EXPECT_TRUE(Shows("Z"));
  EXPECT_TRUE(Shows("?"));
  EXPECT_FALSE(Shows("z"));
  EXPECT_TRUE(IsKeyDown(kKeyLeftShift, false)) << "shift is held in the keyboard snapshot";
  TapPad(sim::kPadRight);
  PressA();  // "Z"
  EXPECT_STREQ(Description(), "aZ");
  PadTimes(sim::kPadUp, 3);  // the top row: digits shifted to their symbols
  PadTimes(sim::kPadRight, 1);
  ExpectCursor(0, 2);
  PressA();
  EXPECT_STREQ(Description(), "aZ@");

  PadTimes(sim::kPadLeft, 3);
  ExpectCursor(0, 13);
  PressA();  // "BK"
  EXPECT_STREQ(Description(), "aZ");
  PadTimes(sim::kPadDown, 1);
  ExpectCursor(1, 12);  // "\" has no key: A on it types nothing
  PressA();
  EXPECT_STREQ(Description(), "aZ");
}

TEST_F(OnScreenKeyboardTest, RTPutsTheKeyboardAwayUntilTheFieldIsLeft) {
  OpenDescription();
  TapPad(sim::kPadX);
  PadTimes(sim::kPadDown, 2);
  PadTimes(sim::kPadLeft, 1);
  ExpectCursor(2, 11);
  TapPad(sim::kPadA);
  RunFrames(1);
  EXPECT_FALSE(Shown());
  RunFrames(2);
  EXPECT_FALSE(Shown());

  // The D-pad moves the menu again; back on the field the keyboard shows on its first key, which the press
  // that moved the menu does not move.
  TapPad(sim::kPadDown);
  EXPECT_EQ(g_anMenuSelection[3], kDescriptionRow + 1);
  EXPECT_FALSE(Shown());
  TapPad(sim::kPadUp);
  EXPECT_EQ(g_anMenuSelection[3], kDescriptionRow);
  ExpectCursor(0, 0);
}

TEST_F(OnScreenKeyboardTest, ANumberFieldTakesTheTypedDigits) {
  OpenMenu();
  Enter({kTrainerSettingsRow, 15});  // "Fast Scroll Interval", its field holding "0.025"
  TapPad(sim::kPadX);
  TapPad(sim::kPadLeft);
  ExpectCursor(0, 13);
  for (int i = 0; i < 5; ++i) PressA();  // "BK"
  EXPECT_TRUE(Shows("Type here"));
  PadTimes(sim::kPadRight, 11);
  ExpectCursor(0, 10);
  PressA();  // "0"
  PadTimes(sim::kPadDown, 3);
  TapPad(sim::kPadLeft);
  ExpectCursor(3, 8);
  PressA();  // "."
  TapPad(sim::kPadDown);
  PadTimes(sim::kPadLeft, 3);
  ExpectCursor(0, 5);
  PressA();  // "5"
  EXPECT_TRUE(Shows("0.5"));
  // "RT", then down to "Set" and A.
  PadTimes(sim::kPadDown, 2);
  PadTimes(sim::kPadRight, 7);
  ExpectCursor(2, 11);
  TapPad(sim::kPadA);
  TapPad(sim::kPadDown);
  TapPad(sim::kPadA);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(g_dScrollInterval, 0.5);
  EXPECT_EQ(g_nMenuDepth, 2);
}

}  // namespace
