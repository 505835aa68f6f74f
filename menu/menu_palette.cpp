/*
 * Copies stripe sets from one constant table into two heap arrays of opaque colours, one for the
 * menu rows and one for the chaos timer bar; the date tests and colour conversions beside them
 * share no state with either. The menu's array is filled by whichever getter asks first, and no
 * function here changes it afterwards. The bar's array keeps its address after the first
 * BuildBarPalette; BuildBarPalette and UpdateBarRainbowColour both write into it, and the later
 * call wins. UpdateBarRainbowColour does not look at g_bChaosBarColorCycling, so its caller has
 * to.
 */
#include "menu/menu_palette.h"

#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/rainbow_cycle.h"
#include "kit/platform.h"

uint8_t g_bChaosBarColorRandom = 1;
uint8_t g_bChaosBarColorCycling = 0;
int32_t g_nChaosBarColor = 0;
HostRgba* g_pMenuPalette = nullptr;
int g_nMenuPaletteSize = 0;
HostRgba* g_pBarPalette = nullptr;
int g_nBarPaletteSize = 0;
float g_fBarRainbowRed = 0.0f;
float g_fBarRainbowGreen = 0.0f;
float g_fBarRainbowBlue = 0.0f;
int32_t g_nBarRainbowPhase = 0;

namespace {

struct Stripe {
  uint8_t red, green, blue;
};
// Only the first `count` stripes belong to the set; the rest are zero, so loops stop at `count`.
struct StripeSet {
  int count;
  Stripe stripes[6];
};

// Flag colours, top or left stripe first: Rainbow, Lesbian, Bisexual, Transgender, Pansexual, Asexual, Nonbinary
// and Genderfluid flags. The timer bar offers all eight.
constexpr StripeSet kFlagSets[8] = {
    {6, {{228, 3, 3}, {255, 140, 0}, {255, 237, 0}, {0, 128, 38}, {0, 77, 255}, {117, 7, 135}}},
    {5, {{213, 45, 0}, {255, 154, 86}, {255, 255, 255}, {211, 98, 164}, {163, 2, 98}}},
    {5, {{214, 2, 112}, {214, 2, 112}, {153, 80, 149}, {0, 56, 167}, {0, 56, 157}}},
    {5, {{91, 207, 250}, {245, 171, 185}, {255, 255, 255}, {245, 171, 185}, {91, 207, 250}}},
    {3, {{255, 33, 140}, {255, 216, 0}, {33, 177, 255}}},
    {4, {{64, 64, 64}, {163, 163, 163}, {255, 255, 255}, {128, 0, 128}}},
    {4, {{252, 244, 52}, {252, 252, 252}, {156, 89, 209}, {64, 64, 64}}},
    {5, {{254, 117, 161}, {255, 255, 255}, {190, 24, 214}, {64, 64, 64}, {51, 62, 188}}},
};
constexpr int kMenuSetCount = 5;

// The menu's five sets: the first three flags as they are, the transgender flag without its repeated last
// stripe, and the nonbinary flag with a lighter grey last stripe.
StripeSet MenuSet(int index) {
  // The index must be 0 to 4, as the default case reads the table unchecked. Each set is a copy,
  // so the changes below do not reach the table the bar reads.
  switch (index) {
    case 3: {
      StripeSet set = kFlagSets[3];
      // The fifth stripe equals the first, so keeping it would make a double band wherever the
      // stripes repeat down the window.
      set.count = 4;
      return set;
    }
    case 4: {
      StripeSet set = kFlagSets[6];
      set.stripes[3] = {128, 128, 128};
      return set;
    }
    default: return kFlagSets[index];
  }
}

HostRgba Opaque(const Stripe& stripe) { return HostRgba{stripe.red, stripe.green, stripe.blue, 255}; }

}  // namespace

void BuildMenuPalette() {
  // Second 38 gives 38 % 5 = 3, the shortened four-stripe set.
  const StripeSet set = MenuSet(kit::GetLocalTime().second % kMenuSetCount);
  // Built once and kept for the whole run, like the host's own tables.
  g_pMenuPalette = new HostRgba[set.count];
  for (int i = 0; i < set.count; ++i) g_pMenuPalette[i] = Opaque(set.stripes[i]);
  g_nMenuPaletteSize = set.count;
}

void GetMenuPaletteColour(HostRgba& out, int index) {
  if (g_pMenuPalette == nullptr) BuildMenuPalette();
  if (g_pMenuPalette == nullptr || index < 0 || index >= g_nMenuPaletteSize) {
    out = HostRgba{255, 255, 255, 255};
    return;
  }
  out = g_pMenuPalette[index];
}

HostRgba GetMenuRowColour(int screenRow) {
  if (g_pMenuPalette == nullptr) BuildMenuPalette();
  HostRgba colour{255, 255, 255, 255};
  // Row 7 of a five-stripe palette takes stripe 7 % 5 = 2. A negative row stays white, since its
  // remainder could be a negative index.
  if (g_nMenuPaletteSize > 0 && screenRow >= 0) GetMenuPaletteColour(colour, screenRow % g_nMenuPaletteSize);
  return colour;
}

