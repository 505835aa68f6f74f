// The frame-buffer filters through the simulated host: the filter pass and the whole-screen routines on pictures
// written into the frame buffer, checked against the filters written out plainly below; the effects on the
// frames the host draws.
#include "effects/screen_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "core/host_helpers.h"
#include "effects/screen_filters_rows.h"
#include "kit/host_patches.h"
#include "kit/host_raster.h"
#include "menu/menu_palette.h"
#include "sim/frame_raster.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/sim_fixture.h"
#include "trainer/options_page.h"
#include "trainer/player_options.h"

namespace {

using Bgr = std::array<uint8_t, 3>;  // a pixel's bytes 0, 1, 2: blue, green, red

// ---- the filters as they are stated, one pixel at a time ----

void Saturated(const Bgr& in, double factor, double out[3]) {
  const double c0 = in[0], c1 = in[1], c2 = in[2];
  const double grey = std::sqrt(c0 * c0 * 0.299 + c1 * c1 * 0.587 + c2 * c2 * 0.114);
  out[0] = (c0 - grey) * factor + grey;
  out[1] = (c1 - grey) * factor + grey;
  out[2] = (c2 - grey) * factor + grey;
}
Bgr SaturatedLowBytes(const Bgr& in, double factor) {
  double c[3];
  Saturated(in, factor, c);
  return {static_cast<uint8_t>(static_cast<int>(c[0])), static_cast<uint8_t>(static_cast<int>(c[1])),
          static_cast<uint8_t>(static_cast<int>(c[2]))};
}
Bgr SaturatedClamped(const Bgr& in, double factor) {
  double c[3];
  Saturated(in, factor, c);
  Bgr out;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(static_cast<int>(std::clamp(c[i], 0.0, 254.0)));
  return out;
}
Bgr HueShifted(const Bgr& in, double degrees) {
  CHsvColour hsv;
  RgbToHsv(hsv, in[0] / 255.0, in[1] / 255.0, in[2] / 255.0);
  CRgbColour rgb;
  HsvToRgb(rgb, hsv.hue + degrees, hsv.saturation, hsv.value);
  return {static_cast<uint8_t>(static_cast<int>(rgb.red * 255.0)), static_cast<uint8_t>(static_cast<int>(rgb.green * 255.0)),
          static_cast<uint8_t>(static_cast<int>(rgb.blue * 255.0))};
}
Bgr Inverted(const Bgr& in) { return {static_cast<uint8_t>(255 - in[0]), static_cast<uint8_t>(255 - in[1]), static_cast<uint8_t>(255 - in[2])}; }
Bgr Brightened(const Bgr& in) {
  Bgr out;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::min(255, static_cast<int>(in[i] * 3.0f)));
  return out;
}
Bgr RedOnly(const Bgr& in) { return {0, 0, in[2]}; }
Bgr Creepy(const Bgr& in) { return {0, 0, static_cast<uint8_t>(255 - in[2])}; }
Bgr LessGreen(const Bgr& in) { return {in[0], static_cast<uint8_t>(in[1] < 50 ? 0 : in[1] - 50), in[2]}; }

// ---- pictures in the frame buffer ----

// A copy of the frame buffer, or a picture to put into it: BGRA, rows `width` pixels apart.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;

  uint8_t* At(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* At(int x, int y) const { return bytes.data() + (static_cast<size_t>(y) * width + x) * 4; }
  Bgr Colour(int x, int y) const { return {At(x, y)[0], At(x, y)[1], At(x, y)[2]}; }
};

Picture FrameNow() {
  const sim::Options& o = sim::CurrentOptions();
  Picture p{o.width, o.height, std::vector<uint8_t>(static_cast<size_t>(o.width) * o.height * 4)};
  std::memcpy(p.bytes.data(), sim::detail::FrameBuffer(), p.bytes.size());
  return p;
}
void PutIntoFrame(const Picture& p) { std::memcpy(sim::detail::FrameBuffer(), p.bytes.data(), p.bytes.size()); }

Picture RandomPicture(int width, int height, uint32_t seed) {
  Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  std::mt19937 random(seed);
  for (uint8_t& b : p.bytes) b = static_cast<uint8_t>(random());
  return p;
}

