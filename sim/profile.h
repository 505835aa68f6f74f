#pragma once
// Frame-cost accounting inside the simulated host (see sim::ProfileFrames).
#include "kit/host_calls.h"

namespace sim::detail {

// Drawing on the simulated device: counts as drawing for whichever side asked for it.
void EnterDrawing();
struct DrawingScope {
  DrawingScope() : active(kit::detail::t_costing) {
    if (active) EnterDrawing();
  }
  ~DrawingScope() {
    if (active) kit::detail::LeaveCall();
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
  const bool active;
};

}  // namespace sim::detail
