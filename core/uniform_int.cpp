/*
 * Scales raw 32-bit generator outputs into a range with integer arithmetic alone, redrawing the
 * few outputs that would favour some values.
 */
#include "core/uniform_int.h"

int32_t DrawUniformInt(std::mt19937& engine, int32_t low, int32_t high) {
  if (high < low) return low;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  if (span > UINT32_MAX) return static_cast<int32_t>(static_cast<uint32_t>(low) + static_cast<uint32_t>(engine()));
  const auto n = static_cast<uint32_t>(span);
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * n;
  auto lowBits = static_cast<uint32_t>(product);
  // 2^32 mod n is below n, so the division is skipped unless lowBits < n; for n = 6 only lowBits 0
  // to 3 redraw.
  if (lowBits < n) {
    const uint32_t threshold = static_cast<uint32_t>(-n) % n;  // 2^32 mod n
    while (lowBits < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * n;
      lowBits = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(low) + static_cast<int64_t>(product >> 32));
}
