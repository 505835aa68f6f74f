// The frame buffer: BGRA pixels in host memory, the size of the screen; saved as PNG for screenshots.
#include <emmintrin.h>
#include <png.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "sim/font.h"
#include "sim/raster.h"
#include "sim/device/objects.h"
#include "sim/state.h"

#ifndef TRENNIC_FONT_DIR
// A build may define its own directory; it has to be a string literal, since HostFont joins the
// font's file name to it at compile time.
#define TRENNIC_FONT_DIR "/usr/share/fonts/truetype"
#endif

namespace sim {
namespace detail {

// Rows follow each other with no padding, so pixel (x, y) is at y * width + x, with blue in its
// lowest byte.
uint32_t* FrameBuffer() { return kit::HostPtr<uint32_t>(kFrameBufferAddr); }

void ClearFrameBuffer(uint32_t bgra) {
  const auto& o = S().options;
  device::FillRows(FrameBuffer(), static_cast<size_t>(o.width) * o.height, static_cast<size_t>(o.width), bgra);
  device::ClearDepth();
}

namespace {

// Adding 127 before the division rounds to nearest: src 200 over dst 100 at alpha 128 gives (25600
// + 12700 + 127) / 255 = 150. Alpha must not pass 255, or 255 - alpha wraps round.
inline uint8_t Blend(uint32_t dst, uint32_t src, uint32_t alpha) {
  return static_cast<uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
}

// Blends one pixel; coverage and alpha are 0..255.
inline void BlendPixel(uint32_t* p, HostRgba c, uint32_t coverage) {
  const uint32_t a = (c.alpha * coverage + 127) / 255;
  // Returning before the write leaves the pixel's top byte alone too, which the write below sets
  // to 0xFF. BlendFour's keep mask matches this, so both ways give equal pixels.
  if (a == 0) return;
  const uint32_t d = *p;
  const uint8_t b = Blend(d & 0xFF, c.blue, a);
  const uint8_t g = Blend((d >> 8) & 0xFF, c.green, a);
  const uint8_t r = Blend((d >> 16) & 0xFF, c.red, a);
  *p = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// x / 255 in 16-bit lanes: (x * 0x8081) >> 23 is x / 255 for every x below 2^16.
inline __m128i Divide255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// BlendPixel for four pixels in 16-bit lanes, each with its own alpha (`alpha16`, the same in a pixel's four
// lanes): (c a + d (255 - a) + 127) / 255 stays below 2^16. A pixel whose alpha is 0 is left as it was.
inline void BlendFour(uint32_t* p, __m128i colour16, __m128i alphaLo, __m128i alphaHi) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(127);
  const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto half = [&](__m128i dst16, __m128i alpha16) {
    // The largest sum is 255 * 255 + 127 = 65152, so keeping the low 16 bits of each product loses
    // nothing as long as the lanes are read as unsigned.
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour16, alpha16), round),
                                      _mm_mullo_epi16(dst16, _mm_sub_epi16(full, alpha16)));
    return Divide255(sum);
  };
  // The OR sets each pixel's top byte to 255 whatever its fourth lane came to, as BlendPixel does.
  const __m128i blended = _mm_or_si128(_mm_packus_epi16(half(_mm_unpacklo_epi8(old, zero), alphaLo),
                                                        half(_mm_unpackhi_epi8(old, zero), alphaHi)),
                                       _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  // Packed back to bytes, a pixel's four equal alphas make one 32-bit value, which is zero exactly
  // when the alpha is.
  const __m128i keep = _mm_cmpeq_epi32(_mm_packus_epi16(alphaLo, alphaHi), zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, blended)));
}

// The colour's channels in 16-bit lanes, two pixels' worth.
inline __m128i Colour16(HostRgba c) {
  // The lane order is that of an unpacked pixel: blue, green, red, then the top byte, whose 0 here
  // is overwritten in BlendFour.
  const auto b = static_cast<short>(c.blue), g = static_cast<short>(c.green), r = static_cast<short>(c.red);
  return _mm_setr_epi16(b, g, r, 0, b, g, r, 0);
}

