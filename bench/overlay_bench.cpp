// The overlay pass for a frame of 8192 queued images (the image queue's capacity) on the simulated device, beside
// a baseline that builds the same frame in the library without rendering it, so the figures compare as a ratio.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <cstdint>
#include <vector>

#include "bench/load_module.h"
#include "core/overlay.h"
#include "core/queues.h"
#include "kit/device.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/sim.h"

namespace {

constexpr int kImages = 8192;
constexpr int kTextures = 16;

const std::vector<kit::D3DTexture*>& Textures() {
  static const std::vector<kit::D3DTexture*> textures = [] {
    LoadModuleIntoHost();
    std::vector<kit::D3DTexture*> made;
    for (int i = 0; i < kTextures; ++i) {
      kit::D3DTexture* t = nullptr;
      kit::DeviceCreateTexture(sim::Device(), 32, 32, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &t);
      kit::D3DLockedRect locked;
      kit::TextureLockRect(t, 0, &locked, nullptr, 0);
      auto* texels = static_cast<uint32_t*>(locked.bits);
      for (int p = 0; p < 32 * 32; ++p) texels[p] = 0xC0000000u | static_cast<uint32_t>(p * 2654435761u >> 8);
      kit::TextureUnlockRect(t, 0);
      made.push_back(t);
    }
    sim::RunFrames(1);
    InitOverlayImGui();
    return made;
  }();
  return textures;
}

// Queues 8192 images of 12 by 9 pixels spread over the 640 by 480 screen, each with its own tint, and builds the
// overlay frame from them as the frame work's overlay pass does.
void BuildFrame() {
  const auto& textures = Textures();
  for (int i = 0; i < kImages; ++i) {
    const float x = static_cast<float>((i * 37) % 628), y = static_cast<float>((i * 53) % 471);
    QueueImageByEdges(textures[i % kTextures], x / 640, (x + 12) / 640, y / 480, (y + 9) / 480, 255 - (i & 0xFF),
                      (i >> 3) & 0xFF, i & 0xFF, 128 + (i & 0x7F));
  }
  InitOverlayImGui();
  DrawOverlayRectPasses();
  DrawQueuedImages();
  ClearQueuedImages();
}

void BM_BaselineBuildFrameOnly(benchmark::State& state) {
  Textures();
  for (auto _ : state) {
    BuildFrame();
    ImGui::Render();
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_BaselineBuildFrameOnly)->Unit(benchmark::kMillisecond);

void BM_OverlayPass8192Images(benchmark::State& state) {
  Textures();
  const int drawsBefore = sim::DeviceCallCounts().draws;
  for (auto _ : state) {
    sim::ClearDrawLog();  // as every host frame does
    BuildFrame();
    EndOverlayFrame();
  }
  state.SetItemsProcessed(state.iterations() * kImages);
  state.counters["draws"] =
      static_cast<double>(sim::DeviceCallCounts().draws - drawsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlayPass8192Images)->Unit(benchmark::kMillisecond);

}  // namespace
