/*
 * Composes a window with a gradient title bar, a close button and two white wells into a list of
 * pixels. The first draw builds that list through ComposeWindow and keeps it; later draws replay
 * it, anchored right.
 */
#include <algorithm>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/pixel_picture.h"
#include "pictures/win98_pictures.h"

namespace {

constexpr Rgb kTitleStart{0, 0, 128};
constexpr Rgb kTitleEnd{166, 202, 240};
constexpr int kTitleLeft = 296, kTitleRight = 636, kTitleRamp = 305;

// Each channel rounded down from its exact share of the ramp; the end colour holds past the ramp's end.
Rgb TitleColour(int x) {
  // The cap stops the ramp at x = 601, 35 columns before the bar ends; x = 448 gives n = 152 and
  // the colour (82, 100, 183).
  const int n = std::min(x - kTitleLeft, kTitleRamp);
  const auto channel = [n](uint8_t start, uint8_t end) {
    return static_cast<uint8_t>(start + (end - start) * n / kTitleRamp);
  };
  return {channel(kTitleStart.red, kTitleEnd.red), channel(kTitleStart.green, kTitleEnd.green),
          channel(kTitleStart.blue, kTitleEnd.blue)};
}

void LayWell(PixelPicture& picture, int top) {
  picture.Ring(307, top, 624, top + 20, kGrey, kWhite);
  picture.Ring(308, top + 1, 623, top + 19, kBlack, kFace);
  picture.Fill(309, top + 2, 622, top + 18, kWhite);
}

std::vector<CanvasPixel> ComposeWindow() {
  PixelPicture picture(293, 46, 639, 158);
  // Lowest first: the close button covers the title bar, and nothing else overlaps.
  LayWell(picture, 83);
  LayWell(picture, 118);
  for (int x = kTitleLeft; x <= kTitleRight; ++x) picture.Fill(x, 49, x, 66, TitleColour(x));
  picture.Fill(621, 53, 632, 62, kFace);
  picture.Ring(619, 51, 634, 64, kWhite, kBlack);
  picture.Ring(620, 52, 633, 63, kFace, kGrey);
  for (int i = 0; i <= 6; ++i) {
    // d runs 0, 1, 2, 3, 2, 1, 0, so two strokes, each two pixels wide, cross: at i = 3 both land
    // on columns 626 and 627.
    const int d = std::min(i, 6 - i);
    for (int x : {623 + d, 624 + d, 629 - d, 630 - d}) picture.Set(x, 54 + i, kBlack);
  }
  picture.Ring(294, 47, 638, 157, kWhite, kGrey);
  picture.Ring(293, 46, 639, 158, kFace, kBlack);
  return picture.DrawingOrder();
}

}  // namespace

void DrawWin98WindowPicture() {
  static const std::vector<CanvasPixel> pixels = ComposeWindow();
  DrawCanvasPixels(pixels, DrawCanvasRectRightAnchored);
}
