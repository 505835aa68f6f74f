/*
 * Each append returns the same object, so a whole record can be written as one chained expression.
 */
#pragma once
// Little-endian byte building for tests that write binary files (pictures, records).
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Bytes {
  std::vector<uint8_t> data;

  Bytes& U8(uint32_t v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // U8 keeps only the low byte, so the shifted value needs no mask: U16(0x1234) appends 0x34, then
  // 0x12.
  Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  Bytes& Text(const std::string& t) {
    data.insert(data.end(), t.begin(), t.end());
    return *this;
  }
  Bytes& Zeros(size_t n) {
    data.insert(data.end(), n, 0);
    return *this;
  }
  std::string AsString() const { return std::string(data.begin(), data.end()); }
};

}  // namespace testing_support
