#pragma once
// The HUD step: everything drawn in the 2D layer once per frame, run from the input driver.
#include <cstdint>

// Displays the step draws, switched from "Options" > "Info Displays". Saved options carry their settings key.
extern uint8_t g_bSpeedometer;        // Speedometer
extern uint8_t g_bCoordsDisplay;      // CoordsDisplay
extern uint8_t g_bDeathCounter;       // DeathCounter
extern float g_fDeathCounterX;        // DeathCounterX
extern float g_fDeathCounterY;        // DeathCounterY
extern float g_fDeathCounterSizeX;    // DeathCounterSizeX
extern float g_fDeathCounterSizeY;    // DeathCounterSizeY
extern uint8_t g_bFramerateDisplay;
extern uint8_t g_bSlowFramerateDisplay;
// The information lines of the 32 display slots: on or off, where the first line goes and how large they are.
extern uint8_t g_bInfoDisplay;
extern float g_fInfoDisplayX;
extern float g_fInfoDisplayY;
extern float g_fInfoDisplaySize;

void RunHudStep();
// The input driver's way in; it only calls RunHudStep.
void RunHudStepForwarder();
