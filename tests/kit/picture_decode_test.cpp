// The picture readers: every format and layout the loader takes, decoded to exact pixel values, and
// malformed files refused without touching the output.
#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/texture_loader.h"
#include "tests/support/bytes.h"
#include "tests/support/sanitizers.h"

namespace {

using testing_support::Bytes;

// A file that cannot be opened gives an empty vector rather than an error, as the stream iterators
// end at once.
std::vector<uint8_t> ReadAsset(const std::string& name) {
  std::ifstream in(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Decode(const std::vector<uint8_t>& bytes, kit::Picture& out) {
  return kit::DecodePicture(bytes.data(), bytes.size(), out);
}

// Pixels are 0xAARRGGBB: shift 24 takes alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The sample assets all show the same four quadrants (tools/make-assets).
TEST(PictureDecode, SampleAssetsShowTheirPatternAtTheirSize) {
  struct Case {
    const char* file;
    uint32_t width, height;
    bool alpha;
    int tolerance;  // lossy formats
  } cases[] = {
      {"pattern.png", 64, 32, true, 0},  {"pattern.jpg", 64, 32, false, 6}, {"pattern.bmp", 45, 20, false, 0},
      {"pattern.dib", 30, 18, false, 0}, {"pattern.tga", 64, 32, true, 0},  {"pattern.ppm", 40, 24, false, 0},
      {"pattern.dds", 64, 32, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    kit::Picture pic;
    ASSERT_TRUE(Decode(ReadAsset(c.file), pic));
    ASSERT_EQ(pic.width, c.width);
    ASSERT_EQ(pic.height, c.height);
    ASSERT_EQ(pic.pixels.size(), size_t{c.width} * c.height);
    // The middle of each quadrant, away from the lossy edges.
    const uint32_t qx[2] = {c.width / 4, c.width * 3 / 4}, qy[2] = {c.height / 4, c.height * 3 / 4};
    // Quadrants in reading order: red, green, blue, white. The white one is half transparent where
    // the format keeps alpha and opaque where it does not.
    const uint32_t expected[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, c.alpha ? 0x80FFFFFFu : 0xFFFFFFFFu};
    for (int q = 0; q < 4; ++q) {
      // The upper bit of q picks the row and the lower one the column. In a 64 by 32 picture q = 2
      // is x 16, y 24: pixel 24 * 64 + 16 = 1552, the blue quadrant.
      const uint32_t got = pic.pixels[qy[q / 2] * c.width + qx[q % 2]];
      for (int shift : {0, 8, 16, 24}) EXPECT_NEAR(Channel(got, shift), Channel(expected[q], shift), c.tolerance) << q;
    }
    // Exact formats keep the quadrant edges exactly.
    if (c.tolerance == 0) {
      // The last pixel of the top left quadrant, then the first of the bottom right one. At 45 by
      // 20 these are 9 * 45 + 21 = 426 and 10 * 45 + 22 = 472; the odd middle column belongs to
      // the right half.
      EXPECT_EQ(pic.pixels[(c.height / 2 - 1) * c.width + c.width / 2 - 1], expected[0]);
      EXPECT_EQ(pic.pixels[(c.height / 2) * c.width + c.width / 2], expected[3]);
    }
  }
}

// Puts the 14-byte file header before the given parts and computes the pixel offset from their
// sizes: a 40-byte info header and two palette entries give 14 + 40 + 8 = 62. Channel masks, where
// used, travel as part of `info`.
Bytes BmpFile(const Bytes& info, const Bytes& palette, const Bytes& pixels) {
  Bytes b;
  const uint32_t offset = static_cast<uint32_t>(14 + info.data.size() + palette.data.size());
  b.Text("BM").U32(offset + static_cast<uint32_t>(pixels.data.size())).U32(0).U32(offset);
  b.data.insert(b.data.end(), info.data.begin(), info.data.end());
  b.data.insert(b.data.end(), palette.data.begin(), palette.data.end());
  b.data.insert(b.data.end(), pixels.data.begin(), pixels.data.end());
  return b;
}
// Builds the 40-byte info header. A negative height is stored as its two's complement, which marks
// the rows as top-down; image size and resolution stay 0.
Bytes BmpInfo(int32_t w, int32_t h, uint32_t bits, uint32_t compression, uint32_t colours = 0) {
  Bytes b;
  b.U32(40).U32(static_cast<uint32_t>(w)).U32(static_cast<uint32_t>(h)).U16(1).U16(bits).U32(compression);
  return b.U32(0).U32(0).U32(0).U32(colours).U32(0);
}
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts) all.data.insert(all.data.end(), p.data.begin(), p.data.end());
  return all;
}

// Builds the 18-byte header, a two-byte id field and the colour map if there is one. The id makes
// a reader that ignores its length start two bytes early and fail the pixel comparison.
Bytes Tga(uint32_t type, uint32_t w, uint32_t h, uint32_t depth, uint32_t descriptor, const Bytes& map = {},
          uint32_t mapLength = 0, uint32_t mapDepth = 0) {
  Bytes b;
  b.U8(2).U8(mapLength ? 1 : 0).U8(type).U16(0).U16(mapLength).U8(mapDepth).U32(0).U16(w).U16(h).U8(depth).U8(descriptor);
  b.Text("id");
  b.data.insert(b.data.end(), map.data.begin(), map.data.end());
  return b;
}

// Builds the 128 bytes before the pixels: the four-byte magic and a 124-byte header, in which
// height comes before width. Masks are passed red, green, blue, alpha, and the level count stays
// 0.
Bytes Dds(uint32_t w, uint32_t h, uint32_t format, uint32_t bits, uint32_t r, uint32_t g, uint32_t bl, uint32_t a,
          uint32_t fourCC = 0, uint32_t caps2 = 0) {
  Bytes b;
  b.Text("DDS ").U32(124).U32(0x100F).U32(h).U32(w).U32(0).U32(0).U32(0).Zeros(44);
  b.U32(32).U32(format).U32(fourCC).U32(bits).U32(r).U32(g).U32(bl).U32(a);
  return b.U32(0x1000).U32(caps2).U32(0).U32(0).U32(0);
}

// A block-compressed DDS header; `mips` stored levels when not 0.
Bytes Dxt(uint32_t w, uint32_t h, const char* fourCC, uint32_t mips = 0) {
  Bytes b;
  // The flag 0x20000 declares the level count valid, so it is set only together with a count.
  b.Text("DDS ").U32(124).U32(0x1007 | (mips ? 0x20000 : 0)).U32(h).U32(w).U32(0).U32(0).U32(mips).Zeros(44);
  b.U32(32).U32(0x4).Text(fourCC).U32(0).U32(0).U32(0).U32(0).U32(0);
  return b.U32(0x1000).U32(0).U32(0).U32(0).U32(0);
}
// A colour block: two 5:6:5 end points, then 2-bit indices from the top left texel up.
Bytes ColourBlock(uint32_t c0, uint32_t c1, uint32_t indices) { return Bytes().U16(c0).U16(c1).U32(indices); }
// An alpha block of the interpolated kind: the end points, then 3-bit indices.
Bytes AlphaBlock(uint32_t a0, uint32_t a1, uint64_t indices) {
  Bytes b;
  b.U8(a0).U8(a1);
  // Sixteen texels at 3 bits make 48 bits, stored as six bytes with the lowest first.
  for (int i = 0; i < 6; ++i) b.U8(static_cast<uint32_t>(indices >> (8 * i)));
  return b;
}

std::vector<uint8_t> GreyPng() {
  const uint8_t grey[4] = {0, 85, 170, 255};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  // The first call has no buffer and only reports the size needed; the second one writes into a
  // buffer of that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, grey, 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, grey, 0, nullptr);
  return out;
}

TEST(PictureDecode, EveryLayoutGivesExactPixels) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t width, height;
    std::vector<uint32_t> pixels;  // rows top to bottom
  };
  const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;
  std::vector<Case> cases;
  // BMP: bottom-up rows unless the height is negative; rows padded to 4 bytes.
  cases.push_back({"bmp 1 bit", BmpFile(BmpInfo(3, 2, 1, 0, 2), Bytes().U32(0x000000).U32(0xFFFFFF),
                                        Bytes().U8(0b10100000).Zeros(3).U8(0b01000000).Zeros(3)).data,
                   3, 2, {K, W, K, W, K, W}});
  // The high four bits are the left pixel: 0x21 gives entries 2 and 1, blue and green, and the
  // next byte gives entry 0, red. Two bytes then pad the row to four.
  cases.push_back({"bmp 4 bit", BmpFile(BmpInfo(3, 1, 4, 0, 3), Bytes().U32(0xFF0000).U32(0x00FF00).U32(0x0000FF),
                                        Bytes().U8(0x21).U8(0x00).Zeros(2)).data,
                   3, 1, {B, G, R}});
  // The height of -2 makes the first stored row the top one. Index 7 lies past the two-colour
  // palette and must come out as opaque black.
  cases.push_back({"bmp 8 bit top-down", BmpFile(BmpInfo(2, -2, 8, 0, 2), Bytes().U32(0xFF0000).U32(0x0000FF),
                                                 Bytes().U8(0).U8(1).Zeros(2).U8(1).U8(7).Zeros(2)).data,
                   2, 2, {R, B, B, K}});
  // The top bit of 0x8010 is not alpha here and is ignored. Its blue of 16 out of 31 widens to 132
  // out of 255, or 0x84.
  cases.push_back({"bmp 16 bit 555", BmpFile(BmpInfo(2, 1, 16, 0), {}, Bytes().U16(0x7C00).U16(0x8010)).data, 2, 1,
                   {R, 0xFF000084}});
  // Compression 3 announces three channel masks right after the info header. Here they give green
  // six bits, unlike the default 5:5:5 layout above.
  cases.push_back({"bmp 16 bit masks 565", BmpFile(Concat({BmpInfo(2, 1, 16, 3), Bytes().U32(0xF800).U32(0x07E0).U32(0x001F)}),
                                                   {}, Bytes().U16(0x07E0).U16(0xFFFF)).data,
                   2, 1, {G, W}});
  // Bytes are stored blue, green, red, and the fourth byte of each row is padding. The row stored
  // first is the bottom one, so 1, 2, 3 comes out last, as 0xFF030201.
  cases.push_back({"bmp 24 bit", BmpFile(BmpInfo(1, 2, 24, 0), {}, Bytes().U8(1).U8(2).U8(3).U8(0).U8(4).U8(5).U8(6).U8(0)).data,
                   1, 2, {0xFF060504, 0xFF030201}});
  cases.push_back({"bmp 32 bit ignores the fourth byte", BmpFile(BmpInfo(1, 1, 32, 0), {}, Bytes().U32(0x00123456)).data, 1, 1,
                   {0xFF123456}});
  {
    Bytes v4;
    v4.U32(108).U32(2).U32(1).U16(1).U16(32).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0);
    // These masks put red in the lowest byte, the reverse of the usual order, so 0x80332211 reads
    // as 0x80112233. The fields so far take 56 bytes, and zeros fill the header up to its declared
    // 108.
    v4.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000).U32(0xFF000000).Zeros(108 - 56);
    cases.push_back({"bmp 32 bit version 4 with alpha mask", BmpFile(v4, {}, Bytes().U32(0x80332211).U32(0x00000000)).data, 2, 1,
                     {0x80112233, 0x00000000}});
  }
  {
    Bytes core;
    // The 12-byte core header has 16-bit sides and three-byte palette entries. It has no colour
    // count, so the palette is the full 256 entries: two set and 254 zero.
    core.U32(12).U16(2).U16(1).U16(1).U16(8);
    cases.push_back({"bmp core header", BmpFile(core, Bytes().U8(0).U8(0).U8(255).U8(255).U8(0).U8(0).Zeros(254 * 3),
                                                Bytes().U8(1).U8(0).Zeros(2)).data,
                     2, 1, {B, R}});
  }
  // The same data as a bitmap without the 14-byte file header, so the pixel position has to be
  // worked out from the info header.
  cases.push_back({"dib packed", Concat({BmpInfo(2, 1, 24, 0), Bytes().U8(0).U8(0).U8(255).U8(255).U8(0).U8(0).Zeros(2)}).data, 2, 1,
                   {R, B}});
  // TGA: bottom-left origin unless descriptor bit 5; bit 4 mirrors.
  cases.push_back({"tga 24 bit", Concat({Tga(2, 2, 2, 24, 0), Bytes().U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255).U8(255)}).data,
                   2, 2, {B, W, R, G}});
  // In 0x28, bit 5 means top-left origin and the low four bits declare 8 alpha bits, so the top
  // byte is kept as alpha.
  cases.push_back({"tga 32 bit top-left", Concat({Tga(2, 2, 1, 32, 0x28), Bytes().U32(0x11223344).U32(0x80FF0000)}).data, 2, 1,
                   {0x11223344, 0x80FF0000}});
  // The descriptor declares no alpha bits, so the stored 0x11 is dropped and the pixel is opaque.
  cases.push_back({"tga 32 bit without alpha bits", Concat({Tga(2, 1, 1, 32, 0x20), Bytes().U32(0x11223344)}).data, 1, 1,
                   {0xFF223344}});
  // 0x30 sets the top-left bit and the mirror bit: red, green, blue in the file come out as blue,
  // green, red.
  cases.push_back({"tga right to left", Concat({Tga(2, 3, 1, 24, 0x30), Bytes().U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U8(255).U8(0).U8(0)}).data,
                   3, 1, {B, G, R}});
  // One alpha bit: 0xFC00 has it set and is opaque red, while 0x03E0 lacks it and is green with
  // alpha 0. The colour survives under zero alpha.
  cases.push_back({"tga 16 bit with alpha bit", Concat({Tga(2, 2, 1, 16, 0x21), Bytes().U16(0xFC00).U16(0x03E0)}).data, 2, 1,
                   {R, 0x0000FF00}});
  // The map holds two three-byte entries, blue and then red, so the indices 1, 0, 1 give red,
  // blue, red.
  cases.push_back({"tga colour map", Concat({Tga(1, 3, 1, 8, 0x20, Bytes().U8(255).U8(0).U8(0).U8(0).U8(0).U8(255), 2, 24),
                                             Bytes().U8(1).U8(0).U8(1)}).data,
                   3, 1, {R, B, R}});
  // The high bit of a packet's first byte marks a run, and the low seven bits hold the length less
  // one. 0x82 repeats 10 three times; 0x01 takes the two values 20 and 30 as they are.
  cases.push_back({"tga grey packed", Concat({Tga(11, 5, 1, 8, 0x20), Bytes().U8(0x82).U8(10).U8(0x01).U8(20).U8(30)}).data, 5, 1,
                   {0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF141414, 0xFF1E1E1E}});
  // 0x83 is a run of four pixels in a picture two pixels wide, so one packet fills both rows; a
  // reader that stops runs at the row's end fails here.
  cases.push_back({"tga run across rows", Concat({Tga(10, 2, 2, 24, 0x20), Bytes().U8(0x83).U8(0).U8(0).U8(255)}).data, 2, 2,
                   {R, R, R, R}});
  // PPM
  cases.push_back({"ppm ascii", Bytes().Text("P3\n# two pixels\n2 1\n# max\n15\n15 0 0  0 0 15\n").data, 2, 1, {R, B}});
  // A maximum above 255 means two bytes per sample, high byte first. 0x8000 out of 65535 scales to
  // 127.5 and rounds to 128, or 0x80.
  cases.push_back({"ppm binary 16-bit samples", Bytes().Text("P6 1 1 65535\n").U8(0xFF).U8(0xFF).U8(0x80).U8(0x00).U8(0).U8(0).data, 1, 1,
                   {0xFFFF8000}});
  cases.push_back({"ppm binary", Bytes().Text("P6\n2 1\n255\n").U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).data, 2, 1,
                   {0xFF010203, 0xFF040506}});
  // DDS
  cases.push_back({"dds r5g6b5", Concat({Dds(2, 1, 0x40, 16, 0xF800, 0x07E0, 0x001F, 0), Bytes().U16(0xF800).U16(0x001F)}).data, 2, 1,
                   {R, B}});
  // An alpha mask is given, but the format flags hold 0x40 without the alpha flag 0x1, so the mask
  // does not count and the pixel is opaque.
  cases.push_back({"dds x8r8g8b8", Concat({Dds(1, 1, 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), Bytes().U32(0x00ABCDEF)}).data, 1, 1,
                   {0xFFABCDEF}});
  // Rows of three bytes follow each other without padding, unlike in a BMP.
  cases.push_back({"dds r8g8b8", Concat({Dds(1, 2, 0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0), Bytes().U8(3).U8(2).U8(1).U8(6).U8(5).U8(4)}).data,
                   1, 2, {0xFF010203, 0xFF040506}});
  // The single channel, found through the red mask, is copied to red, green and blue.
  cases.push_back({"dds luminance", Concat({Dds(2, 1, 0x20000, 8, 0xFF, 0, 0, 0), Bytes().U8(0x40).U8(0xC0)}).data, 2, 1,
                   {0xFF404040, 0xFFC0C0C0}});
  // With no colour channels the colour is black, and only the alpha of 0x40 is taken from the
  // file.
  cases.push_back({"dds alpha only", Concat({Dds(1, 1, 0x2, 8, 0, 0, 0, 0xFF), Bytes().U8(0x40)}).data, 1, 1, {0x40000000}});
  // PNG in a layout other than the sample's.
  cases.push_back({"png grey", GreyPng(), 2, 2, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Picture pic;
    ASSERT_TRUE(Decode(c.bytes, pic));
    EXPECT_EQ(pic.width, c.width);
    EXPECT_EQ(pic.height, c.height);
    EXPECT_EQ(pic.pixels, c.pixels);
  }
}

