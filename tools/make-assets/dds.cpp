// Block-compressed DDS textures with their mip levels, through a small encoder of our own: each 4 by 4 block
// takes the corners of its colour box as end points and every texel the nearest of the colours they give.
// Good enough for sample textures, which only need to decode to what they show.
#include "tools/make-assets/dds.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Format : uint32_t { kDxt1 = 0x31545844, kDxt3 = 0x33545844, kDxt5 = 0x35545844 };

struct Level {
  uint32_t width, height;
  std::vector<uint32_t> pixels;  // ARGB, rows top to bottom
};

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t To565(uint32_t argb) {
  return (Channel(argb, 16) * 31 + 127) / 255 << 11 | (Channel(argb, 8) * 63 + 127) / 255 << 5 |
         (Channel(argb, 0) * 31 + 127) / 255;
}
uint32_t From565(uint32_t c) {
  return Argb(255, ((c >> 11) * 255 + 15) / 31, (((c >> 5) & 63) * 255 + 31) / 63, ((c & 31) * 255 + 15) / 31);
}
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (Channel(a, shift) * wa + Channel(b, shift) * wb + (wa + wb) / 2) / (wa + wb) << shift;
  return out;
}
uint32_t Distance(uint32_t a, uint32_t b) {
  uint32_t d = 0;
  for (int shift : {0, 8, 16}) {
    const int v = static_cast<int>(Channel(a, shift)) - static_cast<int>(Channel(b, shift));
    d += static_cast<uint32_t>(v * v);
  }
  return d;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(std::vector<uint8_t>& out, uint32_t v) { Put16(out, v), Put16(out, v >> 16); }

// The colour half. `cutOut` (DXT1 with transparent texels) uses the three-colour mode and index 3 for them; a DXT1
// block whose end points meet is in that mode too.
void EncodeColours(const uint32_t texels[16], bool dxt1, bool cutOut, std::vector<uint8_t>& out) {
  uint32_t lo = 0xFFFFFFFF, hi = 0;
  for (int shift : {0, 8, 16}) {
    uint32_t min = 255, max = 0;
    for (int i = 0; i < 16; ++i)
      if (!cutOut || Channel(texels[i], 24) >= 128) min = std::min(min, Channel(texels[i], shift)), max = std::max(max, Channel(texels[i], shift));
    lo = (lo & ~(0xFFu << shift)) | std::min(min, max) << shift;
    hi = (hi & ~(0xFFu << shift)) | max << shift;
  }
  uint32_t c0 = To565(hi), c1 = To565(lo);
  if (cutOut ? c0 > c1 : c0 < c1) std::swap(c0, c1);
  uint32_t palette[4] = {From565(c0), From565(c1)};
  const bool four = !dxt1 || (!cutOut && c0 > c1);
  palette[2] = four ? Mix(palette[0], palette[1], 2, 1) : Mix(palette[0], palette[1], 1, 1);
  palette[3] = four ? Mix(palette[0], palette[1], 1, 2) : 0;
  uint32_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    uint32_t best = 0;
    if (cutOut && Channel(texels[i], 24) < 128) {
      best = 3;
    } else {
      for (uint32_t k = 1; k < (four ? 4u : 3u); ++k)
        if (Distance(texels[i], palette[k]) < Distance(texels[i], palette[best])) best = k;
    }
    indices |= best << (2 * i);
  }
  Put16(out, c0), Put16(out, c1), Put32(out, indices);
}

void EncodeExplicitAlpha(const uint32_t texels[16], std::vector<uint8_t>& out) {
  for (int i = 0; i < 16; i += 2) {
    const uint32_t a = (Channel(texels[i], 24) * 15 + 127) / 255, b = (Channel(texels[i + 1], 24) * 15 + 127) / 255;
    out.push_back(static_cast<uint8_t>(a | b << 4));
  }
}

// The eight-value mode between the block's largest and smallest alpha.
void EncodeInterpolatedAlpha(const uint32_t texels[16], std::vector<uint8_t>& out) {
  uint32_t a0 = 0, a1 = 255;
  for (int i = 0; i < 16; ++i) a0 = std::max(a0, Channel(texels[i], 24)), a1 = std::min(a1, Channel(texels[i], 24));
  uint32_t palette[8] = {a0, a1};
  for (uint32_t k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1 + 3) / 7;
  uint64_t indices = 0;
  for (int i = 0; i < 16 && a0 > a1; ++i) {
    uint64_t best = 0;
    const auto gap = [&](uint64_t k) { return std::abs(static_cast<int>(palette[k]) - static_cast<int>(Channel(texels[i], 24))); };
    for (uint64_t k = 1; k < 8; ++k)
      if (gap(k) < gap(best)) best = k;
    indices |= best << (3 * i);
  }
  out.push_back(static_cast<uint8_t>(a0)), out.push_back(static_cast<uint8_t>(a1));
  for (int i = 0; i < 6; ++i) out.push_back(static_cast<uint8_t>(indices >> (8 * i)));
}

