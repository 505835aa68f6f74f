#pragma once
// Vehicle one-hit-kill: vehicles that take any damage blow up.
#include <cstdint>

// "Vehicle OHKO": "Enabled", "Global Mode" (every car, not only the player's) and "Easy Mode" (set on fire
// instead of blown up).
extern uint8_t g_bVehicleOhko, g_bVehicleOhkoGlobal, g_bVehicleOhkoEasy;

// Per frame, from the game-logic step.
void UpdateVehicleOhko();