// Single 4 by 4 blocks of each kind, indices chosen to show every palette entry.
TEST(PictureDecode, BlockCompressedDdsGivesExactPixels) {
  // The order of the two end points selects the DXT1 mode by plain number: red 0xF800 before blue
  // 0x001F gives four colours, blue before red gives three and transparent.
  constexpr uint32_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
  const uint32_t R = 0xFFFF0000, B = 0xFF0000FF, K = 0xFF000000;
  // Row 0 takes indices 0 1 2 3, row 1 takes 3 2 1 0, rows 2 and 3 index 0.
  constexpr uint32_t kRows = 0x00001BE4;
  // Texels 0 to 7 take the alpha indices 0 to 7, the rest index 0.
  uint64_t alphaRamp = 0;
  // Puts index i at bit 3 * i, so the ramp fills 24 bits, the first two rows; the bits above stay
  // 0.
  for (uint64_t i = 0; i < 8; ++i) alphaRamp |= i << (3 * i);
  const auto alphaOf = [](std::vector<uint32_t> alphas) {
    std::vector<uint32_t> pixels;
    for (uint32_t a : alphas) pixels.push_back(a << 24 | 0xFFFFFF);
    return pixels;
  };
  // How the expected values arise: two thirds red and one third blue is 170 and 85, or 0xFFAA0055.
  // In the DXT3 case the low half of each alpha byte comes first, so 0x50 is 0 and then 5, widened
  // to 0x00 and 0x55. Alphas 200 and 60 give eight values 20 apart, the first (6 * 200 + 60) / 7 =
  // 180. With the smaller first, 40 and 240 give steps of 40 from (4 * 40 + 240) / 5 = 80, and the
  // last two indices are 0 and 255.
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"dxt1 four colours", Concat({Dxt(4, 4, "DXT1"), ColourBlock(kRed, kBlue, kRows)}),
       {R, B, 0xFFAA0055, 0xFF5500AA, 0xFF5500AA, 0xFFAA0055, B, R, R, R, R, R, R, R, R, R}},
      // The first end point not the larger: three colours and transparent black.
      {"dxt1 three colours and transparent", Concat({Dxt(4, 4, "DXT1"), ColourBlock(kBlue, kRed, kRows)}),
       {B, R, 0xFF800080, 0, 0, 0xFF800080, R, B, B, B, B, B, B, B, B, B}},
      // Explicit 4-bit alpha; the colour half of DXT3 always has four colours.
      {"dxt3", Concat({Dxt(4, 4, "DXT3"), Bytes().U8(0x50).U8(0xFA).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF),
                       ColourBlock(0, kGreen, 0xE4)}),
       {0x00000000, 0x5500FF00, 0xAA005500, 0xFF00AA00, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"dxt5 eight alpha values", Concat({Dxt(4, 4, "DXT5"), AlphaBlock(200, 60, alphaRamp), ColourBlock(0xFFFF, 0xFFFF, 0)}),
       alphaOf({200, 60, 180, 160, 140, 120, 100, 80, 200, 200, 200, 200, 200, 200, 200, 200})},
      {"dxt5 six alpha values with 0 and 255", Concat({Dxt(4, 4, "DXT5"), AlphaBlock(40, 240, alphaRamp), ColourBlock(0xFFFF, 0xFFFF, 0)}),
       alphaOf({40, 240, 80, 120, 160, 200, 0, 255, 40, 40, 40, 40, 40, 40, 40, 40})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Picture pic;
    ASSERT_TRUE(Decode(c.bytes.data, pic));
    EXPECT_EQ(pic.width, 4u);
    EXPECT_EQ(pic.height, 4u);
    EXPECT_EQ(pic.pixels, c.pixels);
  }
}

