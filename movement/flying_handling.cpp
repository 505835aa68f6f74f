#include "movement/flying_handling.h"

#include <cstring>
#include <span>

#include "menu/menu_engine.h"

uint8_t g_bFlyingHandling = 0;
uint8_t g_bFlyingAffectedByPhysics = 0;
int32_t g_nFlightModel = 1;
uint8_t g_bFlyingAffectCars = 1, g_bFlyingAffectBikes = 1, g_bFlyingAffectBoats = 1, g_bFlyingAffectHelis = 1,
        g_bFlyingAffectPlanes = 1;
uint8_t g_bFlyingInvertPlaneY = 0;
const CFlyingHandlingLine* g_pVCHeliLine = nullptr;
const CFlyingHandlingLine* g_pSAHeliLine = nullptr;
const CFlyingHandlingLine* g_pSAPlaneLine = nullptr;

namespace {
// The handling lines come with the flying handling itself; until then no name matches.
constexpr std::span<const CFlyingHandlingLine> kHeliLines{};
constexpr std::span<const CFlyingHandlingLine> kOtherLines{};
}  // namespace

namespace FlyingHandling {
void Update() {}

void LoadLineSetting(const CFlyingHandlingLine*& setting, const char* name, bool firstList) {
  for (const CFlyingHandlingLine& line : firstList ? kHeliLines : kOtherLines)
    if (std::strcmp(line.name, name) == 0) setting = &line;
}

void BuildMenuPage(int level, const char* hint) {
  if (MenuSubmenuRow(level, "Flying Handling", hint)) MenuEndLevel(level + 1);
}
}  // namespace FlyingHandling

bool FlyingHandlingAppliesToPlayerVehicle() { return false; }
