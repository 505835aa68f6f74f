// Truevision TGA: colour-mapped, true-colour and grey pictures, plain or run-length packed, in any of the
// four row orders. The format has no signature, so the header is checked strictly before anything is read.
#include <array>

#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

using picture::Argb;
using picture::ByteReader;
using picture::Expand5;

// One stored pixel or map entry of `depth` bits (15, 16, 24 or 32; 8 for grey).
uint32_t ReadColour(const uint8_t* p, uint32_t depth, bool alpha) {
  switch (depth) {
    case 8: return Argb(255, p[0], p[0], p[0]);
    case 15:
    case 16: {
      // Two-byte pixels are little-endian: five bits each of red, green and blue under a top bit
      // that counts as alpha only at depth 16. Bytes 00 7C make 0x7C00, which is full red.
      const uint32_t v = static_cast<uint32_t>(p[0] | (p[1] << 8));
      const uint32_t a = (depth == 16 && alpha) ? ((v & 0x8000) ? 255 : 0) : 255;
      return Argb(a, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
    }
    case 24: return Argb(255, p[2], p[1], p[0]);
    default: return Argb(alpha ? p[3] : 255, p[2], p[1], p[0]);
  }
}

bool ColourDepth(uint32_t depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, Picture& out) {
  ByteReader in(data, size);
  const uint32_t idLength = in.U8();
  const uint32_t mapType = in.U8();
  const uint32_t imageType = in.U8();
  const uint32_t mapFirst = in.U16();
  const uint32_t mapLength = in.U16();
  const uint32_t mapDepth = in.U8();
  in.Skip(4);  // origin
  const uint32_t width = in.U16();
  const uint32_t height = in.U16();
  const uint32_t depth = in.U8();
  const uint32_t descriptor = in.U8();
  if (!in.ok() || mapType > 1 || !picture::SizeAllowed(width, height) || (descriptor & 0xC0) != 0) return false;

  // Types 9 to 11 are the packed forms of 1 to 3, so 10 becomes kind 2; 0 and 4 to 8 match no kind
  // and are refused below.
  const bool packed = imageType >= 9;
  const uint32_t kind = packed ? imageType - 8 : imageType;
  // The low four descriptor bits count the alpha bits. At zero the stored alpha is ignored and
  // pixels come out opaque.
  const bool alpha = (descriptor & 0x0F) != 0;
  if (kind == 1) {
    if (mapType != 1 || depth != 8 || !ColourDepth(mapDepth) || mapLength == 0) return false;
  } else if (kind == 2) {
    if (!ColourDepth(depth)) return false;
  } else if (kind == 3) {
    if (depth != 8) return false;
  } else {
    return false;
  }
  // True-colour and grey files may carry a map too; its entry size has to be known to step over
  // it.
  if (mapType == 1 && mapLength > 0 && !ColourDepth(mapDepth)) return false;

  in.Skip(idLength);
  std::array<uint32_t, 256> map{};
  // Entries the file leaves out stay opaque black, so each of the 256 possible pixel bytes finds a
  // colour.
  map.fill(0xFF000000u);
  if (mapType == 1) {
    const uint32_t entryBytes = (mapDepth + 7) / 8;
    if (!in.Has(static_cast<size_t>(mapLength) * entryBytes)) return false;
    for (uint32_t i = 0; i < mapLength; ++i) {
      const uint32_t index = mapFirst + i;
      // A map may start anywhere: mapFirst 250 with 10 entries fills 250 to 255 and drops the last
      // four, which the Skip below still passes over.
      if (index < map.size()) map[index] = ReadColour(in.here() + static_cast<size_t>(i) * entryBytes, mapDepth, alpha);
    }
    in.Skip(static_cast<size_t>(mapLength) * entryBytes);
  }
  if (!in.ok()) return false;

  const uint32_t pixelBytes = (depth + 7) / 8;
  auto colour = [&](const uint8_t* p) {
    if (kind == 1) return map[p[0]];
    return ReadColour(p, depth, alpha);
  };

  // Pixels in stored order first, then placed by the descriptor's origin bits.
  // Enough bytes for the pixels (a packet covers at most 128), checked before allocating.
  const size_t count = static_cast<size_t>(width) * height;
  // For 300 packed pixels of 24 bits this asks for 3 packets of 4 bytes, 12 in all.
  if (!in.Has(packed ? (count + 127) / 128 * (1 + pixelBytes) : count * pixelBytes)) return false;
  std::vector<uint32_t> stored(count);
  if (!packed) {
    if (!in.Has(count * pixelBytes)) return false;
    for (size_t i = 0; i < count; ++i) stored[i] = colour(in.here() + i * pixelBytes);
  } else {
    size_t i = 0;
    while (i < count) {
      const uint32_t head = in.U8();
      // The low seven bits hold the length less one: 0x82 repeats one colour over 3 pixels, 0x02
      // is followed by 3 separate ones. Packets may cross row ends, since i counts through the
      // whole picture.
      const size_t run = (head & 0x7F) + 1;
      if (!in.ok()) return false;
      if (head & 0x80) {
        if (!in.Has(pixelBytes)) return false;
        const uint32_t c = colour(in.here());
        in.Skip(pixelBytes);
        for (size_t k = 0; k < run && i < count; ++k) stored[i++] = c;
      } else {
        if (!in.Has(run * pixelBytes)) return false;
        for (size_t k = 0; k < run && i < count; ++k) stored[i++] = colour(in.here() + k * pixelBytes);
        in.Skip(run * pixelBytes);
      }
    }
  }

  const bool topDown = (descriptor & 0x20) != 0;
  const bool rightToLeft = (descriptor & 0x10) != 0;
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(count);
  for (uint32_t y = 0; y < height; ++y) {
    // Output rows run from the top. With bit 0x20 clear the stored rows run from the bottom, so at
    // a height of 4 row 0 comes from stored row 3.
    const size_t from = static_cast<size_t>(topDown ? y : height - 1 - y) * width;
    for (uint32_t x = 0; x < width; ++x)
      pic.pixels[static_cast<size_t>(y) * width + x] = stored[from + (rightToLeft ? width - 1 - x : x)];
  }
  out = std::move(pic);
  return true;
}

}  // namespace kit