// Sides that are no multiple of 4 cut the blocks that hang over them; the stored levels come out in order, and
// the plain reader gives the top one alone.
TEST(PictureDecode, DdsKeepsItsStoredLevelsAtEverySize) {
  constexpr uint32_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
  const uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
  // Four blocks in all: two side by side for the 5 by 3 level, one for 2 by 1 and one for 1 by 1.
  // Indices of 0x55555555 pick the second end point for each texel, so the second and the last
  // block are blue.
  const Bytes file = Concat({Dxt(5, 3, "DXT1", 3), ColourBlock(kRed, 0, 0), ColourBlock(kRed, kBlue, 0x55555555),
                             ColourBlock(kGreen, 0, 0), ColourBlock(0, kBlue, 0x55555555)});
  std::vector<kit::Picture> levels;
  ASSERT_TRUE(kit::DecodePictureLevels(file.data.data(), file.data.size(), levels));
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].width, 5u);
  EXPECT_EQ(levels[0].height, 3u);
  // The fifth column comes from the second block, of which one column is used; the fourth row of
  // both blocks is dropped.
  EXPECT_EQ(levels[0].pixels, (std::vector<uint32_t>{R, R, R, R, B, R, R, R, R, B, R, R, R, R, B}));
  EXPECT_EQ(levels[1].width, 2u);
  EXPECT_EQ(levels[1].height, 1u);
  EXPECT_EQ(levels[1].pixels, (std::vector<uint32_t>{G, G}));
  EXPECT_EQ(levels[2].pixels, (std::vector<uint32_t>{B}));

  kit::Picture top;
  ASSERT_TRUE(Decode(file.data, top));
  EXPECT_EQ(top.pixels, levels[0].pixels);
  // Uncompressed files keep theirs too; other formats give one level.
  const Bytes plain = Concat({Dds(2, 1, 0x40, 16, 0xF800, 0x07E0, 0x001F, 0), Bytes().U16(0xF800).U16(0x001F).U16(0x07E0)});
  // The header was built without a level count, so it is patched by hand: the flags start at byte
  // 8, which puts 0x20000 in byte 10, and the count starts at byte 28. The third stored pixel,
  // green, then becomes the 1 by 1 level.
  std::vector<uint8_t> withMips = plain.data;
  withMips[10] |= 0x02;  // the mip count flag
  withMips[28] = 2;      // two levels
  ASSERT_TRUE(kit::DecodePictureLevels(withMips.data(), withMips.size(), levels));
  // The vector still held three levels from the call above, so a size of 2 also shows that old
  // contents are replaced.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].pixels, (std::vector<uint32_t>{G}));
  const auto png = GreyPng();
  ASSERT_TRUE(kit::DecodePictureLevels(png.data(), png.size(), levels));
  EXPECT_EQ(levels.size(), 1u);
}

