#include "core/texture_swap.h"

#include <cstdio>

#include "core/host_helpers.h"
#include "core/textures.h"

void* g_pTextureToBind = nullptr;
std::vector<void*> g_vTexturesBoundThisFrame;
std::array<void*, kRecentTextureCount> g_aRecentTextures = {};

uint8_t g_bSwapTexGigachad = 0;
uint8_t g_bSwapTexMorb = 0;
uint8_t g_bSwapTexPepega = 0;
uint8_t g_bSwapTexMissing = 0;
uint8_t g_bSwapTexUnaware = 0;
uint8_t g_bSwapTexFreeze = 0;

int32_t g_nUnawareFrame = 1;
double g_dUnawareTimer = 0.0;
int32_t g_nSwapFreezeLimit = 15;
int32_t g_nSwapFreezeCount = 0;
void* g_pFrozenTexture = nullptr;

namespace {

// The replacement pictures, loaded on first use and kept for the rest of the run; a picture that failed to
// load stays null and is tried again at the next bind.
kit::D3DTexture* g_pGigachadTexture = nullptr;
kit::D3DTexture* g_pMorbTexture = nullptr;
kit::D3DTexture* g_pPepegaTexture = nullptr;
kit::D3DTexture* g_pMissingTexture = nullptr;
constexpr int kUnawareFrames = 12;
kit::D3DTexture* g_apUnawareTextures[kUnawareFrames] = {};

void LoadPicture(const char* path, kit::D3DTexture*& texture) {
  if (texture == nullptr) LoadTextureFromFile(path, &texture, nullptr, nullptr);
}

// Swaps the bind for the picture once it is loaded.
void SwapForPicture(const char* path, kit::D3DTexture*& texture) {
  LoadPicture(path, texture);
  if (texture != nullptr) g_pTextureToBind = texture;
}

bool IsRecentTexture(const void* texture) {
  for (const void* recent : g_aRecentTextures) {
    if (recent == texture) return true;
  }
  return false;
}

}  // namespace

void SwapBoundTexture() {
  g_vTexturesBoundThisFrame.push_back(g_pTextureToBind);
  if (IsRecentTexture(g_pTextureToBind)) return;
  // In this order, so the last swap switched on wins.
  if (g_bSwapTexGigachad) SwapForPicture("VelmoraAssets\\gigachad.png", g_pGigachadTexture);
  if (g_bSwapTexMorb) SwapForPicture("VelmoraAssets\\morb.png", g_pMorbTexture);
  if (g_bSwapTexPepega) SwapForPicture("VelmoraAssets\\pepega.png", g_pPepegaTexture);
  if (g_bSwapTexMissing) SwapForPicture("VelmoraAssets\\missing.png", g_pMissingTexture);
  if (g_bSwapTexUnaware) {
    if (g_apUnawareTextures[1] == nullptr) {
      for (int i = 0; i < kUnawareFrames; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "VelmoraAssets\\unaware%d.png", i);
        LoadPicture(path, g_apUnawareTextures[i]);
      }
    }
    if (g_nUnawareFrame >= 0 && g_nUnawareFrame < kUnawareFrames && g_apUnawareTextures[g_nUnawareFrame] != nullptr)
      g_pTextureToBind = g_apUnawareTextures[g_nUnawareFrame];
  }
  if (g_bSwapTexFreeze) {
    // The bind counted at the limit (the sixteenth of the frame) is what every later one shows.
    if (g_nSwapFreezeCount == g_nSwapFreezeLimit) g_pFrozenTexture = g_pTextureToBind;
    if (g_nSwapFreezeCount > g_nSwapFreezeLimit && g_pFrozenTexture != nullptr) g_pTextureToBind = g_pFrozenTexture;
    ++g_nSwapFreezeCount;
  }
}

void RebuildRecentTextures() {
  g_nSwapFreezeCount = 0;
  const size_t length = g_vTexturesBoundThisFrame.size();
  // A frame with fewer binds leaves the older entries where they were.
  for (size_t i = 0; i < kRecentTextureCount && i < length; ++i) g_aRecentTextures[i] = g_vTexturesBoundThisFrame[length - 1 - i];
  g_vTexturesBoundThisFrame.clear();
}

void AdvanceUnawareFrame() {
  if (!g_bSwapTexUnaware) {
    g_dUnawareTimer = 0.0;
    g_nUnawareFrame = 1;
    return;
  }
  g_dUnawareTimer += GetFrameSeconds();
  // Frames 1 to 10 show for 0.1 s each, the last one for 2.1 s; frame 0 is never shown.
  if (g_nUnawareFrame == 11 && g_dUnawareTimer > 2.1) {
    g_dUnawareTimer = 0.0;
    g_nUnawareFrame = 1;
  }
  if (g_nUnawareFrame != 11 && g_dUnawareTimer > 0.1) {
    g_dUnawareTimer = 0.0;
    ++g_nUnawareFrame;
  }
}
