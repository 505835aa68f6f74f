#pragma once
// Pictures from files into textures, as the Direct3D 8 helper library's texture-from-file loader does it:
// the format is told by the file's content, the size comes from the file, the texture gets a full mip chain
// in the managed pool. The readers take outside files, so every one of them checks every length it uses.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/device.h"

namespace kit {

// A decoded picture: rows top to bottom, each pixel 0xAARRGGBB (in memory B, G, R, A: the A8R8G8B8 layout).
struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Larger sides are refused rather than allocated.
inline constexpr uint32_t kMaxPictureSide = 8192;

// PNG, JPEG, BMP, DIB (with or without the file header), TGA, PPM or uncompressed DDS, told apart by content.
// False, with `out` untouched, for anything else and for a malformed or truncated file.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out);

// One reader each; the same contract as DecodePicture.
bool DecodePng(const uint8_t* data, size_t size, Picture& out);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out);
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out);
bool DecodeTga(const uint8_t* data, size_t size, Picture& out);
bool DecodePpm(const uint8_t* data, size_t size, Picture& out);
bool DecodeDds(const uint8_t* data, size_t size, Picture& out);

// Mip chains: the number of levels down to 1 by 1, and the next level by a 2 by 2 box filter.
uint32_t MipLevelCount(uint32_t width, uint32_t height);
Picture NextMipLevel(const Picture& level);

// The loader itself, in the shape of the helper library's D3DXCreateTextureFromFileA: reads the file (a module
// path, see kit/files.h), decodes it and makes a managed A8R8G8B8 texture of the file's size with a full mip
// chain on `device`. kD3DXErrInvalidData for a missing, unreadable or malformed file; *texture is then untouched.
inline constexpr HResult kD3DXErrInvalidData = static_cast<HResult>(0x88760B59);
HResult CreateTextureFromFile(D3DDevice* device, const char* path, D3DTexture** texture);

}  // namespace kit