TEST(PictureDecode, MalformedFilesFailAndLeaveTheOutputAlone) {
  // Returns a copy of an asset with one byte replaced. at() throws when the offset lies outside
  // the file, so an asset that could not be read does not pass as a damaged one.
  auto damaged = [](std::string file, size_t at, uint8_t value) {
    auto bytes = ReadAsset(file);
    bytes.at(at) = value;
    return bytes;
  };
  // Many entries break one thing in a file that is otherwise well formed. Some numbers behind
  // them: byte 28 of a BMP is its bit depth, and 0x70 in byte 11 moves the pixel offset to at
  // least 28672. A 4 by 4 picture has the levels 4, 2 and 1, so a count of 4 is too many even with
  // data for it; three DXT5 levels need 48 bytes and get 32.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes().Text("hello, this is not a picture at all").data},
      {"png with a broken checksum", damaged("pattern.png", 60, 0x5A)},
      {"png header only", [] {
         // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk, so the size is known but
         // no pixels follow.
         auto png = ReadAsset("pattern.png");
         png.resize(33);
         return png;
       }()},
      {"jpeg without frames", Bytes().U8(0xFF).U8(0xD8).U8(0xFF).U8(0xD9).data},
      {"bmp of 7 bits", damaged("pattern.bmp", 28, 7)},
      {"bmp of width 0", BmpFile(BmpInfo(0, 1, 24, 0), {}, Bytes().Zeros(4)).data},
      {"bmp too wide", BmpFile(BmpInfo(100000, 1, 24, 0), {}, Bytes().Zeros(4)).data},
      {"bmp run-length packed", BmpFile(BmpInfo(1, 1, 8, 1), Bytes().Zeros(1024), Bytes().Zeros(4)).data},
      {"bmp pixel offset past the end", damaged("pattern.bmp", 11, 0x70)},
      {"tga of image type 5", Concat({Tga(5, 1, 1, 24, 0), Bytes().Zeros(3)}).data},
      {"tga of depth 12", Concat({Tga(2, 1, 1, 12, 0), Bytes().Zeros(3)}).data},
      {"tga run past the data", Concat({Tga(10, 4, 1, 24, 0), Bytes().U8(0x01).U8(0)}).data},
      {"ppm of max 0", Bytes().Text("P6 1 1 0\n").Zeros(3).data},
      {"ppm sample above max", Bytes().Text("P3 1 1 15 16 0 0").data},
      {"ppm too few samples", Bytes().Text("P3 2 1 255 1 2 3 4 5").data},
      {"dds premultiplied DXT2", Concat({Dxt(4, 4, "DXT2"), Bytes().Zeros(16)}).data},
      {"dds extended header", Concat({Dxt(4, 4, "DX10"), Bytes().Zeros(20 + 16)}).data},
      {"dds second block missing", Concat({Dxt(8, 4, "DXT1"), Bytes().Zeros(8)}).data},
      {"dds stored level missing", Concat({Dxt(4, 4, "DXT5", 3), Bytes().Zeros(16 * 2)}).data},
      {"dds more levels than the chain", Concat({Dxt(4, 4, "DXT1", 4), Bytes().Zeros(8 * 4)}).data},
      {"dds absurd level count", Concat({Dxt(4, 4, "DXT3", 0xFFFFFFFF), Bytes().Zeros(16 * 3)}).data},
      {"dds compressed beyond the pixel budget", Concat({Dxt(8192, 8192, "DXT1"), Bytes().Zeros(64)}).data},
      {"dds compressed of width 0", Concat({Dxt(0, 4, "DXT1"), Bytes().Zeros(8)}).data},
      {"dds cube map", Concat({Dds(1, 1, 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0x200), Bytes().Zeros(24)}).data},
      {"dds of 12 bits", Concat({Dds(1, 1, 0x40, 12, 0xF00, 0xF0, 0xF, 0), Bytes().Zeros(2)}).data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Marker values that no case would decode to; a reader that fills in the size before it fails
    // would change them.
    kit::Picture pic{7, 9, {1, 2, 3}};
    EXPECT_FALSE(Decode(c.bytes, pic));
    EXPECT_EQ(pic.width, 7u);
    EXPECT_EQ(pic.height, 9u);
    EXPECT_EQ(pic.pixels, (std::vector<uint32_t>{1, 2, 3}));
  }
}

