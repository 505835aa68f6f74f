#pragma once
// Host routines over vehicles (1.0 addresses).
#include "kit/host_calls.h"

// Repairs a car: body, doors, panels and engine.
inline constexpr HostMethod<void(HostAddr vehicle)> kVehicleFix{0x53C240, "VehicleFix", kGiven};
// The driver's part of a vehicle's update; the host calls it from three places of its vehicle processing.
inline constexpr HostMethod<void(HostAddr vehicle, uint32_t value)> kVehicleDriverUpdate{0x552BB0, "VehicleDriverUpdate", kGiven};
