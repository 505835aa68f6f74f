#include "movement/quake_movement.h"

#include "menu/menu_engine.h"

uint8_t g_bQuakeMovementEnabled = 0;
uint8_t g_bQuakeMovementApplied = 0;
uint8_t g_bQuakeRocketLauncher = 1;
uint8_t g_bQuakeNoclip = 0;
uint8_t g_bQuakeJumpHeld = 0;
uint8_t g_bQuakePadButtonK = 0;
float g_vQuakeVelocity[3] = {};

namespace QuakeMovement {
void Update() {}
void DrawViewmodel() {}
void DrawHud(float) {}
// The movement's own pages come with it; until then the row opens an empty level.
void BuildMenuPage(int level) {
  if (MenuSubmenuRow(level, "Quake/Half-Life Movement", nullptr)) MenuEndLevel(level + 1);
}
}  // namespace QuakeMovement
