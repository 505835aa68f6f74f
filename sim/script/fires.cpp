// The game's fire table (gFireManager) and the script commands that start and remove its script fires. The game
// takes the next free fire without a check: a start with none free is counted as what the game would corrupt. The
// game runs its fires itself: each frame a fire follows what it burns and rewrites its +0x1C, and the game puts fires
// out (what burns goes, a ped's flee ends, the player is respawned, a second script fire on the same entity) while a
// script fire's place stays taken until a script frees it.
#include "kit/host_fires.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim {
namespace {

constexpr uint32_t kRenewMs = 400;      // +0x1C runs this far ahead of the game's time
constexpr uint32_t kPedFleeMs = 10000;  // a ped set on fire by a script flees this long, then is put out
constexpr float kPedFireDrop = 1.0f;    // a fire on a ped that is not running burns this far below his position

HostAddr Fire(int32_t index) { return FireAt(static_cast<uint32_t>(index)); }
bool IsFree(HostAddr fire) { return kFireOngoing.Read(fire) == 0 && kFireScript.Read(fire) == 0; }
uint32_t Now() { return kTimeInMilliseconds.Read(); }

int32_t NextFreeFire() {
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i)
    if (IsFree(Fire(i))) return i;
  return -1;
}

// The pool slot's flag byte of a live ped or vehicle; -1 for anything else.
int32_t SlotFlag(HostAddr entity) {
  for (const HostPool& pool : {PedPool(), VehiclePool()}) {
    if (pool.Contains(entity)) return pool.Flag(pool.SlotOf(entity));
  }
  return -1;
}

// The entity's own record of its fire, while the entity it was kept for lives: one made since in the slot has none.
ScriptWorld::EntityFire* RecordOf(HostAddr entity) {
  auto it = Script().entityFires.find(entity);
  if (it == Script().entityFires.end()) return nullptr;
  if (SlotFlag(entity) != it->second.slotFlag) {
    Script().entityFires.erase(it);
    return nullptr;
  }
  return &it->second;
}

// The fire the entity's fire pointer names, or -1.
int32_t FirePointerOf(HostAddr entity) {
  const ScriptWorld::EntityFire* record = RecordOf(entity);
  return record ? record->fire : -1;
}

Vec3 FirePlaceOn(HostAddr entity) {
  Vec3 at = EntityPosition(entity);
  if (PedPool().Contains(entity)) at.z -= kPedFireDrop;  // no ped of the simulated host runs
  return at;
}

void ChangeCount(int32_t by) {
  kFireTotal.Write(kFireManager.Addr(), static_cast<uint32_t>(static_cast<int32_t>(kFireTotal.Read(kFireManager.Addr())) + by));
}

// The game's Extinguish: only a burning fire; its entity's pointer and its own entity go, the script byte stays.
void PutOut(HostAddr fire) {
  if (kFireOngoing.Read(fire) == 0) return;
  kFireOngoing.Write(fire, 0);
  kFireExtinguishTime.Write(fire, 0);
  if (ScriptWorld::EntityFire* record = RecordOf(kFireEntity.Read(fire))) record->fire = -1;
  kFireEntity.Write(fire, 0);
  ChangeCount(-1);
}

// A fire burning at a point, on an entity or none; the count is of the fires burning.
int32_t Ignite(Vec3 at, HostAddr entity, bool script) {
  const int32_t index = NextFreeFire();
  if (index < 0) return -1;
  const HostAddr fire = Fire(index);
  kFireOngoing.Write(fire, 1);
  kFireScript.Write(fire, script ? 1 : 0);
  kit::Write(kFirePosition.Addr(fire), at);
  kFireEntity.Write(fire, entity);
  kFireRenewTime.Write(fire, Now() + kRenewMs);
  ChangeCount(1);
  return index;
}

// A fire burning a ped or vehicle, which the entity's fire pointer names.
int32_t IgniteOn(HostAddr entity, bool script, uint32_t fleeUntil, bool fleeing) {
  const int32_t index = Ignite(FirePlaceOn(entity), entity, script);
  if (index >= 0) Script().entityFires[entity] = {static_cast<uint8_t>(SlotFlag(entity)), index, fleeUntil, fleeing};
  return index;
}

// A script fire on a ped or vehicle: one already burning it is put out first; a ped but the player flees.
int32_t StartScriptFire(HostAddr entity) {
  if (const int32_t old = FirePointerOf(entity); old >= 0) PutOut(Fire(old));
  const bool fleeing = PedPool().Contains(entity) && entity != PlayerPed();
  const int32_t index = IgniteOn(entity, true, Now() + kPedFleeMs, fleeing);
  if (index < 0) ++Script().fireFaults;
  return index;
}

