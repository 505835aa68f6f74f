#pragma once
// Vehicle one-hit-kill: vehicles that take any damage blow up.

// Per frame, from the game-logic step.
void UpdateVehicleOhko();
