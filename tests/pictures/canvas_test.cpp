#include <gtest/gtest.h>

#include "pictures/canvas.h"
#include "tests/pictures/picture_test_support.h"

namespace {

using picture_tests::PictureTest;
using CanvasTest = PictureTest;
using CanvasDraw = void (*)(double, double, double, double, int, int, int, int);

struct Edges {
  float left, top, right, bottom;
};

Edges EdgesOf(const sim::DrawEntry& e) { return {e.left, e.top, e.right, e.bottom}; }

struct MappingCase {
  int width, height;
  const char* mapping;
  CanvasDraw draw;
  double x1, y1, x2, y2;
  Edges expected;  // screen pixels
};

// The canvas's edges land on the screen's edges, and the anchored column is 4/3 of the screen height wide (the
// 1280 by 1024 screen counts as 0.746 high per unit of width, not 0.8).
TEST_F(CanvasTest, EachMappingPutsTheCanvasWhereTheScreenSizeSays) {
  const MappingCase cases[] = {
      {640, 480, "stretched", DrawCanvasRect, 0.5, 0.5, 640.5, 480.5, {0, 0, 640, 480}},
      {640, 480, "left", DrawCanvasRectLeftAnchored, 0.5, 0.5, 640.5, 480.5, {0, 0, 640, 480}},
      {640, 480, "right", DrawCanvasRectRightAnchored, 0.5, 0.5, 640.5, 480.5, {0, 0, 640, 480}},
      {640, 480, "right", DrawCanvasRectRightAnchored, 0, 0, 1, 1, {-0.5f, -0.5f, 0.5f, 0.5f}},
      {1920, 1080, "stretched", DrawCanvasRect, 0.5, 0.5, 640.5, 480.5, {0, 0, 1920, 1080}},
      {1920, 1080, "left", DrawCanvasRectLeftAnchored, 0.5, 0.5, 640.5, 480.5, {0, 0, 1440, 1080}},
      {1920, 1080, "right", DrawCanvasRectRightAnchored, 0.5, 0.5, 640.5, 480.5, {480, 0, 1920, 1080}},
      // The window background, the taskbar background and the two pixels either side of the split.
      {1920, 1080, "right", DrawCanvasRectRightAnchored, 293, 46, 640, 158, {1138.125f, 102.375f, 1918.875f, 354.375f}},
      {1920, 1080, "stretched", DrawCanvasRect, 0, 453, 640, 480, {-1.5f, 1018.125f, 1918.5f, 1078.875f}},
      {1920, 1080, "anchored", DrawCanvasRectAnchored, 319, 454, 320, 455, {716.625f, 1020.375f, 718.875f, 1022.625f}},
      {1920, 1080, "anchored", DrawCanvasRectAnchored, 320, 454, 321, 455, {1198.875f, 1020.375f, 1201.125f, 1022.625f}},
      {1280, 1024, "stretched", DrawCanvasRect, 0.5, 0.5, 640.5, 480.5, {0, 0, 1280, 1024}},
      {1280, 1024, "left", DrawCanvasRectLeftAnchored, 0.5, 0.5, 640.5, 480.5, {0, 0, 1273.1733f, 1024}},
      {1280, 1024, "right", DrawCanvasRectRightAnchored, 0.5, 0.5, 640.5, 480.5, {6.8267f, 0, 1280, 1024}},
      // Narrower than 4:3: the right half's first column lands left of the left half's last.
      {1000, 800, "left", DrawCanvasRectLeftAnchored, 0.5, 0.5, 640.5, 480.5, {0, 0, 1066.6667f, 800}},
      {1000, 800, "right", DrawCanvasRectRightAnchored, 0.5, 0.5, 640.5, 480.5, {-66.6667f, 0, 1000, 800}},
      {1000, 800, "anchored", DrawCanvasRectAnchored, 319, 454, 320, 455, {530.8333f, 755.8333f, 532.5f, 757.5f}},
      {1000, 800, "anchored", DrawCanvasRectAnchored, 320, 454, 321, 455, {465.8333f, 755.8333f, 467.5f, 757.5f}},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.mapping << " (" << c.x1 << ", " << c.y1
                                    << ")-(" << c.x2 << ", " << c.y2 << ")");
    UseScreen(c.width, c.height);
    const auto rects = RectsOf([&] { c.draw(c.x1, c.y1, c.x2, c.y2, 1, 2, 3, 255); });
    ASSERT_EQ(rects.size(), 1u);
    const Edges got = EdgesOf(rects[0]);
    EXPECT_NEAR(got.left, c.expected.left, 2e-3);
    EXPECT_NEAR(got.top, c.expected.top, 2e-3);
    EXPECT_NEAR(got.right, c.expected.right, 2e-3);
    EXPECT_NEAR(got.bottom, c.expected.bottom, 2e-3);
  }
}

