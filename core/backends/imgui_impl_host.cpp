/*
 * Gives the ImGui context its display size and frame time. The state that Init allocates hangs on
 * the context's platform user-data slot, where NewFrame finds it again, so Init has to succeed
 * first. The counter value stored there passes from one frame to the next, and each delta covers
 * the time since the call before.
 */
#include "core/backends/imgui_impl_host.h"

#include <imgui.h>

#include "kit/platform.h"
#include "kit/window.h"

namespace {

struct ImGui_ImplHost_Data {
  uint32_t Window = 0;
  int64_t Time = 0;
  int64_t TicksPerSecond = 0;
};

ImGui_ImplHost_Data* GetBackendData() {
  return ImGui::GetCurrentContext() ? static_cast<ImGui_ImplHost_Data*>(ImGui::GetIO().BackendPlatformUserData)
                                    : nullptr;
}

}  // namespace

bool ImGui_ImplHost_Init(uint32_t window) {
  ImGuiIO& io = ImGui::GetIO();
  IM_ASSERT(io.BackendPlatformUserData == nullptr && "Already initialized a platform backend!");
  const int64_t frequency = kit::QueryPerformanceFrequency();
  // Leaves before anything is allocated, so the slot stays empty and Init can be tried again.
  if (frequency <= 0) return false;

  ImGui_ImplHost_Data* bd = IM_NEW(ImGui_ImplHost_Data)();
  io.BackendPlatformUserData = static_cast<void*>(bd);
  io.BackendPlatformName = "imgui_impl_host";
  bd->Window = window;
  bd->TicksPerSecond = frequency;
  bd->Time = kit::QueryPerformanceCounter();
  return true;
}

void ImGui_ImplHost_NewFrame() {
  ImGui_ImplHost_Data* bd = GetBackendData();
  IM_ASSERT(bd != nullptr && "Did you call ImGui_ImplHost_Init()?");
  ImGuiIO& io = ImGui::GetIO();

  int32_t width = 0, height = 0;
  if (!kit::GetClientSize(bd->Window, &width, &height)) width = height = 0;
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));

  // The library wants time to move on between frames; two overlay frames at one counter value count one tick.
  const int64_t now = kit::QueryPerformanceCounter();
  const int64_t ticks = now > bd->Time ? now - bd->Time : 1;
  // With 10000000 ticks a second, 166667 ticks give about 0.0167 s.
  io.DeltaTime = static_cast<float>(ticks) / static_cast<float>(bd->TicksPerSecond);
  bd->Time = now;
}
