#pragma once
// First-person ("Quake/Half-Life") movement: the entry points the frame drivers call.
#include <cstdint>

extern uint8_t g_bQuakeMovementEnabled;
extern uint8_t g_bQuakeMovementApplied;
extern uint8_t g_bQuakeRocketLauncher;
extern uint8_t g_bQuakeNoclip;
extern uint8_t g_bQuakeJumpHeld;
extern uint8_t g_bQuakePadButtonK;
extern float g_vQuakeVelocity[3];

namespace QuakeMovement {
void Update();
void DrawViewmodel();
void DrawHud(float scale);
// The submenu row "Quake/Half-Life Movement" at the level and, entered, its pages one level deeper.
void BuildMenuPage(int level);
}  // namespace QuakeMovement
