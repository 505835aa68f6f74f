#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <utility>

#include "pictures/canvas.h"
#include "pictures/clock_glyphs.h"
#include "pictures/win98_pictures.h"
#include "tests/pictures/picture_test_support.h"

namespace {

using picture_tests::DrawnPixel;
using picture_tests::PictureTest;
using ClockGlyphsTest = PictureTest;

std::set<std::pair<int, int>> Positions(const std::vector<DrawnPixel>& pixels) {
  std::set<std::pair<int, int>> out;
  for (const DrawnPixel& p : pixels) out.insert({p.x, p.y});
  return out;
}

// The tray's clock cells, as the clock places its glyphs at canvas row 464.
struct Cell {
  int left, right;
};
constexpr Cell kTrayCells[] = {{575, 579}, {582, 586}, {592, 596}, {598, 602}, {607, 612}};

TEST_F(ClockGlyphsTest, ADigitOutsideZeroToNineDrawsNothing) {
  for (int digit : {-1, 10, 256, INT_MIN, INT_MAX, int{'7'}}) {
    SCOPED_TRACE(digit);
    EXPECT_TRUE(RectsOf([&] { DrawClockDigit(592, 464, digit); }).empty());
  }
}

// 9:05 PM: no tens of hours, the 9, the 0 and the 5 of the minutes, the P; each in its cell on rows 465-472.
TEST_F(ClockGlyphsTest, NineOFivePmFillsItsTrayCells) {
  const auto pixels = PixelsOf([] {
    DrawClockDigit(582, 464, 9);
    DrawClockDigit(592, 464, 0);
    DrawClockDigit(598, 464, 5);
    DrawClockAmPmGlyph(607, 464, 1);
  });
  std::map<int, int> perCell;
  for (const DrawnPixel& p : pixels) {
    EXPECT_TRUE(picture_tests::SameColour(p.colour, 0, 0, 0));
    EXPECT_GE(p.y, 465);
    EXPECT_LE(p.y, 472);
    int cell = -1;
    for (int i = 0; i < 5; ++i)
      if (p.x >= kTrayCells[i].left && p.x <= kTrayCells[i].right) cell = i;
    ASSERT_NE(cell, -1) << p.x;
    ++perCell[cell];
  }
  EXPECT_EQ(perCell.count(0), 0u);  // a one-digit hour leaves the tens cell empty
  EXPECT_EQ(perCell[1], 17);        // 9
  EXPECT_EQ(perCell[2], 18);        // 0
  EXPECT_EQ(perCell[3], 18);        // 5
  EXPECT_EQ(perCell[4], 17);        // P
  // Each glyph's top row and bottom row, as a player reads them.
  const auto lit = Positions(pixels);
  for (int x = 582; x <= 586; ++x) EXPECT_EQ(lit.count({x, 465}), x >= 583 && x <= 585 ? 1u : 0u) << x;
  for (int x = 598; x <= 602; ++x) EXPECT_EQ(lit.count({x, 465}), 1u) << x;  // the 5's top bar
  for (int y = 465; y <= 472; ++y) EXPECT_EQ(lit.count({607, y}), 0u);        // the P leaves its first column clear
}

TEST_F(ClockGlyphsTest, TheLetterFollowsThePmFlag) {
  for (uint8_t pm : {0, 1, 2, 255}) {
    SCOPED_TRACE(int{pm});
    const auto pixels = PixelsOf([&] { DrawClockAmPmGlyph(607, 464, pm); });
    const auto lit = Positions(pixels);
    if (pm == 0) {
      EXPECT_EQ(pixels.size(), 20u);
      for (int x = 607; x <= 612; ++x) EXPECT_EQ(lit.count({x, 470}), 1u);  // the A's crossbar fills its row
    } else {
      EXPECT_EQ(pixels.size(), 17u);
      EXPECT_EQ(lit.count({608, 472}), 1u);  // the P's stem reaches the bottom row
      EXPECT_EQ(lit.count({612, 472}), 0u);
    }
  }
}

TEST_F(ClockGlyphsTest, TheOneLightsOnlyTheMiddleOfItsCell) {
  const auto pixels = PixelsOf([] { DrawClockDigit(575, 464, 1); });
  EXPECT_EQ(pixels.size(), 11u);
  for (const DrawnPixel& p : pixels) {
    EXPECT_GE(p.x, 576);
    EXPECT_LE(p.x, 578);
  }
}

// The colon and the M are the picture's; the digits and the letter fill the gaps it leaves, whatever the time.
TEST_F(ClockGlyphsTest, NoGlyphMeetsAPixelOfTheTaskbarPicture) {
  const auto taskbar = Positions(PixelsOf(DrawWin98TaskbarPicture));
  for (int digit = 0; digit <= 9; ++digit) {
    for (const Cell& cell : kTrayCells) {
      for (const DrawnPixel& p : PixelsOf([&] { DrawClockDigit(cell.left, 464, digit); }))
        EXPECT_EQ(taskbar.count({p.x, p.y}), 0u) << digit << " at " << cell.left;
    }
  }
  for (uint8_t pm : {0, 1})
    for (const DrawnPixel& p : PixelsOf([&] { DrawClockAmPmGlyph(607, 464, pm); }))
      EXPECT_EQ(taskbar.count({p.x, p.y}), 0u);
}

}  // namespace
