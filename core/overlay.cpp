#include "core/overlay.h"

#include <imgui.h>

#include "core/backends/imgui_impl_dx8.h"
#include "core/backends/imgui_impl_host.h"
#include "core/host_helpers.h"
#include "kit/device.h"
#include "kit/system_fonts.h"

namespace {

ImGuiContext* g_pOverlayContext = nullptr;

constexpr const char* kOverlayFontFile = "c:\\Windows\\Fonts\\Calibrib.ttf";

}  // namespace

void InitOverlayImGui() {
  if (ImGui::GetCurrentContext() != nullptr) return;
  // Headers and library must be the same release: the version built against and the data layout.
  IMGUI_CHECKVERSION();
  g_pOverlayContext = ImGui::CreateContext();
  ImGui::StyleColorsDark();
  ImGui_ImplHost_Init(GetHostWindow());
  ImGui_ImplDX8_Init(GetD3DDevice());

  // A missing font file leaves the library's own font rather than stopping the game.
  const std::string font = kit::SystemFontFile(kOverlayFontFile);
  ImGuiIO& io = ImGui::GetIO();
  if (!font.empty()) io.FontDefault = io.Fonts->AddFontFromFileTTF(font.c_str(), 64.0f);
}

void BeginOverlayFrame() {
  ImGui_ImplDX8_NewFrame();
  ImGui_ImplHost_NewFrame();
  ImGui::NewFrame();
}

void EndOverlayFrame() {
  ImGui::Render();
  ImDrawData* draw_data = ImGui::GetDrawData();
  if (draw_data != nullptr && draw_data->CmdListsCount > 0) ImGui_ImplDX8_RenderDrawData(draw_data);
}

bool IsOverlayCreated() { return g_pOverlayContext != nullptr; }

void ReleaseOverlayFromDevice() {
  if (!IsOverlayCreated()) return;
  ImGui_ImplDX8_InvalidateDeviceObjects();
  ImGui_ImplDX8_SetDevice(nullptr);
}

void MoveOverlayToHostDevice() {
  if (!IsOverlayCreated()) return;
  ImGui_ImplDX8_SetDevice(GetD3DDevice());
  ImGui_ImplDX8_CreateDeviceObjects();
}
