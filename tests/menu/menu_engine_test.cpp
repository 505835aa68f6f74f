#include <climits>
#include <cmath>
#include <cstdio>

#include "core/input.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"
#include "trainer/spawning.h"

namespace {

using testing_support::kVkBack;
using testing_support::kVkDown;
using testing_support::kVkEnter;
using testing_support::kVkMenuToggle;
using testing_support::kVkUp;
using MenuEngineTest = testing_support::MenuTest;

// Top level: "Spawn" is row 1; in it "Car Spawning" is row 0; there "Warp Into Spawned Car" is row 3.
const std::vector<int> kCarSpawningPath = {1, 0};
// Top level "Teleports" (0) > "Saved Teleports" (0): 256 rows.
const std::vector<int> kSavedTeleportsPath = {0, 0};
constexpr int kTopLevelRows = 12;

// 640 by 480 puts a 16:9 layout through a factor of 1.7777777 / (4 / 3).
constexpr float kWidthFactor = 1.7777777f / (640.0f / 480.0f);
float Px(float fraction) { return fraction * kWidthFactor * 640.0f; }
float Py(float fraction) { return fraction * 480.0f; }

TEST_F(MenuEngineTest, MenuKeyOpensAndClosesTheBox) {
  RunFrames(2);
  EXPECT_FALSE(Shows("Teleports"));
  Tap(kVkMenuToggle);
  EXPECT_EQ(g_bMenuOpen, 1);
  EXPECT_TRUE(Shows("Teleports"));
  EXPECT_TRUE(Shows("Trennic MENU 23.08.10.1"));
  Tap(kVkMenuToggle);
  EXPECT_EQ(g_bMenuOpen, 0);
  EXPECT_FALSE(Shows("Teleports"));
  for (const auto& r : Rects()) EXPECT_GT(std::abs(r.left - Px(0.032f)), 0.05f);  // no band of the box
}

TEST_F(MenuEngineTest, ThePadsToggleReopensTheMenuOnTheLevelItClosedOn) {
  const uint16_t toggle = sim::kPadLB | sim::kPadB;
  sim::SetPadConnected(0, true);  // from the first frame, or the pad is first polled a second later
  RunFrames(1);
  TapPad(toggle);
  ASSERT_EQ(g_bMenuOpen, 1);
  EXPECT_EQ(g_nMenuDepth, 0);
  TapPad(sim::kPadDown);
  TapPad(sim::kPadA);  // "Spawn"
  TapPad(sim::kPadDown);
  ASSERT_EQ(g_nMenuDepth, 1);
  for (int round = 0; round < 2; ++round) {
    TapPad(toggle);
    EXPECT_EQ(g_bMenuOpen, 0);
    TapPad(toggle);
    EXPECT_EQ(g_bMenuOpen, 1);
    EXPECT_EQ(g_nMenuDepth, 1) << round;
    EXPECT_EQ(g_anMenuSelection[0], 1);
    EXPECT_EQ(g_anMenuSelection[1], 1);
  }
  TapPad(sim::kPadB);  // B alone is still Back
  EXPECT_EQ(g_nMenuDepth, 0);
}

TEST_F(MenuEngineTest, ToggleFlipsOnTheFrameAfterEnterAndTheDepthReturnsToItsLevel) {
  OpenMenu();
  Enter(kCarSpawningPath);
  Tap(kVkDown, 3);
  ASSERT_EQ(g_bWarpIntoCar, 1);
  EXPECT_TRUE(Shows("Warp Into Spawned Car ~g~On"));

  PressKey(kVkEnter);
  EXPECT_EQ(g_bWarpIntoCar, 1);  // the press is seen by the next frame
  RunFrames(1);
  EXPECT_EQ(g_bWarpIntoCar, 0);
  EXPECT_EQ(g_nMenuDepth, 2);
  RunFrames(1);
  EXPECT_TRUE(Shows("Warp Into Spawned Car ~r~Off"));
  EXPECT_EQ(g_bWarpIntoCar, 0);  // once per press
}

TEST_F(MenuEngineTest, SelectionWrapsBothWaysAtTheEndsOfALevel) {
  OpenMenu();
  Tap(kVkUp);
  EXPECT_EQ(g_anMenuSelection[0], kTopLevelRows - 1);
  RunFrames(1);
  EXPECT_TRUE(Shows("12/12"));
  Tap(kVkDown);
  EXPECT_EQ(g_anMenuSelection[0], 0);
  RunFrames(1);
  EXPECT_TRUE(Shows("1/12"));
}

TEST_F(MenuEngineTest, BackOnTheTopLevelStaysThereOnTheFirstRow) {
  OpenMenu();
  Tap(kVkDown, 4);
  Tap(kVkBack);
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuSelection[0], 0);
}

