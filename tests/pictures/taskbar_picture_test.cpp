#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "pictures/win98_pictures.h"
#include "tests/pictures/picture_test_support.h"

namespace {

using picture_tests::DrawnPixel;
using picture_tests::PictureTest;
using picture_tests::SameColour;
using TaskbarPictureTest = PictureTest;

using picture_tests::Colour;
using picture_tests::ColourOf;
using picture_tests::kBlack;
using picture_tests::kGrey;
using picture_tests::kWhite;

struct Element {
  const char* name;
  int left, right, top, bottom;  // inclusive canvas box
  int pixels;
  std::map<Colour, int> colours;  // empty: only the number of distinct colours is checked
  int distinctColours;
};

// The taskbar's plan, left to right: each element's box, its pixels and its colours.
const std::vector<Element>& Plan() {
  static const std::vector<Element> plan = {
      {"top line", 0, 639, 454, 454, 640, {{kWhite, 640}}, 1},
      {"Start logo", 6, 21, 461, 474, 156,
       {{kBlack, 114}, {{255, 0, 0}, 15}, {{0, 0, 255}, 15}, {{0, 255, 0}, 6}, {{255, 255, 0}, 6}}, 5},
      {"Start label", 24, 51, 464, 471, 105, {{kBlack, 105}}, 1},
      {"first separator", 60, 61, 457, 478, 44, {{kGrey, 22}, {kWhite, 22}}, 2},
      {"first grip", 64, 66, 459, 476, 38, {{kGrey, 20}, {kWhite, 18}}, 2},
      {"quick launch 1", 74, 89, 460, 475, 229, {}, 19},
      {"quick launch 2", 97, 112, 460, 475, 169, {}, 29},
      {"quick launch 3", 120, 135, 460, 475, 194, {}, 16},
      {"second separator", 144, 145, 457, 478, 44, {{kGrey, 22}, {kWhite, 22}}, 2},
      {"second grip", 148, 150, 459, 476, 38, {{kGrey, 20}, {kWhite, 18}}, 2},
      {"speaker", 547, 562, 460, 475, 127,
       {{kGrey, 30}, {kBlack, 27}, {kWhite, 27}, {{128, 128, 0}, 15}, {{255, 255, 0}, 15}, {{192, 192, 192}, 13}}, 6},
      {"clock colon", 589, 589, 467, 472, 4, {{kBlack, 4}}, 1},
      {"clock M", 614, 620, 465, 472, 26, {{kBlack, 26}}, 1},
  };
  return plan;
}

class TaskbarPicture : public TaskbarPictureTest {
 protected:
  void SetUp() override {
    TaskbarPictureTest::SetUp();
    pixels_ = PixelsOf(DrawWin98TaskbarPicture);
    for (const DrawnPixel& p : pixels_) at_[{p.x, p.y}] = ColourOf(p);
  }
  std::optional<Colour> At(int x, int y) const {
    const auto it = at_.find({x, y});
    return it == at_.end() ? std::nullopt : std::optional<Colour>(it->second);
  }
  std::vector<DrawnPixel> pixels_;
  std::map<std::pair<int, int>, Colour> at_;
};

TEST_F(TaskbarPicture, EveryPixelOnceOpaqueBottomRowFirst) {
  ASSERT_EQ(pixels_.size(), 2266u);
  EXPECT_EQ(at_.size(), pixels_.size()) << "a pixel drawn twice";
  for (size_t i = 1; i < pixels_.size(); ++i) {
    const DrawnPixel &a = pixels_[i - 1], &b = pixels_[i];
    ASSERT_TRUE(b.y < a.y || (b.y == a.y && b.x > a.x)) << i;
  }
  EXPECT_EQ(pixels_.front().y, 478);
  EXPECT_EQ(pixels_.back().y, 454);
  std::map<Colour, int> histogram;
  for (const DrawnPixel& p : pixels_) {
    EXPECT_EQ(p.colour.alpha, 255);
    EXPECT_FALSE(SameColour(p.colour, 212, 208, 200)) << p.x << ", " << p.y;
    ++histogram[ColourOf(p)];
  }
  EXPECT_EQ(histogram.size(), 57u);
  EXPECT_EQ(histogram[kWhite], 969);
  EXPECT_EQ(histogram[kBlack], 418);
  EXPECT_EQ(histogram[kGrey], 300);
}

TEST_F(TaskbarPicture, EachElementKeepsToItsBoxAndColours) {
  std::set<std::pair<int, int>> claimed;
  for (const Element& e : Plan()) {
    SCOPED_TRACE(e.name);
    std::map<Colour, int> colours;
    int n = 0;
    for (const DrawnPixel& p : pixels_) {
      if (p.x < e.left || p.x > e.right || p.y < e.top || p.y > e.bottom) continue;
      ++n;
      ++colours[ColourOf(p)];
      claimed.insert({p.x, p.y});
    }
    EXPECT_EQ(n, e.pixels);
    EXPECT_EQ(colours.size(), static_cast<size_t>(e.distinctColours));
    if (!e.colours.empty()) {
      EXPECT_EQ(colours, e.colours);
    }
  }
  // Besides the plan's boxes only the three bevels draw: the Start button's 222 and the tray well's 230.
  int start = 0, tray = 0;
  for (const DrawnPixel& p : pixels_) {
    if (claimed.count({p.x, p.y})) continue;
    if (p.x >= 2 && p.x <= 56) ++start;
    else if (p.x >= 543 && p.x <= 637) ++tray;
    else ADD_FAILURE() << "stray pixel " << p.x << ", " << p.y;
  }
  EXPECT_EQ(start, 222);
  EXPECT_EQ(tray, 230);
}

TEST_F(TaskbarPicture, TheBevelsAreRaisedSunkenAndLeaveTheBackgroundInside) {
  // The Start button is raised, its face left to the caller's bar except for the logo and the label.
  EXPECT_EQ(At(2, 457), kWhite);
  EXPECT_EQ(At(56, 457), kBlack);
  EXPECT_EQ(At(2, 478), kBlack);
  EXPECT_EQ(At(55, 477), kGrey);
  EXPECT_EQ(At(3, 477), kGrey);
  EXPECT_FALSE(At(3, 458));
  // Grips: raised bars with their middle column left undrawn.
  for (int y = 460; y <= 475; ++y) {
    EXPECT_FALSE(At(65, y));
    EXPECT_FALSE(At(149, y));
  }
  // The tray well is sunken.
  EXPECT_EQ(At(543, 457), kGrey);
  EXPECT_EQ(At(637, 457), kWhite);
  EXPECT_EQ(At(543, 478), kWhite);
  EXPECT_EQ(At(636, 457), kGrey);
  // What the picture leaves to the caller's bar: rows 455, 456 and 479, the empty columns and the task band.
  for (int x = 0; x <= 639; ++x)
    for (int y : {455, 456, 479}) EXPECT_FALSE(At(x, y)) << x << ", " << y;
  const std::pair<int, int> empty[] = {{0, 1},     {57, 59},   {62, 63},   {67, 73},   {90, 96},
                                       {113, 119}, {136, 143}, {146, 147}, {151, 542}, {638, 639}};
  for (const auto& [from, to] : empty)
    for (int x = from; x <= to; ++x)
      for (int y = 457; y <= 478; ++y) EXPECT_FALSE(At(x, y)) << x << ", " << y;
  // The clock's cells stay empty for the glyphs drawn afterwards.
  for (const auto& [from, to] : {std::pair{575, 579}, {582, 586}, {592, 596}, {598, 602}, {607, 612}})
    for (int x = from; x <= to; ++x)
      for (int y = 465; y <= 472; ++y) EXPECT_FALSE(At(x, y)) << x << ", " << y;
}

// Left of canvas x 320 the picture keeps to the screen's left edge, from 320 on to its right edge; rows are
// stretched. The same pixels in the same order at any size, each placed by its own mapping.
TEST_F(TaskbarPictureTest, ItsLeftPartStaysLeftAndItsTrayRight) {
  const auto canvas = PixelsOf(DrawWin98TaskbarPicture);
  struct Screen {
    int width, height;
    double inverseAspect;
  };
  for (const Screen s : {Screen{1920, 1080, 0.5625}, Screen{1000, 800, 0.8}, Screen{1280, 1024, 0.746}}) {
    SCOPED_TRACE(s.width);
    UseScreen(s.width, s.height);
    const auto rects = RectsOf(DrawWin98TaskbarPicture);
    ASSERT_EQ(rects.size(), canvas.size());
    const double unit = 4.0 / 3.0 * s.inverseAspect * s.width / 640;  // an anchored canvas unit across
    for (size_t i = 0; i < rects.size(); ++i) {
      const DrawnPixel& p = canvas[i];
      const double left = p.x < 320 ? (p.x - 0.5) * unit : s.width - (640.5 - p.x) * unit;
      ASSERT_NEAR(rects[i].left, left, 2e-3) << p.x << ", " << p.y;
      ASSERT_NEAR(rects[i].right, left + unit, 2e-3) << p.x << ", " << p.y;
      ASSERT_NEAR(rects[i].top, (p.y - 0.5) * s.height / 480, 2e-3) << p.x << ", " << p.y;
    }
  }
}

TEST_F(TaskbarPictureTest, OnWideAndNarrowScreensTheElementsLandWhereAPlayerSeesThem) {
  struct Landmark {
    int width, height;
    const char* what;
    int x;
    bool rightEdge;   // of the pixel
    double fraction;  // of the screen width
  };
  const Landmark marks[] = {
      {1920, 1080, "end of the left part", 319, true, 0.3744},
      {1920, 1080, "start of the right part", 320, false, 0.6244},
      {1920, 1080, "end of the Start button", 56, true, 0.0662},
      {1920, 1080, "start of the tray well", 543, false, 0.8857},
      {1000, 800, "end of the left part", 319, true, 0.5325},
      {1000, 800, "start of the right part", 320, false, 0.4658},
      {1000, 800, "end of the second grip", 150, true, 0.2508},
      {1000, 800, "start of the tray well", 543, false, 0.8375},
  };
  for (const Landmark& m : marks) {
    SCOPED_TRACE(testing::Message() << m.width << "x" << m.height << " " << m.what);
    UseScreen(m.width, m.height);
    bool found = false;
    for (const auto& r : RectsOf(DrawWin98TaskbarPicture)) {
      const double edge = (m.rightEdge ? r.right : r.left) / m.width;
      if (std::abs(edge - m.fraction) < 6e-5) found = true;
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