// A file cut anywhere before its last pixel byte is refused. What follows the pixels is optional: the PNG's
// end chunk, the TGA's footer.
TEST(PictureDecode, TruncatedFilesAreRefusedAtEveryLength) {
  struct Case {
    const char* file;
    // How many bytes at the end may be missing without harm: 12 for the PNG's empty end chunk
    // (length, type and checksum), 26 for the TGA's footer.
    size_t trailer;
  } cases[] = {{"pattern.png", 12}, {"pattern.jpg", 0}, {"pattern.bmp", 0}, {"pattern.dib", 0},
               {"pattern.ppm", 0},  {"pattern.dds", 0}, {"pattern.tga", 26},
               {"jesus/hair_diff_000_a_whi.dds", 0}};
  for (const auto& [file, trailer] : cases) {
    SCOPED_TRACE(file);
    const auto bytes = ReadAsset(file);
    // Written as a sum because the sizes are unsigned: bytes.size() - trailer would wrap round for
    // a file shorter than its trailer. The last cut tried leaves out one byte that is needed.
    for (size_t cut = 0; cut + trailer < bytes.size(); ++cut) {
      // A copy of its own for each length, so that a read past the cut leaves the allocation
      // instead of finding the rest of the file.
      const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      kit::Picture pic;
      ASSERT_FALSE(Decode(prefix, pic)) << cut;
    }
  }
}