// Every pixel's bytes 0..2 as `expected` gives them, byte 3 as `before` had it.
void ExpectPixels(const Picture& after, const Picture& before, const std::function<Bgr(int x, int y)>& expected) {
  int wrong = 0;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      const Bgr want = expected(x, y);
      if (after.Colour(x, y) != want || after.At(x, y)[3] != before.At(x, y)[3]) {
        if (++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << +after.At(x, y)[0] << " " << +after.At(x, y)[1] << " "
                        << +after.At(x, y)[2] << " " << +after.At(x, y)[3] << ", expected " << +want[0] << " " << +want[1]
                        << " " << +want[2] << " " << +before.At(x, y)[3];
      }
    }
  EXPECT_EQ(wrong, 0);
}

// The frame buffer holds `expected`, byte for byte.
void ExpectFrame(const Picture& expected) {
  ExpectPixels(FrameNow(), expected, [&](int x, int y) { return expected.Colour(x, y); });
}

// The pixels a tile covers: the columns and rows before four whole tiles.
bool InTiles(const Picture& p, int x, int y) { return x < p.width / 4 * 4 && y < p.height / 4 * 4; }

using PixelFilter = Bgr (*)(const Bgr&);
Bgr ColorsFilter(const Bgr& c) { return SaturatedClamped(c, 2.0); }

// The tile pass over a picture as it is stated, the filters that are on in the pass's order, after the
// whole-screen filters `first` (in their order) over every pixel.
Picture ReferencePass(Picture p, const std::vector<PixelFilter>& first = {}) {
  for (const PixelFilter f : first)
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) std::memcpy(p.At(x, y), f(p.Colour(x, y)).data(), 3);
  const Picture in = p;
  const int tileRows = p.height / 4 * 4;
  if (g_bMirrorScreen)
    for (int y = 0; y < tileRows; ++y)
      for (int x = 0; x < p.width; ++x) std::memcpy(p.At(x, y), in.At(p.width - 1 - x, y), 3);
  const auto perPixel = [&p](const std::function<Bgr(const Bgr&)>& f) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (InTiles(p, x, y)) std::memcpy(p.At(x, y), f(p.Colour(x, y)).data(), 3);
  };
  if (g_bFilterSaturation) perPixel([](const Bgr& c) { return SaturatedLowBytes(c, g_fFilterSaturation); });
  if (g_bFilterEnb) perPixel([](const Bgr& c) { return SaturatedClamped(c, g_fFilterEnbSaturation); });
  if (g_bFilterJoJo) perPixel([](const Bgr& c) { return HueShifted(c, g_fFilterHueShift); });
  if (g_bFilterLowRes) {
    const int b = g_nLowResBlockSize;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (InTiles(p, x, y)) std::memcpy(p.At(x, y), p.At(x - x % b, y - y % b), 3);
  }
  return p;
}

void SwitchAllTileFilters(bool on) { g_bMirrorScreen = g_bFilterSaturation = g_bFilterEnb = g_bFilterJoJo = g_bFilterLowRes = on; }

HostAddr FrameRaster() { return kCameraFrameRaster.Read(kRenderSceneCamera.Read(kRenderScene.Addr())); }

// ---- the filter pass and the routines on pictures put into the frame buffer ----

class ScreenFilterPassTest : public testing_support::SimTest {
 protected:
  // A tick of a whole-screen effect on the picture in the frame buffer, as a run that has just started.
  static void RunTick(EffectCallback tick) {
    CChaosEffect run(60000, nullptr, tick, "run", EFFECT_PHASE_FILTER, 0);
    ASSERT_TRUE(run.IsRunning());
    tick(&run);
  }
};

