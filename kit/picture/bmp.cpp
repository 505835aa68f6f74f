// Windows bitmaps: the file form ("BM" and a file header) and the packed form (the info header first).
// 1, 4, 8, 16, 24 and 32 bits a pixel; uncompressed or with bit-field masks; bottom-up or top-down rows.
#include <array>

#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

using picture::Argb;
using picture::ByteReader;
using picture::MaskChannel;

constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

bool KnownInfoSize(uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Reads the info header at the reader's position; `pixelOffset` is 0 for the packed form (pixels follow
// the palette) or the file header's offset.
bool DecodeBitmap(ByteReader& in, size_t start, uint32_t pixelOffset, Picture& out) {
  const uint32_t infoSize = in.U32();
  if (!in.ok() || !KnownInfoSize(infoSize)) return false;

  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = kRgb, colorsUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  size_t paletteEntry = 4;
  if (infoSize == 12) {
    width = in.U16();
    height = in.U16();
    in.U16();  // planes
    bits = in.U16();
    paletteEntry = 3;
  } else {
    width = in.I32();
    height = in.I32();
    in.U16();  // planes
    bits = in.U16();
    compression = in.U32();
    in.Skip(12);  // image size, resolution
    colorsUsed = in.U32();
    in.U32();  // important colours
    if (infoSize >= 52) {
      for (int i = 0; i < 3; ++i) masks[i] = in.U32();
      if (infoSize >= 56) masks[3] = in.U32();
    }
    if (!in.Seek(start + infoSize)) return false;
    if (infoSize == 40 && (compression == kBitFields || compression == kAlphaBitFields)) {
      for (int i = 0; i < 3; ++i) masks[i] = in.U32();
      if (compression == kAlphaBitFields) masks[3] = in.U32();
    }
  }
  if (!in.ok()) return false;

  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (!picture::SizeAllowed(static_cast<uint64_t>(width < 0 ? 0 : width), static_cast<uint64_t>(height))) return false;
  const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);

  const bool masked = compression == kBitFields || compression == kAlphaBitFields;
  switch (bits) {
    case 1: case 4: case 8: case 24:
      if (compression != kRgb) return false;
      break;
    case 16: case 32:
      if (compression != kRgb && !masked) return false;
      break;
    default:
      return false;
  }
  if (!masked) {
    // Uncompressed 16 and 32 bits carry no alpha: X1R5G5B5 and X8R8G8B8.
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    if (bits == 32) masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF, masks[3] = 0;
  }

  // The stored palette may hold more entries than the depth can index; the packed form's pixels follow it.
  std::array<uint32_t, 256> palette{};
  palette.fill(0xFF000000u);
  const uint64_t stored = (bits <= 8 && colorsUsed == 0) ? (1u << bits) : colorsUsed;
  if (!in.Has(stored * paletteEntry)) return false;
  for (uint64_t i = 0; i < stored && i < 256; ++i) {
    const uint8_t* p = in.here() + i * paletteEntry;
    palette[i] = Argb(255, p[2], p[1], p[0]);
  }
  in.Skip(stored * paletteEntry);

  if (pixelOffset != 0 && !in.Seek(start - 14 + pixelOffset)) return false;
  const uint64_t stride = ((static_cast<uint64_t>(w) * bits + 31) / 32) * 4;
  if (!in.Has(stride * h)) return false;
  const uint8_t* rows = in.here();

  const MaskChannel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
  Picture pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* row = rows + stride * (topDown ? y : h - 1 - y);
    uint32_t* dst = &pic.pixels[static_cast<size_t>(y) * w];
    for (uint32_t x = 0; x < w; ++x) {
      switch (bits) {
        case 1: dst[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: dst[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
        case 8: dst[x] = palette[row[x]]; break;
        case 24: dst[x] = Argb(255, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
        default: {
          const uint8_t* p = row + x * (bits / 8);
          const uint32_t v = bits == 16 ? static_cast<uint32_t>(p[0] | (p[1] << 8))
                                        : static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
                                              (static_cast<uint32_t>(p[3]) << 24);
          dst[x] = Argb(a.Get(v, 255), r.Get(v, 0), g.Get(v, 0), b.Get(v, 0));
        }
      }
    }
  }
  out = std::move(pic);
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Picture& out) {
  ByteReader in(data, size);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    in.Skip(10);
    const uint32_t pixelOffset = in.U32();
    if (!in.ok() || pixelOffset < 14 + 12) return false;
    return DecodeBitmap(in, 14, pixelOffset, out);
  }
  return DecodeBitmap(in, 0, 0, out);
}

}  // namespace kit
