// JPEG through libjpeg. The library reports fatal errors through a callback that must not return, so the
// callback jumps back to the reader; nothing with a destructor lives between the two (see ReadScanlines).
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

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
// is refused instead (and a few bytes claiming a huge picture then cost nothing). Other warnings pass quietly.
void OnMessage(j_common_ptr info, int level) {
  if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) JumpBack(info);
}
void Quiet(j_common_ptr) {}

// Plain C frames only: the caller's buffers are allocated before and outlive the jump.
bool ReadScanlines(jpeg_decompress_struct& info, ErrorJump& error, const uint8_t* data, size_t size,
                   std::unique_ptr<uint8_t[]>& rows, JDIMENSION& width, JDIMENSION& height, int& channels) {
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
  width = info.output_width;
  height = info.output_height;
  channels = info.output_components;
  rows.reset(new uint8_t[static_cast<size_t>(width) * height * static_cast<size_t>(channels)]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows.get() + static_cast<size_t>(info.output_scanline) * width * static_cast<size_t>(channels);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
  jpeg_decompress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpBack;
  error.manager.emit_message = OnMessage;
  error.manager.output_message = Quiet;
  std::unique_ptr<uint8_t[]> rows;  // costs nothing until written: a cut file may claim a huge picture
  JDIMENSION width = 0, height = 0;
  int channels = 0;
  const bool read = ReadScanlines(info, error, data, size, rows, width, height, channels);
  jpeg_destroy_decompress(&info);  // safe on a half-made or never-made decompressor
  if (!read || (channels != 1 && channels != 3)) return false;

  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pic.pixels.size(); ++i) {
    const uint8_t* p = &rows[i * static_cast<size_t>(channels)];
    pic.pixels[i] = channels == 1 ? picture::Argb(255, p[0], p[0], p[0]) : picture::Argb(255, p[0], p[1], p[2]);
  }
  out = std::move(pic);
  return true;
}

}  // namespace kit
