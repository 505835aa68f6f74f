// PNG through libpng's whole-image reader, straight into the A8R8G8B8 layout.
#include <png.h>

#include "kit/picture/byte_reader.h"

namespace kit {

bool DecodePng(const uint8_t* data, size_t size, Picture& out) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (!picture::SizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  // Straight into the picture's own pixels: no second copy of a picture that may be tens of megabytes.
  Picture pic;
  pic.width = image.width;
  pic.height = image.height;
  try {
    pic.pixels.resize(static_cast<size_t>(image.width) * image.height);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  if (!png_image_finish_read(&image, nullptr, pic.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out = std::move(pic);
  return true;
}

}  // namespace kit
