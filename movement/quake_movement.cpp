#include "movement/quake_movement.h"

uint8_t g_bQuakeMovementEnabled = 0;
uint8_t g_bQuakeMovementApplied = 0;
uint8_t g_bQuakeRocketLauncher = 1;
uint8_t g_bQuakeNoclip = 0;
uint8_t g_bQuakeJumpHeld = 0;
uint8_t g_bQuakePadButtonK = 0;
float g_vQuakeVelocity[3] = {};
uint8_t g_bFlyingHandling = 0;

namespace QuakeMovement {
void Update() {}
void DrawViewmodel() {}
void DrawHud(float) {}
}  // namespace QuakeMovement

namespace FlyingHandling {
void Update() {}
}  // namespace FlyingHandling

bool FlyingHandlingAppliesToPlayerVehicle() { return false; }
