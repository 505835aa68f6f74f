#include "menu/vehicle_ohko.h"

// The rule comes with the vehicle one-hit-kill feature.
void UpdateVehicleOhko() {}
