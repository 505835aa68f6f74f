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
    std::vector<Picture> levels;
    if (!ReadWholeFile(path, bytes) || !DecodePictureLevels(bytes.data(), bytes.size(), levels)) return kD3DXErrInvalidData;
    bytes = {};

    HResult hr = DeviceCreateTexture(device, levels[0].width, levels[0].height, 0, 0, kFmtA8R8G8B8, kPoolManaged, &made);
    if (!Succeeded(hr)) return hr;
    // The file's own levels as they are; below the last of them, each level filtered from the one above.
    const uint32_t count = TextureGetLevelCount(made);
    for (uint32_t level = 0; level < count && Succeeded(hr); ++level) {
      if (level == levels.size()) levels.push_back(NextMipLevel(levels.back()));
      hr = FillLevel(made, level, levels[level]);
      if (level > 0) levels[level - 1] = {};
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
