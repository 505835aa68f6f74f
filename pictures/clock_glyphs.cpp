/*
 * Draws clock characters from bitmaps written as text, one canvas rectangle per set pixel. The
 * calls for a digit and for A or P pick a bitmap, DrawGlyph walks it and DrawCanvasGlyphPixel
 * paints each '#'. Unset pixels paint nothing, so an earlier character in the same place has to be
 * painted over first.
 */
#include "pictures/clock_glyphs.h"

#include <array>
#include <string_view>

#include "pictures/canvas.h"

namespace {

constexpr int kGlyphRows = 8;

// One string per row, top row first; '#' is a set pixel.
using DigitBitmap = std::array<std::string_view, kGlyphRows>;

constexpr std::array<DigitBitmap, 10> kDigits{{
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
}};

constexpr DigitBitmap kLetterA{"..##..", "..##..", ".#..#.", ".#..#.", ".#..#.", "######", "#....#", "#....#"};
constexpr DigitBitmap kLetterP{".####.", ".#...#", ".#...#", ".#...#", ".####.", ".#....", ".#....", ".#...."};

void DrawGlyph(int32_t x, int32_t y, const DigitBitmap& bitmap) {
  for (int32_t r = 0; r < kGlyphRows; ++r) {
    const std::string_view row = bitmap[r];
    // The width comes from the row itself, so one loop serves the 5-wide digits and the 6-wide
    // letters.
    for (int32_t c = 0; c < static_cast<int32_t>(row.size()); ++c)
      // Summed in 64 bits: no origin can overflow the sum.
      if (row[c] == '#') DrawCanvasGlyphPixel(static_cast<double>(int64_t{x} + c), static_cast<double>(int64_t{y} + r));
  }
}

}  // namespace

// With y = 464 the rectangle runs from 465 to 466.
void DrawCanvasGlyphPixel(double x, double y) { DrawCanvasRectRightAnchored(x, y + 1, x + 1, y + 2, 0, 0, 0, 255); }

void DrawClockDigit(int32_t x, int32_t y, int32_t digit) {
  // The digit is used directly as the table index, so it is checked first and the table must stay
  // in order from 0 to 9.
  if (digit < 0 || digit > 9) return;
  DrawGlyph(x, y, kDigits[digit]);
}

// Any nonzero pm gives P.
void DrawClockAmPmGlyph(int32_t x, int32_t y, uint8_t pm) { DrawGlyph(x, y, pm != 0 ? kLetterP : kLetterA); }
