#pragma once
// The texture swap at the game's texture bind (RenderWare's RwD3D8SetTexture): chaos effects and the menu replace
// the world's textures with pictures, or freeze the frame's later binds on one texture. The game's routine binds
// its own texture first, so RenderWare's own record of each stage stays right; a picture goes on the device's stage
// after it. The game-logic step keeps the bookkeeping. Textures here are RenderWare's (host addresses).
#include <array>
#include <cstdint>
#include <vector>

#include "kit/device.h"
#include "kit/host_memory.h"

// Every texture the game bound since the game-logic step last emptied the list, in bind order.
extern std::vector<HostAddr> g_vTexturesBoundThisFrame;
// The exception list: the last 16 binds before the last game-logic step, most recent first. The host's own
// last binds of a frame (its 2D layer) are never swapped.
inline constexpr int kRecentTextureCount = 16;
extern std::array<HostAddr, kRecentTextureCount> g_aRecentTextures;

extern uint8_t g_bSwapTexGigachad;
extern uint8_t g_bSwapTexMorb;
extern uint8_t g_bSwapTexPepega;
extern uint8_t g_bSwapTexMissing;
extern uint8_t g_bSwapTexUnaware;
// "Fuck Up World".
extern uint8_t g_bSwapTexFreeze;

// What one bind shows: a texture of the game's, or one of the swap's pictures put over it.
struct SwapTexture {
  HostAddr texture = 0;                // a RenderWare texture; 0: none
  kit::D3DTexture* picture = nullptr;  // a picture of the swap's, bound on the stage after the game's texture
  bool IsEmpty() const { return texture == 0 && picture == nullptr; }
};

// The animated picture's frame (1 to 11 shown) and the seconds since it last changed.
extern int32_t g_nUnawareFrame;
extern double g_dUnawareTimer;
// "Fuck Up World": the bind counted at the limit is captured, every later one of the frame shows it.
extern int32_t g_nSwapFreezeLimit;
extern int32_t g_nSwapFreezeCount;
extern SwapTexture g_FrozenTexture;

// The bind in hand: the texture the game binds, then what the swap shows in its place.
extern SwapTexture g_TextureToBind;
// The swap's rules over g_TextureToBind.
void SwapBoundTexture();

// The game's own texture-bind routine, reached past the jump at its entry; 0 while the swap is not installed there.
extern HostAddr g_nSetTextureOriginal;
// Stands in front of the game's texture-bind routine (its form: cdecl, texture and stage, a RenderWare bool).
int32_t SetTextureHook(HostAddr texture, uint32_t stage);
// Before the host ends its device: the swap's pictures are released (each loads again at its next use) and nothing
// of the frame's binds is kept.
void ReleaseSwapPictures();
// Whether a swap is switched on that the game's binds never reach (its routine could not be taken).
bool IsTextureSwapRefused();

// Game-logic step: the freeze counter restarts and the exception list is rebuilt from this frame's binds.
void RebuildRecentTextures();
// Game-logic step: the animated picture moves on while its swap is on.
void AdvanceUnawareFrame();
