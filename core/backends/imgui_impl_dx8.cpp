/*
 * Draws Dear ImGui's output through a Direct3D 8 device that the host also renders with. Init
 * attaches the backend data to the current ImGui context, and NewFrame creates the font texture
 * when there is none. Each render call grows the buffers if needed, saves the host's state,
 * uploads all lists into one vertex and one index buffer, draws the commands and restores the
 * state. InvalidateDeviceObjects releases the device resources, which later calls create again on
 * demand.
 */
#include "core/backends/imgui_impl_dx8.h"

#include <imgui.h>

#include <cstdint>
#include <cstring>

namespace {

// One overlay vertex as the device reads it (XYZ | DIFFUSE | TEX1).
struct CUSTOMVERTEX {
  // The order is fixed by the vertex format: position, then diffuse colour, then texture
  // coordinates.
  float pos[3];
  uint32_t col;
  float uv[2];
};
// The size doubles as the stream stride, so padding would shift every vertex after the first: 12 +
// 4 + 8 = 24 bytes.
static_assert(sizeof(CUSTOMVERTEX) == 24);
constexpr uint32_t D3DFVF_CUSTOMVERTEX = kit::kFvfXyz | kit::kFvfDiffuse | kit::kFvfTex1;  // 0x142
static_assert(D3DFVF_CUSTOMVERTEX == 0x142);
static_assert(sizeof(ImDrawIdx) == 2, "the index buffer is INDEX16");

// The library packs red in the lowest byte; the device wants blue there.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16); }

// Sets everything the drawing depends on, since the host may have left any state behind. It also
// serves as the reset when a draw list asks for one in mid-frame.
void ImGui_ImplDX8_SetupRenderState(ImDrawData* draw_data) {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  kit::D3DDevice* dev = bd->pd3dDevice;

  kit::D3DViewport vp;
  vp.x = vp.y = 0;
  vp.width = static_cast<uint32_t>(draw_data->DisplaySize.x);
  vp.height = static_cast<uint32_t>(draw_data->DisplaySize.y);
  vp.minZ = 0.0f;
  vp.maxZ = 1.0f;
  kit::DeviceSetViewport(dev, &vp);
  // No pixel shader, so the texture stage settings below decide the colour.
  kit::DeviceSetPixelShader(dev, 0);

  using namespace kit;
  DeviceSetRenderState(dev, kRsFillMode, kFillSolid);
  DeviceSetRenderState(dev, kRsShadeMode, kShadeGouraud);
  // Depth is neither written nor, with kRsZEnable off below, tested: later commands simply cover
  // earlier ones.
  DeviceSetRenderState(dev, kRsZWriteEnable, 0);
  DeviceSetRenderState(dev, kRsAlphaTestEnable, 0);
  // Triangles may be wound either way, so neither side is culled.
  DeviceSetRenderState(dev, kRsCullMode, kCullNone);
  DeviceSetRenderState(dev, kRsZEnable, 0);
  DeviceSetRenderState(dev, kRsAlphaBlendEnable, 1);
  DeviceSetRenderState(dev, kRsBlendOp, kBlendOpAdd);
  // Ordinary alpha blending: source times its alpha plus target times one minus that alpha.
  DeviceSetRenderState(dev, kRsSrcBlend, kBlendSrcAlpha);
  DeviceSetRenderState(dev, kRsDestBlend, kBlendInvSrcAlpha);
  DeviceSetRenderState(dev, kRsFogEnable, 0);
  DeviceSetRenderState(dev, kRsRangeFogEnable, 0);
  DeviceSetRenderState(dev, kRsSpecularEnable, 0);
  DeviceSetRenderState(dev, kRsStencilEnable, 0);
  DeviceSetRenderState(dev, kRsClipping, 1);
  // The vertices carry no normals; with lighting off their own colour is used directly.
  DeviceSetRenderState(dev, kRsLighting, 0);
  // Colour and alpha are both texture times vertex colour, so a white texel shows the vertex
  // colour unchanged.
  DeviceSetTextureStageState(dev, 0, kTssColorOp, kTopModulate);
  DeviceSetTextureStageState(dev, 0, kTssColorArg1, kTaTexture);
  DeviceSetTextureStageState(dev, 0, kTssColorArg2, kTaDiffuse);
  DeviceSetTextureStageState(dev, 0, kTssAlphaOp, kTopModulate);
  DeviceSetTextureStageState(dev, 0, kTssAlphaArg1, kTaTexture);
  DeviceSetTextureStageState(dev, 0, kTssAlphaArg2, kTaDiffuse);
  // A disabled stage ends the chain, so textures the host left on higher stages have no effect.
  DeviceSetTextureStageState(dev, 1, kTssColorOp, kTopDisable);
  DeviceSetTextureStageState(dev, 1, kTssAlphaOp, kTopDisable);

  // Orthographic projection with the half-pixel offset of Direct3D's pixel centres.
  const float L = draw_data->DisplayPos.x + 0.5f;
  const float R = draw_data->DisplayPos.x + draw_data->DisplaySize.x + 0.5f;
  const float T = draw_data->DisplayPos.y + 0.5f;
  const float B = draw_data->DisplayPos.y + draw_data->DisplaySize.y + 0.5f;
  D3DMatrix identity{};
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
  // Direct3D multiplies row vectors, so the translation sits in the last row. For an 800-wide
  // display at 0, L is 0.5 and R 800.5: x = 0.5 maps to -1 and x = 800.5 to 1. The y scale is
  // negative because T is less than B, which puts y = 0 at the top. A z of 0 lands at depth 0.5,
  // inside the viewport's range.
  const D3DMatrix projection = {{
      {2.0f / (R - L), 0.0f, 0.0f, 0.0f},
      {0.0f, 2.0f / (T - B), 0.0f, 0.0f},
      {0.0f, 0.0f, 0.5f, 0.0f},
      {(L + R) / (L - R), (T + B) / (B - T), 0.5f, 1.0f},
  }};
  DeviceSetTransform(dev, kTransformWorld, &identity);
  DeviceSetTransform(dev, kTransformView, &identity);
  DeviceSetTransform(dev, kTransformProjection, &projection);
}

// Shared by both public render calls; `blend_op` is read only when `set_blend_op` is true. The
// early returns skip the whole frame's overlay and leave the host's state as it was.
void RenderDrawData(ImDrawData* draw_data, bool set_blend_op, uint32_t blend_op) {
  // An empty display has nothing to show and would make the projection divide by zero.
  if (draw_data->DisplaySize.x <= 0.0f || draw_data->DisplaySize.y <= 0.0f) return;
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  kit::D3DDevice* dev = bd->pd3dDevice;
  if (dev == nullptr) return;

  // Buffers only grow. The pointer is tested as well as the size, because InvalidateDeviceObjects
  // clears the pointer but leaves the size.
  if (!bd->pVB || bd->VertexBufferSize < draw_data->TotalVtxCount) {
    if (bd->pVB) {
      kit::VertexBufferRelease(bd->pVB);
      bd->pVB = nullptr;
    }
    // The spare room keeps a slowly growing interface from reallocating each frame: 3000 vertices
    // give a buffer for 8000, or 192000 bytes.
    bd->VertexBufferSize = draw_data->TotalVtxCount + 5000;
    if (kit::DeviceCreateVertexBuffer(dev, bd->VertexBufferSize * sizeof(CUSTOMVERTEX),
                                      kit::kUsageDynamic | kit::kUsageWriteOnly, D3DFVF_CUSTOMVERTEX, kit::kPoolDefault,
                                      &bd->pVB) < 0)
      return;
  }
  if (!bd->pIB || bd->IndexBufferSize < draw_data->TotalIdxCount) {
    if (bd->pIB) {
      kit::IndexBufferRelease(bd->pIB);
      bd->pIB = nullptr;
    }
    bd->IndexBufferSize = draw_data->TotalIdxCount + 10000;
    if (kit::DeviceCreateIndexBuffer(dev, bd->IndexBufferSize * sizeof(ImDrawIdx),
                                     kit::kUsageDynamic | kit::kUsageWriteOnly, kit::kFmtIndex16, kit::kPoolDefault,
                                     &bd->pIB) < 0)
      return;
  }

  // The host's state comes back whole from the block; only the transforms are kept apart.
  uint32_t state_block = 0;
  // Captured before the first state change. From here on, each way out has to delete the block, or
  // one would leak per frame.
  if (kit::DeviceCreateStateBlock(dev, kit::kStateBlockAll, &state_block) < 0) return;
  if (kit::DeviceCaptureStateBlock(dev, state_block) < 0) {
    kit::DeviceDeleteStateBlock(dev, state_block);
    return;
  }
  kit::D3DMatrix last_world, last_view, last_projection;
  kit::DeviceGetTransform(dev, kit::kTransformWorld, &last_world);
  kit::DeviceGetTransform(dev, kit::kTransformView, &last_view);
  kit::DeviceGetTransform(dev, kit::kTransformProjection, &last_projection);

  uint8_t* vtx_bytes = nullptr;
  uint8_t* idx_bytes = nullptr;
  // Discard gives up the old contents, so the driver need not wait for the GPU to finish with
  // them; that suits a buffer refilled from the start each frame.
  if (kit::VertexBufferLock(bd->pVB, 0, draw_data->TotalVtxCount * sizeof(CUSTOMVERTEX), &vtx_bytes,
                            kit::kLockDiscard) < 0) {
    kit::DeviceDeleteStateBlock(dev, state_block);
    return;
  }
  if (kit::IndexBufferLock(bd->pIB, 0, draw_data->TotalIdxCount * sizeof(ImDrawIdx), &idx_bytes, kit::kLockDiscard) <
      0) {
    // The vertex buffer is already locked here, so it is unlocked before giving up.
    kit::VertexBufferUnlock(bd->pVB);
    kit::DeviceDeleteStateBlock(dev, state_block);
    return;
  }
  auto* vtx_dst = reinterpret_cast<CUSTOMVERTEX*>(vtx_bytes);
  auto* idx_dst = reinterpret_cast<ImDrawIdx*>(idx_bytes);
  // The lists are packed one after another in both buffers. Indices are copied unchanged and stay
  // relative to their own list; the draw loop supplies the base.
  for (int n = 0; n < draw_data->CmdListsCount; n++) {
    const ImDrawList* cmd_list = draw_data->CmdLists[n];
    const ImDrawVert* vtx_src = cmd_list->VtxBuffer.Data;
    for (int i = 0; i < cmd_list->VtxBuffer.Size; i++) {
      vtx_dst->pos[0] = vtx_src->pos.x;
      vtx_dst->pos[1] = vtx_src->pos.y;
      vtx_dst->pos[2] = 0.0f;
      vtx_dst->col = SwapRedBlue(vtx_src->col);
      vtx_dst->uv[0] = vtx_src->uv.x;
      vtx_dst->uv[1] = vtx_src->uv.y;
      vtx_dst++;
      vtx_src++;
    }
    // An empty list may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (cmd_list->IdxBuffer.Size > 0)
      std::memcpy(idx_dst, cmd_list->IdxBuffer.Data, cmd_list->IdxBuffer.Size * sizeof(ImDrawIdx));
    idx_dst += cmd_list->IdxBuffer.Size;
  }
  kit::VertexBufferUnlock(bd->pVB);
  kit::IndexBufferUnlock(bd->pIB);
  kit::DeviceSetStreamSource(dev, 0, bd->pVB, sizeof(CUSTOMVERTEX));
  kit::DeviceSetIndices(dev, bd->pIB, 0);
  // In Direct3D 8 a vertex format code passed here selects the fixed-function pipeline for that
  // format.
  kit::DeviceSetVertexShader(dev, D3DFVF_CUSTOMVERTEX);

  ImGui_ImplDX8_SetupRenderState(draw_data);
  // Has to follow the setup, which sets the blend operation to add.
  if (set_blend_op) kit::DeviceSetRenderState(dev, kit::kRsBlendOp, blend_op);

  // No scissoring on this device: the clip rectangle only decides whether a command is drawn at all.
  int global_vtx_offset = 0;
  // Vertices and indices of the lists already passed. If the first list has 100 vertices and 150
  // indices, a command of the second with VtxOffset 0 and IdxOffset 6 draws from base vertex 100
  // and index 156.
  int global_idx_offset = 0;
  const ImVec2 clip_off = draw_data->DisplayPos;
  for (int n = 0; n < draw_data->CmdListsCount; n++) {
    const ImDrawList* cmd_list = draw_data->CmdLists[n];
    for (int cmd_i = 0; cmd_i < cmd_list->CmdBuffer.Size; cmd_i++) {
      const ImDrawCmd* pcmd = &cmd_list->CmdBuffer[cmd_i];
      if (pcmd->UserCallback != nullptr) {
        // ResetRenderState is a marker value, not a function to call; other callbacks are run.
        // Neither kind draws triangles of its own.
        if (pcmd->UserCallback == ImDrawCallback_ResetRenderState)
          ImGui_ImplDX8_SetupRenderState(draw_data);
        else
          pcmd->UserCallback(cmd_list, pcmd);
        continue;
      }
      // Clip rectangles are in ImGui's coordinates; subtracting DisplayPos makes them relative to
      // the display's corner.
      const ImVec2 clip_min(pcmd->ClipRect.x - clip_off.x, pcmd->ClipRect.y - clip_off.y);
      const ImVec2 clip_max(pcmd->ClipRect.z - clip_off.x, pcmd->ClipRect.w - clip_off.y);
      if (clip_max.x <= clip_min.x || clip_max.y <= clip_min.y) continue;
      kit::DeviceSetTexture(dev, 0, pcmd->GetTexID());
      // The base vertex is set for each command, because 16-bit indices alone reach only 65536
      // vertices.
      kit::DeviceSetIndices(dev, bd->pIB, pcmd->VtxOffset + global_vtx_offset);
      // ElemCount counts indices while the device wants triangles, hence the division by 3.
      kit::DeviceDrawIndexedPrimitive(dev, kit::kPrimTriangleList, 0, static_cast<uint32_t>(cmd_list->VtxBuffer.Size),
                                      pcmd->IdxOffset + global_idx_offset, pcmd->ElemCount / 3);
    }
    global_idx_offset += cmd_list->IdxBuffer.Size;
    global_vtx_offset += cmd_list->VtxBuffer.Size;
  }

  kit::DeviceSetTransform(dev, kit::kTransformWorld, &last_world);
  kit::DeviceSetTransform(dev, kit::kTransformView, &last_view);
  kit::DeviceSetTransform(dev, kit::kTransformProjection, &last_projection);
  // Puts back the states, textures, shaders and stream bindings changed above, so the host can go
  // on drawing as if nothing had happened.
  kit::DeviceApplyStateBlock(dev, state_block);
  kit::DeviceDeleteStateBlock(dev, state_block);
}

// Builds the font atlas as a single-level texture and gives ImGui its handle, which text commands
// then return through GetTexID. The device has to be set.
bool ImGui_ImplDX8_CreateFontsTexture() {
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0, bytes_per_pixel = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height, &bytes_per_pixel);