void EncodeLevel(const Level& level, Format format, std::vector<uint8_t>& out) {
  for (uint32_t by = 0; by < level.height; by += 4) {
    for (uint32_t bx = 0; bx < level.width; bx += 4) {
      // Texels past a small level's edge repeat its last row and column.
      uint32_t texels[16];
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = std::min(bx + i % 4, level.width - 1), y = std::min(by + i / 4, level.height - 1);
        texels[i] = level.pixels[y * level.width + x];
      }
      if (format == Format::kDxt3) EncodeExplicitAlpha(texels, out);
      if (format == Format::kDxt5) EncodeInterpolatedAlpha(texels, out);
      const bool dxt1 = format == Format::kDxt1;
      EncodeColours(texels, dxt1, dxt1 && std::any_of(texels, texels + 16, [](uint32_t t) { return t >> 24 < 128; }), out);
    }
  }
}

Level Half(const Level& level) {
  Level next{std::max(1u, level.width / 2), std::max(1u, level.height / 2), {}};
  for (uint32_t y = 0; y < next.height; ++y)
    for (uint32_t x = 0; x < next.width; ++x) {
      const uint32_t x0 = std::min(2 * x, level.width - 1), x1 = std::min(2 * x + 1, level.width - 1);
      const uint32_t y0 = std::min(2 * y, level.height - 1), y1 = std::min(2 * y + 1, level.height - 1);
      const auto at = [&](uint32_t px, uint32_t py) { return level.pixels[py * level.width + px]; };
      next.pixels.push_back(Mix(Mix(at(x0, y0), at(x1, y0), 1, 1), Mix(at(x0, y1), at(x1, y1), 1, 1), 1, 1));
    }
  return next;
}

// `levels` stored levels (0 for the whole chain down to 1 by 1).
template <class Texel>
bool WriteDxt(const fs::path& path, Format format, uint32_t size, uint32_t levels, Texel texel) {
  Level level{size, size, {}};
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) level.pixels.push_back(texel(x, y));
  uint32_t chain = 1;
  for (uint32_t s = size; s > 1; s /= 2) ++chain;
  if (levels == 0 || levels > chain) levels = chain;

  std::vector<uint8_t> out;
  out.insert(out.end(), {'D', 'D', 'S', ' '});
  const uint32_t topBytes = ((size + 3) / 4) * ((size + 3) / 4) * (format == Format::kDxt1 ? 8 : 16);
  // caps, height, width, pixel format, linear size, mip count
  for (uint32_t v : {124u, 0x1007u | 0x80000u | 0x20000u, size, size, topBytes, 0u, levels}) Put32(out, v);
  out.resize(out.size() + 44);
  for (uint32_t v : {32u, 0x4u, static_cast<uint32_t>(format), 0u, 0u, 0u, 0u, 0u}) Put32(out, v);
  for (uint32_t v : {0x1000u | 0x8u | 0x400000u, 0u, 0u, 0u, 0u}) Put32(out, v);  // texture, complex, mip map
  for (uint32_t i = 0; i < levels; ++i, level = Half(level)) EncodeLevel(level, format, out);

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace

bool WriteCharacterTextures(const fs::path& dir) {
  const fs::path jesus = dir / "jesus";
  fs::create_directories(jesus);
  bool ok = true;
  // Skin, lighter towards the top, with a band of shade where the brows are.
  ok &= WriteDxt(jesus / "head_diff_000_a_whi.dds", Format::kDxt1, 64, 0, [](uint32_t, uint32_t y) {
    const uint32_t shade = y >= 20 && y < 24 ? 40 : y / 4;
    return Argb(255, 230 - shade, 186 - shade, 150 - shade);
  });
  // Brown hair in streaks whose ends fade out towards the bottom.
  ok &= WriteDxt(jesus / "hair_diff_000_a_whi.dds", Format::kDxt5, 64, 0, [](uint32_t x, uint32_t y) {
    const uint32_t streak = (x / 4) % 2 ? 20 : 0;
    return Argb(y < 40 ? 255 : 255 - (y - 40) * 10, 96 + streak, 62 + streak, 36 + streak / 2);
  });
  // A white beard with grey strands and a ragged lower edge.
  ok &= WriteDxt(jesus / "berd_diff_000_a_whi.dds", Format::kDxt3, 64, 0, [](uint32_t x, uint32_t y) {
    const uint32_t grey = x % 6 < 2 ? 40 : 0;
    return Argb(y + (x * 7) % 11 < 58 ? 255 : 0, 236 - grey, 236 - grey, 228 - grey);
  });
  // A white robe crossed by a red sash.
  ok &= WriteDxt(jesus / "uppr_diff_000_a_whi.dds", Format::kDxt1, 64, 0, [](uint32_t x, uint32_t y) {
    const uint32_t d = (x + 64 - y) % 64;
    return d < 10 ? Argb(255, 170, 30, 36) : Argb(255, 242, 238, 226);
  });
  // The robe's lower half with a blue hem; its file stores only the first four levels.
  ok &= WriteDxt(jesus / "lowr_diff_000_a_whi.dds", Format::kDxt1, 64, 4, [](uint32_t, uint32_t y) {
    return y >= 54 ? Argb(255, 40, 70, 150) : Argb(255, 236, 232, 218);
  });
  // Leather sandal straps, the gaps between them cut out.
  ok &= WriteDxt(jesus / "accs_diff_000_a_uni.dds", Format::kDxt1, 64, 0, [](uint32_t x, uint32_t y) {
    const bool strap = x % 16 < 6 || y % 16 < 4;
    return strap ? Argb(255, 112, 72, 40) : Argb(0, 0, 0, 0);
  });
  return ok;
}
