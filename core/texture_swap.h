#pragma once
// The texture swap at the host's bind site: chaos effects and the menu replace the world's textures with
// pictures, or freeze the frame's later binds on one texture. The game-logic step keeps the bookkeeping.
#include <array>
#include <cstdint>
#include <vector>

// Every texture that reached the bind site since the game-logic step last emptied the list, in bind order.
extern std::vector<void*> g_vTexturesBoundThisFrame;
// The exception list: the last 16 binds before the last game-logic step, most recent first. The host's own
// last binds of a frame (its 2D layer) are never swapped.
inline constexpr int kRecentTextureCount = 16;
extern std::array<void*, kRecentTextureCount> g_aRecentTextures;

extern uint8_t g_bSwapTexGigachad;
extern uint8_t g_bSwapTexMorb;
extern uint8_t g_bSwapTexPepega;
extern uint8_t g_bSwapTexMissing;
extern uint8_t g_bSwapTexUnaware;
// "Fuck Up World".
extern uint8_t g_bSwapTexFreeze;

// The animated picture's frame (1 to 11 shown) and the seconds since it last changed.
extern int32_t g_nUnawareFrame;
extern double g_dUnawareTimer;
// "Fuck Up World": the bind counted at the limit is captured, every later one of the frame shows it.
extern int32_t g_nSwapFreezeLimit;
extern int32_t g_nSwapFreezeCount;
extern void* g_pFrozenTexture;

// The texture the host is about to bind at the texture-bind site; the swap may replace it.
extern void* g_pTextureToBind;
// The worker of the texture-bind site; works on g_pTextureToBind.
void SwapBoundTexture();
// Game-logic step: the freeze counter restarts and the exception list is rebuilt from this frame's binds.
void RebuildRecentTextures();
// Game-logic step: the animated picture moves on while its swap is on.
void AdvanceUnawareFrame();
