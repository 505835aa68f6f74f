// The frame buffer: BGRA pixels in host memory, the size of the screen; saved as PNG for screenshots.
#include <png.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "sim/font.h"
#include "sim/raster.h"
#include "sim/device/objects.h"
#include "sim/state.h"

#ifndef TRENNIC_FONT_DIR
#define TRENNIC_FONT_DIR "/usr/share/fonts/truetype"
#endif

namespace sim {
namespace detail {

uint32_t* FrameBuffer() { return kit::HostPtr<uint32_t>(kFrameBufferAddr); }

void ClearFrameBuffer(uint32_t bgra) {
  const auto& o = S().options;
  device::FillRows(FrameBuffer(), static_cast<size_t>(o.width) * o.height, static_cast<size_t>(o.width), bgra);
  device::ClearDepth();
}

namespace {

inline uint8_t Blend(uint32_t dst, uint32_t src, uint32_t alpha) {
  return static_cast<uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
}

// Blends one pixel; coverage and alpha are 0..255.
inline void BlendPixel(uint32_t* p, HostRgba c, uint32_t coverage) {
  const uint32_t a = (c.alpha * coverage + 127) / 255;
  if (a == 0) return;
  const uint32_t d = *p;
  const uint8_t b = Blend(d & 0xFF, c.blue, a);
  const uint8_t g = Blend((d >> 8) & 0xFF, c.green, a);
  const uint8_t r = Blend((d >> 16) & 0xFF, c.red, a);
  *p = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// The first pixel whose centre is at or right of the edge, clamped to the screen. Centres lie on whole-number
// positions, as on the Direct3D 8 device the host draws through (and as the simulated device rasterises).
inline int FirstCentre(float edge, int limit) {
  const double v = std::ceil(static_cast<double>(edge));
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
}

struct Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
  int unitsPerEm = 2048;
  int ascent = 0;
};

const Font& HostFont() {
  static const Font font = [] {
    Font f;
    std::ifstream in(TRENNIC_FONT_DIR "/crosextra/Carlito-Bold.ttf", std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), 0)) {
      f.ok = true;
      const float perEm = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
      f.unitsPerEm = static_cast<int>(std::lround(1.0f / perEm));
      int descent = 0, gap = 0;
      stbtt_GetFontVMetrics(&f.info, &f.ascent, &descent, &gap);
    }
    return f;
  }();
  return font;
}

struct Glyph {
  std::vector<unsigned char> pixels;
  int width = 0, height = 0, xoff = 0, yoff = 0;
};

// Glyph bitmaps by character and pixel scales; the HUD and the menu print the same few texts every frame.
const Glyph& GlyphFor(char16_t c, float pxX, float pxY) {
  static std::unordered_map<uint64_t, Glyph> cache;
  const uint64_t qx = static_cast<uint64_t>(std::lround(pxX * 16.0f)) & 0xFFFFFF;
  const uint64_t qy = static_cast<uint64_t>(std::lround(pxY * 16.0f)) & 0xFFFFFF;
  const uint64_t key = (uint64_t{c} << 48) | (qx << 24) | qy;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() > 20000) cache.clear();
  Glyph g;
  const Font& font = HostFont();
  const float sx = static_cast<float>(qx) / 16.0f / static_cast<float>(font.unitsPerEm);
  const float sy = static_cast<float>(qy) / 16.0f / static_cast<float>(font.unitsPerEm);
  if (font.ok && sx > 0 && sy > 0) {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font.info, c, sx, sy, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xoff = x0;
    g.yoff = y0;
    if (g.width > 0 && g.height > 0 && g.width < 4096 && g.height < 4096) {
      g.pixels.resize(static_cast<size_t>(g.width) * g.height);
      stbtt_MakeCodepointBitmap(&font.info, g.pixels.data(), g.width, g.height, g.width, sx, sy, c);
    } else {
      g.width = g.height = 0;
    }
  }
  return cache.emplace(key, std::move(g)).first->second;
}

// Draws the characters from the pen position on and returns where the pen ends.
float DrawGlyphs(float x, float y, std::u16string_view text, float pxX, float pxY, HostRgba colour) {
  const Font& font = HostFont();
  const auto& o = S().options;
  uint32_t* fb = FrameBuffer();
  const float baseline = y + static_cast<float>(font.ascent) * pxY / static_cast<float>(font.unitsPerEm);
  float pen = x;
  for (char16_t c : text) {
    const Glyph& g = GlyphFor(c, pxX, pxY);
    const int gx = static_cast<int>(std::lround(pen)) + g.xoff;
    const int gy = static_cast<int>(std::lround(baseline)) + g.yoff;
    for (int row = 0; row < g.height; ++row) {
      const int py = gy + row;
      if (py < 0 || py >= o.height) continue;
      for (int col = 0; col < g.width; ++col) {
        const int px = gx + col;
        if (px < 0 || px >= o.width) continue;
        const uint8_t cover = g.pixels[static_cast<size_t>(row) * g.width + col];
        if (cover) BlendPixel(fb + static_cast<size_t>(py) * o.width + px, colour, cover);
      }
    }
    pen += CharAdvanceEms(c) * pxX;
  }
  return pen;
}

}  // namespace

void FillRect(float x0, float y0, float x1, float y1, HostRgba colour) {
  const auto& o = S().options;
  const int left = FirstCentre(std::min(x0, x1), o.width), right = FirstCentre(std::max(x0, x1), o.width);
  const int top = FirstCentre(std::min(y0, y1), o.height), bottom = FirstCentre(std::max(y0, y1), o.height);
  uint32_t* fb = FrameBuffer();
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = fb + static_cast<size_t>(y) * o.width;
    for (int x = left; x < right; ++x) BlendPixel(row + x, colour, 255);
  }
}

float CharAdvanceEms(char16_t c) {
  const Font& font = HostFont();
  if (!font.ok) return 0.5f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&font.info, c, &advance, &bearing);
  return static_cast<float>(advance) / static_cast<float>(font.unitsPerEm);
}

void DrawText(float x, float y, const std::vector<ColourRun>& runs, float scaleX, float scaleY, bool edge,
              HostRgba edgeColour) {
  const float pxX = std::fabs(scaleX) * kHostFontEmPixels, pxY = std::fabs(scaleY) * kHostFontEmHeight;
  if (pxX <= 0 || pxY <= 0 || !std::isfinite(pxX) || !std::isfinite(pxY) || pxY > 4096 || pxX > 4096) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (edge) {
    const float d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : d) {
      float pen = x + o[0];
      for (const ColourRun& run : runs) pen = DrawGlyphs(pen, y + o[1], run.text, pxX, pxY, edgeColour);
    }
  }
  float pen = x;
  for (const ColourRun& run : runs) pen = DrawGlyphs(pen, y, run.text, pxX, pxY, run.colour);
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
