// DirectDraw surfaces: a plain 2D surface, uncompressed (an RGB, luminance or alpha layout described by bit masks)
// or block-compressed (DXT1, DXT3, DXT5), with the smaller mip levels the file stores. Extended-header files, the
// premultiplied DXT2 and DXT4, cube maps and volumes are refused.
#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

using picture::Argb;
using picture::MaskChannel;

constexpr uint32_t kAlphaPixels = 0x1, kAlphaOnly = 0x2, kFourCC = 0x4, kRgb = 0x40, kLuminance = 0x20000;
constexpr uint32_t kMipCount = 0x20000;  // header flag: the mip count field is meant
constexpr uint32_t kCubeMap = 0x200, kVolume = 0x200000;
constexpr uint32_t kDxt1 = 0x31545844, kDxt3 = 0x33545844, kDxt5 = 0x35545844;

uint32_t Expand6(uint32_t v) { return (v * 255 + 31) / 63; }

uint32_t Rgb565(uint32_t c) { return Argb(255, picture::Expand5(c >> 11), Expand6((c >> 5) & 63), picture::Expand5(c & 31)); }

// wa parts of a and wb parts of b, channel by channel, rounded to the nearest.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = (((a >> shift) & 0xFF) * wa + ((b >> shift) & 0xFF) * wb + (wa + wb) / 2) / (wa + wb);
    out |= v << shift;
  }
  return out;
}

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The colour half of a block: two 5:6:5 end points and a 2-bit index a texel. Only a DXT1 block whose first end
// point is not the larger has three colours and transparent black; the others always interpolate four colours.
void ColourBlock(const uint8_t* block, bool dxt1, uint32_t texels[16]) {
  const uint32_t c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
  uint32_t palette[4] = {Rgb565(c0), Rgb565(c1)};
  if (!dxt1 || c0 > c1) {
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = 0;
  }
  const uint32_t indices = Le32(block + 4);
  for (int i = 0; i < 16; ++i) texels[i] = palette[(indices >> (2 * i)) & 3];
}

// DXT3: 4 bits of alpha a texel, row by row, the low nibble first.
void ExplicitAlpha(const uint8_t* block, uint32_t texels[16]) {
  for (int i = 0; i < 16; ++i) {
    const uint32_t a = (block[i / 2] >> (4 * (i % 2))) & 0xF;
    texels[i] = (texels[i] & 0x00FFFFFF) | (a * 17) << 24;
  }
}

// DXT5: two alpha end points and a 3-bit index a texel. The first end point larger interpolates six values
// between them; otherwise four, with 0 and 255 as the last two.
void InterpolatedAlpha(const uint8_t* block, uint32_t texels[16]) {
  const uint32_t a0 = block[0], a1 = block[1];
  uint32_t palette[8] = {a0, a1};
  if (a0 > a1) {
    for (uint32_t k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1 + 3) / 7;
  } else {
    for (uint32_t k = 1; k <= 4; ++k) palette[k + 1] = ((5 - k) * a0 + k * a1 + 2) / 5;
    palette[6] = 0;
    palette[7] = 255;
  }
  uint64_t indices = 0;
  for (int i = 0; i < 6; ++i) indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) texels[i] = (texels[i] & 0x00FFFFFF) | palette[(indices >> (3 * i)) & 7] << 24;
}

// One block-compressed level; the blocks of a side that is no multiple of 4 hang over it and are cut.
Picture DecodeBlocks(const uint8_t* p, uint32_t width, uint32_t height, uint32_t fourCC) {
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<size_t>(width) * height);
  const size_t blockBytes = fourCC == kDxt1 ? 8 : 16;
  for (uint32_t by = 0; by < height; by += 4) {
    for (uint32_t bx = 0; bx < width; bx += 4, p += blockBytes) {
      uint32_t texels[16];
      ColourBlock(fourCC == kDxt1 ? p : p + 8, fourCC == kDxt1, texels);
      if (fourCC == kDxt3) ExplicitAlpha(p, texels);
      if (fourCC == kDxt5) InterpolatedAlpha(p, texels);
      for (uint32_t y = 0; y < 4 && by + y < height; ++y)
        for (uint32_t x = 0; x < 4 && bx + x < width; ++x)
          pic.pixels[static_cast<size_t>(by + y) * width + bx + x] = texels[y * 4 + x];
    }
  }
  return pic;
}