// With the rasteriser's cross-check on (SetRasterCrossCheck), draws the box through the plain per-pixel loop
// first, then again from the same pixels the quick way, and counts what differs.
template <class Quick, class Plain>
void CheckedBox(const char* road, int left, int top, int right, int bottom, Quick quick, Plain plain) {
  RasterCheck* check = device::CrossCheck();
  if (check == nullptr) {
    quick();
    return;
  }
  const auto& o = S().options;
  // Glyph boxes arrive unclipped. Clamping right from left upwards, and bottom from top, turns a
  // box wholly off the screen into an empty one: 700..720 on a 640-wide screen becomes 640..640.
  left = std::clamp(left, 0, o.width);
  right = std::clamp(right, left, o.width);
  top = std::clamp(top, 0, o.height);
  bottom = std::clamp(bottom, top, o.height);
  uint32_t* fb = FrameBuffer();
  const auto box = [&] {
    std::vector<uint32_t> copy;
    for (int y = top; y < bottom; ++y) copy.insert(copy.end(), fb + y * o.width + left, fb + y * o.width + right);
    return copy;
  };
  // The order matters: both ways blend with what is already there, so the old pixels go back
  // before the second draw, or it would blend onto the first. The screen ends up with the quick
  // result, as it does with the check off.
  const std::vector<uint32_t> before = box();
  plain();
  const std::vector<uint32_t> reference = box();
  for (int y = top, i = 0; y < bottom; ++y, i += right - left)
    std::copy(before.begin() + i, before.begin() + i + (right - left), fb + y * o.width + left);
  quick();
  const std::vector<uint32_t> after = box();
  ++check->draws;
  ++check->drawsByRoad[road];
  for (size_t i = 0; i < after.size(); ++i) {
    // Counts pixels whose value the plain loop changed, so one painted in the colour it already
    // had is left out.
    check->pixelsDrawn += reference[i] != before[i];
    check->pixelsDiffering += after[i] != reference[i];
  }
}

// The first pixel whose centre is at or right of the edge, clamped to the screen. Centres lie on whole-number
// positions, as on the Direct3D 8 device the host draws through (and as the simulated device rasterises).
inline int FirstCentre(float edge, int limit) {
  // Edges 10.0 and 12.0 give pixels 10 and 11, and 10.2 starts at 11. The right edge goes through
  // the same rule as an exclusive end, so boxes sharing an edge neither overlap nor leave a gap.
  const double v = std::ceil(static_cast<double>(edge));
  if (std::isnan(v)) return 0;
  // Clamping while still a double keeps infinite or huge edges from overflowing the int; NaN would
  // pass through the clamp, hence the test before it.
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
}

// stb_truetype keeps a pointer into the font's bytes, so `data` must live unchanged as long as
// `info` is used. Moving a Font keeps that buffer; a copy's info would still point into the
// original's.
struct Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
  int unitsPerEm = 2048;
  int ascent = 0;
};

const Font& HostFont() {
  // Loaded on first use and kept. A failed load is kept as well, with ok false, and is not tried
  // again.
  static const Font font = [] {
    Font f;
    std::ifstream in(TRENNIC_FONT_DIR "/crosextra/Carlito-Bold.ttf", std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), 0)) {
      f.ok = true;
      // The scale for a one-pixel em is 1 / unitsPerEm, so its rounded reciprocal recovers the
      // whole number of units.
      const float perEm = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
      f.unitsPerEm = static_cast<int>(std::lround(1.0f / perEm));
      int descent = 0, gap = 0;
      stbtt_GetFontVMetrics(&f.info, &f.ascent, &descent, &gap);
    }
    return f;
  }();
  return font;
}

// One coverage byte per pixel, row by row without padding. The offsets lead from the pen and the
// baseline to the bitmap's top left corner, with y growing downwards.
struct Glyph {
  std::vector<unsigned char> pixels;
  int width = 0, height = 0, xoff = 0, yoff = 0;
};