void BuildBarPalette() {
  if (g_pBarPalette == nullptr) g_pBarPalette = new HostRgba[kBarPaletteCapacity]{};
  // Minute 42 gives 42 % 8 = 2, the third set.
  const int index = g_bChaosBarColorRandom ? kit::GetSystemTime().minute % 8 : g_nChaosBarColor;
  if (index < 0 || index >= 8) return;
  const StripeSet& set = kFlagSets[index];
  for (int i = 0; i < set.count; ++i) g_pBarPalette[i] = Opaque(set.stripes[i]);
  // Entries past the new size keep older colours: going from six stripes to three leaves three
  // stale ones, so readers must stop at this size.
  g_nBarPaletteSize = set.count;
}

void SetBarPalette(bool random, int set, bool cycling) {
  g_bChaosBarColorRandom = random;
  g_nChaosBarColor = set;
  g_bChaosBarColorCycling = cycling;
  // The build reads the settings stored above, so it comes last; it also puts flag colours back
  // over those the cycle wrote.
  BuildBarPalette();
}

void UpdateBarRainbowColour() {
  // A frame of 0.02 seconds gives a step of 0.5. The channels are floats so that such fractions
  // add up; only the copies in the palette are cut to whole numbers.
  const auto step = static_cast<float>(GetFrameSeconds() * 25.0);
  AdvanceRainbowCycle(g_nBarRainbowPhase, g_fBarRainbowRed, g_fBarRainbowGreen, g_fBarRainbowBlue, step);
  if (g_pBarPalette == nullptr) return;
  for (int i = 0; i < g_nBarPaletteSize; ++i) {
    g_pBarPalette[i].red = static_cast<uint8_t>(g_fBarRainbowRed);
    g_pBarPalette[i].green = static_cast<uint8_t>(g_fBarRainbowGreen);
    g_pBarPalette[i].blue = static_cast<uint8_t>(g_fBarRainbowBlue);
  }
}

int GetLocalMonth() { return kit::GetLocalTime().month - 1; }
int GetLocalDayOfMonth() { return kit::GetLocalTime().day; }
// The month counts from 0, so 3 is April.
bool IsFirstOfApril() { return GetLocalMonth() == 3 && GetLocalDayOfMonth() == 1; }

void RgbToHsv(CHsvColour& out, double red, double green, double blue) {
  const double max = std::max({red, green, blue});
  const double min = std::min({red, green, blue});
  const double delta = max - min;
  out = CHsvColour{0.0, 0.0, max};
  // Greys and black leave here with hue and saturation 0, before either division by a zero or tiny
  // number.
  if (delta < 0.00001 || !(max > 0.0)) return;
  double sector;
  if (red == max)
    sector = (green - blue) / delta;
  else if (green == max)
    sector = (blue - red) / delta + 2.0;
  else
    sector = (red - green) / delta + 4.0;
  out.hue = 60.0 * sector;
  // Red 1, green 0, blue 0.5 gives sector -0.5 and hue -30, which becomes 330.
  if (out.hue < 0.0) out.hue += 360.0;
  out.saturation = delta / max;
}

void HsvToRgb(CRgbColour& out, double hue, double saturation, double value) {
  if (!(saturation > 0.0)) {
    out = CRgbColour{value, value, value};
  } else {
    // fmod rather than repeated steps of 360: a huge hue from an effect's running sum stays one step.
    hue = std::isfinite(hue) ? std::fmod(hue, 360.0) : 0.0;
    if (hue < 0.0) hue += 360.0;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would be a seventh sector;
    // it counts as 0.
    const double sectors = hue >= 360.0 ? 0.0 : hue / 60.0;
    const int i = static_cast<int>(sectors);
    // Hue 330 with saturation and value 1 gives sector 5 and f = 0.5, so p = 0, q = 0.5 and the
    // result is red 1, green 0, blue 0.5.
    const double f = sectors - i;
    const double p = value * (1.0 - saturation);
    const double q = value * (1.0 - saturation * f);
    const double t = value * (1.0 - saturation * (1.0 - f));
    switch (i) {
      case 0: out = {value, t, p}; break;
      case 1: out = {q, value, p}; break;
      case 2: out = {p, value, t}; break;
      case 3: out = {p, q, value}; break;
      case 4: out = {t, p, value}; break;
      default: out = {value, p, q}; break;
    }
  }
  // Saturation and value are not checked on the way in, so a value of 1.2 is cut to 1 only here.
  out.red = std::clamp(out.red, 0.0, 1.0);
  out.green = std::clamp(out.green, 0.0, 1.0);
  out.blue = std::clamp(out.blue, 0.0, 1.0);
}