  // Coloured glyphs need the channel swap; white ones look the same either way.
  uint32_t* converted = nullptr;
  if (io.Fonts->TexPixelsUseColors) {
    // The swap goes into a copy because the atlas owns its pixels and may hand out the same ones
    // when the texture is created again.
    converted = static_cast<uint32_t*>(IM_ALLOC(sizeof(uint32_t) * width * height));
    const auto* src = reinterpret_cast<const uint32_t*>(pixels);
    for (int i = 0; i < width * height; i++) converted[i] = SwapRedBlue(src[i]);
    pixels = reinterpret_cast<unsigned char*>(converted);
  }

  bool ok = false;
  bd->FontTexture = nullptr;
  kit::D3DLockedRect tex_locked_rect;
  if (kit::DeviceCreateTexture(bd->pd3dDevice, width, height, 1, kit::kUsageDynamic, kit::kFmtA8R8G8B8,
                               kit::kPoolDefault, &bd->FontTexture) >= 0 &&
      kit::TextureLockRect(bd->FontTexture, 0, &tex_locked_rect, nullptr, 0) >= 0) {
    // Copied row by row, since the texture's pitch may be wider than a row of pixels.
    for (int y = 0; y < height; y++)
      std::memcpy(static_cast<unsigned char*>(tex_locked_rect.bits) + tex_locked_rect.pitch * y,
                  pixels + (width * bytes_per_pixel) * y, width * bytes_per_pixel);
    kit::TextureUnlockRect(bd->FontTexture, 0);
    io.Fonts->SetTexID(static_cast<ImTextureID>(bd->FontTexture));
    ok = true;
  }
  // Reached on success and failure alike, so the copy is freed either way.
  if (converted) IM_FREE(converted);
  return ok;
}

}  // namespace