TEST_F(MenuEngineTest, SubmenuIsEnteredAtItsFirstRowAndLeftToTheRowItCameFrom) {
  OpenMenu();
  Tap(kVkDown);
  Tap(kVkEnter);
  EXPECT_EQ(g_nMenuDepth, 1);
  EXPECT_EQ(g_anMenuSelection[1], 0);
  EXPECT_TRUE(Shows("Car Spawning"));
  Tap(kVkDown, 2);
  Tap(kVkBack);
  EXPECT_EQ(g_nMenuDepth, 0);
  EXPECT_EQ(g_anMenuSelection[0], 1);
  Tap(kVkEnter);
  EXPECT_EQ(g_anMenuSelection[1], 0);
}

TEST_F(MenuEngineTest, ScrollingKeepsTheSelectionInsideTheWindow) {
  OpenMenu();
  Enter(kSavedTeleportsPath);
  Tap(kVkDown, 12);
  EXPECT_EQ(g_anMenuSelection[2], 12);
  EXPECT_EQ(g_anMenuScroll[2], 3);
  RunFrames(1);
  EXPECT_FALSE(Shows("Teleport 2"));
  EXPECT_TRUE(Shows("Teleport 3"));
  EXPECT_TRUE(Shows("Teleport 12"));
  EXPECT_FALSE(Shows("Teleport 13"));
  EXPECT_TRUE(Shows("13/256"));

  Tap(kVkUp, 13);  // past the first row to the last
  EXPECT_EQ(g_anMenuSelection[2], 255);
  RunFrames(1);
  EXPECT_EQ(g_anMenuScroll[2], 246);
  EXPECT_TRUE(Shows("Teleport 255"));
  EXPECT_TRUE(Shows("Teleport 246"));
  EXPECT_FALSE(Shows("Teleport 245"));
}

TEST_F(MenuEngineTest, BandsTitleAndCounterLieWhereTheLayoutPutsThem) {
  OpenMenu();
  Enter({1});  // "Spawn": five rows, no scroll bar
  RunFrames(1);
  EXPECT_TRUE(Shows("1/5"));
  const float left = Px(0.032f), right = Px(0.032f + 0.239f);
  std::vector<sim::DrawEntry> bands;
  for (const auto& r : Rects())
    if (std::abs((r.bottom - r.top) - Py(0.032f)) < 0.05f && std::abs(r.left - left) < 0.05f) bands.push_back(r);
  // Title bar, ten row bands, counter bar: each one row high.
  ASSERT_EQ(bands.size(), 12u);
  EXPECT_NEAR(bands[0].top, Py(0.032f), 0.05f);
  for (int i = 0; i < 10; ++i) {
    const auto& band = bands[1 + i];
    EXPECT_NEAR(band.top, Py(0.032f + 0.032f + 0.005f + 0.032f * i), 0.05f) << i;
    EXPECT_NEAR(band.right, right, 0.05f) << i;
    EXPECT_EQ(band.colour.alpha, 170) << i;
  }
  // The selected band is the palette's first stripe; the others are darkened to 0.175.
  EXPECT_EQ(bands[1].colour.red, 228);
  EXPECT_EQ(bands[1].colour.green, 3);
  EXPECT_EQ(bands[2].colour.red, 44);
  EXPECT_EQ(bands[2].colour.green, 24);
  EXPECT_EQ(bands[2].colour.blue, 0);
  EXPECT_NEAR(bands[11].top, Py(0.069f + 0.32f + 0.005f), 0.05f);
  EXPECT_EQ(bands[11].colour.red, 0);
  EXPECT_NEAR(g_fMenuBottom, 0.069f + 0.32f, 1e-5f);
  EXPECT_NEAR(g_fMenuRight, right / 640.0f, 1e-5f);
  // The title's right-hand text ends inside the box, 0.004 from its edge.
  int rightTexts = 0;
  for (const auto& e : sim::DrawLog()) {
    if (e.kind != sim::DrawKind::kText || e.text != u"III") continue;
    ++rightTexts;
    EXPECT_NEAR(e.right, Px(0.032f + 0.239f - 0.004f), 0.05f);
    EXPECT_GT(e.left, left);
  }
  EXPECT_EQ(rightTexts, 1);
}

