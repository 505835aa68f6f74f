// "Options" > "Info Displays" as a player drives it, and the information lines the HUD then draws.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "plugin/hud.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/entity_labels.h"
#include "trainer/info_formatters.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkUp;
using InfoDisplaysPageTest = testing_support::MenuTest;

// Top level "Options", then its "Info Displays".
const std::vector<int> kInfoDisplays = {3, 5};
// ... then "Info Display", whose rows are "Enabled", three numbers and the 32 displays.
const std::vector<int> kInfoDisplay = {3, 5, 6};
// The cursor counts rows from 0, so "Enabled" is row 0, the three numbers are rows 1 to 3, and
// Display #n sits at kFirstDisplayRow + n - 1.
constexpr int kFirstDisplayRow = 4;
constexpr int kVkDecimalPoint = 190;
constexpr int kVkBackspace = 8;

// Takes the base path by value, so the shared constants stay as they are: {3, 5} with {4, 0} gives
// {3, 5, 4, 0}.
std::vector<int> Path(std::vector<int> path, std::initializer_list<int> more) {
  path.insert(path.end(), more);
  return path;
}

// Every text line of this frame that starts with `prefix`.
std::vector<std::string> ShownStartingWith(const std::string& prefix) {
  std::vector<std::string> lines;
  // rfind with position 0 can match nowhere but at the start of the text, which makes this a
  // prefix test.
  for (const auto& text : sim::DrawnTexts())
    if (text.rfind(prefix, 0) == 0) lines.push_back(text);
  return lines;
}

// Needs the whole text to match and returns the first such entry of the draw log, or null, which
// the tests read as "not drawn". Look it up again after running more frames.
const sim::DrawEntry* DrawnText(const std::string& text) {
  for (const auto& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kText && std::string(e.text.begin(), e.text.end()) == text) return &e;
  return nullptr;
}

TEST_F(InfoDisplaysPageTest, PageShowsItsRowsAndEveryDisplayStartsEmpty) {
  OpenMenu();
  Enter(kInfoDisplays);
  RunFrames(1);
  for (const char* row : {"Speedometer ~r~Off", "Coordinates Display ~r~Off", "Framerate Display ~r~Off",
                          "Slow Framerate Display ~r~Off", "Wallhack", "Times Wasted Counter", "Info Display"})
    EXPECT_TRUE(Shows(row)) << row;
  Tap(kVkEnter);  // Speedometer
  EXPECT_EQ(g_bSpeedometer, 1);

  Tap(kVkDown, 6);
  Tap(kVkEnter);
  std::vector<std::string> displays;
  // The 32 displays do not all fit on the screen, so the cursor walks down the 4 + 32 rows and the
  // lines are gathered as they scroll into view.
  for (int row = 0; row < 36; ++row) {
    Tap(kVkDown);
    // A line stays visible over several taps. Skipping known ones keeps the count at 32 and leaves
    // them in order of first sight, which the check by index below relies on.
    for (const auto& line : ShownStartingWith("Display #"))
      if (std::find(displays.begin(), displays.end(), line) == displays.end()) displays.push_back(line);
  }
  ASSERT_EQ(displays.size(), 32u);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(displays[i], "Display #" + std::to_string(i + 1) + ": None");
}

TEST_F(InfoDisplaysPageTest, ChosenSourcesFillTheirSlotsAndTheHudDrawsThemInSlotOrder) {
  OpenMenu();
  Enter(Path(kInfoDisplay, {kFirstDisplayRow + 2, 1, 0}));  // Display #3 > Player > Health
  // Five of the six steps open a page. The sixth picks a source, which fills the slot without
  // going deeper, so two Backs lead to the list of displays.
  EXPECT_EQ(g_nMenuDepth, 5) << "back on the source list";
  Tap(kVkBack, 2);
  EXPECT_TRUE(Shows("Display #3: Health"));
  Tap(kVkUp, 2);
  // Enter's numbers count Down presses from where the cursor stands. The two Ups moved it from
  // Display #3 to #1, hence the leading 0.
  Enter({0, 2, 11});  // Display #1 > Car > Speed
  Tap(kVkBack, 2);
  EXPECT_TRUE(Shows("Display #1: Speed"));
  // Slots count from 0, so Display #3 is slot 2, and the skipped Display #2 leaves slot 1 unused.
  const CInfoDisplaySlot& health = g_InfoDisplaySlots[2];
  EXPECT_TRUE(health.used);
  EXPECT_EQ(health.formatter, &FormatInfoHealth);
  EXPECT_EQ(g_InfoDisplaySlots[1].used, 0);

  EXPECT_EQ(DrawnText("Health: 100"), nullptr) << "nothing while the lines are off";
  g_bInfoDisplay = 1;
  RunFrames(1);
  // The player is on foot, so the Speed source of Display #1 yields this text.
  const sim::DrawEntry* first = DrawnText("Not in car");
  const sim::DrawEntry* second = DrawnText("Health: 100");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // 640 by 480: from (0.7, 0.45) down by 1.5 x 0.018 a line; display #2 is empty and takes no line.
  EXPECT_NEAR(first->left, 0.7f * 640, 0.01);
  EXPECT_NEAR(first->top, 0.45f * 480, 0.01);
  EXPECT_NEAR(second->left, 0.7f * 640, 0.01);
  // (0.45 + 0.027) x 480 = 228.96, one line below the first at 216.
  EXPECT_NEAR(second->top, (0.45f + 1.5f * 0.018f) * 480, 0.01);
  EXPECT_NEAR(second->scaleY, 1.5f / 1024 * 480, 1e-4);
  EXPECT_EQ(second->dropShadow, 1);
  EXPECT_EQ(second->modeB, 1);

  Tap(kVkEnter);  // Display #1 again, then "Remove"
  Tap(kVkEnter);
  EXPECT_EQ(g_nMenuDepth, 4) << "back on the display's own page";
  Tap(kVkBack);
  EXPECT_TRUE(Shows("Display #1: None"));
  EXPECT_EQ(DrawnText("Not in car"), nullptr);
  const sim::DrawEntry* only = DrawnText("Health: 100");
  ASSERT_NE(only, nullptr);
  // With Display #1 removed, Health moves up to the first line at 216, although it still lives in
  // slot 2.
  EXPECT_NEAR(only->top, 0.45f * 480, 0.01);
}