void SetVehicleOnFire(HostAddr vehicle, int32_t* fire) {
  script::Record(805, script::Entity{vehicle});
  if (const HostAddr v = script::Resolve(vehicle, script::kVehicles)) *fire = StartScriptFire(v);
}

void SetPedOnFire(HostAddr ped, int32_t* fire) {
  script::Record(806, script::Entity{ped});
  if (const HostAddr p = script::Resolve(ped, script::kPeds)) *fire = StartScriptFire(p);
}

// The game's RemoveScriptFire: whatever burns there goes out, a fire of the game's own too, and the place is free.
void FreePlace(HostAddr fire) {
  PutOut(fire);
  kFireScript.Write(fire, 0);
}

// An index outside the table would have the game write past it.
void RemoveScriptFire(int32_t index) {
  script::Record(721, index);
  if (index < 0 || index >= static_cast<int32_t>(kFireSlots)) {
    ++Script().faults;
    return;
  }
  FreePlace(Fire(index));
}

void BindFireCommands() {
  kScriptSetVehicleOnFire.Simulate(SetVehicleOnFire);
  kScriptSetPedOnFire.Simulate(SetPedOnFire);
  kScriptRemoveScriptFire.Simulate(RemoveScriptFire);
}

const detail::BootStep kBoot{"script: fires", &BindFireCommands};

}  // namespace

std::vector<BurningFire> BurningFires() {
  std::vector<BurningFire> burning;
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i) {
    const HostAddr fire = Fire(i);
    if (kFireOngoing.Read(fire) == 0) continue;
    burning.push_back({i, kFireEntity.Read(fire), kFireScript.Read(fire) != 0, kit::Read<Vec3>(kFirePosition.Addr(fire))});
  }
  return burning;
}

bool OnFire(HostAddr entity) {
  for (const BurningFire& fire : BurningFires())
    if (fire.entity == entity) return true;
  return false;
}

int32_t FreeFirePlaces() {
  int32_t free = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i) free += IsFree(Fire(i)) ? 1 : 0;
  return free;
}

int32_t StartGameFire(Vec3 at) { return Ignite(at, 0, false); }

int32_t StartGameFireOn(HostAddr entity) {
  if (const int32_t burning = FirePointerOf(entity); burning >= 0) return burning;
  return IgniteOn(entity, false, Now(), false);
}

int32_t StartMissionFire(Vec3 at) {
  const int32_t index = Ignite(at, 0, true);
  if (index < 0) ++Script().fireFaults;
  return index;
}

void RemoveAllScriptFires() {
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i) {
    if (kFireScript.Read(Fire(i)) != 0) FreePlace(Fire(i));
  }
}

void PutOutFireOn(HostAddr entity) {
  if (const int32_t fire = FirePointerOf(entity); fire >= 0) PutOut(Fire(fire));
}

void PutOutFiresNear(Vec3 at, float radius) {
  for (const BurningFire& fire : BurningFires()) {
    const float dx = fire.position.x - at.x, dy = fire.position.y - at.y;
    if (dx * dx + dy * dy <= radius * radius) PutOut(Fire(fire.index));
  }
}

void UpdateFires() {
  const uint32_t now = Now();
  // A ped's flee runs out: his fire goes out. (An entity gone since is forgotten as its record is next asked.)
  for (auto it = Script().entityFires.begin(); it != Script().entityFires.end();) {
    const HostAddr entity = it->first;
    ++it;
    ScriptWorld::EntityFire* record = RecordOf(entity);
    if (record == nullptr || !record->fleeing || now <= record->fleeUntil) continue;
    record->fleeing = false;
    if (record->fire >= 0) PutOut(Fire(record->fire));
  }
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i) {
    const HostAddr fire = Fire(i);
    if (kFireOngoing.Read(fire) == 0) continue;
    if (const HostAddr entity = kFireEntity.Read(fire); entity != 0) {
      // Its entity no longer names it (gone, or burning with another fire): the game puts it out.
      if (FirePointerOf(entity) != i) {
        PutOut(fire);
        continue;
      }
      kit::Write(kFirePosition.Addr(fire), FirePlaceOn(entity));
    }
    if (now > kFireRenewTime.Read(fire)) kFireRenewTime.Write(fire, now + kRenewMs);
  }
}

}  // namespace sim
