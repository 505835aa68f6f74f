#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "pictures/canvas.h"
#include "pictures/clock_glyphs.h"
#include "pictures/win98_pictures.h"
#include "sim/state.h"
#include "tests/pictures/picture_test_support.h"

namespace {

using picture_tests::PictureTest;
using FakeDesktopTest = PictureTest;

// The fake desktop in the order the "Windows 98 HUD" effect paints it, at 9:05 PM with the bars at 75 % and 30 %.
void DrawDesktop() {
  DrawCanvasRect(0, 453, 640, 480, 212, 208, 200, 255);
  DrawCanvasRect(0, 454, 640, 455, 255, 255, 255, 255);
  DrawCanvasRectRightAnchored(293, 46, 640, 158, 212, 208, 200, 255);
  DrawWin98TaskbarPicture();
  DrawWin98WindowPicture();
  DrawClockDigit(582, 464, 9);
  DrawClockDigit(592, 464, 0);
  DrawClockDigit(598, 464, 5);
  DrawClockAmPmGlyph(607, 464, 1);
  DrawCanvasRectRightAnchored(309, 85, 309 + 0.75 * 314, 102, 54, 104, 44, 255);
  DrawCanvasRectRightAnchored(309, 120, 309 + 0.3 * 314, 137, 20, 25, 200, 255);
}

// Screenshots go next to the test binary, so each build keeps its own.
std::filesystem::path ShotPath(const std::string& name) {
  const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "shots";
  std::filesystem::create_directories(dir);
  return dir / name;
}

uint32_t ScreenPixel(int x, int y) {
  return sim::detail::FrameBuffer()[static_cast<size_t>(y) * sim::CurrentOptions().width + x] & 0xFFFFFF;
}

// The screen pixel whose centre (a whole-number position) lies nearest the centre of a canvas pixel, right-anchored
// or stretched.
uint32_t CanvasPixel(int x, int y, bool rightAnchored) {
  const auto& o = sim::CurrentOptions();
  const double sx = rightAnchored ? o.width - (640 - x) * o.height / 480.0 : x * o.width / 640.0;
  const double sy = y * o.height / 480.0;
  return ScreenPixel(static_cast<int>(std::floor(sx + 0.5)), static_cast<int>(std::floor(sy + 0.5)));
}

TEST_F(FakeDesktopTest, TheDesktopShowsOnScreenAsTheEffectWillPaintIt) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{640, 480}}) {
    SCOPED_TRACE(width);
    UseScreen(width, height);
    RunFrames(1);
    DrawDesktop();
    const std::string name = "win98_desktop_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    EXPECT_TRUE(sim::SaveScreenshot(ShotPath(name).string()));
    EXPECT_EQ(CanvasPixel(610, 57, true), 0xA6CAF0u);   // the title bar's light end
    EXPECT_EQ(CanvasPixel(297, 57, true), 0x000080u);   // and its navy start
    EXPECT_EQ(CanvasPixel(320, 93, true), 0x36682Cu);   // health
    EXPECT_EQ(CanvasPixel(600, 93, true), 0xFFFFFFu);   // the well's white beyond it
    EXPECT_EQ(CanvasPixel(320, 128, true), 0x1419C8u);  // armour
    EXPECT_EQ(CanvasPixel(500, 128, true), 0xFFFFFFu);
    EXPECT_EQ(CanvasPixel(614, 468, true), 0x000000u);  // the clock's M
    EXPECT_EQ(CanvasPixel(320, 470, false), 0xD4D0C8u);  // the bar's face between the two parts
    EXPECT_EQ(CanvasPixel(320, 454, false), 0xFFFFFFu);  // and its white line
  }
}

}  // namespace