// The first `keep` of the stored levels; the others are checked to be there all the same.
bool ReadDds(const uint8_t* data, size_t size, uint32_t keep, std::vector<Picture>& levels) {
  picture::ByteReader in(data, size);
  if (in.U32() != 0x20534444) return false;  // "DDS "
  if (in.U32() != 124) return false;
  const uint32_t flags = in.U32();
  const uint32_t height = in.U32();
  const uint32_t width = in.U32();
  in.Skip(4 + 4);  // pitch, depth
  const uint32_t mipCount = in.U32();
  in.Skip(44);  // reserved
  if (in.U32() != 32) return false;
  const uint32_t format = in.U32();
  const uint32_t fourCC = in.U32();
  const uint32_t bits = in.U32();
  const uint32_t masks[4] = {in.U32(), in.U32(), in.U32(), in.U32()};
  in.U32();  // caps
  const uint32_t caps2 = in.U32();
  if (!in.Seek(128) || !in.ok()) return false;
  if (!picture::SizeAllowed(width, height) || (caps2 & (kCubeMap | kVolume))) return false;
  // A count beyond the chain down to 1 by 1 describes no surface.
  const uint32_t stored = (flags & kMipCount) && mipCount > 1 ? mipCount : 1;
  if (stored > MipLevelCount(width, height)) return false;

  const bool compressed = (format & kFourCC) != 0;
  if (compressed && fourCC != kDxt1 && fourCC != kDxt3 && fourCC != kDxt5) return false;
  if (!compressed && !(format & (kRgb | kLuminance | kAlphaOnly))) return false;
  if (!compressed && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const size_t pixelBytes = bits / 8, blockBytes = fourCC == kDxt1 ? 8 : 16;
  const auto levelBytes = [&](uint32_t w, uint32_t h) {
    return compressed ? size_t{(w + 3) / 4} * ((h + 3) / 4) * blockBytes : size_t{w} * h * pixelBytes;
  };
  // Every level is in the file before any memory is taken for one.
  size_t total = 0;
  for (uint32_t i = 0, w = width, h = height; i < stored; ++i, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) {
    total += levelBytes(w, h);
    if (!in.Has(total)) return false;
  }

  const bool rgb = (format & kRgb) != 0, luminance = !rgb && (format & kLuminance) != 0;
  const MaskChannel r(rgb || luminance ? masks[0] : 0), g(rgb ? masks[1] : 0), b(rgb ? masks[2] : 0);
  const MaskChannel a((format & (kAlphaPixels | kAlphaOnly)) ? masks[3] : 0);
  std::vector<Picture> decoded;
  keep = keep < stored ? keep : stored;
  decoded.reserve(keep);
  const uint8_t* p = in.here();
  for (uint32_t i = 0, w = width, h = height; i < keep; ++i, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1) {
    if (compressed) {
      decoded.push_back(DecodeBlocks(p, w, h, fourCC));
      p += levelBytes(w, h);
      continue;
    }
    Picture& pic = decoded.emplace_back();
    pic.width = w;
    pic.height = h;
    pic.pixels.resize(size_t{w} * h);
    for (uint32_t& pixel : pic.pixels) {
      uint32_t v = 0;
      for (size_t k = 0; k < pixelBytes; ++k) v |= static_cast<uint32_t>(*p++) << (8 * k);
      const uint32_t alpha = a.Get(v, 255);
      const uint32_t red = r.Get(v, 0);  // or the luminance
      pixel = luminance ? Argb(alpha, red, red, red) : Argb(alpha, red, g.Get(v, 0), b.Get(v, 0));
    }
  }
  levels = std::move(decoded);
  return true;
}

}  // namespace

bool DecodeDdsLevels(const uint8_t* data, size_t size, std::vector<Picture>& levels) {
  return ReadDds(data, size, UINT32_MAX, levels);
}

bool DecodeDds(const uint8_t* data, size_t size, Picture& out) {
  std::vector<Picture> levels;
  if (!ReadDds(data, size, 1, levels)) return false;
  out = std::move(levels.front());
  return true;
}

}  // namespace kit
