// PNG through libpng's whole-image reader, straight into the A8R8G8B8 layout.
#include <png.h>

#include <memory>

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
  // A few bytes of deflate can claim a huge picture: decode into memory that costs nothing until written,
  // and pay for the picture only once it has decoded.
  const size_t count = static_cast<size_t>(image.width) * image.height;
  const std::unique_ptr<uint32_t[]> decoded(new uint32_t[count]);
  if (!png_image_finish_read(&image, nullptr, decoded.get(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  Picture pic;
  pic.width = image.width;
  pic.height = image.height;
  pic.pixels.assign(decoded.get(), decoded.get() + count);
  out = std::move(pic);
  return true;
}

}  // namespace kit
