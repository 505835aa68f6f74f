/*
 * Changes host vehicles and other entities in place, through their memory fields and the host's
 * own routines. Handing a car back first settles its driver, then derives the status from that
 * driver. To outlast a tick, a vehicle is packed into one integer instead of held by address;
 * packing and unpacking share a restart counter, so a word from before a restart no longer
 * resolves.
 */
#include "effects/vehicle_effect_helpers.h"

#include <numbers>

#include "core/host_helpers.h"
#include "core/vehicle_clearing.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"

namespace {
constexpr uint8_t kBombRemote = 5;
}  // namespace

void TurnEntityAround(HostAddr entity) {
  const HostAddr matrix = GetEntityMatrix(entity);
  const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
  kMatrixRotateZ(matrix, std::numbers::pi_v<float>);
  kit::Write(matrix + kMatrixPosition, position);
}

void SetVehicleStatus(HostAddr vehicle, uint8_t status) {
  const uint8_t type = kEntityTypeStatus.Read(vehicle);
  // The low three bits are kept: 0x1A with status 4 becomes 2 | 32 = 0x22.
  kEntityTypeStatus.Write(vehicle, static_cast<uint8_t>((type & 7) | (status << 3)));
}

void SetCarDriverFromPlayer(HostAddr vehicle) {
  const HostAddr driver = kVehicleDriver.Read(vehicle);
  if (driver != 0 && driver == GetLocalPlayerPed()) SetVehicleStatus(vehicle, kStatusPlayer);
  else SetVehicleStatus(vehicle, driver != 0 ? kStatusPhysical : kStatusAbandoned);
}

void HandBackCar(HostAddr vehicle) {
  // If no ped is found the old driver stays, so a caller that wants the car empty clears the field
  // first.
  PedPool().ForEach([&](HostAddr ped) {
    if (kPedInVehicle.Read(ped) != 0 && kPedVehicle.Read(ped) == vehicle) kVehicleDriver.Write(vehicle, ped);
  });
  SetCarDriverFromPlayer(vehicle);
}

void PutEveryVehicleAt(const CVector3& at, HostAddr spared) {
  if (IsPointInHideout(at)) return;
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (vehicle != spared) SetEntityPosition(vehicle, at);
  });
}

void SetEntityCollision(HostAddr entity, bool on) {
  const uint8_t flags = kEntityFlags.Read(entity);
  kEntityFlags.Write(entity, static_cast<uint8_t>(on ? flags | kEntityUsesCollision : flags & ~kEntityUsesCollision));
}

namespace {
// The kept word: the flag byte in bits 0-7, the slot plus one in bits 8-19, the restarts seen in bits 20-30.
constexpr int32_t kSlotBits = 0xFFF;
// Eleven bits keep bit 31 clear, so a kept word is never negative.
constexpr uint32_t kWorldBits = 0x7FF;
uint32_t g_nKeptVehicleWorld = 0;
}  // namespace

int32_t KeepVehicle(HostAddr vehicle) {
  const HostPool pool = VehiclePool();
  if (!pool.Contains(vehicle)) return 0;
  const int32_t slot = pool.SlotOf(vehicle);
  if (slot + 1 > kSlotBits) return 0;  // a pool grown past what the word holds: kept as nothing
  // Slot 4 with flag 0x81 after two restarts gives 0x200581. The plus one keeps slot 0 distinct
  // from the empty word 0.
  return static_cast<int32_t>(g_nKeptVehicleWorld << 20) | (slot + 1) << 8 | pool.Flag(slot);
}

HostAddr KeptVehicle(int32_t kept) {
  if (kept <= 0 || (static_cast<uint32_t>(kept) >> 20) != g_nKeptVehicleWorld) return 0;
  const HostPool pool = VehiclePool();
  const int32_t slot = ((kept >> 8) & kSlotBits) - 1;
  // The slot is checked against the capacity before the pool is read at it.
  if (slot < 0 || slot >= pool.Capacity() || !pool.IsUsed(slot) || pool.Flag(slot) != (kept & 0xFF)) return 0;
  return pool.At(slot);
}

// The count wraps to 0 after 2048 restarts.
void ForgetKeptVehiclesAtRestart() { g_nKeptVehicleWorld = (g_nKeptVehicleWorld + 1) & kWorldBits; }

void BurstAllTyres(HostAddr vehicle) {
  for (int32_t wheel = 0; wheel < kWheels; ++wheel) kVehicleBurstTyre(vehicle, wheel);
}

void FitRemoteBomb(HostAddr vehicle) {
  const uint8_t bomb = kVehicleBombType.Read(vehicle);
  // Only the bomb type bits are replaced; the byte's other bits survive.
  kVehicleBombType.Write(vehicle, static_cast<uint8_t>((bomb & ~kVehicleBombTypeBits) | kBombRemote));
  kVehicleBombOwner.Write(vehicle, GetLocalPlayerPed());
}
