#include "menu/vehicle_ohko.h"

uint8_t g_bVehicleOhko = 0, g_bVehicleOhkoGlobal = 0, g_bVehicleOhkoEasy = 0;

// The rule comes with the vehicle one-hit-kill feature.
void UpdateVehicleOhko() {}
