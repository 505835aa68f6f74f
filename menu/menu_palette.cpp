#include "menu/menu_palette.h"

#include "kit/platform.h"

HostRgba* g_pMenuPalette = nullptr;
int g_nMenuPaletteSize = 0;

namespace {

struct Stripe {
  uint8_t red, green, blue;
};
struct StripeSet {
  int count;
  Stripe stripes[6];
};

// Flag colours, top stripe first.
constexpr StripeSet kMenuSets[5] = {
    {6, {{228, 3, 3}, {255, 140, 0}, {255, 237, 0}, {0, 128, 38}, {0, 77, 255}, {117, 7, 135}}},
    {5, {{213, 45, 0}, {255, 154, 86}, {255, 255, 255}, {211, 98, 164}, {163, 2, 98}}},
    {5, {{214, 2, 112}, {214, 2, 112}, {153, 80, 149}, {0, 56, 167}, {0, 56, 157}}},
    {4, {{91, 207, 250}, {245, 171, 185}, {255, 255, 255}, {245, 171, 185}}},
    {4, {{252, 244, 52}, {252, 252, 252}, {156, 89, 209}, {128, 128, 128}}},
};

}  // namespace

void BuildMenuPalette() {
  const StripeSet& set = kMenuSets[kit::GetLocalTime().second % 5];
  // Built once and kept for the whole run, like the host's own tables.
  g_pMenuPalette = new HostRgba[set.count];
  for (int i = 0; i < set.count; ++i)
    g_pMenuPalette[i] = HostRgba{set.stripes[i].red, set.stripes[i].green, set.stripes[i].blue, 255};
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
  if (g_nMenuPaletteSize > 0 && screenRow >= 0) GetMenuPaletteColour(colour, screenRow % g_nMenuPaletteSize);
  return colour;
}

int GetLocalMonth() { return kit::GetLocalTime().month - 1; }
int GetLocalDayOfMonth() { return kit::GetLocalTime().day; }
bool IsFirstOfApril() { return GetLocalMonth() == 3 && GetLocalDayOfMonth() == 1; }

// The bar's colour sets come with the chaos timer bar.
void BuildBarPalette() {}
