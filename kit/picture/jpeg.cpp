// JPEG through libjpeg. The library reports fatal errors through a callback that must not return, so the
// callback jumps back to the reader; nothing with a destructor lives in the frames the jump crosses (see
// ReadHeader and ReadPixels).
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>  // needs size_t and FILE declared first
#include <jerror.h>

#include "kit/picture/byte_reader.h"

namespace kit {
namespace {

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }

// The library would fill a cut file's missing rows with grey and call that a picture; a file that ends early
// is refused instead. Other warnings pass quietly.
void OnMessage(j_common_ptr info, int level) {
  if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) JumpBack(info);
}
void Quiet(j_common_ptr) {}

// Plain C frames only, from here to the library's callbacks.
bool ReadHeader(jpeg_decompress_struct& info, ErrorJump& error, const uint8_t* data, size_t size) {
  if (setjmp(error.back)) return false;
  jpeg_create_decompress(&info);
  // A small progressive file can ask for huge coefficient buffers; past this the library fails instead.
  info.mem->max_memory_to_use = 256L << 20;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!picture::SizeAllowed(info.image_width, info.image_height)) return false;
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return false;
  info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  return info.output_components == 1 || info.output_components == 3;
}

// One scanline at a time through the library's own row buffer, straight into the caller's pixels.
bool ReadPixels(jpeg_decompress_struct& info, ErrorJump& error, uint32_t* pixels) {
  if (setjmp(error.back)) return false;
  const JDIMENSION width = info.output_width;
  const int channels = info.output_components;
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             width * static_cast<JDIMENSION>(channels), 1);
  while (info.output_scanline < info.output_height) {
    uint32_t* out = pixels + static_cast<size_t>(info.output_scanline) * width;
    jpeg_read_scanlines(&info, row, 1);
    const uint8_t* p = row[0];
    for (JDIMENSION x = 0; x < width; ++x, p += channels)
      out[x] = channels == 1 ? picture::Argb(255, p[0], p[0], p[0]) : picture::Argb(255, p[0], p[1], p[2]);
  }
  jpeg_finish_decompress(&info);
  return true;
}

// Destroys the decompressor however the reader leaves, also when the pixels cannot be allocated.
struct Decompressor {
  jpeg_decompress_struct info{};
  ~Decompressor() { jpeg_destroy_decompress(&info); }  // safe on a half-made or never-made decompressor
};

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
  Decompressor d;
  ErrorJump error{};
  d.info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpBack;
  error.manager.emit_message = OnMessage;
  error.manager.output_message = Quiet;
  if (!ReadHeader(d.info, error, data, size)) return false;
  Picture pic;
  pic.width = d.info.output_width;
  pic.height = d.info.output_height;
  pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
  if (!ReadPixels(d.info, error, pic.pixels.data())) return false;
  out = std::move(pic);
  return true;
}

}  // namespace kit
