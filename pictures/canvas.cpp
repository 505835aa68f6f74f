/*
 * Turns corners in 640 by 480 canvas units into screen fractions and passes each rectangle on to
 * the host. There is one mapping for y; x is either stretched or scaled by the inverse aspect
 * ratio from the left or right edge. The sums are done in doubles and narrowed to float only when
 * handed over.
 */
#include "pictures/canvas.h"

#include "core/host_helpers.h"
#include "core/screen.h"

namespace {

// Multiplied by, never divided by: the nearest doubles to these fractions are what the layout was made with.
constexpr double kHalfUnit = 0.5;
constexpr double kXScale = 1.0 / 640.0;
constexpr double kYScale = 1.0 / 480.0;
constexpr double kProportion = 4.0 / 3.0;
constexpr double kCanvasWidth = 640.0;
constexpr double kSplit = 320.0;

// The half-unit shift puts canvas 0.5 on the screen's top edge and 480.5 on its bottom edge.
double MapY(double y) { return (y - kHalfUnit) * kYScale; }
double MapXStretched(double x) { return (x - kHalfUnit) * kXScale; }

// The aspect value is asked afresh for every coordinate, so a change of resolution shows at the next edge.
double MapXLeftAnchored(double x) {
  // At an inverse aspect of 0.5625, x = 640.5 gives 640 * 4/3 * 0.5625 = 480, which is 0.75 of the
  // width. At 0.75 the two factors cancel and the result matches the stretched mapping.
  double t = (x - kHalfUnit) * kProportion;
  t = GetInverseAspectRatio() * t;
  return t * kXScale;
}

double MapXRightAnchored(double x) {
  // The distance from the right edge is what gets scaled, then it is turned back: at 0.5625, x =
  // 0.5 gives 640 - 480 = 160, or 0.25.
  double t = kCanvasWidth - (x - kHalfUnit);
  t = t * kProportion;
  t = GetInverseAspectRatio() * t;
  t = kCanvasWidth - t;
  return t * kXScale;
}

}  // namespace

void DrawCanvasRectFromCorners(float x1, float y1, float x2, float y2, int red, int green, int blue, int alpha) {
  DrawRectFromCorners(x1, y1, x2, y2, red, green, blue, alpha);
}

void DrawCanvasRect(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha) {
  DrawCanvasRectFromCorners(static_cast<float>(MapXStretched(x1)), static_cast<float>(MapY(y1)),
                            static_cast<float>(MapXStretched(x2)), static_cast<float>(MapY(y2)), red, green, blue,
                            alpha);
}

void DrawCanvasRectLeftAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha) {
  const double left1 = MapXLeftAnchored(x1);
  const double left2 = MapXLeftAnchored(x2);
  DrawCanvasRectFromCorners(static_cast<float>(left1), static_cast<float>(MapY(y1)), static_cast<float>(left2),
                            static_cast<float>(MapY(y2)), red, green, blue, alpha);
}

void DrawCanvasRectRightAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha) {
  const double right1 = MapXRightAnchored(x1);
  const double right2 = MapXRightAnchored(x2);
  DrawCanvasRectFromCorners(static_cast<float>(right1), static_cast<float>(MapY(y1)), static_cast<float>(right2),
                            static_cast<float>(MapY(y2)), red, green, blue, alpha);
}

void DrawCanvasRectAnchored(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha) {
  // Both corners take the same mapping, so a rectangle across the middle keeps its proportions. At
  // 0.5625, 320.5 maps to 0.375 from the left but 0.625 from the right, which leaves a gap between
  // the halves.
  if (x1 < kSplit)
    DrawCanvasRectLeftAnchored(x1, y1, x2, y2, red, green, blue, alpha);
  else
    DrawCanvasRectRightAnchored(x1, y1, x2, y2, red, green, blue, alpha);
}