TEST_F(MenuEngineTest, ScrollBarThumbTouchesTheBottomAtTheLastRow) {
  OpenMenu();
  Enter(kSavedTeleportsPath);
  Tap(kVkUp);
  RunFrames(1);
  const float right = Px(0.271f), trackLeft = Px(0.271f - 0.004f);
  const float rowsBottom = Py(0.069f + 0.32f);
  bool thumb = false, narrowBands = false;
  for (const auto& r : Rects()) {
    if (std::abs(r.left - trackLeft) < 0.05f && std::abs(r.right - right) < 0.05f && r.colour.alpha == 255) {
      thumb = true;
      EXPECT_NEAR(r.bottom, rowsBottom, 0.05f);
      EXPECT_NEAR(r.top, rowsBottom - Py(0.032f), 0.05f);
    }
    if (std::abs(r.right - trackLeft) < 0.05f) narrowBands = true;
  }
  EXPECT_TRUE(thumb);
  EXPECT_TRUE(narrowBands);
}

TEST_F(MenuEngineTest, HeldKeyRepeatsAfterThreeTenthsOfASecondOfGameTime) {
  struct Case {
    float timeStep;  // 32 frames a second, then the game running at half speed
    int firstRepeatFrame;
    int repeatEvery;
  };
  // Frame 1 takes the press, frame 2 acts on it. With steps of 1/32 s the held time passes 0.3 s in frame 11,
  // the accumulator passes the interval (1/16 s) in frame 14 and every second frame after; at half speed the
  // held time needs frames 2..21 and the interval five frames, then four.
  const Case cases[] = {{50.0f / 32.0f, 14, 2}, {25.0f / 32.0f, 26, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeStep);
    sim::Configure({640, 480, 32});
    kTimeStep.Write(c.timeStep);
    g_dScrollInterval = 0.0625;
    g_nMenuDepth = 0;
    g_anMenuSelection[0] = 0;
    OpenMenu();
    Enter(kSavedTeleportsPath);
    std::vector<int> steps;
    sim::KeyDown(kVkDown);
    for (int frame = 1; frame <= c.firstRepeatFrame + 2 * c.repeatEvery; ++frame) {
      RunFrames(1);
      steps.push_back(g_anMenuSelection[2]);
    }
    sim::KeyUp(kVkDown);
    RunFrames(2);
    EXPECT_EQ(steps[1], 1);  // the press itself
    EXPECT_EQ(steps[c.firstRepeatFrame - 2], 1);
    EXPECT_EQ(steps[c.firstRepeatFrame - 1], 2);
    EXPECT_EQ(steps[c.firstRepeatFrame - 1 + c.repeatEvery - 1], 2);
    EXPECT_EQ(steps[c.firstRepeatFrame - 1 + c.repeatEvery], 3);
    EXPECT_EQ(steps[c.firstRepeatFrame - 1 + 2 * c.repeatEvery], 4);
    Tap(kVkMenuToggle);
  }
}

TEST_F(MenuEngineTest, NoRepeatWithAZeroInterval) {
  g_dScrollInterval = 0.0;
  OpenMenu();
  Enter(kSavedTeleportsPath);
  PressKey(kVkDown, 60);
  RunFrames(1);
  EXPECT_EQ(g_anMenuSelection[2], 1);
}

TEST_F(MenuEngineTest, PageWithFewerRowsPutsTheSelectionOnItsFirstRow) {
  for (int i = 0; i < 3; ++i) {
    std::snprintf(g_RecentVehicleModels[i].text, 64, "car%03d", 90 + i);
    g_RecentVehicleModels[i].used = 1;
  }
  OpenMenu();
  Enter({1, 0, 2});  // Spawn > Car Spawning > Recent Models
  Tap(kVkDown, 2);
  EXPECT_EQ(g_anMenuSelection[3], 2);
  g_RecentVehicleModels[1].used = 0;
  g_RecentVehicleModels[2].used = 0;
  RunFrames(1);
  EXPECT_EQ(g_anMenuSelection[3], 0);
  g_RecentVehicleModels[0].used = 0;
  RunFrames(2);
  EXPECT_TRUE(Shows("No Recent Models"));
}

