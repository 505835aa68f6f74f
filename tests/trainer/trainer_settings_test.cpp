// The trainer settings page as a player uses it: the menu's own layout steps with the page's rows, the value
// rows stop at their limits, typed numbers, and the editor of the stored custom hotkeys.
#include <cmath>
#include <cstring>
#include <string>

#include "core/input.h"
#include "core/screen.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkLeft;
using testing_support::kVkRight;
using testing_support::kVkUp;

constexpr int kVkBackspace = 8;
constexpr int kVkPoint = 190;
constexpr int kTrainerSettingsRow = 6;
// Rows of the page, level 1.
constexpr int kSizeAndPositionRow = 0, kRainbowSpeedRow = 3, kEditCustomKeybindsRow = 7, kAspectValueRow = 12;

class TrainerSettingsTest : public testing_support::MenuTest {
 protected:
  void OpenPage(std::vector<int> rows) {
    OpenMenu();
    rows.insert(rows.begin(), kTrainerSettingsRow);
    Enter(rows);
    RunFrames(1);
  }
  // A text of the last frame as drawn.
  static const sim::DrawEntry* Drawn(const std::string& text) {
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kText && std::string(e.text.begin(), e.text.end()) == text) return &e;
    return nullptr;
  }
};

// The counter under the rows and the title's right-hand text mark where the menu's box lies.
TEST_F(TrainerSettingsTest, SizeAndPositionRowsMoveAndResizeTheMenu) {
  OpenPage({kSizeAndPositionRow});
  const float screenW = GetScreenWidth(), screenH = GetScreenHeight();
  const sim::DrawEntry before = *Drawn("1/5");
  const sim::DrawEntry title = *Drawn("III");

  Tap(kVkRight, 3);  // "Height <>"
  RunFrames(1);
  EXPECT_EQ(g_nMenuHeight, 12);
  EXPECT_NEAR(Drawn("1/5")->top - before.top, 3 * 0.032f * screenH, 0.5f) << "three more rows";

  Tap(kVkDown);
  Tap(kVkRight, 2);  // "Width <>"
  RunFrames(1);
  EXPECT_NEAR(Drawn("III")->right - title.right, AdjustWidthForAspect(0.02f) * screenW, 0.5f);
  EXPECT_NEAR(Drawn("2/5")->left, before.left, 0.01f) << "the left edge stays";

  Tap(kVkDown);
  Tap(kVkRight, 10);  // "X Position <>"
  Tap(kVkDown);
  Tap(kVkRight, 20);  // "Y Position <>"
  RunFrames(1);
  const sim::DrawEntry* counter = Drawn("4/5");
  ASSERT_NE(counter, nullptr);
  EXPECT_NEAR(counter->left - before.left, AdjustWidthForAspect(0.01f) * screenW, 0.5f);
  EXPECT_NEAR(counter->top - before.top, (3 * 0.032f + 0.02f) * screenH, 0.5f);

  Tap(kVkDown);
  Tap(kVkLeft, 7);  // "Text Scale <>"
  RunFrames(1);
  EXPECT_NEAR(g_fTextSize, 0.90f, 1e-5f);
  EXPECT_NEAR(Drawn("5/5")->scaleY / before.scaleY, 0.90f / 0.97f, 1e-3f);
}

TEST_F(TrainerSettingsTest, ValueRowsStopAtTheirLimits) {
  g_nMenuHeight = 2;
  g_fTextSize = 0.03f;
  OpenPage({kSizeAndPositionRow});
  Tap(kVkLeft, 3);
  EXPECT_EQ(g_nMenuHeight, 1);
  Tap(kVkDown, 4);
  Tap(kVkLeft, 4);
  EXPECT_FLOAT_EQ(g_fTextSize, 0.01f);
  Tap(kVkBack);
  Tap(kVkDown, kRainbowSpeedRow);  // the height of 1 shows two rows: the window scrolls
  Tap(kVkRight, 2);
  EXPECT_EQ(g_nRainbowSpeed, 3);
  Tap(kVkLeft, 5);
  EXPECT_EQ(g_nRainbowSpeed, 1);
  Tap(kVkLeft);
  EXPECT_EQ(g_nRainbowSpeed, 1);
}

