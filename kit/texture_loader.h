#pragma once
// Pictures from files into textures, as the Direct3D 8 helper library's texture-from-file loader does it:
// the format is told by the file's content, the size comes from the file, the texture gets a full mip chain
// in the managed pool, the levels the file stores first. The readers take outside files, so every one of them checks
// every length it uses.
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

// Larger pictures are refused rather than allocated. Each side is limited, and so is the whole: the game is a
// 32-bit process, and 4096 by 4096 pixels (64 MiB decoded, once more for the texture) is as much as it can be
// asked to find at once.
inline constexpr uint32_t kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = 4096ull * 4096;

// PNG, JPEG, BMP, DIB (with or without the file header), TGA, PPM or DDS (uncompressed, DXT1, DXT3 or DXT5), told
// apart by content.
// False, with `out` untouched, for anything else, for a malformed or truncated file, and when the memory for the
// picture cannot be had.
bool DecodePicture(const uint8_t* data, size_t size, Picture& out);

// One reader each; the same contract as DecodePicture.
bool DecodePng(const uint8_t* data, size_t size, Picture& out);
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out);
bool DecodeBmp(const uint8_t* data, size_t size, Picture& out);
bool DecodeTga(const uint8_t* data, size_t size, Picture& out);
bool DecodePpm(const uint8_t* data, size_t size, Picture& out);
bool DecodeDds(const uint8_t* data, size_t size, Picture& out);

// The picture followed by the smaller mip levels its file stores (DDS files may), each half the size of the one
// before; a file without them gives one level. Every stored level must be there whole. The same contract.
bool DecodePictureLevels(const uint8_t* data, size_t size, std::vector<Picture>& levels);
bool DecodeDdsLevels(const uint8_t* data, size_t size, std::vector<Picture>& levels);

// Mip chains: the number of levels down to 1 by 1, and the next level by a 2 by 2 box filter.
uint32_t MipLevelCount(uint32_t width, uint32_t height);
Picture NextMipLevel(const Picture& level);

// The loader itself, in the shape of the helper library's D3DXCreateTextureFromFileA: reads the file (a module
// path, see kit/files.h), decodes it and makes a managed A8R8G8B8 texture of the file's size with a full mip
// chain on `device`: the levels the file stores, the rest made by the box filter. kD3DXErrInvalidData for a missing, unreadable or malformed file, kEOutOfMemory when the
// memory for it cannot be had; *texture is then untouched.
inline constexpr HResult kD3DXErrInvalidData = static_cast<HResult>(0x88760B59);
inline constexpr HResult kEOutOfMemory = static_cast<HResult>(0x8007000E);
HResult CreateTextureFromFile(D3DDevice* device, const char* path, D3DTexture** texture);

}  // namespace kit