TEST_F(MenuEngineTest, HotkeyReplayActivatesTheStoredRowAndPutsTheNavigationBack) {
  CCustomHotkey& hotkey = g_aCustomHotkeys[0];
  hotkey.MenuAmount = 3;
  hotkey.Menu[0] = 1;  // Spawn
  hotkey.Menu[1] = 0;  // Car Spawning
  hotkey.Menu[2] = 3;  // Warp Into Spawned Car
  hotkey.Key1 = 'K';

  // Closed menu: the row still acts.
  RunFrames(1);
  Tap('K');
  EXPECT_EQ(g_bWarpIntoCar, 0);
  EXPECT_EQ(g_bMenuOpen, 0);

  // Open menu somewhere else: it stays there.
  OpenMenu();
  Enter(kSavedTeleportsPath);
  Tap(kVkDown, 12);
  Tap('K');
  EXPECT_EQ(g_bWarpIntoCar, 1);
  EXPECT_EQ(g_nMenuDepth, 2);
  EXPECT_EQ(g_anMenuSelection[0], 0);
  EXPECT_EQ(g_anMenuSelection[1], 0);
  EXPECT_EQ(g_anMenuSelection[2], 12);
  EXPECT_EQ(g_anMenuScroll[2], 3);
  RunFrames(1);
  EXPECT_TRUE(Shows("Teleport 12"));

  // A subtitle shows as a message when the hotkey runs.
  hotkey.UseSubtitle = 1;
  std::snprintf(hotkey.Subtitle, sizeof hotkey.Subtitle, "Warp toggled");
  Tap('K');
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"Warp toggled");
  EXPECT_EQ(g_bWarpIntoCar, 0);
  hotkey.UseSubtitle = 0;
  Tap('K');

  // A combination fires only with its first key held.
  hotkey.UsesMultiple = 1;
  hotkey.Key1 = 162;  // Left Ctrl
  hotkey.Key2 = 'K';
  Tap('K');
  EXPECT_EQ(g_bWarpIntoCar, 1);
  sim::KeyDown(kVkLeftControl);
  Tap('K');
  sim::KeyUp(kVkLeftControl);
  EXPECT_EQ(g_bWarpIntoCar, 0);
}

TEST_F(MenuEngineTest, ScrollFollowsAnySelectionInOneStepWhateverTheHeight) {
  constexpr int kMax = INT32_MAX, kMin = INT32_MIN;
  const struct {
    int height, scroll, selection, expected;
  } cases[] = {
      {9, 0, 25, 16},           {9, 30, 25, 25},          {9, kMax, 0, 0},
      {9, kMin, kMax, kMax - 9}, {9, 0, kMin, kMin},      {1000, 0, 2000000000, 2000000000 - 1000},
      {-1, 0, 5, 5},            {kMax, 0, kMin, kMin},    {kMin, kMax, kMax, kMax},
  };
  const int savedHeight = g_nMenuHeight;
  for (const auto& c : cases) {
    g_nMenuHeight = c.height;
    g_anMenuScroll[5] = c.scroll;
    g_anMenuSelection[5] = c.selection;
    ClampMenuScroll();
    EXPECT_EQ(g_anMenuScroll[5], c.expected) << c.height << " " << c.scroll << " " << c.selection;
  }
  g_nMenuHeight = savedHeight;
}

TEST_F(MenuEngineTest, AStoredPathOutsideTheRowsReachesNoRow) {
  CCustomHotkey& hotkey = g_aCustomHotkeys[0];
  hotkey.MenuAmount = 3;
  hotkey.Menu[0] = 1;  // Spawn > Car Spawning > a row far past its last
  hotkey.Menu[1] = 0;
  hotkey.Key1 = 'K';
  OpenMenu();
  Enter(kSavedTeleportsPath);
  Tap(kVkDown, 12);
  for (int stored : {INT32_MAX, 2000000000, 5, -1, INT32_MIN}) {
    SCOPED_TRACE(stored);
    hotkey.Menu[2] = stored;
    const uint8_t warp = g_bWarpIntoCar;
    Tap('K');
    EXPECT_EQ(g_bWarpIntoCar, warp);
    EXPECT_EQ(g_nMenuDepth, 2);
    EXPECT_EQ(g_anMenuSelection[2], 12);
    EXPECT_EQ(g_anMenuScroll[2], 3);
  }
  RunFrames(1);
  EXPECT_TRUE(Shows("Teleport 12"));
}

