#pragma once
// First-person movement and flying vehicles: the entry points the frame drivers call.
#include <cstdint>

extern uint8_t g_bQuakeMovementEnabled;
extern uint8_t g_bQuakeMovementApplied;
extern uint8_t g_bQuakeRocketLauncher;
extern uint8_t g_bQuakeNoclip;
extern uint8_t g_bQuakeJumpHeld;
extern uint8_t g_bQuakePadButtonK;
extern float g_vQuakeVelocity[3];
extern uint8_t g_bFlyingHandling;

namespace QuakeMovement {
void Update();
void DrawViewmodel();
void DrawHud(float scale);
}  // namespace QuakeMovement

namespace FlyingHandling {
void Update();
}  // namespace FlyingHandling

bool FlyingHandlingAppliesToPlayerVehicle();
