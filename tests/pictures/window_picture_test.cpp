#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "pictures/canvas.h"
#include "pictures/win98_pictures.h"
#include "tests/pictures/picture_test_support.h"

namespace {

using picture_tests::DrawnPixel;
using picture_tests::PictureTest;
using picture_tests::SameColour;
using WindowPictureTest = PictureTest;

using picture_tests::Colour;
using picture_tests::ColourOf;
using picture_tests::kBlack;
using picture_tests::kGrey;
using picture_tests::kWhite;

// The window picture by canvas position, checking on the way what holds for every pixel of it.
std::map<std::pair<int, int>, Colour> WindowByPosition(const std::vector<DrawnPixel>& pixels) {
  std::map<std::pair<int, int>, Colour> out;
  for (const DrawnPixel& p : pixels) {
    EXPECT_EQ(p.colour.alpha, 255);
    EXPECT_FALSE(SameColour(p.colour, 212, 208, 200)) << p.x << ", " << p.y;
    EXPECT_TRUE(out.emplace(std::pair{p.x, p.y}, ColourOf(p)).second)
        << "drawn twice: " << p.x << ", " << p.y;
  }
  return out;
}

class WindowPicture : public WindowPictureTest {
 protected:
  void SetUp() override {
    WindowPictureTest::SetUp();
    pixels_ = PixelsOf(DrawWin98WindowPicture);
    window_ = WindowByPosition(pixels_);
  }
  // The colour at a canvas pixel, or nothing when the picture leaves it to the background.
  std::optional<Colour> At(int x, int y) const {
    const auto it = window_.find({x, y});
    if (it == window_.end()) return std::nullopt;
    return it->second;
  }
  std::vector<int> DrawnColumns(int y) const {
    std::vector<int> columns;
    for (int x = 293; x <= 639; ++x)
      if (At(x, y)) columns.push_back(x);
    return columns;
  }
  std::vector<DrawnPixel> pixels_;
  std::map<std::pair<int, int>, Colour> window_;
};

TEST_F(WindowPicture, EveryPixelOnceBottomRowFirstInItsColours) {
  ASSERT_EQ(pixels_.size(), 20076u);
  EXPECT_EQ(window_.size(), 20076u);
  // Bottom row first, left to right: the first is (293, 158) and the last (639, 46), both black.
  EXPECT_EQ(pixels_.front().x, 293);
  EXPECT_EQ(pixels_.front().y, 158);
  EXPECT_EQ(pixels_.back().x, 639);
  EXPECT_EQ(pixels_.back().y, 46);
  for (size_t i = 1; i < pixels_.size(); ++i) {
    const DrawnPixel &a = pixels_[i - 1], &b = pixels_[i];
    ASSERT_TRUE(b.y < a.y || (b.y == a.y && b.x > a.x)) << i;
  }
  std::map<Colour, int> histogram;
  for (const auto& [at, colour] : window_) ++histogram[colour];
  int title = 0;
  for (const auto& [colour, n] : histogram)
    if (colour != kBlack && colour != kGrey && colour != kWhite) title += n;
  EXPECT_EQ(histogram[kBlack], 459 + 29 + 26 + 2 * 332);              // frame, close button, cross, wells
  EXPECT_EQ(histogram[kGrey], 455 + 25 + 2 * 336);                    // frame, close button, wells
  EXPECT_EQ(histogram[kWhite], 453 + 27 + 2 * 338 + 2 * 5338);        // frame, close button, wells and interiors
  EXPECT_EQ(title, 18 * 341 - 16 * 14);
}

TEST_F(WindowPicture, TheFrameIsRaisedAndTheBodyLeftToTheBackground) {
  EXPECT_EQ(DrawnColumns(46), std::vector<int>{639});
  for (int y = 46; y <= 157; ++y) EXPECT_FALSE(At(293, y)) << y;
  EXPECT_EQ(At(293, 158), kBlack);
  EXPECT_EQ(DrawnColumns(158).size(), 347u);
  for (int x = 293; x <= 639; ++x) EXPECT_EQ(At(x, 158), kBlack) << x;
  for (int x = 294; x <= 638; ++x) EXPECT_EQ(At(x, 157), kGrey) << x;
  EXPECT_EQ(At(639, 157), kBlack);
  // Rows with nothing but the frame's sides: the face margin, between the title bar and the wells, between and
  // below the wells.
  std::vector<int> plainRows{48};
  for (int y = 67; y <= 82; ++y) plainRows.push_back(y);
  for (int y = 104; y <= 117; ++y) plainRows.push_back(y);
  for (int y = 139; y <= 156; ++y) plainRows.push_back(y);
  for (int y : plainRows) {
    SCOPED_TRACE(y);
    EXPECT_EQ(DrawnColumns(y), (std::vector<int>{294, 638, 639}));
    EXPECT_EQ(At(294, y), kWhite);
    EXPECT_EQ(At(638, y), kGrey);
    EXPECT_EQ(At(639, y), kBlack);
  }
  for (int y = 48; y <= 156; ++y) {
    EXPECT_FALSE(At(295, y)) << y;
    EXPECT_FALSE(At(637, y)) << y;
  }
}

TEST_F(WindowPicture, TheTitleBarRunsFromNavyToLightBlue) {
  const std::pair<int, Colour> samples[] = {
      {296, {0, 0, 128}},      {297, {0, 0, 128}},      {298, {1, 1, 128}},      {299, {1, 1, 129}},
      {313, {9, 11, 134}},     {314, {9, 11, 134}},     {400, {56, 68, 166}},    {448, {82, 100, 183}},
      {500, {111, 135, 202}},  {550, {138, 168, 221}},  {600, {165, 201, 239}},  {601, {166, 202, 240}},
      {618, {166, 202, 240}},  {636, {166, 202, 240}},
  };
  for (const auto& [x, colour] : samples)
    for (int y = 49; y <= 66; ++y) EXPECT_EQ(At(x, y), colour) << x << ", " << y;
  std::set<Colour> distinct;
  for (int x = 296; x <= 636; ++x) distinct.insert(*At(x, 49));
  EXPECT_EQ(distinct.size(), 283u);
}

TEST_F(WindowPicture, TheCloseButtonReplacesTheTitleBarWhereItLies) {
  EXPECT_EQ(At(619, 63), kWhite);
  EXPECT_EQ(At(620, 63), kGrey);
  EXPECT_EQ(At(619, 64), kBlack);
  EXPECT_EQ(At(634, 51), kBlack);
  EXPECT_EQ(At(633, 52), kGrey);
  for (int x = 620; x <= 632; ++x) EXPECT_FALSE(At(x, 52)) << x;
  for (int y = 52; y <= 62; ++y) EXPECT_FALSE(At(620, y)) << y;
  // The cross: two strokes two pixels wide meeting in the middle; the rest of the button's body is left undrawn.
  const char* cross[] = {
      "##....##",
      ".##..##.",
      "..####..",
      "...##...",
      "..####..",
      ".##..##.",
      "##....##",
  };
  for (int y = 53; y <= 62; ++y) {
    for (int x = 621; x <= 632; ++x) {
      const bool inCross = y >= 54 && y <= 60 && x >= 623 && x <= 630 && cross[y - 54][x - 623] == '#';
      EXPECT_EQ(At(x, y), inCross ? std::optional<Colour>(kBlack) : std::nullopt) << x << ", " << y;
    }
  }
}

// The wells that the effect's health and armour bars fill: a sunken bevel round a white interior of 314 by 17.
TEST_F(WindowPicture, EachWellIsSunkenRoundAWhiteInterior) {
  for (int top : {83, 118}) {
    SCOPED_TRACE(top);
    const int bottom = top + 20;
    EXPECT_EQ(At(307, top), kGrey);
    EXPECT_EQ(At(623, top), kGrey);
    EXPECT_EQ(At(624, top), kWhite);
    EXPECT_EQ(At(307, bottom), kWhite);
    EXPECT_EQ(At(308, top + 1), kBlack);
    EXPECT_EQ(At(308, bottom - 2), kBlack);
    // The inner ring's bottom and right sides are face: left undrawn.
    for (int x = 308; x <= 623; ++x) EXPECT_FALSE(At(x, bottom - 1)) << x;
    for (int y = top + 1; y <= bottom - 1; ++y) EXPECT_FALSE(At(623, y)) << y;
    int interior = 0;
    for (int y = top + 2; y <= bottom - 2; ++y)
      for (int x = 309; x <= 622; ++x) interior += At(x, y) == kWhite;
    EXPECT_EQ(interior, 5338);
  }
}

struct BarCase {
  double fraction;
  int firstWhiteColumn;  // the first interior column the bar leaves white
};

// A bar from (309, top) to (x2, top + 17), x2 = 309 + fraction * 314, covers the interior's columns 309 to x2 - 1.
TEST_F(WindowPictureTest, TheBarsFillTheWellsInteriorsAndNoMore) {
  for (auto [width, height] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
    UseScreen(width, height);
    const auto find = [&](int x, int y) {
      const double fx = x, fy = y;
      const auto rects = RectsOf([&] { DrawCanvasRectRightAnchored(fx, fy, fx + 1, fy + 1, 0, 0, 0, 255); });
      return rects.at(0);
    };
    for (const BarCase c : {BarCase{1.0, 623}, BarCase{0.5, 466}, BarCase{0.0, 309}}) {
      for (int top : {85, 120}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " f " << c.fraction << " top " << top);
        const double x2 = (1 - c.fraction) * 309 + c.fraction * 623;
        const auto bar = RectsOf([&] { DrawCanvasRectRightAnchored(309, top, x2, top + 17, 54, 104, 44, 255); }).at(0);
        const auto firstInterior = find(309, top), lastRow = find(309, top + 16);
        EXPECT_FLOAT_EQ(bar.left, firstInterior.left);
        EXPECT_FLOAT_EQ(bar.top, firstInterior.top);
        EXPECT_FLOAT_EQ(bar.bottom, lastRow.bottom);
        EXPECT_FLOAT_EQ(bar.right, find(c.firstWhiteColumn, top).left);
      }
    }
  }
}

TEST_F(WindowPictureTest, TheWindowKeepsToTheRightEdgeAtEveryAspect) {
  struct Span {
    int width, height;
    double left, right;  // screen fractions across
  };
  for (const Span s : {Span{640, 480, 0.457031, 0.999219}, Span{1920, 1080, 0.592773, 0.999414}}) {
    SCOPED_TRACE(s.width);
    UseScreen(s.width, s.height);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& r : RectsOf(DrawWin98WindowPicture)) {
      left = std::min(left, r.left);
      right = std::max(right, r.right);
      top = std::min(top, r.top);
      bottom = std::max(bottom, r.bottom);
    }
    EXPECT_NEAR(left / s.width, s.left, 1e-6);
    EXPECT_NEAR(right / s.width, s.right, 1e-6);
    EXPECT_NEAR(top / s.height, 0.094792, 1e-6);
    EXPECT_NEAR(bottom / s.height, 0.330208, 1e-6);
  }
}

}  // namespace