TEST_F(CanvasTest, TheAspectOverrideSetsTheAnchoredColumnWhateverTheScreen) {
  UseScreen(1920, 1080);
  g_bTrainerAspectOverride = 1;
  g_fTrainerAspectValue = 2.0f;
  const auto rects = RectsOf([] {
    DrawCanvasRectLeftAnchored(0.5, 0.5, 640.5, 480.5, 0, 0, 0, 255);
    DrawCanvasRectRightAnchored(0.5, 0.5, 640.5, 480.5, 0, 0, 0, 255);
  });
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_NEAR(rects[0].right, 4.0 / 3.0 * 1920 / 2.0, 2e-3);
  EXPECT_NEAR(rects[1].left, 1920 - 4.0 / 3.0 * 1920 / 2.0, 2e-3);
}

// On a 4:3 screen of 640 by 480 the three mappings are one: the same floats for every whole-number coordinate.
TEST_F(CanvasTest, OnA640By480ScreenTheThreeMappingsAgreeExactly) {
  for (int x : {0, 1, 293, 319, 320, 321, 543, 639, 640}) {
    for (int y : {0, 46, 454, 480}) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      const auto rects = RectsOf([&] {
        DrawCanvasRect(x, y, x + 1, y + 1, 0, 0, 0, 255);
        DrawCanvasRectLeftAnchored(x, y, x + 1, y + 1, 0, 0, 0, 255);
        DrawCanvasRectRightAnchored(x, y, x + 1, y + 1, 0, 0, 0, 255);
      });
      ASSERT_EQ(rects.size(), 3u);
      EXPECT_TRUE(picture_tests::SameEdges(rects[1], rects[0]));
      EXPECT_TRUE(picture_tests::SameEdges(rects[2], rects[0]));
    }
  }
}

// Only the first corner's x chooses the mapping, so one rectangle given in the two orders can land apart.
TEST_F(CanvasTest, TheAnchoredChoiceFollowsTheFirstCornerAlone) {
  UseScreen(1920, 1080);
  const auto rects = RectsOf([] {
    DrawCanvasRectAnchored(300, 0, 340, 1, 0, 0, 0, 255);
    DrawCanvasRectLeftAnchored(300, 0, 340, 1, 0, 0, 0, 255);
    DrawCanvasRectAnchored(340, 1, 300, 0, 0, 0, 0, 255);
    DrawCanvasRectRightAnchored(340, 1, 300, 0, 0, 0, 0, 255);
  });
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_TRUE(picture_tests::SameEdges(rects[0], rects[1]));
  EXPECT_TRUE(picture_tests::SameEdges(rects[2], rects[3]));
  EXPECT_GT(rects[2].left, rects[0].right);
}

TEST_F(CanvasTest, CornersInEitherOrderAndFractionsReachTheHostAsGiven) {
  UseScreen(1280, 720);
  const auto rects = RectsOf([] {
    DrawCanvasRectRightAnchored(309, 85, 466.5, 102, 300, 104, 44, 511);
    DrawCanvasRectRightAnchored(466.5, 102, 309, 85, 300, 104, 44, 511);
    DrawCanvasRect(10, 10, 10, 20, 0, 0, 0, 255);
  });
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_TRUE(picture_tests::SameEdges(rects[0], rects[1]));
  // The half unit is not rounded away: 466.5 lands 1.5 canvas units of 1.5 pixels inside 468.
  EXPECT_NEAR(rects[0].right, 1280 - (640.5 - 466.5) * 720 / 480.0, 2e-3);
  EXPECT_EQ(rects[0].colour.red, 44);  // the low 8 bits of 300
  EXPECT_EQ(rects[0].colour.alpha, 255);
  // A rectangle of no width still reaches the host.
  EXPECT_EQ(rects[2].left, rects[2].right);
}

}  // namespace