TEST_F(MenuEngineTest, HotkeyBoundToPadButtonsFiresFromThePad) {
  // The key capture stores a pad button as 512 + its number (513 A, 517 LB).
  struct Case {
    uint8_t combo;
    int32_t key1, key2;
    uint16_t held;
  } cases[] = {{0, 513, 0, 0}, {1, 517, 513, sim::kPadLB}};
  CCustomHotkey& hotkey = g_aCustomHotkeys[0];
  hotkey.MenuAmount = 3;
  hotkey.Menu[0] = 1;  // Spawn > Car Spawning > Warp Into Spawned Car
  hotkey.Menu[1] = 0;
  hotkey.Menu[2] = 3;
  sim::SetPadConnected(0, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key1);
    hotkey.UsesMultiple = c.combo;
    hotkey.Key1 = c.key1;
    hotkey.Key2 = c.key2;
    const uint8_t before = g_bWarpIntoCar;
    sim::SetPadState(0, kit::XInputGamepad{c.held, 0, 0, 0, 0, 0, 0});
    RunFrames(2);
    EXPECT_EQ(g_bWarpIntoCar, before);
    sim::SetPadState(0, kit::XInputGamepad{static_cast<uint16_t>(c.held | sim::kPadA), 0, 0, 0, 0, 0, 0});
    RunFrames(2);
    EXPECT_EQ(g_bWarpIntoCar, before ? 0 : 1);  // once per press
  }
}

TEST_F(MenuEngineTest, BlinkingEllipsisShowsForHalfOfEverySecond) {
  RunFrames(1);
  std::string shown;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    shown += GetBlinkingEllipsis()[0] == '.' ? '.' : '_';
  }
  // 30 frames a second: about 15 frames with dots, then 15 without, twice.
  const auto dots = std::count(shown.begin(), shown.end(), '.');
  EXPECT_NEAR(dots, 30, 2);
  int changes = 0;
  for (size_t i = 1; i < shown.size(); ++i) changes += shown[i] != shown[i - 1];
  EXPECT_LE(changes, 4) << shown;
  EXPECT_GE(changes, 3) << shown;
}

}  // namespace

namespace {

TEST_F(MenuEngineTest, KeybindCreatorStoresThePathOfTheRowItWasOpenedOn) {
  g_bKeybindCreatorEnabled = 1;
  WriteGameFile("Velmora/.keep", "");
  OpenMenu();
  Enter(kCarSpawningPath);
  Tap(kVkDown, 3);  // "Warp Into Spawned Car"
  sim::KeyDown(kVkLeftControl);
  Tap(kVkReturn);
  sim::KeyUp(kVkLeftControl);
  RunFrames(1);
  EXPECT_EQ(g_bKeybindCreatorOpen, 1);
  EXPECT_TRUE(Shows("-- Custom Keybind Creator --"));
  EXPECT_TRUE(Shows("Key 1: Insert"));
  EXPECT_EQ(g_nMenuDepth, 0);

  Tap(kVkDown, 4);  // "Description: "
  EXPECT_TRUE(Shows("Leave empty for no description"));
  Tap(kVkDown);  // "Save new keybind"
  Tap(kVkEnter);
  EXPECT_EQ(g_bKeybindCreatorOpen, 0);
  const CCustomHotkey& hotkey = g_aCustomHotkeys[0];
  EXPECT_EQ(hotkey.MenuAmount, 3);
  EXPECT_EQ(hotkey.Menu[0], 1);
  EXPECT_EQ(hotkey.Menu[1], 0);
  EXPECT_EQ(hotkey.Menu[2], 3);
  EXPECT_EQ(hotkey.Key1, 45);
  EXPECT_NE(ReadGameFile("Velmora/CustomHotkeys.ini").find("Hotkey1MenuAmount=3"), std::string::npos);

  Tap(kVkMenuToggle);
  ASSERT_EQ(g_bWarpIntoCar, 1);
  Tap(kVkInsert);  // replays the stored path with the menu closed
  EXPECT_EQ(g_bWarpIntoCar, 0);
}

}  // namespace

namespace {

TEST_F(MenuEngineTest, OnTheFirstOfAprilTheBoxDriftsAndTheSettingsStay) {
  sim::SetUtc({2026, 4, 3, 1, 10, 0, 0, 0});  // local time is an hour ahead: 1 April, 11:00
  OpenMenu();
  RunFrames(1);
  const float right = g_fMenuRight;
  RunFrames(30);
  // 30 frames of 1/30 s at 0.02 a second, measured in a 16:9 layout.
  EXPECT_NEAR(g_fMenuRight - right, 0.02f * kWidthFactor, 1e-4f);
  EXPECT_EQ(g_bMenuBounce, 1);
  EXPECT_FLOAT_EQ(g_fMenuX, 0.032f);
  EXPECT_FLOAT_EQ(g_fMenuY, 0.032f);

  // The date is asked again every 5 seconds of game time; on another day the box is back in its place.
  sim::SetUtc({2026, 4, 4, 2, 10, 0, 0, 0});
  RunFrames(160);
  EXPECT_EQ(g_bMenuBounce, 0);
  EXPECT_NEAR(g_fMenuRight, (0.032f + 0.239f) * kWidthFactor, 1e-6f);
}

}  // namespace
