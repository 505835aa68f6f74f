#pragma once
// Dear ImGui renderer for the host's Direct3D 8 device (through the kit's device calls).
#include "kit/device.h"

struct ImDrawData;

// The renderer's state, one per ImGui context, hung on the context's renderer user-data slot.
struct ImGui_ImplDX8_Data {
  kit::D3DDevice* pd3dDevice = nullptr;  // the host's device, no reference held
  kit::D3DVertexBuffer* pVB = nullptr;
  kit::D3DIndexBuffer* pIB = nullptr;
  kit::D3DTexture* FontTexture = nullptr;
  int VertexBufferSize = 5000;
  int IndexBufferSize = 10000;
};

// Takes the device without a reference of its own.
bool ImGui_ImplDX8_Init(kit::D3DDevice* device);
// The device to draw on from now on (none: nothing is drawn); the objects made on the one before are released first.
void ImGui_ImplDX8_SetDevice(kit::D3DDevice* device);
void ImGui_ImplDX8_NewFrame();
void ImGui_ImplDX8_RenderDrawData(ImDrawData* draw_data);
// The same draw with the blend operation (2 subtract, 4 minimum, ...) set after the render-state set-up.
void ImGui_ImplDX8_RenderDrawDataWithBlendOp(ImDrawData* draw_data, int blend_op);
bool ImGui_ImplDX8_CreateDeviceObjects();
void ImGui_ImplDX8_InvalidateDeviceObjects();

// The current context's renderer data, or null when there is no context or no renderer.
ImGui_ImplDX8_Data* ImGui_ImplDX8_GetBackendData();
