#pragma once
// The information displays the HUD step draws (plugin/hud.cpp), switched from "Options" > "Info Displays".
#include <cstdint>

// Saved options carry their settings key.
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
