#pragma once
// Host routines over vehicles (1.0 addresses).
#include "kit/host_calls.h"

// Repairs a car: body, doors, panels and engine.
inline constexpr HostMethod<void(HostAddr vehicle)> kVehicleFix{0x53C240, "VehicleFix", kGiven};
