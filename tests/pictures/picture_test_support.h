#pragma once
// What the generated pictures hand the host: the rectangles of one drawing call, and on a 640 by 480 screen (where
// every mapping of the canvas is the plain one) the canvas pixel each rectangle stands for.
#include <cmath>
#include <tuple>
#include <vector>

#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace picture_tests {

struct DrawnPixel {
  int x, y;
  HostRgba colour;
  friend bool operator<(const DrawnPixel& a, const DrawnPixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

class PictureTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    g_bTrainerAspectOverride = 0;
    UseScreen(640, 480);
  }
  static void UseScreen(int width, int height) { sim::Configure(sim::Options{width, height, 30}); }

  // The host rectangles that `draw` makes, in order.
  template <typename Draw>
  static std::vector<sim::DrawEntry> RectsOf(Draw draw) {
    sim::ClearDrawLog();
    draw();
    std::vector<sim::DrawEntry> rects;
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kRect) rects.push_back(e);
    return rects;
  }

  // On the 640 by 480 screen a canvas pixel (x, y) reaches the host as the box (x - 0.5, y - 0.5)-(x + 0.5, y + 0.5).
  template <typename Draw>
  static std::vector<DrawnPixel> PixelsOf(Draw draw) {
    std::vector<DrawnPixel> pixels;
    for (const sim::DrawEntry& e : RectsOf(draw)) {
      EXPECT_NEAR(e.right - e.left, 1.0f, 1e-3);
      EXPECT_NEAR(e.bottom - e.top, 1.0f, 1e-3);
      const float x = e.left + 0.5f, y = e.top + 0.5f;
      EXPECT_NEAR(x, std::round(x), 1e-3);
      EXPECT_NEAR(y, std::round(y), 1e-3);
      pixels.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), e.colour});
    }
    return pixels;
  }
};

inline bool SameColour(HostRgba c, int red, int green, int blue) {
  return c.red == red && c.green == green && c.blue == blue;
}

using Colour = std::tuple<int, int, int>;
inline constexpr Colour kBlack{0, 0, 0}, kGrey{128, 128, 128}, kWhite{255, 255, 255};
inline Colour ColourOf(const DrawnPixel& p) { return {p.colour.red, p.colour.green, p.colour.blue}; }

// Two host rectangles with the same four edges, to the bit.
inline testing::AssertionResult SameEdges(const sim::DrawEntry& a, const sim::DrawEntry& b) {
  if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.left << ", " << a.top << ")-(" << a.right << ", " << a.bottom
                                     << ") against (" << b.left << ", " << b.top << ")-(" << b.right << ", "
                                     << b.bottom << ")";
}

}  // namespace picture_tests
