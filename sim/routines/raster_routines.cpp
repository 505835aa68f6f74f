// The render scene and the frame-buffer raster of its camera: locked, it hands out the frame buffer itself, or a
// copy with wider rows when a test asks for one.
#include <algorithm>
#include <cstring>

#include "kit/host_raster.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/frame_raster.h"
#include "sim/state.h"

namespace sim {
namespace detail {
namespace {

constexpr uint32_t kRasterRecordSize = 0x40;
constexpr uint32_t kRenderCameraSize = 0x80;  // a render camera's record, and its frame's, as at boot
// Where a lock with a stride wider than the frame buffer's puts its copy.
constexpr HostAddr kLockedCopyAddr = kLockedRasterStart;
// Compared with stride times height, padding included. At 480 rows a stride of 1118481 bytes still
// fits and 1118482 is refused.
constexpr uint64_t kLockedCopyLimit = 0x20000000;

// Shared by the lock, the unlock and the camera's making and teardown. The raster field holds the
// one address a lock accepts, stride is the width asked for in bytes, and copied carries the
// lock's choice over to the unlock.
struct RasterState {
  HostAddr raster = 0;
  bool fails = false;
  int32_t stride = 0;
  bool locked = false;
  bool copied = false;
};
RasterState& R() {
  static RasterState state;
  return state;
}

// Four bytes a pixel with no padding, so a width of 640 gives 2560.
size_t FrameRowBytes() { return static_cast<size_t>(S().options.width) * 4; }

HostAddr RasterLock(HostAddr raster, int32_t level, int32_t flags) {
  RasterLog& log = RasterCalls();
  ++log.locks;
  log.lastLevel = level;
  log.lastFlags = flags;
  RecordEvent("host RasterLock");
  RasterState& r = R();
  const size_t rowBytes = FrameRowBytes(), height = static_cast<size_t>(S().options.height);
  // A negative request becomes 0 before the cast, which would otherwise turn it into a huge size.
  // The stride is never below a full row: with rows of 2560 bytes, a request of 2000 gives 2560
  // and one of 3000 gives 3000.
  const size_t stride = std::max(rowBytes, static_cast<size_t>(std::max(r.stride, 0)));
  if (r.fails || raster != r.raster || stride * height > kLockedCopyLimit) {
    ++log.failedLocks;
    kRasterPixels.Write(raster, 0);
    return 0;
  }
  HostAddr pixels = kFrameBufferAddr;
  r.copied = stride != rowBytes;
  if (r.copied) {
    pixels = kLockedCopyAddr;
    const auto* frame = reinterpret_cast<const std::byte*>(FrameBuffer());
    auto* copy = kit::HostPtr(pixels);
    for (size_t y = 0; y < height; ++y) {
      std::memcpy(copy + y * stride, frame + y * rowBytes, rowBytes);
      // The known filler lets the unlock find writes past the end of a row.
      std::memset(copy + y * stride + rowBytes, kRasterPadding, stride - rowBytes);
    }
  }
  r.locked = true;
  // The unlock reads the stride back from this field, so a SetRasterStride call while the raster
  // is locked changes only the next lock.
  kRasterStride.Write(raster, static_cast<int32_t>(stride));
  kRasterPixels.Write(raster, pixels);
  return pixels;
}

void RasterUnlock(HostAddr raster) {
  RasterLog& log = RasterCalls();
  RecordEvent("host RasterUnlock");
  RasterState& r = R();
  // A second unlock, or one of another raster, is counted and copies nothing.
  if (!r.locked || raster != r.raster) {
    ++log.unlocksNotLocked;
    return;
  }
  ++log.unlocks;
  r.locked = false;
  if (r.copied) {
    const size_t rowBytes = FrameRowBytes(), height = static_cast<size_t>(S().options.height);
    const size_t stride = static_cast<size_t>(kRasterStride.Read(raster));
    auto* frame = reinterpret_cast<std::byte*>(FrameBuffer());
    const auto* copy = kit::HostPtr<const uint8_t>(kLockedCopyAddr);
    for (size_t y = 0; y < height; ++y) {
      // Only the pixels of each row go back; the padding is compared and dropped.
      std::memcpy(frame + y * rowBytes, copy + y * stride, rowBytes);
      for (size_t b = rowBytes; b < stride; ++b) log.paddingBytesChanged += copy[y * stride + b] != kRasterPadding;
    }
  }
  kRasterPixels.Write(raster, 0);
}

void BindRasterRoutines() {
  RasterState& r = R();
  r.raster = HeapAlloc(kRasterRecordSize);
  // The render scene's camera is the host camera's render camera; its raster is the frame buffer.
  const HostAddr renderCamera = kCameraRenderCamera.Read(kTheCamera.Addr());
  kRenderSceneCamera.Write(kRenderScene.Addr(), renderCamera);
  kCameraFrameRaster.Write(renderCamera, r.raster);
  WriteFrameRasterSize();
  kRasterLock.Simulate(RasterLock);
  kRasterUnlock.Simulate(RasterUnlock);
}

const BootStep kBoot{"frame raster", &BindRasterRoutines};

}  // namespace

// With the raster forgotten, a lock of the old address fails and WriteFrameRasterSize does nothing
// until MakeRenderCamera runs. The failure and stride settings stay.
void DestroyRenderCamera() {
  R().raster = 0;
  R().locked = false;
  kRenderSceneCamera.Write(kRenderScene.Addr(), 0);
  kCameraRenderCamera.Write(kTheCamera.Addr(), 0);
}

void MakeRenderCamera() {
  const HostAddr renderCamera = HeapAlloc(kRenderCameraSize);
  const HostAddr frame = HeapAlloc(kRenderCameraSize);
  kRenderCameraFrame.Write(renderCamera, frame);
  constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::memcpy(kit::HostPtr(kFrameMatrix.Addr(frame)), kIdentity, sizeof kIdentity);
  kCameraRenderCamera.Write(kTheCamera.Addr(), renderCamera);
  R().raster = HeapAlloc(kRasterRecordSize);
  kRenderSceneCamera.Write(kRenderScene.Addr(), renderCamera);
  kCameraFrameRaster.Write(renderCamera, R().raster);
  // Needs the new raster set above, and takes its size from the options, so a new resolution must
  // be in them before this runs.
  WriteFrameRasterSize();
}

void WriteFrameRasterSize() {
  const HostAddr raster = R().raster;
  if (raster == 0) return;
  kRasterWidth.Write(raster, S().options.width);
  kRasterHeight.Write(raster, S().options.height);
  // Puts back the unpadded stride, replacing a wider one that an earlier lock left.
  kRasterStride.Write(raster, static_cast<int32_t>(FrameRowBytes()));
}

}  // namespace detail

void SetRasterLockFails(bool fails) { detail::R().fails = fails; }
void SetRasterStride(int32_t bytes) { detail::R().stride = bytes; }

RasterLog& RasterCalls() {
  static RasterLog log;
  return log;
}

}  // namespace sim
