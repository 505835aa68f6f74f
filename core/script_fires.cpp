#include "core/script_fires.h"

#include <algorithm>
#include <vector>

#include "core/script_commands.h"
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/kept_entity.h"
#include "kit/pools.h"

namespace {

struct CModuleFire {
  int32_t index;  // in the game's fire table
  bool ped;            // burns on a ped, else on a vehicle
  KeptEntity entity;   // what it burns
  FireOwner owner;
  bool restarted;  // held over a new game or a load: freed at the next step, whatever stands in the slot now
};

std::vector<CModuleFire> g_aModuleFires;

bool IsGone(const CModuleFire& fire) { return !fire.entity.IsLive(); }

// Asked only of a fire whose entity lives.
bool IsDead(const CModuleFire& fire) {
  const HostAddr entity = fire.entity.Get();
  return fire.ped ? kPedHealth.Read(entity) <= 0.0f : ScriptIsDead(entity);
}

HostAddr RecordOf(const CModuleFire& fire) { return FireAt(static_cast<uint32_t>(fire.index)); }

bool IsPutOut(const CModuleFire& fire) { return kFireOngoing.Read(RecordOf(fire)) == 0; }

// Only a script's remove frees a place, and the step looks every frame: the place is still ours while a script
// holds it and it burns our ped or vehicle or, put out, nothing. A script that freed it and lit another fire there
// within the frame is told apart by what that one burns, unless it burns ours too.
bool StillOurs(const CModuleFire& fire) {
  const HostAddr record = RecordOf(fire);
  if (kFireScript.Read(record) == 0) return false;
  const HostAddr burns = kFireEntity.Read(record);
  return kFireOngoing.Read(record) != 0 ? burns == fire.entity.Addr() : burns == 0;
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
  if (!pool.Contains(entity) || !HasFreeFire()) return false;
  const int32_t index = ped ? ScriptSetPedOnFire(entity) : ScriptSetVehicleOnFire(entity);
  if (index < 0 || index >= static_cast<int32_t>(kFireSlots)) return false;
  // A place the game handed out again is no longer the fire we held there.
  std::erase_if(g_aModuleFires, [&](const CModuleFire& fire) { return fire.index == index; });
  g_aModuleFires.push_back({index, ped, KeptEntity(entity), owner, false});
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
  // A place a script freed is forgotten, not removed: any fire there now is another's.
  std::erase_if(g_aModuleFires, [](const CModuleFire& fire) { return !StillOurs(fire); });
  // A put-out fire holds its place for nothing; the game never frees it.
  RemoveWhere([](const CModuleFire& fire) {
    return fire.restarted || IsPutOut(fire) || IsGone(fire) || IsDead(fire);
  });
}

int32_t CountModuleFires() { return static_cast<int32_t>(g_aModuleFires.size()); }

void FreeModuleFiresAfterRestart() {
  for (CModuleFire& fire : g_aModuleFires) fire.restarted = true;
}
