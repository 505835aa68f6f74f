// The keybind creator as a player uses it: capturing keys and pad buttons, a full table of hotkeys, Cancel.
#include <filesystem>
#include <string>

#include "core/input.h"
#include "core/keybinds.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"

namespace {

using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkMenuToggle;

constexpr int kVkLeftCtrl = 162;
constexpr int kVkReturn = 13;
constexpr int kVkInsert = 45;

// Creator rows with the combo off.
constexpr int kKey1Row = 3, kSaveRow = 5, kCancelRow = 6;

class KeybindCreatorTest : public testing_support::MenuTest {
 protected:
  // Opens the creator on the top level's first row, with pad 0 connected from the first frame.
  void OpenCreator() {
    sim::SetPadConnected(0, true);
    g_bKeybindCreatorEnabled = 1;
    WriteGameFile("Velmora/.keep", "");
    OpenMenu();
    sim::KeyDown(kVkLeftCtrl);
    Tap(kVkReturn);
    sim::KeyUp(kVkLeftCtrl);
    RunFrames(1);
    ASSERT_EQ(g_bKeybindCreatorOpen, 1);
  }
  bool Capturing() const { return g_bKeybindCreatorOpen && g_nMenuDepth == 1; }
  bool HotkeyFileExists() const { return std::filesystem::exists(GameDir() / "Velmora/CustomHotkeys.ini"); }
};

TEST_F(KeybindCreatorTest, CaptureSkipsThePressThatStartedItAndTheKeysThatCannotBeBound) {
  OpenCreator();
  Tap(kVkDown, kKey1Row);
  TapPad(sim::kPadA);  // enters "Key 1" with the pad
  RunFrames(1);
  ASSERT_TRUE(Capturing());
  EXPECT_TRUE(Shows("Press a key..."));
  EXPECT_EQ(g_nKeybindCreatorKey1, kVkInsert) << "the entering A is not bound";

  // Enter, Shift, Ctrl, Alt, Esc, Numpad 5 and the pad's Start never bind.
  for (int key : {13, 16, 17, 18, 27, 101}) {
    Tap(key);
    EXPECT_TRUE(Capturing()) << key;
  }
  testing_support::OpenPauseMenuWithStart();
  TapPad(sim::kPadStart);  // shuts the game's pause menu; the capture sees it
  EXPECT_TRUE(Capturing());
  EXPECT_EQ(g_nKeybindCreatorKey1, kVkInsert);

  TapPad(sim::kPadX);
  EXPECT_EQ(g_nKeybindCreatorKey1, 515);
  EXPECT_EQ(g_nMenuDepth, 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("Key 1: Controller X"));

  // Entered with a rebound Enter key, that key is not bound either; the next key is.
  g_nKeyMenuEnter = 'E';
  Tap('E');
  ASSERT_TRUE(Capturing());
  Tap('K');
  EXPECT_EQ(g_nKeybindCreatorKey1, 'K');

  // Closed and reopened on the capture: the menu key that reopened it is not bound.
  Tap('E');
  ASSERT_TRUE(Capturing());
  Tap(kVkMenuToggle);
  RunFrames(3);
  Tap(kVkMenuToggle);
  RunFrames(1);
  EXPECT_TRUE(Capturing());
  EXPECT_EQ(g_nKeybindCreatorKey1, 'K');
  Tap('J');
  EXPECT_EQ(g_nKeybindCreatorKey1, 'J');
}

TEST_F(KeybindCreatorTest, AFullTableOfHotkeysSaysSoAndSavesNothing) {
  for (CCustomHotkey& hotkey : g_aCustomHotkeys) {
    hotkey.MenuAmount = 1;
    hotkey.Key1 = 'Q';
  }
  OpenCreator();
  Tap(kVkDown, kSaveRow);
  Tap(kVkEnter);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"No free hotkey slots available!");
  EXPECT_EQ(sim::ShownMessages().back().ms, 2500u);
  EXPECT_EQ(g_bKeybindCreatorOpen, 0);
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuSelection[0], 0);
  EXPECT_FALSE(HotkeyFileExists());
  RunFrames(1);
  EXPECT_TRUE(Shows("Teleports"));
}

TEST_F(KeybindCreatorTest, CancelClosesTheCreatorAndSavesNothing) {
  OpenCreator();
  Tap(kVkDown, kCancelRow);
  Tap(kVkEnter);
  EXPECT_EQ(g_bKeybindCreatorOpen, 0);
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuSelection[0], 0);
  EXPECT_EQ(FindFreeCustomHotkey(), 0);
  EXPECT_FALSE(HotkeyFileExists());
  EXPECT_TRUE(sim::ShownMessages().empty());
  RunFrames(1);
  EXPECT_TRUE(Shows("Teleports"));
}

}  // namespace
