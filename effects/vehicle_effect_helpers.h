#pragma once
// Steps over vehicles that the vehicle effects share: turning round in place, statuses, handing a car back to
// whoever sits in it, collision, keeping a vehicle from one tick to a later one, tyres, bombs and burning.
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

// Bit 0 of the flag byte +0x51: without it the vehicle falls through the world.
void SetEntityCollision(HostAddr entity, bool on);

// Every vehicle but `spared` put at one point, the effects that pile them all up: one standing in a hideout stays
// where it is, and none is put at a point inside one (core/vehicle_clearing.h).
void PutEveryVehicleAt(const CVector3& at, HostAddr spared);

// A vehicle kept in a run's user word or a list: its pool slot and the slot's flag byte, whose low bits the host
// counts up at every reuse, and the game's restart it was kept after. 0 keeps nothing. KeptVehicle gives the
// vehicle back while the pool still holds it, and 0 once it is gone, its slot holds a later vehicle, or the game has
// restarted since (a new game or a load, ForgetKeptVehiclesAtRestart): the new game's or the save's own vehicle may
// stand in the same slot with the same flag byte.
int32_t KeepVehicle(HostAddr vehicle);
HostAddr KeptVehicle(int32_t kept);
void ForgetKeptVehiclesAtRestart();

// A vehicle's health while it burns, and the host's explosion type of a car.
inline constexpr float kHealthBurning = -10.0f;
inline constexpr int32_t kExplosionCar = 4;
inline constexpr int32_t kWheels = 4;

void BurstAllTyres(HostAddr vehicle);
// A remote bomb in the vehicle, the player its owner.
void FitRemoteBomb(HostAddr vehicle);
