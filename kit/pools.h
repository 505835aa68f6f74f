#pragma once
// Walking host pools: a slot is occupied while bit 7 of its flag byte is clear.
#include "kit/host_records.h"

// Slot strides: the largest kind each pool holds (the object pool's cutscene objects are the plain objects' size).
inline constexpr uint32_t kObjectSize = 0x198;
inline constexpr uint32_t kBuildingSize = 0x64;

struct HostPool {
  HostAddr pool;         // the pool record
  uint32_t elementSize;  // bytes per slot

  bool Valid() const { return pool != 0; }
  int32_t Capacity() const { return pool ? kPoolSize.Read(pool) : 0; }
  bool IsUsed(int32_t i) const { return (Flag(i) & kPoolSlotFree) == 0; }
  HostAddr At(int32_t i) const { return kPoolObjects.Read(pool) + static_cast<uint32_t>(i) * elementSize; }

  // Whether one more entity fits: the host's create commands take a slot without looking for a full pool.
  bool HasFreeSlot() const {
    for (int32_t i = 0, n = Capacity(); i < n; ++i)
      if (!IsUsed(i)) return true;
    return false;
  }
  int32_t FreeSlots() const {
    int32_t free = 0;
    for (int32_t i = 0, n = Capacity(); i < n; ++i) free += IsUsed(i) ? 0 : 1;
    return free;
  }
  // Calls f(entity) for every occupied slot, in slot order.
  template <class F>
  void ForEach(F&& f) const {
    const int32_t n = Capacity();
    if (n <= 0) return;
    const HostAddr objects = kPoolObjects.Read(pool);
    const uint8_t* flags = kit::HostPtr<uint8_t>(kPoolFlags.Read(pool));
    for (int32_t i = 0; i < n; ++i) {
      if ((flags[i] & kPoolSlotFree) == 0) f(objects + static_cast<uint32_t>(i) * elementSize);
    }
  }
  // The slot of an entity address, used or not; -1 outside the pool.
  int32_t SlotOf(HostAddr entity) const {
    if (entity == 0 || pool == 0) return -1;
    const HostAddr objects = kPoolObjects.Read(pool);
    if (entity < objects) return -1;
    const uint32_t offset = entity - objects;
    if (offset % elementSize != 0) return -1;
    const uint32_t i = offset / elementSize;
    return static_cast<int32_t>(i) < Capacity() ? static_cast<int32_t>(i) : -1;
  }
  // Whether a live slot holds exactly this entity.
  bool Contains(HostAddr entity) const {
    const int32_t i = SlotOf(entity);
    return i >= 0 && IsUsed(i);
  }
  // A slot's flag byte: bit 7 marks it free; the low bits may count its reuses.
  uint8_t Flag(int32_t i) const { return kit::Read<uint8_t>(kPoolFlags.Read(pool) + static_cast<uint32_t>(i)); }
};

inline HostPool PedPool() { return {kPedPool.Read(), kPedSize}; }
inline HostPool VehiclePool() { return {kVehiclePool.Read(), kVehicleSize}; }
inline HostPool ObjectPool() { return {kObjectPool.Read(), kObjectSize}; }
inline HostPool BuildingPool() { return {kBuildingPool.Read(), kBuildingSize}; }
