#include "core/texture_swap.h"

#include <cstdio>

#include "core/host_helpers.h"
#include "core/textures.h"
#include "kit/host_routines.h"

SwapTexture g_TextureToBind;
std::vector<HostAddr> g_vTexturesBoundThisFrame;
std::array<HostAddr, kRecentTextureCount> g_aRecentTextures = {};
HostAddr g_nSetTextureOriginal = 0;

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
SwapTexture g_FrozenTexture;

namespace {

// The replacement pictures, loaded on first use and kept until the device that made them ends; a picture that
// failed to load stays null and is tried again at the next bind.
kit::D3DTexture* g_pGigachadTexture = nullptr;
kit::D3DTexture* g_pMorbTexture = nullptr;
kit::D3DTexture* g_pPepegaTexture = nullptr;
kit::D3DTexture* g_pMissingTexture = nullptr;
constexpr int kUnawareFrames = 12;
kit::D3DTexture* g_apUnawareTextures[kUnawareFrames] = {};

// The stages that show a picture of the swap's while RenderWare holds the game's texture for them.
std::array<bool, kit::kTextureStageCount> g_abStageShowsPicture = {};

void LoadPicture(const char* path, kit::D3DTexture*& texture) {
  if (texture == nullptr) LoadTextureFromFile(path, &texture, nullptr, nullptr);
}

// Swaps the bind for the picture once it is loaded.
void SwapForPicture(const char* path, kit::D3DTexture*& texture) {
  LoadPicture(path, texture);
  if (texture != nullptr) g_TextureToBind.picture = texture;
}

bool IsRecentTexture(HostAddr texture) {
  for (const HostAddr recent : g_aRecentTextures) {
    if (recent == texture) return true;
  }
  return false;
}

int32_t BindInGame(HostAddr texture, uint32_t stage) {
  return kit::CallHostAddress<int32_t(HostAddr, uint32_t)>(g_nSetTextureOriginal, kRwD3D8SetTexture.name, texture,
                                                           stage);
}

}  // namespace

void SwapBoundTexture() {
  g_vTexturesBoundThisFrame.push_back(g_TextureToBind.texture);
  if (IsRecentTexture(g_TextureToBind.texture)) return;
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
      g_TextureToBind.picture = g_apUnawareTextures[g_nUnawareFrame];
  }
  if (g_bSwapTexFreeze) {
    // The bind counted at the limit (the sixteenth of the frame) is what every later one shows.
    if (g_nSwapFreezeCount == g_nSwapFreezeLimit) g_FrozenTexture = g_TextureToBind;
    if (g_nSwapFreezeCount > g_nSwapFreezeLimit && !g_FrozenTexture.IsEmpty()) g_TextureToBind = g_FrozenTexture;
    ++g_nSwapFreezeCount;
  }
}

int32_t SetTextureHook(HostAddr texture, uint32_t stage) {
  // A stage the device does not have is the game's business alone.
  if (stage >= kit::kTextureStageCount) return BindInGame(texture, stage);
  g_TextureToBind = {texture, nullptr};
  SwapBoundTexture();
  const SwapTexture shown = g_TextureToBind;
  bool& showsPicture = g_abStageShowsPicture[stage];
  // RenderWare skips a bind of the texture it holds for the stage: where a picture of ours shows instead, the stage
  // is emptied first, so that the texture the game wants now is bound for real.
  if (showsPicture && shown.picture == nullptr) BindInGame(0, stage);
  const int32_t bound = BindInGame(shown.texture, stage);
  if (shown.picture != nullptr) kit::DeviceSetTexture(kit::HostD3DDevice(), stage, shown.picture);
  showsPicture = shown.picture != nullptr;
  return bound;
}

void ReleaseSwapPictures() {
  for (kit::D3DTexture** picture : {&g_pGigachadTexture, &g_pMorbTexture, &g_pPepegaTexture, &g_pMissingTexture}) {
    if (*picture != nullptr) kit::TextureRelease(*picture);
    *picture = nullptr;
  }
  for (kit::D3DTexture*& frame : g_apUnawareTextures) {
    if (frame != nullptr) kit::TextureRelease(frame);
    frame = nullptr;
  }
  g_FrozenTexture = {};
  g_TextureToBind = {};
  // The new engine's RenderWare holds no texture on any stage: its next bind is a real one.
  g_abStageShowsPicture = {};
}

bool IsTextureSwapRefused() {
  return g_nSetTextureOriginal == 0 && (g_bSwapTexGigachad || g_bSwapTexMorb || g_bSwapTexPepega || g_bSwapTexMissing ||
                                        g_bSwapTexUnaware || g_bSwapTexFreeze);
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
