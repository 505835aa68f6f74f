#pragma once
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

// Writes w by h pixels (ARGB, rows top-down) as a PNG with alpha.
inline bool WritePngPixels(const std::filesystem::path& path, uint32_t w, uint32_t h,
                           const std::vector<uint32_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_BGRA;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
