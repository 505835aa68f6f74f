#pragma once
// A ped, vehicle or object kept from one frame to another. The game deletes entities by itself (distant traffic,
// old wrecks, a respawn's clearing, a mission's clean-up) and gives the freed slot to the next entity, at the same
// address; the slot's id byte (the low bits of its flag) moves on at every reuse. So what is kept is the address
// and that byte, and both are checked before each use.
#include <cstdint>
#include <initializer_list>

#include "kit/pools.h"

// The ped, vehicle or object pool whose slots the address falls in, used or not; a pool with no record when none.
inline HostPool EntityPoolOf(HostAddr entity) {
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()})
    if (pool.SlotOf(entity) >= 0) return pool;
  return {0, 0};
}

// Whether a used slot of the ped, vehicle or object pool is at this address (whoever took it last).
inline bool IsInEntityPool(HostAddr entity) { return EntityPoolOf(entity).Contains(entity); }

class KeptEntity {
 public:
  KeptEntity() = default;
  // Keeps the entity that lives at the address now; an address that is no live ped, vehicle or object keeps
  // nothing.
  explicit KeptEntity(HostAddr entity) {
    const HostPool pool = EntityPoolOf(entity);
    if (!pool.Contains(entity)) return;
    m_nEntity = entity;
    m_nId = IdOf(pool, pool.SlotOf(entity));
  }

  // Whether the slot still holds the entity that was kept: taken, with the same id byte.
  bool IsLive() const {
    if (m_nEntity == 0) return false;
    const HostPool pool = EntityPoolOf(m_nEntity);
    const int32_t slot = pool.SlotOf(m_nEntity);
    return slot >= 0 && pool.IsUsed(slot) && IdOf(pool, slot) == m_nId;
  }
  // The entity while it lives; 0 once the game deleted it, whatever took its slot since.
  HostAddr Get() const { return IsLive() ? m_nEntity : 0; }
  // The address kept, live or not: which entity a holder meant.
  HostAddr Addr() const { return m_nEntity; }
  bool IsSet() const { return m_nEntity != 0; }
  void Forget() { *this = KeptEntity{}; }
  bool operator==(const KeptEntity&) const = default;

 private:
  static uint8_t IdOf(const HostPool& pool, int32_t slot) {
    return static_cast<uint8_t>(pool.Flag(slot) & kPoolSlotUses);
  }

  HostAddr m_nEntity = 0;
  uint8_t m_nId = 0;
};
