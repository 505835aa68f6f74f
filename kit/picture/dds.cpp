// DirectDraw surfaces, uncompressed only: the top level of a plain 2D surface in an RGB, luminance or alpha
// layout described by bit masks. Block-compressed and extended-header files, cube maps and volumes are refused.
#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

using picture::Argb;
using picture::MaskChannel;

constexpr uint32_t kAlphaPixels = 0x1, kAlphaOnly = 0x2, kFourCC = 0x4, kRgb = 0x40, kLuminance = 0x20000;
constexpr uint32_t kCubeMap = 0x200, kVolume = 0x200000;

}  // namespace

bool DecodeDds(const uint8_t* data, size_t size, Picture& out) {
  picture::ByteReader in(data, size);
  if (in.U32() != 0x20534444) return false;  // "DDS "
  if (in.U32() != 124) return false;
  in.U32();  // flags
  const uint32_t height = in.U32();
  const uint32_t width = in.U32();
  in.Skip(4 + 4 + 4 + 44);  // pitch, depth, mip count, reserved
  if (in.U32() != 32) return false;
  const uint32_t format = in.U32();
  in.U32();  // four-character code
  const uint32_t bits = in.U32();
  const uint32_t masks[4] = {in.U32(), in.U32(), in.U32(), in.U32()};
  in.U32();  // caps
  const uint32_t caps2 = in.U32();
  if (!in.Seek(128) || !in.ok()) return false;
  if (!picture::SizeAllowed(width, height)) return false;
  if ((format & kFourCC) || !(format & (kRgb | kLuminance | kAlphaOnly)) || (caps2 & (kCubeMap | kVolume))) return false;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

  const size_t pixelBytes = bits / 8;
  const size_t count = static_cast<size_t>(width) * height;
  if (!in.Has(count * pixelBytes)) return false;

  const bool rgb = (format & kRgb) != 0, luminance = !rgb && (format & kLuminance) != 0;
  const MaskChannel r(rgb || luminance ? masks[0] : 0), g(rgb ? masks[1] : 0), b(rgb ? masks[2] : 0);
  const MaskChannel a((format & (kAlphaPixels | kAlphaOnly)) ? masks[3] : 0);
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(count);
  const uint8_t* p = in.here();
  for (size_t i = 0; i < count; ++i, p += pixelBytes) {
    uint32_t v = 0;
    for (size_t k = 0; k < pixelBytes; ++k) v |= static_cast<uint32_t>(p[k]) << (8 * k);
    const uint32_t alpha = a.Get(v, 255);
    if (luminance) {
      const uint32_t l = r.Get(v, 0);
      pic.pixels[i] = Argb(alpha, l, l, l);
    } else {
      pic.pixels[i] = Argb(alpha, r.Get(v, 0), g.Get(v, 0), b.Get(v, 0));
    }
  }
  out = std::move(pic);
  return true;
}

}  // namespace kit
