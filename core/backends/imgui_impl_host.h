#pragma once
// The overlay's platform side on this platform: display size from the host's window, frame time from the
// performance counter, and no input at all (the overlay only draws).
#include <cstdint>

bool ImGui_ImplHost_Init(uint32_t window);
void ImGui_ImplHost_NewFrame();
