// The "Flying Handling" page: the switches, the flight model, the handling lines and the limits.
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"

namespace {

constexpr const char* kFlightModelNames[kFlightModelCount] = {"GTA III Dodo", "GTA VC Heli", "GTA VC Plane",
                                                              "GTA SA Heli", "GTA SA Plane"};

void FlightModelRow(int level) {
  const int shown = ((g_nFlightModel % kFlightModelCount) + kFlightModelCount) % kFlightModelCount;
  char label[64];
  FormatMenuLabel(label, sizeof label, "Flight Model < %s >", kFlightModelNames[shown]);
  if (!MenuValueRow(level, label, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return;
  g_nFlightModel += delta > 0 ? 1 : -1;
  if (g_nFlightModel < 0) g_nFlightModel = kFlightModelCount - 1;
  if (g_nFlightModel >= kFlightModelCount) g_nFlightModel = 0;
}

// Each number row keeps its own typed text.
struct NumberSetting {
  const char* label;
  float* value;
};
char g_aFlyingNumberTexts[6][kMenuNumberTextSize];

}  // namespace

namespace FlyingHandling {

void AddLineSelector(int level, uint8_t set, const char* label, const CFlyingHandlingLine** selection,
                     const CFlyingHandlingLine* const* list, int count) {
  char text[160];
  FormatMenuLabel(text, sizeof text, "%s: %s", label, *selection ? (*selection)->name : "Default");
  if (!MenuSubmenuRow(level, text, nullptr)) return;
  const int rows = level + 1;
  if (MenuPressRow(rows, "Default") && g_nMenuDepth > rows) {
    *selection = nullptr;
    --g_nMenuDepth;
  }
  for (int i = 0; i < count; ++i) {
    if (list[i]->set != set) continue;
    if (MenuPressRow(rows, list[i]->name) && g_nMenuDepth > rows) {
      *selection = list[i];
      --g_nMenuDepth;
    }
  }
  MenuEndLevel(rows);
}

void BuildAffectMenuRows(int level) {
  MenuToggleRow(level, "Affect Cars", &g_bFlyingAffectCars, nullptr);
  MenuToggleRow(level, "Affect Bikes", &g_bFlyingAffectBikes, nullptr);
  MenuToggleRow(level, "Affect Boats", &g_bFlyingAffectBoats, nullptr);
  MenuToggleRow(level, "Affect Helis", &g_bFlyingAffectHelis, nullptr);
  MenuToggleRow(level, "Affect Planes", &g_bFlyingAffectPlanes, nullptr);
  MenuToggleRow(level, "Invert Up/Down for Planes", &g_bFlyingInvertPlaneY, nullptr);
}

void BuildMenuPage(int level, const char* hint) {
  if (!MenuSubmenuRow(level, "Flying Handling", hint)) return;
  const int page = level + 1;
  MenuToggleRow(page, "Enabled", &g_bFlyingHandling, nullptr);
  MenuToggleRow(page, "Affected by Physics", &g_bFlyingAffectedByPhysics, "Air resistance, walls, floors");
  FlightModelRow(page);
  if (MenuSubmenuRow(page, "Handling", nullptr)) {
    const int lines = page + 1;
    AddLineSelector(lines, 0, "VC Heli Handling", &g_pVCHeliLine, g_aVCHeliLines.data(),
                    static_cast<int>(g_aVCHeliLines.size()));
    AddLineSelector(lines, 0, "SA Heli Handling", &g_pSAHeliLine, g_aSALines.data(), static_cast<int>(g_aSALines.size()));
    AddLineSelector(lines, 1, "SA Plane Handling", &g_pSAPlaneLine, g_aSALines.data(),
                    static_cast<int>(g_aSALines.size()));
    MenuEndLevel(lines);
  }
  MenuToggleRow(page, "Use Height Limits", &g_bFlyingUseHeightLimits, nullptr);
  const NumberSetting numbers[] = {{"Dodo Height Limit", &g_fDodoHeightLimit},
                                   {"VC Heli Height Limit", &g_fVCHeliHeightLimit},
                                   {"VC Plane Height Limit", &g_fVCPlaneHeightLimit},
                                   {"Velocity Multiplier X", &g_FlyingVelocityMultiplier.x},
                                   {"Velocity Multiplier Y", &g_FlyingVelocityMultiplier.y},
                                   {"Velocity Multiplier Z", &g_FlyingVelocityMultiplier.z}};
  for (int i = 0; i < 6; ++i) MenuNumberRow(page, numbers[i].label, numbers[i].value, g_aFlyingNumberTexts[i]);
  BuildAffectMenuRows(page);
  MenuEndLevel(page);
}

}  // namespace FlyingHandling
