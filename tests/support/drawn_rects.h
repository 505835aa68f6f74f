#pragma once
// The host rectangles of the draw log, as fractions of the screen, in the order drawn.
#include <vector>

#include "core/screen.h"
#include "sim/draw_log.h"

namespace testing_support {

struct ScreenRect {
  float left, top, right, bottom;
  HostRgba colour;
};

inline std::vector<ScreenRect> DrawnScreenRects() {
  const float w = GetScreenWidth(), h = GetScreenHeight();
  std::vector<ScreenRect> out;
  for (const sim::DrawEntry& e : sim::DrawLog())
    if (e.kind == sim::DrawKind::kRect) out.push_back({e.left / w, e.top / h, e.right / w, e.bottom / h, e.colour});
  return out;
}

}  // namespace testing_support
