#pragma once
// Window services the overlay needs: the size of a window's client area.
#include <cstdint>

namespace kit {

// Like GetClientRect: the client area's width and height in pixels; false for a window that does not exist.
bool GetClientSize(uint32_t window, int32_t* width, int32_t* height);

}  // namespace kit
