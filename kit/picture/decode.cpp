// Telling the formats apart by content, and the mip chain.
#include <cstring>
#include <new>

#include "kit/picture/byte_reader.h"

namespace kit {

namespace {

bool DecodeByContent(const uint8_t* data, size_t size, Picture& out) {
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size, out);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size, out);
  if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0) return DecodeDds(data, size, out);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out);
  if (size >= 2 && data[0] == 'P' && (data[1] == '6' || data[1] == '3')) return DecodePpm(data, size, out);
  // No signature left: a packed bitmap starts with its info header's size, anything else may be a TGA.
  if (DecodeBmp(data, size, out)) return true;
  return DecodeTga(data, size, out);
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, Picture& out) {
  if (data == nullptr || size == 0) return false;
  // Inside the pixel budget a picture may still not fit what is left of a 32-bit game's address space; that is
  // a picture that cannot be loaded, not a reason to throw through the host.
  try {
    return DecodeByContent(data, size, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool DecodePictureLevels(const uint8_t* data, size_t size, std::vector<Picture>& levels) {
  if (data == nullptr || size < 4 || std::memcmp(data, "DDS ", 4) != 0) {
    Picture picture;
    if (!DecodePicture(data, size, picture)) return false;
    levels.assign(1, std::move(picture));
    return true;
  }
  try {
    return DecodeDdsLevels(data, size, levels);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

uint32_t MipLevelCount(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  for (uint32_t side = width > height ? width : height; side > 1; side /= 2) ++levels;
  return levels;
}

Picture NextMipLevel(const Picture& level) {
  Picture next;
  next.width = level.width > 1 ? level.width / 2 : 1;
  next.height = level.height > 1 ? level.height / 2 : 1;
  next.pixels.resize(static_cast<size_t>(next.width) * next.height);
  for (uint32_t y = 0; y < next.height; ++y) {
    const uint32_t y0 = level.height > 1 ? y * 2 : 0, y1 = level.height > 1 ? y0 + 1 : 0;
    for (uint32_t x = 0; x < next.width; ++x) {
      const uint32_t x0 = level.width > 1 ? x * 2 : 0, x1 = level.width > 1 ? x0 + 1 : 0;
      const uint32_t quad[4] = {level.pixels[static_cast<size_t>(y0) * level.width + x0],
                                level.pixels[static_cast<size_t>(y0) * level.width + x1],
                                level.pixels[static_cast<size_t>(y1) * level.width + x0],
                                level.pixels[static_cast<size_t>(y1) * level.width + x1]};
      uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 2;
        for (uint32_t p : quad) sum += (p >> shift) & 0xFF;
        result |= (sum / 4) << shift;
      }
      next.pixels[static_cast<size_t>(y) * next.width + x] = result;
    }
  }
  return next;
}

}  // namespace kit