TEST_F(InfoDisplaysPageTest, WheelSourcesCarryTheirWheel) {
  OpenMenu();
  Enter(Path(kInfoDisplay, {kFirstDisplayRow, 2, 13}));  // Display #1 > Car > RF Wheel Surface
  const CInfoDisplaySlot& slot = g_InfoDisplaySlots[0];
  EXPECT_EQ(slot.formatter, &FormatInfoWheelSurface);
  // The wheel sources share one formatter, so the slot has to keep the wheel's index and its short
  // name as the arguments for later calls.
  EXPECT_EQ(slot.a1, 1);
  EXPECT_STREQ(slot.a2, "RF");
  EXPECT_STREQ(slot.label, "RF Wheel Surface");
}

TEST_F(InfoDisplaysPageTest, CounterNumbersOpenOnTheirValueAndSetWhatWasTyped) {
  g_fDeathCounterX = 0.5f;
  OpenMenu();
  Enter(Path(kInfoDisplays, {5}));
  RunFrames(1);
  EXPECT_TRUE(Shows("Times Wasted Counter ~r~Off"));
  EXPECT_TRUE(Shows("X Position: 0.5"));
  EXPECT_TRUE(Shows("Y Size: 1.2"));
  Enter({1});
  RunFrames(1);
  EXPECT_TRUE(Shows("0.500000"));
  // The field opens as "0.500000", eight characters, so eight backspaces empty it.
  for (int i = 0; i < 8; ++i) Tap(kVkBackspace);
  Type("1");
  PressKey(kVkDecimalPoint);
  RunFrames(1);
  Type("5");
  RunFrames(1);  // a row shows its text as it stood before this frame's typing
  EXPECT_TRUE(Shows("1.5"));
  Tap(kVkDown);
  Tap(kVkEnter);  // "Set"
  EXPECT_FLOAT_EQ(g_fDeathCounterX, 1.5f);
  // "Set" stores the number but does not leave the page, so one Back is needed to see the new
  // value on the counter's page.
  EXPECT_EQ(g_nMenuDepth, 4) << "back on the number's page";
  Tap(kVkBack);
  EXPECT_TRUE(Shows("X Position: 1.5"));
}

TEST_F(InfoDisplaysPageTest, InfoDisplayNumbersShowTheirValue) {
  OpenMenu();
  Enter(kInfoDisplay);
  RunFrames(1);
  EXPECT_EQ(ShownStartingWith("X Position: 0.7").size(), 1u);
  EXPECT_EQ(ShownStartingWith("Size: 1.5").size(), 1u);
  Enter({3});
  RunFrames(1);
  EXPECT_TRUE(Shows("1.5"));
}

TEST_F(InfoDisplaysPageTest, WallhackPagesSwitchTheirLabelOptions) {
  OpenMenu();
  Enter(Path(kInfoDisplays, {4, 0}));  // Wallhack > Ped Wallhack
  RunFrames(1);
  EXPECT_TRUE(Shows("Enabled ~r~Off"));
  EXPECT_TRUE(Shows("Health ~g~On"));
  EXPECT_TRUE(Shows("1/20"));
  Tap(kVkEnter);
  EXPECT_EQ(g_bPedWallhack, 1);
  Tap(kVkBack);
  Enter({1});  // Car Wallhack
  RunFrames(1);
  EXPECT_TRUE(Shows("1/16"));
  Tap(kVkBack);
  // Back left the cursor on Car Wallhack, row 1, so one more Down reaches row 2.
  Enter({1});  // Object Wallhack
  RunFrames(1);
  EXPECT_TRUE(Shows("1/13"));
  EXPECT_TRUE(Shows("Model:"));  // the printer drops a last blank
  EXPECT_TRUE(Shows("Range: 25"));
  Enter({4});  // the range row
  RunFrames(1);
  EXPECT_TRUE(Shows("25"));
  Tap(kVkBack);
  // The cursor came back to the range row, 4, and two Ups put it on the model row, 2.
  Tap(kVkUp, 2);
  Enter({0});  // the model row
  Type("barrel");
  RunFrames(1);
  EXPECT_TRUE(Shows("barrel"));
  Tap(kVkBack);
  // Unlike the counter numbers, typed text lands in g_szObjWallhackModel without a "Set" step.
  EXPECT_TRUE(Shows("Model: barrel"));
  EXPECT_STREQ(g_szObjWallhackModel, "barrel");
  Tap(kVkBack);
  Enter({1});  // Building Wallhack
  RunFrames(1);
  EXPECT_TRUE(Shows("1/10"));
}

}  // namespace
