#pragma once
// The host's Direct3D 8 device, as far as the module uses it. Platform objects are opaque pointers.
#include <cstdint>

namespace kit {

// The device method the host calls at the texture-bind site (method table slot 61).
void DeviceSetTexture(void* device, uint32_t stage, void* texture);

}  // namespace kit