// Six colours, each at every sixth pixel of a 12 by 8 picture (tiles of 3 by 2, so every pixel is in one), the
// fourth bytes all different: every filter gives each colour the stated pixel and leaves the fourth byte alone.
TEST_F(ScreenFilterPassTest, EachFilterGivesTheStatedPixelsOfAKnownPicture) {
  sim::Configure({12, 8, 30});
  const Bgr colours[6] = {{0, 0, 0}, {255, 255, 255}, {20, 60, 100}, {255, 0, 0}, {0, 0, 255}, {30, 200, 120}};
  Picture known{12, 8, std::vector<uint8_t>(12 * 8 * 4)};
  for (int i = 0; i < 12 * 8; ++i) {
    std::memcpy(&known.bytes[i * 4], colours[i % 6].data(), 3);
    known.bytes[i * 4 + 3] = static_cast<uint8_t>(7 + 3 * i);
  }
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::array<Bgr, 6> expected;
  };
  const auto tilePass = [](uint8_t* flag, float* factor, float value) {
    return [=] {
      *flag = 1;
      if (factor) *factor = value;
      ApplyScreenFilters();
      *flag = 0;
    };
  };
  // A whole-screen effect's tick and the filter pass after it, as the post-render step runs them.
  const auto tick = [](EffectCallback callback) {
    return [callback] {
      RunTick(callback);
      ApplyScreenFilters();
    };
  };
  const Case cases[] = {
      // The weight 0.299 goes with blue: pure blue turns a brighter grey than pure red. White's grey is 254.99...
      {"Noire: saturation 0", tilePass(&g_bFilterSaturation, &g_fFilterSaturation, 0.0f),
       {{{0, 0, 0}, {254, 254, 254}, {58, 58, 58}, {139, 139, 139}, {86, 86, 86}, {159, 159, 159}}}},
      {"saturation 2", tilePass(&g_bFilterSaturation, &g_fFilterSaturation, 2.0f),
       {{{0, 0, 0}, {255, 255, 255}, {238, 61, 141}, {114, 117, 117}, {170, 170, 167}, {157, 240, 80}}}},
      // Past 255 and below 0 the channels wrap round: -551.1 keeps 217, 1988.5 keeps 196.
      {"LSD Trip: saturation 16", tilePass(&g_bFilterSaturation, &g_fFilterSaturation, 16.0f),
       {{{0, 0, 0}, {255, 255, 255}, {217, 88, 216}, {196, 213, 213}, {245, 245, 228}, {138, 41, 42}}}},
      {"Murder GPU: saturation 128", tilePass(&g_bFilterSaturation, &g_fFilterSaturation, 128.0f),
       {{{0, 0, 0}, {255, 255, 255}, {49, 48, 48}, {83, 212, 212}, {74, 74, 201}, {244, 243, 244}}}},
      {"ENB: saturation 4, clamped to 254", tilePass(&g_bFilterEnb, nullptr, 0.0f),
       {{{0, 0, 0}, {254, 254, 254}, {0, 65, 225}, {254, 0, 0}, {0, 0, 254}, {0, 254, 1}}}},
      {"JoJo: hue -180 degrees", tilePass(&g_bFilterJoJo, nullptr, 0.0f),
       {{{0, 0, 0}, {255, 255, 255}, {100, 60, 19}, {0, 255, 255}, {255, 255, 0}, {200, 30, 110}}}},
      {"Negative", InvertFrameColours,
       {{{255, 255, 255}, {0, 0, 0}, {235, 195, 155}, {0, 255, 255}, {255, 255, 0}, {225, 55, 135}}}},
      {"Tryhard Mode: x 3, at most 255", [] { ScaleFrameColours(3.0f); },
       {{{0, 0, 0}, {255, 255, 255}, {60, 180, 255}, {255, 0, 0}, {0, 0, 255}, {90, 255, 255}}}},
      {"Virtual Boy", KeepOnlyRedChannel,
       {{{0, 0, 0}, {0, 0, 255}, {0, 0, 100}, {0, 0, 0}, {0, 0, 255}, {0, 0, 120}}}},
      {"Creepypasta Mode", CreepypastaFrameFilter,
       {{{0, 0, 255}, {0, 0, 0}, {0, 0, 155}, {0, 0, 255}, {0, 0, 0}, {0, 0, 135}}}},
      {"Colors: saturation 2, clamped to 254", tick(ColorsTick),
       {{{0, 0, 0}, {254, 254, 254}, {0, 61, 141}, {254, 0, 0}, {0, 0, 254}, {0, 240, 80}}}},
      {"Purple: green less 50, not below 0", tick(PurpleTick),
       {{{0, 0, 0}, {255, 205, 255}, {20, 10, 100}, {255, 0, 0}, {0, 0, 255}, {30, 150, 120}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutIntoFrame(known);
    c.apply();
    ExpectPixels(FrameNow(), known, [&](int x, int y) { return c.expected[(y * 12 + x) % 6]; });
  }
}

// The two filters that move pixels: the mirror swaps each row end for end, the blocks take their top-left pixel.
TEST_F(ScreenFilterPassTest, MirrorAndBlocksMovePixelsOfAKnownPicture) {
  sim::Configure({40, 12, 30});
  const Picture known = RandomPicture(40, 12, 1);
  PutIntoFrame(known);
  g_bMirrorScreen = 1;
  ApplyScreenFilters();
  g_bMirrorScreen = 0;
  ExpectPixels(FrameNow(), known, [&](int x, int y) { return known.Colour(39 - x, y); });

  PutIntoFrame(known);
  g_bFilterLowRes = 1;
  g_nLowResBlockSize = 16;
  ApplyScreenFilters();
  ExpectPixels(FrameNow(), known, [&](int x, int y) { return known.Colour(x / 16 * 16, y / 16 * 16); });
}

// With every tile filter on at each saturation the effects set, the pass gives the pixels the filters as stated
// give, bit for bit, on a picture whose size is no multiple of four.
TEST_F(ScreenFilterPassTest, ThePassMatchesThePlainFiltersBitForBit) {
  sim::Configure({333, 250, 30});
  for (const float factor : {2.0f, 16.0f, 128.0f, 0.0f}) {
    SCOPED_TRACE(factor);
    const Picture picture = RandomPicture(333, 250, static_cast<uint32_t>(factor) + 5);
    SwitchAllTileFilters(true);
    g_fFilterSaturation = factor;
    g_nLowResBlockSize = 16;
    const Picture expected = ReferencePass(picture);
    PutIntoFrame(picture);
    ApplyScreenFilters();
    ExpectFrame(expected);
  }
}

// The whole-screen effects' filters of a frame and the tile filters go through one pass under one lock, and give
// what the filters one after the other give: every whole-screen filter in its tick's order over every pixel, then
// the tile filters in theirs. The picture is no multiple of four across or down, its blocks cross the tasks'
// rows, and its rows lie 340 pixels apart, the bytes between never written.
TEST_F(ScreenFilterPassTest, WholeScreenAndTileFiltersTogetherMatchThePlainFilters) {
  sim::Configure({333, 250, 30});
  sim::SetRasterStride(340 * 4);
  struct Effect {
    EffectCallback tick;
    PixelFilter filter;
  };
  const Effect negative{NegativeTick, Inverted}, tryhard{TryhardModeTick, Brightened}, virtualBoy{VirtualBoyTick, RedOnly},
      creepy{CreepypastaModeTick, Creepy}, colors{ColorsTick, ColorsFilter}, purple{PurpleTick, LessGreen};
  struct Case {
    const char* name;
    std::vector<Effect> effects;
    bool tileFilters;
    int32_t block;
    float hue;
  };
  const Case cases[] = {
      {"every whole-screen filter, two of them twice", {negative, colors, tryhard, purple, creepy, virtualBoy, colors, negative}, false, 16, -180.0f},
      {"whole-screen filters before every tile filter", {purple, colors, negative}, true, 16, -180.0f},
      {"blocks of 5", {tryhard}, true, 5, -180.0f},
      {"blocks of 1", {negative}, true, 1, -180.0f},
      {"one block larger than the picture", {colors}, true, INT32_MAX, -180.0f},
      {"the tile filters alone, blocks of 32, the hue a quarter round", {}, true, 32, 90.0f},
      {"one whole-screen filter alone", {purple}, false, 16, -180.0f},
  };
  uint32_t seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = RandomPicture(333, 250, ++seed);
    SwitchAllTileFilters(c.tileFilters);
    g_fFilterSaturation = 16.0f;
    g_nLowResBlockSize = c.block;
    g_fFilterHueShift = c.hue;
    std::vector<PixelFilter> first;
    for (const Effect& e : c.effects) first.push_back(e.filter);
    const Picture expected = ReferencePass(picture, first);
    PutIntoFrame(picture);
    const int locks = sim::RasterCalls().locks, unlocks = sim::RasterCalls().unlocks;
    for (const Effect& e : c.effects) RunTick(e.tick);
    ApplyScreenFilters();
    ExpectFrame(expected);
    EXPECT_EQ(sim::RasterCalls().locks - locks, 1);
    EXPECT_EQ(sim::RasterCalls().unlocks - unlocks, 1);
  }
  g_fFilterHueShift = -180.0f;
  EXPECT_EQ(sim::RasterCalls().paddingBytesChanged, 0);
}

// Every one of the 2^24 colours, once each on a 4096 by 4096 picture, through each per-pixel filter of the pass:
// the hue's tables and the saturation's arithmetic on several pixels at once give, for every input, what the
// colour routines give for it, and byte 3 stays; the narrower vector forms (the hue's tables made by them too)
// give the same picture as the widest.
// A suite of its own, out of the thread sanitizer's run: there, 2^24 colours take minutes, and the tasks working
// together are the other tests' business. One test case a filter, so that each has the time limit to itself.
constexpr int kFiltersOfEveryColour = 8;
class FilterArithmeticTest : public ScreenFilterPassTest, public ::testing::WithParamInterface<int> {};
TEST_P(FilterArithmeticTest, EveryColourComesOutAsTheColourRoutinesGiveIt) {
  constexpr int kSide = 4096;
  constexpr uint32_t kColours = 1u << 24;
  sim::Configure({kSide, kSide, 30});
  Picture every{kSide, kSide, std::vector<uint8_t>(size_t{kColours} * 4)};
  for (uint32_t colour = 0; colour < kColours; ++colour) {
    uint8_t* p = &every.bytes[size_t{colour} * 4];
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
    p[3] = static_cast<uint8_t>(colour * 7 + 1);
  }
  struct Case {
    const char* name;
    std::function<void()> switchOn;
    std::function<Bgr(const Bgr&)> expected;
    bool hue = false;
  };
  const auto saturation = [](float factor) {
    return [factor] {
      g_bFilterSaturation = 1;
      g_fFilterSaturation = factor;
    };
  };
  const Case cases[] = {
      {"JoJo: hue -180 degrees", [] { g_bFilterJoJo = 1; }, [](const Bgr& c) { return HueShifted(c, -180.0); }, true},
      {"saturation 2", saturation(2.0f), [](const Bgr& c) { return SaturatedLowBytes(c, 2.0); }},
      {"LSD Trip: saturation 16", saturation(16.0f), [](const Bgr& c) { return SaturatedLowBytes(c, 16.0); }},
      {"Murder GPU: saturation 128", saturation(128.0f), [](const Bgr& c) { return SaturatedLowBytes(c, 128.0); }},
      {"Noire: saturation 0", saturation(0.0f), [](const Bgr& c) { return SaturatedLowBytes(c, 0.0); }},
      {"ENB: saturation 4, clamped", [] { g_bFilterEnb = 1; }, [](const Bgr& c) { return SaturatedClamped(c, 4.0); }},
      {"Colors: saturation 2, clamped", [] { RunTick(ColorsTick); }, ColorsFilter},
      {"Tryhard Mode: three times as bright", [] { RunTick(TryhardModeTick); }, Brightened},
  };
  static_assert(std::size(cases) == kFiltersOfEveryColour);
  using ScreenFilterRows::Vectors;
  const auto filtered = [&](const Case& c, Vectors widest) {
    ScreenFilterRows::LimitVectors(widest);
    if (c.hue) {  // the hue's tables made anew by the same vector width
      ScreenFilterRows::PrepareHalfTurnTables();
      for (int part = 0; part < ScreenFilterRows::kHalfTurnParts; ++part) ScreenFilterRows::BuildHalfTurnPart(part);
      ScreenFilterRows::FinishHalfTurnTables();
    }
    PutIntoFrame(every);
    c.switchOn();
    ApplyScreenFilters();
    SwitchAllTileFilters(false);
    ScreenFilterRows::LimitVectors(Vectors::k512);
    return FrameNow();
  };
  {
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    const Picture narrow = filtered(c, Vectors::k128);
    const Picture middle = filtered(c, Vectors::k256);
    const Picture wide = filtered(c, Vectors::k512);
    EXPECT_TRUE(narrow.bytes == wide.bytes);
    EXPECT_TRUE(middle.bytes == wide.bytes);
    const uint8_t* after = wide.bytes.data();
    int wrong = 0;
    for (uint32_t colour = 0; colour < kColours; ++colour) {
      const uint8_t* in = &every.bytes[size_t{colour} * 4];
      const uint8_t* out = after + size_t{colour} * 4;
      const Bgr want = c.expected({in[0], in[1], in[2]});
      if (out[0] != want[0] || out[1] != want[1] || out[2] != want[2] || out[3] != in[3]) {
        if (++wrong <= 5)
          ADD_FAILURE() << "colour " << +in[0] << " " << +in[1] << " " << +in[2] << " gave " << +out[0] << " " << +out[1]
                        << " " << +out[2] << " " << +out[3] << ", expected " << +want[0] << " " << +want[1] << " "
                        << +want[2] << " " << +in[3];
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}
INSTANTIATE_TEST_SUITE_P(EachFilter, FilterArithmeticTest, ::testing::Range(0, kFiltersOfEveryColour));

// The pass on its 16 tasks leaves the picture one thread running the same tile routines in turn leaves.
TEST_F(ScreenFilterPassTest, TheTasksGiveWhatOneThreadGives) {
  sim::Configure({333, 250, 30});
  const Picture picture = RandomPicture(333, 250, 9);
  SwitchAllTileFilters(true);
  g_fFilterSaturation = 16.0f;
  PutIntoFrame(picture);
  ApplyScreenFilters();
  const Picture onTasks = FrameNow();

  PutIntoFrame(picture);
  const HostAddr raster = FrameRaster();
  kRasterLock(raster, 0, kRasterLockReadWrite);
  g_nFilterRaster = raster;
  for (void (*tile)(int, int) : {MirrorTile, SaturateTile, EnbTile, HueShiftTile, PixelateTile})
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) tile(column, row);
  kRasterUnlock(raster);
  ExpectFrame(onTasks);
}

// 4 x 341 = 1364: the two rightmost columns of a 1366 by 768 picture are no tile's, and the tile filters leave
// them as they were; the mirror alone works over the whole width. The raster's rows are 1376 pixels apart here,
// and the bytes between them are never written.
TEST_F(ScreenFilterPassTest, TheColumnsPastTheTilesStayAsTheyWere) {
  sim::Configure({1366, 768, 30});
  sim::SetRasterStride(1376 * 4);
  const Picture picture = RandomPicture(1366, 768, 3);
  PutIntoFrame(picture);
  SwitchAllTileFilters(true);
  g_bMirrorScreen = 0;
  ApplyScreenFilters();
  const Picture after = FrameNow();
  int changedInTiles = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 1364; x < 1366; ++x) ASSERT_EQ(after.Colour(x, y), picture.Colour(x, y)) << x << ", " << y;
    for (int x = 0; x < 1364; ++x) changedInTiles += after.Colour(x, y) != picture.Colour(x, y);
  }
  EXPECT_GT(changedInTiles, 1364 * 768 * 9 / 10);
  EXPECT_EQ(sim::RasterCalls().paddingBytesChanged, 0);
  EXPECT_EQ(ReferencePass(picture).bytes, after.bytes);

  PutIntoFrame(picture);
  SwitchAllTileFilters(false);
  g_bMirrorScreen = 1;
  ApplyScreenFilters();
  ExpectPixels(FrameNow(), picture, [&](int x, int y) { return picture.Colour(1365 - x, y); });
  EXPECT_EQ(sim::RasterCalls().paddingBytesChanged, 0);
  EXPECT_EQ(sim::RasterCalls().unlocks, 2);
}

// A lock that yields no pixels skips the pass or the routine: nothing is drawn and nothing is unlocked.
TEST_F(ScreenFilterPassTest, AFailedLockSkipsThePassAndTheRoutines) {
  sim::Configure({64, 32, 30});
  const Picture picture = RandomPicture(64, 32, 4);
  PutIntoFrame(picture);
  sim::SetRasterLockFails(true);
  SwitchAllTileFilters(true);
  ApplyScreenFilters();
  InvertFrameColours();
  ScaleFrameColours(3.0f);
  RunTick(ColorsTick);
  ApplyScreenFilters();
  EXPECT_TRUE(FrameNow().bytes == picture.bytes);
  EXPECT_EQ(sim::RasterCalls().locks, 4);
  EXPECT_EQ(sim::RasterCalls().failedLocks, 4);
  EXPECT_EQ(sim::RasterCalls().unlocks + sim::RasterCalls().unlocksNotLocked, 0);

  // The next frame's pass has its own filters only: the skipped frame's "Colors" is not done late.
  sim::SetRasterLockFails(false);
  ApplyScreenFilters();
  ExpectFrame(ReferencePass(picture));
  EXPECT_EQ(sim::RasterCalls().unlocks, 1);
  EXPECT_EQ(sim::RasterCalls().lastLevel, 0);
  EXPECT_EQ(sim::RasterCalls().lastFlags, 3);
}

// The host patches are written only while a filter is on, and before the raster is locked.
TEST_F(ScreenFilterPassTest, ThePatchesComeBeforeTheLockAndOnlyWithAFilterOn) {
  sim::Configure({64, 32, 30});
  kFilterFlagA.Write(0);
  ApplyScreenFilters();
  EXPECT_EQ(kFilterFlagA.Read(), 0u);
  EXPECT_EQ(sim::RasterCalls().locks, 0);

  uint32_t flagAtLock = 0;
  kRasterLock.Simulate([&](HostAddr raster, int32_t, int32_t) -> HostAddr {
    flagAtLock = kFilterFlagA.Read();
    kRasterPixels.Write(raster, 0);
    return 0;
  });
  g_bFilterJoJo = 1;
  ApplyScreenFilters();
  EXPECT_EQ(flagAtLock, 1u);
  EXPECT_EQ(kit::Read<uint32_t>(kit::Read<HostAddr>(kFilterFlagPointerOperand)), 1u);
}

// ---- the effects on the frames the host draws ----

constexpr int16_t kCarModel = 90;

class ScreenFilterEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // A car ahead and to the right, so the world's picture is not its own mirror image.
    const sim::Vec3 p = sim::kPlayerStart;
    sim::CreateVehicle(kCarModel, {p.x + 4.0f, p.y + 12.0f, p.z});
    RunFrames(1);
    plain_ = FrameNow();
    ASSERT_NE(plain_.Colour(200, 300), plain_.Colour(439, 300));
  }

  // The world's part of the frame, below the effect list and above the HUD's texts, as `expected` gives it from
  // the frame drawn before any effect.
  void ExpectWorld(const std::function<Bgr(const Picture& plain, int x, int y)>& expected) const {
    const Picture now = FrameNow();
    int wrong = 0;
    for (int y = 160; y < 400; ++y)
      for (int x = 0; x < 640; ++x) wrong += now.Colour(x, y) != expected(plain_, x, y);
    EXPECT_EQ(wrong, 0);
  }
  static std::function<Bgr(const Picture&, int, int)> PerPixel(std::function<Bgr(const Bgr&)> f) {
    return [f](const Picture& plain, int x, int y) { return f(plain.Colour(x, y)); };
  }
  static Bgr Unchanged(const Picture& plain, int x, int y) { return plain.Colour(x, y); }
  static Bgr Mirrored(const Picture& plain, int x, int y) { return plain.Colour(639 - x, y); }

  Picture plain_;
};

