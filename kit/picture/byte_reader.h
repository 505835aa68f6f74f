#pragma once
// A cursor over untrusted bytes: every read checks the length and turns a short file into a failed flag.
#include <cstddef>
#include <cstdint>

#include "kit/texture_loader.h"

namespace kit::picture {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t left() const { return pos_ <= size_ ? size_ - pos_ : 0; }
  const uint8_t* here() const { return data_ + pos_; }

  bool Seek(size_t at) {
    if (at > size_) return ok_ = false;
    pos_ = at;
    return true;
  }
  bool Skip(size_t n) { return n <= left() ? Seek(pos_ + n) : (ok_ = false); }
  bool Has(size_t n) const { return ok_ && n <= left(); }

  uint8_t U8() { return Has(1) ? data_[pos_++] : Fail(); }
  uint16_t U16() {
    if (!Has(2)) return Fail();
    const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Has(4)) return Fail();
    const uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                       (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

 private:
  uint8_t Fail() {
    ok_ = false;
    return 0;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

inline bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// A channel cut out of a pixel by a bit mask, scaled to 0..255; `absent` when the mask is empty.
struct MaskChannel {
  uint32_t mask = 0;
  uint32_t shift = 0;
  uint64_t max = 0;

  explicit MaskChannel(uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    max = mask >> shift;
  }
  uint32_t Get(uint32_t pixel, uint32_t absent) const {
    if (mask == 0) return absent;
    const uint64_t v = (pixel & mask) >> shift;
    return static_cast<uint32_t>((v * 255 + max / 2) / max);
  }
};

// 5-bit to 8-bit, by the same rounding as MaskChannel.
inline uint32_t Expand5(uint32_t v) { return (v * 255 + 15) / 31; }

}  // namespace kit::picture
