// The game window's client area is the screen the simulated host renders.
#include "kit/window.h"
#include "sim/state.h"

namespace kit {

bool GetClientSize(uint32_t window, int32_t* width, int32_t* height) {
  if (window != sim::detail::GameWindow() || width == nullptr || height == nullptr) return false;
  *width = sim::detail::S().options.width;
  *height = sim::detail::S().options.height;
  return true;
}

}  // namespace kit
