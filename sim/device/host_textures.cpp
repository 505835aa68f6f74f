// The host's own textures for its 3D pass, drawn by the simulated host itself (the real host loads its own from
// the game's archives). Small, made once, the same on every machine.
#include "sim/device/host_textures.h"

#include <array>

#include "sim/device/objects.h"

namespace sim::device {
namespace {

constexpr uint32_t kSize = 64;

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Grass in tiles of two close tones with a darker seam, so the ground reads as a grid without flickering far away.
uint32_t Ground(uint32_t x, uint32_t y) {
  if (x % 32 == 0 || y % 32 == 0) return Argb(76, 122, 60);
  return ((x / 32 + y / 32) % 2) ? Argb(94, 148, 72) : Argb(88, 140, 68);
}

// Water: a deep blue with faint lighter ripples (faint, so they do not shimmer far away).
uint32_t Water(uint32_t x, uint32_t y) {
  const uint32_t ripple = (x + 2 * y) % 32;
  if (ripple < 2) return Argb(58, 116, 174);
  return Argb(46, 102, 162);
}

// A light panel with a darker rim: each face of a box shows its edges.
uint32_t Panel(uint32_t x, uint32_t y) {
  const bool rim = x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3;
  return rim ? Argb(150, 150, 150) : Argb(255, 255, 255);
}

// A facade: one window a cell, a cell of the texture one floor high.
uint32_t Facade(uint32_t x, uint32_t y) {
  const bool window = (x % 32) >= 8 && (x % 32) < 24 && (y % 32) >= 10 && (y % 32) < 26;
  return window ? Argb(84, 104, 138) : Argb(236, 232, 222);
}

// The font's sprite sheet: the simulated host prints from its own glyphs, so the sheet is only ever bound.
uint32_t FontSheet(uint32_t x, uint32_t y) { return ((x / 8 + y / 8) % 2) ? Argb(255, 255, 255) : Argb(0, 0, 0); }

kit::D3DTexture Make(uint32_t (*texel)(uint32_t, uint32_t)) {
  kit::D3DTexture t;
  t.pool = kit::kPoolManaged;
  t.width = t.height = kSize;
  t.format = kit::kFmtX8R8G8B8;
  t.levels.emplace_back(kSize * kSize);
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x) t.levels[0][y * kSize + x] = texel(x, y);
  t.locked.assign(1, false);
  return t;
}

const std::array<kit::D3DTexture, 5>& Textures() {
  static const std::array<kit::D3DTexture, 5> textures{Make(Ground), Make(Water), Make(Panel), Make(Facade), Make(FontSheet)};
  return textures;
}

}  // namespace

const kit::D3DTexture* HostTexture(HostTextureId id) { return &Textures()[static_cast<size_t>(id)]; }

const kit::D3DTexture* HostOwnTexture(const void* texture) {
  for (const kit::D3DTexture& t : Textures())
    if (&t == texture) return &t;
  return nullptr;
}

}  // namespace sim::device

namespace sim {
bool IsHostWorldTexture(const void* texture) { return device::HostOwnTexture(texture) != nullptr; }
}  // namespace sim
