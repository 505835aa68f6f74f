/*
 * Draws rectangles given in fractions of the screen and adapts horizontal positions and widths to
 * its aspect ratio. Both rectangle functions end in DrawCenteredRect, which reads the screen size
 * on each call, so a changed resolution takes effect with the next rectangle.
 */
#include "core/screen.h"

#include "core/host_helpers.h"
#include "kit/host_font.h"
#include "kit/host_records.h"

namespace {
// The single-precision constant just below 16/9 that the 16:9 layouts were made with.
constexpr float kWideAspect = 1.7777777f;
}  // namespace

float GetScreenWidth() { return static_cast<float>(kScreenMaxWidth.Read(kScreenRecord)); }
float GetScreenHeight() { return static_cast<float>(kScreenMaxHeight.Read(kScreenRecord)); }

float FloatMin(float a, float b) { return a < b ? a : b; }
float FloatMax(float a, float b) { return a > b ? a : b; }

bool DrawCenteredRect(float cx, float cy, float width, float height, int red, int green, int blue, int alpha) {
  const float left = static_cast<float>(cx - width / 2.0);
  const float top = static_cast<float>(cy - height / 2.0);
  const float right = static_cast<float>(cx + width / 2.0);
  const float bottom = static_cast<float>(cy + height / 2.0);
  HostRect rect;
  rect.left = left * GetScreenWidth();
  rect.top = top * GetScreenHeight();
  rect.right = right * GetScreenWidth();
  rect.bottom = bottom * GetScreenHeight();
  // Channels must lie in 0..255: the cast keeps only the low byte, so 256 becomes 0.
  const HostRgba colour{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
                        static_cast<uint8_t>(alpha)};
  kDrawRect(&rect, &colour);
  return false;
}

bool DrawRectFromCorners(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha) {
  // Sorting the corners keeps width and height from going negative, whichever corner comes first.
  const float left = FloatMin(x1, x2), right = FloatMax(x1, x2);
  const float top = FloatMin(y1, y2), bottom = FloatMax(y1, y2);
  const float width = right - left, height = bottom - top;
  return DrawCenteredRect(left + width / 2, top + height / 2, width, height, red, green, blue, alpha);
}

float ScaleLeftAligned(float x) { return static_cast<float>(x * GetInverseAspectRatio()); }
// Scales the distance from the middle, so 0.5 stays put: with a factor of 0.5625, 0.3 becomes
// 0.3875.
float ScaleCentred(float x) { return static_cast<float>((x - 0.5) * GetInverseAspectRatio() + 0.5); }
// Scales the distance from the right edge, so 1 stays put: with a factor of 0.5625, 0.9 becomes
// 0.94375.
float ScaleRightAligned(float x) { return static_cast<float>(1.0 - (1.0 - x) * GetInverseAspectRatio()); }

float ScaleForAlignment(float x, int type) {
  switch (type) {
    case 0: return ScaleLeftAligned(x);
    case 1: return ScaleCentred(x);
    case 2: return ScaleRightAligned(x);
    default: return x;
  }
}

// Unchanged at 16:9. At 4:3 a position of 0.9 moves in to about 0.8.
float AdjustXForAspect(float x) { return static_cast<float>((x - 0.5) / kWideAspect * GetAspectRatio() + 0.5); }
// The inverse factor of AdjustXForAspect: at 4:3 a width of 0.3 grows to about 0.4.
float AdjustWidthForAspect(float x) { return static_cast<float>(x * kWideAspect / GetAspectRatio()); }
