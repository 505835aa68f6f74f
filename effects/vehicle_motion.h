#pragma once
// Small reads and writes over the host's vehicles that the vehicle effects share: an entity's matrix rows and
// speeds, the pool-wide writes.
#include "core/host_helpers.h"
#include "core/maths.h"
#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "kit/pools.h"

namespace vehicle_motion {

inline CVector3 Row(HostAddr entity, uint32_t row) { return kit::Read<CVector3>(kEntityMatrix.Addr(entity) + row); }
inline void SetRow(HostAddr entity, uint32_t row, CVector3 value) { kit::Write(kEntityMatrix.Addr(entity) + row, value); }

inline CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
inline void SetMoveSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityMoveSpeed.Addr(entity), speed); }
inline CVector3 TurnSpeedOf(HostAddr entity) { return kit::Read<CVector3>(kEntityTurnSpeed.Addr(entity)); }
inline void SetTurnSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityTurnSpeed.Addr(entity), speed); }

// The five damage-proof bits: byte +0x53 bits 0-3 and the explosion proof, byte +0x52 bit 1.
inline void SetEntityProofs(HostAddr entity, bool on) {
  const uint8_t others = kEntityProofFlags.Read(entity), flagsB = kEntityFlagsB.Read(entity);
  kEntityProofFlags.Write(entity, on ? others | kEntityOtherProofs : others & ~kEntityOtherProofs);
  kEntityFlagsB.Write(entity, on ? flagsB | kEntityExplosionProof : flagsB & ~kEntityExplosionProof);
}

enum DoorLock : int32_t { kDoorsUnlocked = 1, kDoorsLocked = 3, kDoorsLockedWithPlayer = 4 };

inline void LockEveryVehicle(DoorLock lock) {
  VehiclePool().ForEach([&](HostAddr vehicle) { kVehicleDoorLock.Write(vehicle, lock); });
}

}  // namespace vehicle_motion