// Each effect changes the world's picture as its filter says while it runs, and leaves it as it was after its
// end, with its flag down and the saturation factor back at 2.
TEST_F(ScreenFilterEffectsTest, EachEffectFiltersTheWorldWhileItRuns) {
  struct Case {
    const char* name;
    std::function<Bgr(const Picture&, int, int)> expected;
    std::vector<uint8_t*> flags;
  };
  const Case cases[] = {
      {"Negative", PerPixel(Inverted), {}},
      {"Tryhard Mode", PerPixel(Brightened), {}},
      {"Virtual Boy", PerPixel(RedOnly), {}},
      {"Creepypasta Mode", PerPixel(Creepy), {}},
      {"Colors", PerPixel([](const Bgr& c) { return SaturatedClamped(c, 2.0); }), {}},
      {"Purple", PerPixel(LessGreen), {}},
      {"ENB Simulator", PerPixel([](const Bgr& c) { return SaturatedClamped(c, 4.0); }), {&g_bFilterEnb}},
      {"LSD Trip", PerPixel([](const Bgr& c) { return SaturatedLowBytes(c, 16.0); }), {&g_bFilterSaturation}},
      {"Murder GPU in cold blood", PerPixel([](const Bgr& c) { return SaturatedLowBytes(c, 128.0); }), {&g_bFilterSaturation}},
      {"Noire", PerPixel([](const Bgr& c) { return SaturatedLowBytes(c, 0.0); }), {&g_bFilterSaturation}},
      {"Is this a JoJo reference?", PerPixel([](const Bgr& c) { return HueShifted(c, -180.0); }), {&g_bFilterJoJo}},
      {"Low Res Gaming", [](const Picture& p, int x, int y) { return p.Colour(x / 16 * 16, y / 16 * 16); }, {&g_bFilterLowRes}},
      {"Mirrored", Mirrored, {&g_bMirrorScreen}},
      {"Mirrored World", Mirrored, {&g_bMirrorScreen, &g_bMirrorControls}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    RunFrames(2);
    ExpectWorld(c.expected);
    for (uint8_t* flag : c.flags) EXPECT_EQ(*flag, 1);
    RunOut(run);
    ExpectWorld(Unchanged);
    for (uint8_t* flag : c.flags) EXPECT_EQ(*flag, 0);
    EXPECT_EQ(g_fFilterSaturation, 2.0f);
  }
}

// However many filters run, the frame is locked and unlocked once a frame: the whole-screen effects' filters in
// the order of their slots, then the mirror, the saturation and the hue, in one pass.
TEST_F(ScreenFilterEffectsTest, SeveralFiltersShareOneLockAFrame) {
  for (const char* name : {"Negative", "Colors", "Is this a JoJo reference?", "Noire", "Mirrored", "Purple"})
    ASSERT_NE(Start(name), nullptr) << name;
  RunFrames(1);
  const sim::RasterLog before = sim::RasterCalls();
  RunFrames(3);
  EXPECT_EQ(sim::RasterCalls().locks - before.locks, 3);
  EXPECT_EQ(sim::RasterCalls().unlocks - before.unlocks, 3);
  ExpectWorld([](const Picture& plain, int x, int y) {
    const Bgr mirrored = plain.Colour(639 - x, y);
    return HueShifted(SaturatedLowBytes(LessGreen(ColorsFilter(Inverted(mirrored))), 0.0), -180.0);
  });
}

// "Mirrored" on top of the trainer's "Mirror Screen" mirrors once, and its end leaves the option on as the player
// had it.
TEST_F(ScreenFilterEffectsTest, TheMirrorOptionAndTheEffectShareOneFlag) {
  g_bMirrorScreen = 1;  // as the option's row sets it
  RunFrames(1);
  ExpectWorld(Mirrored);
  CChaosEffect* run = Start("Mirrored");
  RunFrames(2);
  ExpectWorld(Mirrored);
  RunOut(run);
  EXPECT_EQ(g_bMirrorScreen, 1);
  ExpectWorld(Mirrored);
}

// "Mirrored World" mirrors the pad's left stick in the game-logic step of the frame it runs in.
TEST_F(ScreenFilterEffectsTest, MirroredWorldMirrorsTheControlsToo) {
  Start("Mirrored World");
  kit::XInputGamepad pad{};
  pad.thumbLX = 100 * 256;  // the left stick's x word at 100
  sim::SetPadConnected(0, true);
  sim::SetPadState(0, pad);
  RunFrames(1);
  EXPECT_EQ(kit::Read<int16_t>(GetLocalPlayerPad()), -100);
}

// Two whole-screen effects run one after the other in the order of their slots.
TEST_F(ScreenFilterEffectsTest, WholeScreenEffectsRunInSlotOrder) {
  CChaosEffect* negative = Start("Negative");
  CChaosEffect* creepy = Start("Creepypasta Mode");
  RunFrames(1);
  ExpectWorld(PerPixel([](const Bgr& c) { return Creepy(Inverted(c)); }));
  RunOut(negative);
  RunOut(creepy);
  Start("Creepypasta Mode");
  Start("Negative");
  RunFrames(1);
  ExpectWorld(PerPixel([](const Bgr& c) { return Inverted(Creepy(c)); }));
}

// While the chaos phases are held back the filter pass goes on with its flags as last set, and the whole-screen
// effects of the phase-3 ticks pause.
TEST_F(ScreenFilterEffectsTest, ThePassRunsWhileTheGateIsClosed) {
  Start("Noire");
  Start("Negative");
  RunFrames(2);
  const auto noire = [](const Bgr& c) { return SaturatedLowBytes(c, 0.0); };
  ExpectWorld(PerPixel([&](const Bgr& c) { return noire(Inverted(c)); }));
  {
    testing_support::ChaosGateDouble closed(false);
    RunFrames(1);
    ExpectWorld(PerPixel(noire));
  }
  RunFrames(1);
  ExpectWorld(PerPixel([&](const Bgr& c) { return noire(Inverted(c)); }));
}

// "Low Res Gaming" makes its blocks 32 pixels wide on screens 2001 pixels wide or wider, 16 below.
TEST_F(ScreenFilterEffectsTest, LowResBlocksGrowOnWideScreens) {
  CChaosEffect* run = Start("Low Res Gaming");
  for (const auto& [width, block] : {std::pair{2000, 16}, {2001, 32}, {2560, 32}, {1920, 16}}) {
    sim::Configure({width, 90, 30});
    RunFrames(1);
    EXPECT_EQ(g_nLowResBlockSize, block) << width;
  }
  RunOut(run);
  EXPECT_EQ(g_bFilterLowRes, 0);
}

}  // namespace
