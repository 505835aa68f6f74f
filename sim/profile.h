#pragma once
// Frame-cost accounting inside the simulated host (see sim::ProfileFrames).
#include "kit/host_calls.h"

namespace sim::detail {

// What the kit's call scopes report while frames are profiled (kit::detail::t_costing): a routine entered, a
// trampoline handing the host back its own work, the innermost one left.
void EnterCall(bool module);
void EnterHostContinuation();
void LeaveCall();

// Drawing on the simulated device: counts as drawing for whichever side asked for it.
void EnterDrawing();
struct DrawingScope {
  DrawingScope() : active(kit::detail::t_costing) {
    if (active) EnterDrawing();
  }
  ~DrawingScope() {
    if (active) LeaveCall();
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
  const bool active;
};

}  // namespace sim::detail
