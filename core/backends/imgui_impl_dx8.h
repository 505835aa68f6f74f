#pragma once
// Dear ImGui renderer for the host's Direct3D 8 device.

bool ImGui_ImplDX8_CreateDeviceObjects();
void ImGui_ImplDX8_InvalidateDeviceObjects();
