// The "Flying Handling" page: the switches, the flight model, the handling lines and the limits.
#include "menu/menu_engine.h"
#include "movement/flying_handling.h"

namespace {

// The position here is the number kept in nFlightModel, and RunSAFlightModel tests for 3 to fly
// the heli, so reordering the names would label the wrong model.
constexpr const char* kFlightModelNames[kFlightModelCount] = {"GTA III Dodo", "GTA VC Heli", "GTA VC Plane",
                                                              "GTA SA Heli", "GTA SA Plane"};

void FlightModelRow(int level) {
  // The double remainder keeps the table index in range even when the stored number is not: with
  // five models -1 shows entry 4 and 7 shows entry 2. The stored number itself stays as it is
  // until the player steps it.
  const int shown = ((g_Flying.nFlightModel % kFlightModelCount) + kFlightModelCount) % kFlightModelCount;
  char label[64];
  FormatMenuLabel(label, sizeof label, "Flight Model < %s >", kFlightModelNames[shown]);
  if (!MenuValueRow(level, label, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return;
  // One step per change, whatever the size of delta, wrapping at both ends: 4 + 1 goes to 0 and 0
  // - 1 goes to 4.
  g_Flying.nFlightModel += delta > 0 ? 1 : -1;
  if (g_Flying.nFlightModel < 0) g_Flying.nFlightModel = kFlightModelCount - 1;
  if (g_Flying.nFlightModel >= kFlightModelCount) g_Flying.nFlightModel = 0;
}

// Each number row keeps its own typed text.
struct NumberSetting {
  const char* label;
  float* value;
};
// One buffer for each entry of numbers in BuildPageRows, matched by index, so a new number row
// needs this size and that loop's bound raised together.
char g_aFlyingNumberTexts[6][kMenuNumberTextSize];

}  // namespace

namespace FlyingHandling {

// The selection is a borrowed pointer taken from the list, with null standing for "Default", so a
// listed line has to outlive its selection.
void AddLineSelector(int level, uint8_t set, const char* label, const CFlyingHandlingLine** selection,
                     const CFlyingHandlingLine* const* list, int count) {
  char text[160];
  FormatMenuLabel(text, sizeof text, "%s: %s", label, *selection ? (*selection)->name : "Default");
  if (!MenuSubmenuRow(level, text, nullptr)) return;
  const int rows = level + 1;
  // A pick closes the submenu by lowering the depth one step. The depth test keeps a second pick
  // in the same pass from lowering it past rows.
  if (MenuPressRow(rows, "Default") && g_nMenuDepth > rows) {
    *selection = nullptr;
    --g_nMenuDepth;
  }
  for (int i = 0; i < count; ++i) {
    // The two SA selectors share g_aSALines; set picks each one's part, 0 for the heli and 1 for
    // the plane.
    if (list[i]->set != set) continue;
    if (MenuPressRow(rows, list[i]->name) && g_nMenuDepth > rows) {
      *selection = list[i];
      --g_nMenuDepth;
    }
  }
  MenuEndLevel(rows);
}

void BuildAffectMenuRows(int level) {
  MenuToggleRow(level, "Affect Cars", &g_Flying.bFlyingAffectCars, nullptr);
  MenuToggleRow(level, "Affect Bikes", &g_Flying.bFlyingAffectBikes, nullptr);
  MenuToggleRow(level, "Affect Boats", &g_Flying.bFlyingAffectBoats, nullptr);
  MenuToggleRow(level, "Affect Helis", &g_Flying.bFlyingAffectHelis, nullptr);
  MenuToggleRow(level, "Affect Planes", &g_Flying.bFlyingAffectPlanes, nullptr);
  MenuToggleRow(level, "Invert Up/Down for Planes", &g_Flying.bFlyingInvertPlaneY, nullptr);
}

namespace {

void BuildPageRows(int page) {
  MenuToggleRow(page, "Enabled", &g_Flying.bFlyingHandling, nullptr);
  MenuToggleRow(page, "Affected by Physics", &g_Flying.bFlyingAffectedByPhysics, "Air resistance, walls, floors");
  FlightModelRow(page);
  if (MenuSubmenuRow(page, "Handling", nullptr)) {
    const int lines = page + 1;
    AddLineSelector(lines, 0, "VC Heli Handling", &g_Flying.pVCHeliLine, g_aVCHeliLines.data(),
                    static_cast<int>(g_aVCHeliLines.size()));
    AddLineSelector(lines, 0, "SA Heli Handling", &g_Flying.pSAHeliLine, g_aSALines.data(),
                    static_cast<int>(g_aSALines.size()));
    AddLineSelector(lines, 1, "SA Plane Handling", &g_Flying.pSAPlaneLine, g_aSALines.data(),
                    static_cast<int>(g_aSALines.size()));
    MenuEndLevel(lines);
  }
  MenuToggleRow(page, "Use Height Limits", &g_Flying.bFlyingUseHeightLimits, nullptr);
  const NumberSetting numbers[] = {{"Dodo Height Limit", &g_Flying.fDodoHeightLimit},
                                   {"VC Heli Height Limit", &g_Flying.fVCHeliHeightLimit},
                                   {"VC Plane Height Limit", &g_Flying.fVCPlaneHeightLimit},
                                   {"Velocity Multiplier X", &g_Flying.FlyingVelocityMultiplier.x},
                                   {"Velocity Multiplier Y", &g_Flying.FlyingVelocityMultiplier.y},
                                   {"Velocity Multiplier Z", &g_Flying.FlyingVelocityMultiplier.z}};
  // Rows 0 to 2 are height limits and keep whatever is typed; the test below starts with the
  // multipliers, so this index must follow the order of numbers.
  constexpr int kFirstMultiplierRow = 3;
  for (int i = 0; i < 6; ++i) {
    const float before = *numbers[i].value;
    MenuNumberRow(page, numbers[i].label, numbers[i].value, g_aFlyingNumberTexts[i]);
    // Typing "0.5" passes through "0" and "0.": a multiplier keeps its value until the text is a usable one.
    if (i >= kFirstMultiplierRow && !IsUsableVelocityMultiplier(*numbers[i].value)) *numbers[i].value = before;
  }
  BuildAffectMenuRows(page);
  MenuEndLevel(page);
}

}  // namespace

void BuildMenuPage(int level, const char* hint) {
  if (!MenuSubmenuRow(level, "Flying Handling", hint)) return;
  // While "Good Flying Cars" holds the setup, the rows read and change the player's own, which comes back after.
  SetupHold().ChangeOwn([level] { BuildPageRows(level + 1); });
}

}  // namespace FlyingHandling
