// The frame buffer: BGRA pixels in host memory, the size of the screen; saved as PNG for screenshots.
#include <png.h>

#include <cstdio>
#include <vector>

#include "sim/state.h"

namespace sim {
namespace detail {

uint32_t* FrameBuffer() { return kit::HostPtr<uint32_t>(kFrameBufferAddr); }

void ClearFrameBuffer(uint32_t bgra) {
  const auto& o = S().options;
  std::fill_n(FrameBuffer(), static_cast<size_t>(o.width) * o.height, bgra);
}

}  // namespace detail

bool SaveScreenshot(const std::string& pngPath) {
  const auto& o = detail::S().options;
  std::FILE* file = std::fopen(pngPath.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(o.width), static_cast<png_uint_32>(o.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(o.width) * 3);
  const uint32_t* pixels = detail::FrameBuffer();
  for (int y = 0; y < o.height; ++y) {
    for (int x = 0; x < o.width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * o.width + x];
      row[x * 3 + 0] = static_cast<png_byte>((p >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<png_byte>(p & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace sim
