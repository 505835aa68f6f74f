// Portable pixmaps: "P6" (binary samples, one or two bytes each) and "P3" (decimal samples), any maximum
// value up to 65535, "#" comments in the header.
#include <cctype>

#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

using picture::Argb;

struct Tokens {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;

  void SkipSpace() {
    while (pos < size) {
      if (data[pos] == '#') {
        while (pos < size && data[pos] != '\n' && data[pos] != '\r') ++pos;
      } else if (std::isspace(data[pos])) {
        ++pos;
      } else {
        break;
      }
    }
  }
  // A decimal number of at most `limit`; false when absent or larger.
  bool Number(uint32_t limit, uint32_t& value) {
    SkipSpace();
    if (pos >= size || !std::isdigit(data[pos])) return false;
    uint64_t v = 0;
    while (pos < size && std::isdigit(data[pos])) {
      v = v * 10 + (data[pos++] - '0');
      if (v > limit) return false;
    }
    value = static_cast<uint32_t>(v);
    return true;
  }
};

uint32_t Scale(uint32_t v, uint32_t maxValue) { return (v * 255u + maxValue / 2) / maxValue; }

}  // namespace

bool DecodePpm(const uint8_t* data, size_t size, Picture& out) {
  if (size < 2 || data[0] != 'P' || (data[1] != '6' && data[1] != '3')) return false;
  const bool binary = data[1] == '6';
  Tokens t{data, size, 2};
  uint32_t width = 0, height = 0, maxValue = 0;
  if (!t.Number(kMaxPictureSide, width) || !t.Number(kMaxPictureSide, height) || !t.Number(65535, maxValue))
    return false;
  if (!picture::SizeAllowed(width, height) || maxValue == 0) return false;

  const size_t count = static_cast<size_t>(width) * height;
  const size_t sampleBytes = maxValue < 256 ? 1 : 2;
  if (binary) {
    // Exactly one whitespace byte ends the header.
    if (t.pos >= size || !std::isspace(data[t.pos])) return false;
    ++t.pos;
  }
  // Enough bytes for every sample (a decimal sample takes a digit and a separator), checked before allocating.
  if (size - t.pos < (binary ? count * 3 * sampleBytes : count * 6 - 1)) return false;
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(count);
  if (binary) {
    const uint8_t* p = data + t.pos;
    for (size_t i = 0; i < count; ++i) {
      uint32_t rgb[3];
      for (uint32_t& c : rgb) {
        c = sampleBytes == 1 ? p[0] : static_cast<uint32_t>((p[0] << 8) | p[1]);
        p += sampleBytes;
        if (c > maxValue) return false;
        c = Scale(c, maxValue);
      }
      pic.pixels[i] = Argb(255, rgb[0], rgb[1], rgb[2]);
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      uint32_t rgb[3];
      for (uint32_t& c : rgb) {
        if (!t.Number(maxValue, c)) return false;
        c = Scale(c, maxValue);
      }
      pic.pixels[i] = Argb(255, rgb[0], rgb[1], rgb[2]);
    }
  }
  out = std::move(pic);
  return true;
}

}  // namespace kit
