#pragma once
// The raster the host renders the frame into (1.0 addresses): the render scene's camera holds it; locked, it
// hands out its pixels, four bytes each (blue, green, red, and a fourth byte nobody touches).
#include "kit/host_calls.h"

inline constexpr HostObject kRenderScene{0x726768, "RenderScene", kGiven};
inline constexpr HostField<HostAddr> kRenderSceneCamera{0x04, kGiven};
inline constexpr HostField<HostAddr> kCameraFrameRaster{0x60, kGiven};

// ---- raster record ----
inline constexpr HostField<HostAddr> kRasterPixels{0x04, kGiven};  // while locked; 0 when the lock failed
inline constexpr HostField<int32_t> kRasterWidth{0x0C, kGiven};    // pixels
inline constexpr HostField<int32_t> kRasterHeight{0x10, kGiven};   // pixels
inline constexpr HostField<int32_t> kRasterStride{0x18, kGiven};   // bytes from one row to the next

// Level 0 with flags 3 locks the whole picture for reading and writing; the pixels also land in kRasterPixels.
inline constexpr HostFunction<HostAddr(HostAddr raster, int32_t level, int32_t flags)> kRasterLock{0x5AD9D0, "RasterLock", kGiven};
inline constexpr HostFunction<void(HostAddr raster)> kRasterUnlock{0x5AD6F0, "RasterUnlock", kGiven};
inline constexpr int32_t kRasterLockReadWrite = 3;