TEST_F(TrainerSettingsTest, TypedAspectRatioAndScrollInterval) {
  OpenPage({kAspectValueRow});
  EXPECT_TRUE(Shows("1")) << "the field starts with the value";
  Tap(kVkBackspace);
  Type("0");
  Tap(kVkDown);
  Tap(kVkEnter);  // "Set": an aspect ratio of 0 would lay the menu out nowhere
  EXPECT_FLOAT_EQ(g_fTrainerAspectValue, 1.0f);
  Tap(kVkUp);
  Tap(kVkBackspace);
  Type("1");
  Tap(kVkPoint);
  Type("5");
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_FLOAT_EQ(g_fTrainerAspectValue, 1.5f);
  Tap(kVkBack);
  RunFrames(1);
  EXPECT_TRUE(Shows("Custom Trainer Aspect Ratio: 1.5") || Shows("Custom Trainer Aspect Ratio: 1.5..."));

  // A scroll interval far below a frame makes a held key step many rows, but every frame ends.
  g_dScrollInterval = 1e-300;
  PressKey(kVkDown, 30);
  RunFrames(1);
  EXPECT_EQ(g_nMenuDepth, 1);
  EXPECT_LT(g_anMenuSelection[1], 17);
}

class HotkeyEditorTest : public TrainerSettingsTest {
 protected:
  static void Store(int slot, int key1, int key2 = 0, bool combo = false) {
    CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
    hotkey.Key1 = key1;
    hotkey.Key2 = key2;
    hotkey.UsesMultiple = combo;
    hotkey.MenuAmount = 2;
    hotkey.Menu[0] = 1;
  }
};

TEST_F(HotkeyEditorTest, ListsTheValidSlotsByTheirNumbers) {
  OpenPage({kEditCustomKeybindsRow});
  EXPECT_TRUE(Shows("No custom keybinds found"));
  Tap(kVkBack);
  Store(0, 'K');
  Store(3, 513, 514, true);
  g_aCustomHotkeys[5].MenuAmount = 3;  // no key: a free slot
  Tap(kVkEnter);
  RunFrames(1);
  EXPECT_TRUE(Shows("Hotkey 1 (K)"));
  EXPECT_TRUE(Shows("Hotkey 4 (Controller A + Controller B)"));
  EXPECT_TRUE(Shows("1/2"));
}

TEST_F(HotkeyEditorTest, EditSaveAndDeleteASlot) {
  WriteGameFile("Velmora/CustomHotkeys.ini", "[CustomHotkeys]\r\nHotkey9Key1=70\r\n");
  sim::SetPadConnected(0, true);
  RunFrames(1);  // the start-up load
  Store(1, 'K');
  OpenPage({kEditCustomKeybindsRow, 0});
  EXPECT_TRUE(Shows("Key 1: K"));
  EXPECT_FALSE(Shows("Key 2: Unbound"));

  Tap(kVkEnter);  // "Use Key Combo"
  RunFrames(1);
  EXPECT_TRUE(Shows("Key 2: Unbound"));
  Tap(kVkDown);
  Tap(kVkEnter);  // "Key 1"
  RunFrames(1);
  EXPECT_TRUE(Shows("Press a key..."));
  EXPECT_EQ(g_nMenuDepth, 4);
  Tap('J');
  RunFrames(1);
  EXPECT_EQ(g_nMenuDepth, 3);
  EXPECT_TRUE(Shows("Key 1: J"));
  Tap(kVkDown);
  Tap(kVkEnter);  // "Key 2", bound to a pad button
  TapPad(sim::kPadY);
  EXPECT_EQ(g_aCustomHotkeys[1].Key2, 516);
  Tap(kVkDown);  // "Description"
  Type("go");
  EXPECT_EQ(g_aCustomHotkeys[1].UseSubtitle, 1);
  Tap(kVkDown);
  Tap(kVkEnter);  // "Save changes"
  EXPECT_EQ(g_nMenuDepth, 3);
  const std::string saved = ReadGameFile("Velmora/CustomHotkeys.ini");
  for (const char* line : {"Hotkey2UsesMultiple=1\r\n", "Hotkey2Key1=74\r\n", "Hotkey2Key2=516\r\n",
                           "Hotkey2Subtitle=go\r\n", "Hotkey2UseSubtitle=1\r\n", "Hotkey2MenuAmount=2\r\n",
                           "Hotkey2Menu1=1\r\n", "Hotkey9Key1=70\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;

  Tap(kVkDown);
  Tap(kVkEnter);  // "Delete": back to the list, which no longer has the slot
  EXPECT_EQ(g_nMenuDepth, 2);
  RunFrames(1);
  EXPECT_TRUE(Shows("No custom keybinds found"));
  const std::string deleted = ReadGameFile("Velmora/CustomHotkeys.ini");
  for (const char* line : {"Hotkey2Key1=0\r\n", "Hotkey2MenuAmount=0\r\n", "Hotkey2Subtitle=\r\n",
                           "Hotkey2UseSubtitle=0\r\n"})
    EXPECT_NE(deleted.find(line), std::string::npos) << line << deleted;
  EXPECT_EQ(FindFreeCustomHotkey(), 0);
}

}  // namespace