// Null without an ImGui context, and also before Init has stored the data.
ImGui_ImplDX8_Data* ImGui_ImplDX8_GetBackendData() {
  return ImGui::GetCurrentContext() ? static_cast<ImGui_ImplDX8_Data*>(ImGui::GetIO().BackendRendererUserData)
                                    : nullptr;
}

// Needs a current ImGui context without a renderer backend. Only the pointers are set up here;
// textures and buffers come later.
bool ImGui_ImplDX8_Init(kit::D3DDevice* device) {
  ImGuiIO& io = ImGui::GetIO();
  IM_ASSERT(io.BackendRendererUserData == nullptr && "Already initialized a renderer backend!");

  ImGui_ImplDX8_Data* bd = IM_NEW(ImGui_ImplDX8_Data)();
  io.BackendRendererUserData = static_cast<void*>(bd);
  io.BackendRendererName = "imgui_impl_DX8";
  // Tells ImGui that commands may carry a VtxOffset, so one list can exceed 65536 vertices despite
  // 16-bit indices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

  // No reference of the renderer's own: the game ends its device with RenderWare's engine (a resolution change), and
  // one held here would keep that device alive beside the new one.
  bd->pd3dDevice = device;
  return true;
}

// Only swaps the pointer. Resources belong to the device that made them, so
// InvalidateDeviceObjects has to run before the switch.
void ImGui_ImplDX8_SetDevice(kit::D3DDevice* device) {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  if (bd != nullptr) bd->pd3dDevice = device;
}

