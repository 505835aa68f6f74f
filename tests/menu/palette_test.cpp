// The two striped palettes, the bar's colour cycle, the date rules and the RGB/HSV conversions.
#include "menu/menu_palette.h"

#include <gtest/gtest.h>

#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "tests/support/sim_fixture.h"

namespace {

using PaletteTest = testing_support::SimTest;

bool operator==(const HostRgba& a, const HostRgba& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(PaletteTest, TheBarTakesTheUtcMinutesSetWhenRandomAndAChosenSetOtherwise) {
  // 12:05 UTC: set 5 (four stripes), whatever the local time says.
  sim::SetUtc({2026, 1, 0, 1, 12, 5, 10, 0});
  sim::SetLocalOffsetMinutes(60);
  BuildBarPalette();
  EXPECT_EQ(g_nBarPaletteSize, 4);
  EXPECT_TRUE((g_pBarPalette[3] == HostRgba{128, 0, 128, 0}));
  sim::SetUtc({2026, 1, 0, 1, 12, 5, 50, 0});
  BuildBarPalette();
  EXPECT_EQ(g_nBarPaletteSize, 4) << "the same minute, the same set";
  sim::SetUtc({2026, 1, 0, 1, 12, 12, 0, 0});
  BuildBarPalette();
  EXPECT_EQ(g_nBarPaletteSize, 3) << "minute 12: set 4, three stripes";

  SetBarPalette(false, 0, false);
  EXPECT_EQ(g_nBarPaletteSize, 6);
  SetBarPalette(false, 9, false);
  EXPECT_EQ(g_nBarPaletteSize, 6) << "no set 9: the stripes stay";
  EXPECT_TRUE((g_pBarPalette[0] == HostRgba{228, 3, 3, 0}));
}

TEST_F(PaletteTest, EveryTriggeredEffectRebuildsTheBar) {
  sim::SetUtc({2026, 1, 0, 1, 12, 1, 0, 0});
  RunFrames(1);
  ToggleChaos();
  BuildBarPalette();
  ASSERT_EQ(g_nBarPaletteSize, 5);
  sim::SetUtc({2026, 1, 0, 1, 12, 4, 0, 0});
  TriggerNextEffect();
  EXPECT_EQ(g_nBarPaletteSize, 3);
}

TEST_F(PaletteTest, TheColourCycleRunsOncePerStripeWhileAllowed) {
  sim::SetUtc({2026, 5, 0, 31, 23, 0, 0, 0});
  RunFrames(1);
  SetBarPalette(false, 4, true);  // three stripes, cycling
  ToggleChaos();
  g_bNoTimer = false;
  RunFrames(1);
  // Phase 0 raises blue by a frame's game seconds x 25, once for each stripe drawn.
  EXPECT_NEAR(g_fBarRainbowBlue, 3 * 25.0f / 30, 1e-3);
  EXPECT_EQ(g_pBarPalette[2].blue, static_cast<uint8_t>(g_fBarRainbowBlue));
  // Blue at the top hands on to green, which is already 0, then to red in the same step.
  g_fBarRainbowBlue = 255.0f;
  UpdateBarRainbowColour();
  EXPECT_EQ(g_nBarRainbowPhase, 2);
  EXPECT_GT(g_fBarRainbowRed, 0.0f);

  // Not in June (decided at the first frame by the UTC month): the bar keeps its colours.
  g_bRainbowCyclingAllowed = false;
  const float red = g_fBarRainbowRed;
  RunFrames(1);
  EXPECT_EQ(g_fBarRainbowRed, red);
}

TEST_F(PaletteTest, TheMenuPaletteIsChosenOnceByTheLocalSecond) {
  // Local second 8 % 5 = 3: the transgender flag without its last stripe.
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 8, 0});
  EXPECT_TRUE((GetMenuRowColour(0) == HostRgba{91, 207, 250, 255}));
  EXPECT_EQ(g_nMenuPaletteSize, 4);
  EXPECT_TRUE((GetMenuRowColour(7) == HostRgba{245, 171, 185, 255})) << "row 7 of 4 stripes: stripe 3";
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 9, 0});
  EXPECT_EQ(g_nMenuPaletteSize, 4) << "kept for the run";
  HostRgba out{};
  GetMenuPaletteColour(out, 4);
  EXPECT_TRUE((out == HostRgba{255, 255, 255, 255})) << "past the end: white";
}

TEST_F(PaletteTest, TheFirstOfAprilFollowsTheLocalDate) {
  struct Case {
    kit::SystemTime utc;
    int offsetMinutes;
    bool april;
  } const cases[] = {
      {{2026, 3, 0, 31, 23, 30, 0, 0}, 60, true},    // local 1 April 00:30
      {{2026, 4, 0, 1, 0, 30, 0, 0}, -60, false},    // local 31 March 23:30
      {{2026, 4, 0, 1, 23, 59, 59, 0}, 0, true},
      {{2026, 4, 0, 2, 0, 0, 0, 0}, 0, false},
      {{2026, 5, 0, 1, 12, 0, 0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    sim::SetUtc(c.utc);
    sim::SetLocalOffsetMinutes(c.offsetMinutes);
    EXPECT_EQ(IsFirstOfApril(), c.april) << c.utc.month << "/" << c.utc.day << " " << c.utc.hour << ":" << c.utc.minute;
  }
}

TEST(ColourConversion, HsvRoundTripsAtTheSectorBoundaries) {
  struct Case {
    double r, g, b, hue, saturation, value;
  } const cases[] = {
      {1, 0, 0, 0, 1, 1},       {1, 1, 0, 60, 1, 1},    {0, 1, 0, 120, 1, 1},      {0, 1, 1, 180, 1, 1},
      {0, 0, 1, 240, 1, 1},     {1, 0, 1, 300, 1, 1},   {1, 0, 0.5, 330, 1, 1},    {0.5, 0.25, 0.25, 0, 0.5, 0.5},
      {0.4, 0.4, 0.4, 0, 0, 0.4}, {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CHsvColour hsv{};
    RgbToHsv(hsv, c.r, c.g, c.b);
    EXPECT_NEAR(hsv.hue, c.hue, 1e-9) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9);
    EXPECT_NEAR(hsv.value, c.value, 1e-9);
    CRgbColour rgb{};
    HsvToRgb(rgb, hsv.hue, hsv.saturation, hsv.value);
    EXPECT_NEAR(rgb.red, c.r, 1e-9);
    EXPECT_NEAR(rgb.green, c.g, 1e-9);
    EXPECT_NEAR(rgb.blue, c.b, 1e-9);
  }
  // Hues outside 0..360 wrap; the result stays in 0..1.
  for (const auto& [hue, same] : {std::pair{-30.0, 330.0}, {360.0, 0.0}, {725.0, 5.0}, {-1e-17, 0.0}}) {
    CRgbColour a{}, b{};
    HsvToRgb(a, hue, 1, 1);
    HsvToRgb(b, same, 1, 1);
    EXPECT_NEAR(a.red, b.red, 1e-9) << hue;
    EXPECT_NEAR(a.green, b.green, 1e-9) << hue;
    EXPECT_NEAR(a.blue, b.blue, 1e-9) << hue;
  }
  CRgbColour bright{};
  HsvToRgb(bright, 0, 1, 2);
  EXPECT_EQ(bright.red, 1.0) << "clamped";
}

}  // namespace
