#pragma once
// Steps over vehicles that the first half of the vehicle effects shares: turning round in place, statuses, and
// handing a car back to whoever sits in it.
#include <cstdint>

#include "core/maths.h"
#include "kit/host_memory.h"

// (The player's vehicle, rows, speeds and door locks: effects/vehicle_motion.h.)
// Turns the entity by pi about z where it stands (the host's rotation turns the position too).
void TurnEntityAround(HostAddr entity);

// The status bits (3-7) of the entity's type byte: 0 the player drives it, 3 a driver, 4 abandoned.
void SetVehicleStatus(HostAddr vehicle, uint8_t status);
inline constexpr uint8_t kStatusPlayer = 0, kStatusPhysical = 3, kStatusAbandoned = 4;

// Status 0 when the player ped drives it, else 3 with a driver and 4 without.
void SetCarDriverFromPlayer(HostAddr vehicle);
// Every ped sitting in the vehicle becomes its driver in turn (the last one stays), then its status follows.
void HandBackCar(HostAddr vehicle);