TEST(PictureDecode, MipChainsHalveDownToOnePixel) {
  // 64, 32, 16, 8, 4, 2, 1 makes seven levels; 45, 22, 11, 5, 2, 1 makes six, as halves round down
  // and the longer side decides.
  EXPECT_EQ(kit::MipLevelCount(64, 32), 7u);
  EXPECT_EQ(kit::MipLevelCount(45, 20), 6u);
  EXPECT_EQ(kit::MipLevelCount(1, 1), 1u);
  // The first pair averages blue 0 and 255 to 127.5, rounded up to 0x80. The second pair is fully
  // transparent white and must keep its white, not fall to black. The height of 1 stays 1.
  kit::Picture level{4, 1, {0xFF000000, 0xFF0000FF, 0x00FFFFFF, 0x00FFFFFF}};
  const kit::Picture next = kit::NextMipLevel(level);
  EXPECT_EQ(next.width, 2u);
  EXPECT_EQ(next.height, 1u);
  EXPECT_EQ(next.pixels, (std::vector<uint32_t>{0xFF000080, 0x00FFFFFF}));
}

// A grey PNG of one shade: a few hundred kilobytes at most, however large it claims to be. Written by hand, row by row, so a
// picture of 64 million pixels costs no picture-sized buffer to make.
std::vector<uint8_t> SolidPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends one PNG chunk: the body's length with the high byte first, the type, the body and a
  // checksum. The checksum covers type and body but not the length, hence the two chained crc32
  // calls.
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    Bytes header;
    header.U8(body.size() >> 24).U8(body.size() >> 16).U8(body.size() >> 8).U8(body.size()).Text(type);
    png.insert(png.end(), header.data.begin(), header.data.end());
    png.insert(png.end(), body.begin(), body.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(crc >> shift));
  };
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {width, height})
    for (int shift : {24, 16, 8, 0}) ihdr.push_back(static_cast<uint8_t>(v >> shift));
  // With the two sides this makes the 13 bytes of the header: depth 8, colour type 0, then 0 for
  // compression, filter and interlace.
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
  chunk("IHDR", ihdr);

  // One byte more than the width, because each PNG row starts with its filter type. The same row
  // is fed to the compressor again and again, which is why no full picture is needed.
  std::vector<uint8_t> row(width + 1, 0x40);
  row[0] = 0;  // no filter
  std::vector<uint8_t> idat(1 << 16);
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  size_t used = 0;
  // Runs once more than there are rows: the extra pass has no input and makes deflate finish the
  // stream.
  for (uint32_t y = 0; y <= height; ++y) {
    z.next_in = row.data();
    z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
    // Repeats until the row is consumed, and in the last pass until deflate leaves output space
    // unused, the sign that it has nothing more to write.
    do {
      // Grown before each call, so deflate always has room. The output pointer is set afresh
      // afterwards because resize may move the buffer.
      if (used == idat.size()) idat.resize(idat.size() * 2);
      z.next_out = idat.data() + used;
      z.avail_out = static_cast<uInt>(idat.size() - used);
      deflate(&z, y < height ? Z_NO_FLUSH : Z_FINISH);
      used = idat.size() - z.avail_out;
    } while (z.avail_in > 0 || (y == height && z.avail_out == 0));
  }
  deflateEnd(&z);
  // The buffer doubles in size and is usually larger than the stream; the chunk must hold just the
  // bytes written.
  idat.resize(used);
  chunk("IDAT", idat);
  chunk("IEND", {});
  return png;
}

