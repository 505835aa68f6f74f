#pragma once
// The frame-buffer raster of the render camera, for tests: how it is locked, and what its locks and unlocks did.
#include <cstdint>

namespace sim {

// The next locks fail (no pixels) while set; false at boot.
void SetRasterLockFails(bool fails);
// The row stride a lock hands out, in bytes; 0 (at boot): the frame buffer's own, four bytes a pixel. A wider
// stride hands out a copy of the frame whose rows are that far apart, the bytes past each row's pixels filled
// with kRasterPadding; the unlock copies the pixels back and counts the padding bytes that changed.
void SetRasterStride(int32_t bytes);
inline constexpr uint8_t kRasterPadding = 0xA5;

struct RasterLog {
  int locks = 0;          // every call, failed ones too
  int failedLocks = 0;
  int unlocks = 0;
  int unlocksNotLocked = 0;  // unlocks of a raster that was not locked
  int32_t lastLevel = -1, lastFlags = -1;
  int paddingBytesChanged = 0;
};
RasterLog& RasterCalls();

}  // namespace sim
