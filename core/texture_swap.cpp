#include "core/texture_swap.h"

#include "core/host_helpers.h"
#include "core/plugin.h"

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

// The swaps themselves come with the hook bodies; the binds are already kept for the exception list.
void SwapBoundTexture() { g_vTexturesBoundThisFrame.push_back(g_pTextureToBind); }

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