// Each side up to 8192, and no more than 4096 by 4096 pixels in all: a small file cannot ask a 32-bit game for
// hundreds of megabytes.
TEST(PictureDecode, PicturesLargerThanThePixelBudgetAreRefused) {
  const struct {
    uint32_t width, height;
    // 8192 * 2048 = 16777216 is exactly 4096 * 4096 and is taken. One more row exceeds the total
    // although both sides are within their limit.
    bool taken;
  } cases[] = {{8192, 2048, true}, {8192, 2049, false}, {8192, 8192, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto png = SolidPng(c.width, c.height);
    // Confirms that the file itself is small, so a refusal is about the picture's claimed size and
    // not the file's.
    EXPECT_LT(png.size(), 512u * 1024);
    kit::Picture pic;
    ASSERT_EQ(Decode(png, pic), c.taken);
    if (c.taken) {
      EXPECT_EQ(pic.pixels.size(), size_t{c.width} * c.height);
      // The last pixel shows that the decoder went through to the end: grey 0x40 in all three
      // channels, opaque.
      EXPECT_EQ(pic.pixels.back(), 0xFF404040u);
    }
  }
}


#ifndef TRENNIC_ASAN
// Decodes a big and a small picture with room for little more than the process itself; exits 0 when the big
// one was refused and the small one still decoded.
[[noreturn]] void DecodeUnderAddressLimit(const std::vector<uint8_t>& big, const std::vector<uint8_t>& small) {
  // The first number in statm is the process's whole virtual size in pages, the quantity that
  // RLIMIT_AS limits.
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  // Leaves 24 MiB above the present size, while 4096 by 4096 pixels of four bytes take 64 MiB.
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (24u << 20);
  const rlimit rl{limit, limit};
  // The limit holds for the whole process from here on, so this function must run in the child
  // that EXPECT_EXIT starts.
  setrlimit(RLIMIT_AS, &rl);
  kit::Picture pic;
  const bool bigTaken = kit::DecodePicture(big.data(), big.size(), pic);
  // Decoded after the big one on purpose: it succeeds only if the failed attempt left enough
  // memory usable. The width of 64 is that of pattern.jpg.
  const bool smallTaken = kit::DecodePicture(small.data(), small.size(), pic) && pic.width == 64;
  std::_Exit(!bigTaken && smallTaken ? 0 : 1);  // no exit handlers: the parent's threads are not in this child
}

#endif

// What a 32-bit game has left may be less than the budget: the picture is then not loaded, and nothing throws.
TEST(PictureDecode, APictureThatDoesNotFitInMemoryIsRefused) {
#ifdef TRENNIC_ASAN
  GTEST_SKIP() << "AddressSanitizer's allocator does not fail under an address-space limit";
#else
  // Exactly the pixel budget, so the size check lets it through and the refusal has to come from
  // the failed allocation.
  const auto png = SolidPng(4096, 4096);
  const auto jpeg = ReadAsset("pattern.jpg");
  EXPECT_EXIT(DecodeUnderAddressLimit(png, jpeg), testing::ExitedWithCode(0), "");
  const auto bigJpeg = [] {
    // The same budget-sized picture as a JPEG, through libjpeg's own encoder.
    std::vector<uint8_t> grey(4096, 0x40);
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output itself and enlarges it as needed; the caller
    // has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 4096;
    info.image_height = 4096;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row serves for all 4096 scanlines, so the encoder's input stays small as well.
    JSAMPROW row = grey.data();
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, &row, 1);
    jpeg_finish_compress(&info);
    // Copied after jpeg_finish_compress, which sets the final buffer and size, and before the
    // buffer is freed. jpeg_destroy_compress does not release it, hence the separate free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
  }();
  // Repeats the check with a JPEG, since libjpeg reports a failed allocation in its own way and
  // not as libpng does.
  EXPECT_EXIT(DecodeUnderAddressLimit(bigJpeg, jpeg), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