// Glyph bitmaps by character and pixel scales; the HUD and the menu print the same few texts every frame.
const Glyph& GlyphFor(char16_t c, float pxX, float pxY) {
  static std::unordered_map<uint64_t, Glyph> cache;
  // Sizes are rounded to sixteenths of a pixel, so 20.3 becomes 325, or 20.3125. With 24 bits for
  // each size and 16 for the character, the key's parts do not overlap.
  const uint64_t qx = static_cast<uint64_t>(std::lround(pxX * 16.0f)) & 0xFFFFFF;
  const uint64_t qy = static_cast<uint64_t>(std::lround(pxY * 16.0f)) & 0xFFFFFF;
  const uint64_t key = (uint64_t{c} << 48) | (qx << 24) | qy;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Clearing bounds the memory but ends every reference handed out before, so a caller must be
  // done with one glyph before asking for the next, as DrawGlyphs is.
  if (cache.size() > 20000) cache.clear();
  Glyph g;
  const Font& font = HostFont();
  // Scaled from the rounded size, not from pxX, so the bitmap under a key does not depend on which
  // request came first.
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
      // Without pixels the size must be zero too, because the drawing loops index the bitmap by
      // width and height. The empty glyph is cached like the others.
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
  // y is the top of the line: an ascent of 1536 units in an em of 2048 puts the baseline 15 pixels
  // lower at pxY 20.
  const float baseline = y + static_cast<float>(font.ascent) * pxY / static_cast<float>(font.unitsPerEm);
  float pen = x;
  const __m128i colour16 = Colour16(colour), alpha16 = _mm_set1_epi16(static_cast<short>(colour.alpha));
  for (char16_t c : text) {
    const Glyph& g = GlyphFor(c, pxX, pxY);
    // Rounding is for placing the bitmap only; the pen keeps its fraction, so the error does not
    // add up along the text.
    const int gx = static_cast<int>(std::lround(pen)) + g.xoff;
    const int gy = static_cast<int>(std::lround(baseline)) + g.yoff;
    const auto plain = [&] {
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
    };
    // The glyph's rows and columns on the screen, four pixels at a time.
    const auto quick = [&] {
      // Clips once for the whole glyph: with gx = -3 the columns start at 3, which lands on screen
      // column 0. Off the screen entirely, the end is not past the beginning and nothing is drawn.
      const int rowBegin = std::max(0, -gy), rowEnd = std::min(g.height, o.height - gy);
      const int colBegin = std::max(0, -gx), colEnd = std::min(g.width, o.width - gx);
      for (int row = rowBegin; row < rowEnd; ++row) {
        const uint8_t* covers = g.pixels.data() + static_cast<size_t>(row) * g.width;
        uint32_t* line = fb + static_cast<size_t>(gy + row) * o.width;
        int col = colBegin;
        // BlendFour writes four whole pixels, so it runs only while four columns remain; more
        // would spill past the clipped edge. BlendPixel takes the rest.
        for (; col + 3 < colEnd; col += 4) {
          uint32_t four;
          std::memcpy(&four, covers + col, 4);
          if (four == 0) continue;
          // Each pixel's alpha, (alpha x cover + 127) / 255, in its four lanes.
          const __m128i cover16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
          const __m128i a = Divide255(_mm_add_epi16(_mm_mullo_epi16(cover16, alpha16), _mm_set1_epi16(127)));
          const __m128i pairs = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
          BlendFour(line + gx + col, colour16, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
        }
        for (; col < colEnd; ++col)
          if (covers[col]) BlendPixel(line + gx + col, colour, covers[col]);
      }
    };
    CheckedBox("host glyphs", gx, gy, gx + g.width, gy + g.height, quick, plain);
    // Advances by the exact size, not the rounded one of the bitmap, so the drawn width agrees
    // with what CharAdvanceEms gives for the same text.
    pen += CharAdvanceEms(c) * pxX;
  }
  return pen;
}

}  // namespace

