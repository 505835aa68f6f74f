#pragma once
// The textures the host binds for its own 3D pass and its font. They are not the device's objects (the module cannot release
// or lock them), yet they sample as what they show.
#include "kit/device.h"

namespace sim::device {

enum class HostTextureId { kGround, kWater, kPanel, kFacade, kFont };
inline constexpr int kHostTextureCount = 5;
const kit::D3DTexture* HostTexture(HostTextureId id);

}  // namespace sim::device