void ImGui_ImplDX8_NewFrame() {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  IM_ASSERT(bd != nullptr && "Did you call ImGui_ImplDX8_Init()?");
  // The missing texture is the sign that device objects are needed, both on the first frame and
  // after an invalidation. A failed attempt that left no texture is repeated next frame.
  if (!bd->FontTexture) ImGui_ImplDX8_CreateDeviceObjects();
}

bool ImGui_ImplDX8_CreateDeviceObjects() {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  if (!bd || !bd->pd3dDevice) return false;
  // Only the font texture is made here; the buffers wait for the first render, when their sizes
  // are known.
  return ImGui_ImplDX8_CreateFontsTexture();
}

// Resources in the default pool must be gone before a Direct3D device can be reset. Calling this
// twice is harmless, as released pointers are cleared.
void ImGui_ImplDX8_InvalidateDeviceObjects() {
  ImGui_ImplDX8_Data* bd = ImGui_ImplDX8_GetBackendData();
  // Without a device nothing is released, so call this while the old pointer is still set.
  if (!bd || !bd->pd3dDevice) return;
  if (bd->pVB) {
    kit::VertexBufferRelease(bd->pVB);
    bd->pVB = nullptr;
  }
  if (bd->pIB) {
    kit::IndexBufferRelease(bd->pIB);
    bd->pIB = nullptr;
  }
  if (bd->FontTexture) {
    kit::TextureRelease(bd->FontTexture);
    bd->FontTexture = nullptr;
    // The atlas must not keep the handle of a released texture; the next creation sets a new one.
    ImGui::GetIO().Fonts->SetTexID(nullptr);
  }
}

void ImGui_ImplDX8_RenderDrawData(ImDrawData* draw_data) { RenderDrawData(draw_data, false, 0); }

// `blend_op` is a device blend operation value and replaces add after the common setup.
void ImGui_ImplDX8_RenderDrawDataWithBlendOp(ImDrawData* draw_data, int blend_op) {
  RenderDrawData(draw_data, true, static_cast<uint32_t>(blend_op));
}
