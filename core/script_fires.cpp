#include "core/script_fires.h"

#include <algorithm>
#include <vector>

#include "core/maths.h"
#include "core/script_commands.h"
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/pools.h"

namespace {

// The game's clock stands within a frame, so a fire that takes the place in the frame ours started has our start
// time: what the record burns (+0x10) and, for a fire on nothing, where (+0x04) tell it apart.
struct CModuleFire {
  int32_t index;  // in the game's fire table
  bool ped;       // burns on a ped, else on a vehicle
  int32_t slot;   // the entity's pool slot
  uint8_t flag;   // the slot's flag byte at the start: another one means the entity is gone
  uint32_t started;  // the fire's start time: a fire that took its place since has its own
  HostAddr burned;   // what the record burned at the start: our ped or vehicle, or 0 for a fire at a point
  CVector3 place;    // where a fire at a point burned
  FireOwner owner;
};

std::vector<CModuleFire> g_aModuleFires;

HostPool PoolOf(const CModuleFire& fire) { return fire.ped ? PedPool() : VehiclePool(); }

// What stands in the fire's slot now: the entity it burned, or one that took the slot since.
HostAddr SlotEntity(const CModuleFire& fire) {
  const HostPool pool = PoolOf(fire);
  return pool.Valid() ? pool.At(fire.slot) : 0;
}

bool IsGone(const CModuleFire& fire) {
  const HostPool pool = PoolOf(fire);
  return !pool.Valid() || fire.slot >= pool.Capacity() || pool.Flag(fire.slot) != fire.flag;
}

bool IsDead(const CModuleFire& fire) {
  const HostAddr entity = SlotEntity(fire);
  return fire.ped ? kPedHealth.Read(entity) <= 0.0f : ScriptIsDead(entity);
}

CVector3 PlaceOf(HostAddr record) { return kit::Read<CVector3>(kFirePosition.Addr(record)); }

bool SamePlace(const CVector3& a, const CVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The game may have freed the fire's place and handed it to another fire (a mission's, on nothing or on
// anything, in a later frame or the same one): the place is still ours only while it holds a script fire of our
// start time that burns what ours burned, and for a fire at a point, at our place.
bool StillOurs(const CModuleFire& fire) {
  const HostAddr record = FireAt(static_cast<uint32_t>(fire.index));
  return kFireScript.Read(record) != 0 && kFireStartTime.Read(record) == fire.started &&
         kFireEntity.Read(record) == fire.burned && (fire.burned != 0 || SamePlace(PlaceOf(record), fire.place));
}

// Asked again at the removal: the record may have changed since the frame's step looked at it.
void Remove(const CModuleFire& fire) {
  if (StillOurs(fire)) ScriptRemoveScriptFire(fire.index);
}

template <class Pred>
void RemoveWhere(Pred&& pred) {
  std::erase_if(g_aModuleFires, [&](const CModuleFire& fire) {
    if (!pred(fire)) return false;
    Remove(fire);
    return true;
  });
}

bool Start(HostAddr entity, bool ped, FireOwner owner) {
  const HostPool pool = ped ? PedPool() : VehiclePool();
  const int32_t slot = pool.SlotOf(entity);
  if (slot < 0 || !pool.IsUsed(slot) || !HasFreeFire()) return false;
  const int32_t index = ped ? ScriptSetPedOnFire(entity) : ScriptSetVehicleOnFire(entity);
  if (index < 0 || index >= static_cast<int32_t>(kFireSlots)) return false;
  // A place the game handed out again is no longer the fire we held there.
  std::erase_if(g_aModuleFires, [&](const CModuleFire& fire) { return fire.index == index; });
  const HostAddr record = FireAt(static_cast<uint32_t>(index));
  g_aModuleFires.push_back({index, ped, slot, pool.Flag(slot), kFireStartTime.Read(record), kFireEntity.Read(record),
                            PlaceOf(record), owner});
  return true;
}

}  // namespace

int32_t FreeFires() {
  if (!kFireManager.Available()) return 0;
  int32_t free = 0;
  for (uint32_t i = 0; i < kFireSlots; ++i) {
    const HostAddr record = FireAt(i);
    if (kFireOngoing.Read(record) == 0 && kFireScript.Read(record) == 0) ++free;
  }
  return free;
}

bool HasFreeFire(int32_t keep) { return FreeFires() > keep; }

bool StartPedFire(HostAddr ped, FireOwner owner) { return Start(ped, true, owner); }
bool StartVehicleFire(HostAddr vehicle, FireOwner owner) { return Start(vehicle, false, owner); }

void RemoveFiresOf(FireOwner owner) {
  if (owner == kNoFireOwner) return;
  RemoveWhere([&](const CModuleFire& fire) { return fire.owner == owner; });
}

void UpdateScriptFires() {
  if (g_aModuleFires.empty()) return;
  // A place the game took back is forgotten, not removed: the fire there now is another's.
  std::erase_if(g_aModuleFires, [](const CModuleFire& fire) { return !StillOurs(fire); });
  RemoveWhere([](const CModuleFire& fire) { return IsGone(fire) || IsDead(fire); });
}

int32_t CountModuleFires() { return static_cast<int32_t>(g_aModuleFires.size()); }

void ForgetModuleFiresAfterLoad() { g_aModuleFires.clear(); }
