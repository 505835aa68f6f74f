// The texture-from-file loader of the simulated platform: our readers, then a managed texture on the device.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "kit/files.h"
#include "kit/texture_loader.h"

namespace kit {
namespace {

// Larger files are no pictures the loader could take (8192 by 8192 at four bytes, and headers).
constexpr long kMaxFileBytes = 300L << 20;

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
}

HResult FillLevel(D3DTexture* texture, uint32_t level, const Picture& picture) {
  D3DLockedRect locked{};
  const HResult hr = TextureLockRect(texture, level, &locked, nullptr, 0);
  if (!Succeeded(hr)) return hr;
  for (uint32_t y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch),
                &picture.pixels[static_cast<size_t>(y) * picture.width], picture.width * sizeof(uint32_t));
  return TextureUnlockRect(texture, level);
}

}  // namespace

HResult CreateTextureFromFile(D3DDevice* device, const char* path, D3DTexture** texture) {
  if (device == nullptr || path == nullptr || texture == nullptr) return kD3DErrInvalidCall;
  D3DTexture* made = nullptr;
  // The file, the picture and its mip levels may not fit what is left of a 32-bit game's memory: the load
  // fails, as the helper library's does, instead of throwing through the host.
  try {
    std::vector<uint8_t> bytes;
    Picture picture;
    if (!ReadWholeFile(path, bytes) || !DecodePicture(bytes.data(), bytes.size(), picture)) return kD3DXErrInvalidData;
    bytes = {};

    HResult hr = DeviceCreateTexture(device, picture.width, picture.height, 0, 0, kFmtA8R8G8B8, kPoolManaged, &made);
    if (!Succeeded(hr)) return hr;
    const uint32_t levels = TextureGetLevelCount(made);
    for (uint32_t level = 0; level < levels && Succeeded(hr); ++level) {
      if (level > 0) picture = NextMipLevel(picture);
      hr = FillLevel(made, level, picture);
    }
    if (!Succeeded(hr)) {
      TextureRelease(made);
      return hr;
    }
  } catch (const std::bad_alloc&) {
    if (made != nullptr) TextureRelease(made);
    return kEOutOfMemory;
  }
  *texture = made;
  return kD3DOk;
}

}  // namespace kit