void FillRect(float x0, float y0, float x1, float y1, HostRgba colour) {
  const auto& o = S().options;
  // The corners may come in either order. Both ends are already clamped to the screen, so the
  // loops below need no bounds tests.
  const int left = FirstCentre(std::min(x0, x1), o.width), right = FirstCentre(std::max(x0, x1), o.width);
  const int top = FirstCentre(std::min(y0, y1), o.height), bottom = FirstCentre(std::max(y0, y1), o.height);
  uint32_t* fb = FrameBuffer();
  const auto plain = [&] {
    for (int y = top; y < bottom; ++y) {
      uint32_t* row = fb + static_cast<size_t>(y) * o.width;
      for (int x = left; x < right; ++x) BlendPixel(row + x, colour, 255);
    }
  };
  // With full coverage the pixel's alpha is the colour's: (alpha x 255 + 127) / 255 = alpha. Opaque, the
  // colour replaces the pixel: (c x 255 + 127) / 255 = c.
  const auto quick = [&] {
    const uint32_t a = colour.alpha;
    if (a == 0 || left >= right) return;
    if (a == 255) {
      const uint32_t value = 0xFF000000u | uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
      for (int y = top; y < bottom; ++y) std::fill(fb + static_cast<size_t>(y) * o.width + left, fb + static_cast<size_t>(y) * o.width + right, value);
      return;
    }
    const __m128i colour16 = Colour16(colour), alpha16 = _mm_set1_epi16(static_cast<short>(a));
    for (int y = top; y < bottom; ++y) {
      uint32_t* row = fb + static_cast<size_t>(y) * o.width;
      int x = left;
      for (; x + 3 < right; x += 4) BlendFour(row + x, colour16, alpha16, alpha16);
      for (; x < right; ++x) BlendPixel(row + x, colour, 255);
    }
  };
  CheckedBox("host rectangles", left, top, right, bottom, quick, plain);
}

float CharAdvanceEms(char16_t c) {
  const Font& font = HostFont();
  // Without a font each character still takes half an em, so the pen moves on although GlyphFor
  // yields empty glyphs.
  if (!font.ok) return 0.5f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&font.info, c, &advance, &bearing);
  return static_cast<float>(advance) / static_cast<float>(font.unitsPerEm);
}

void DrawText(float x, float y, const std::vector<ColourRun>& runs, float scaleX, float scaleY, int16_t dropShadow,
              HostRgba dropColour) {
  // A negative scale draws the same as a positive one; the text is not mirrored.
  const float pxX = std::fabs(scaleX) * kHostFontEmPixels, pxY = std::fabs(scaleY) * kHostFontEmHeight;
  // NaN fails every comparison, so it needs the isfinite tests. The upper limit also keeps the
  // glyph key in range: 4096 * 16 = 65536 fits its 24 bits.
  if (pxX <= 0 || pxY <= 0 || !std::isfinite(pxX) || !std::isfinite(pxY) || pxY > 4096 || pxX > 4096) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (dropShadow != 0) {
    float pen = x + dropShadow;
    // All runs' shadows go down before any text, so a later run's shadow cannot cover an earlier
    // run's letters. Each run starts where the last one's pen stopped.
    for (const ColourRun& run : runs) pen = DrawGlyphs(pen, y + dropShadow, run.text, pxX, pxY, dropColour);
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
  // An error inside a later libpng call jumps back to this setjmp with a nonzero value, so one
  // branch cleans up for failed creation and failed writing alike. The file opened above stays on
  // disk.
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
      // PNG wants red first while the pixel has blue lowest: 0xFF102030 is written as 10 20 30,
      // without its top byte.
      row[x * 3 + 0] = static_cast<png_byte>((p >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<png_byte>(p & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still buffers, so a write that fails this late, as on a full disk,
  // also returns false.
  return std::fclose(file) == 0;
}

}  // namespace sim
