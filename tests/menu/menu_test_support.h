#pragma once
// The menu as a player drives it: keys through the simulated host, one frame for each key to take effect.
#include <algorithm>
#include <string>
#include <vector>

#include "menu/menu_engine.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"

namespace testing_support {

inline constexpr int kVkMenuToggle = 118;  // F7
inline constexpr int kVkUp = 104;          // numeric keypad 8
inline constexpr int kVkDown = 98;         // numeric keypad 2
inline constexpr int kVkLeft = 100;        // numeric keypad 4
inline constexpr int kVkRight = 102;       // numeric keypad 6
inline constexpr int kVkEnter = 101;       // numeric keypad 5
inline constexpr int kVkBack = 96;         // numeric keypad 0

class MenuTest : public SimTest {
 protected:
  // A key seen as newly pressed in the next frame, and that frame run.
  void Tap(int vk) {
    PressKey(vk);
    RunFrames(1);
  }
  void Tap(int vk, int times) {
    for (int i = 0; i < times; ++i) Tap(vk);
  }
  void OpenMenu() {
    RunFrames(1);
    Tap(kVkMenuToggle);
  }
  // Enters the rows of the path from the top level, each by moving down to it and pressing Enter.
  void Enter(const std::vector<int>& path) {
    for (int row : path) {
      Tap(kVkDown, row);
      Tap(kVkEnter);
    }
  }
  // Back to the top level, then down the path, each level reached by the shorter way round, and the last row
  // activated. A negative row counts from the level's end (-1 the last).
  void Activate(const std::vector<int>& path) {
    for (int i = 0; i < kMenuLevels && g_nMenuDepth > 0; ++i) Tap(kVkBack);
    ASSERT_EQ(g_nMenuDepth, 0);
    for (size_t level = 0; level < path.size(); ++level) {
      RunFrames(1);  // the level declares its rows
      const int count = g_anMenuRowCount[level];
      const int row = path[level] < 0 ? count + path[level] : path[level];
      const int down = ((row - g_anMenuSelection[level]) % count + count) % count;
      if (down <= count / 2) Tap(kVkDown, down);
      else Tap(kVkUp, count - down);
      Tap(kVkEnter);
    }
  }
  // Types letters and digits into the text row under the cursor, one key a frame.
  void Type(const std::string& text) {
    for (char ch : text) {
      PressKey(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      RunFrames(1);
    }
  }
  static std::vector<std::string> Texts() { return sim::DrawnTexts(); }
  static bool Shows(const std::string& text) { return testing_support::Shows(text); }
  static std::vector<sim::DrawEntry> Rects() {
    std::vector<sim::DrawEntry> rects;
    for (const auto& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kRect) rects.push_back(e);
    return rects;
  }
};

// Runs a list row's action as the menu does when row `index` of `level` is activated: the row has raised the
// depth to its level + 1 while the action runs.
inline void ActivateListRow(int level, int index, void (*action)()) {
  g_anMenuSelection[level] = index;
  g_nMenuDepth = level + 1;
  action();
  g_nMenuDepth = level;
}

}  // namespace testing_support
