#pragma once
// Flying vehicles ("Flying Handling"): the entry points the frame drivers call.
#include <cstdint>

extern uint8_t g_bFlyingHandling;
// Flying vehicles' settings: physics, the flight model (0 to 4) and the kinds of vehicle that fly.
extern uint8_t g_bFlyingAffectedByPhysics;
extern int32_t g_nFlightModel;
extern uint8_t g_bFlyingAffectCars, g_bFlyingAffectBikes, g_bFlyingAffectBoats, g_bFlyingAffectHelis,
    g_bFlyingAffectPlanes;
extern uint8_t g_bFlyingInvertPlaneY;
inline constexpr int32_t kFlightModelCount = 5;

// One line of the flying-handling tables, found by its display name.
struct CFlyingHandlingLine {
  const char* name;
};
// The lines the flying vehicles take, or none for the default handling.
extern const CFlyingHandlingLine* g_pVCHeliLine;
extern const CFlyingHandlingLine* g_pSAHeliLine;
extern const CFlyingHandlingLine* g_pSAPlaneLine;

namespace FlyingHandling {
void Update();
// Points the setting at the last line named `name` in the first list (the helicopter lines) or the second;
// a name of no line leaves it alone.
void LoadLineSetting(const CFlyingHandlingLine*& setting, const char* name, bool firstList);
// The submenu row "Flying Handling" at the level and, entered, its page one level deeper.
void BuildMenuPage(int level, const char* hint);
}  // namespace FlyingHandling

bool FlyingHandlingAppliesToPlayerVehicle();
