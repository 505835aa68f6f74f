#include "core/backends/imgui_impl_dx8.h"

bool ImGui_ImplDX8_CreateDeviceObjects() { return true; }
void ImGui_ImplDX8_InvalidateDeviceObjects() {}
