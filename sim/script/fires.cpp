// The game's fire table (gFireManager) and the script commands that start and remove its script fires. The game
// takes the next free fire without a check: a start with none free is counted as what the game would corrupt.
#include "kit/host_fires.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim {
namespace {

HostAddr Fire(int32_t index) { return FireAt(static_cast<uint32_t>(index)); }
bool IsFree(HostAddr fire) { return kFireOngoing.Read(fire) == 0 && kFireScript.Read(fire) == 0; }

int32_t NextFreeFire() {
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i)
    if (IsFree(Fire(i))) return i;
  return -1;
}

// A fire burning at a point, on an entity or none; the count is of the fires burning. It starts at the game's time:
// a place taken again in a later frame has another start time.
int32_t Ignite(Vec3 at, HostAddr entity, bool script) {
  const int32_t index = NextFreeFire();
  if (index < 0) return -1;
  const HostAddr fire = Fire(index);
  kFireOngoing.Write(fire, 1);
  kFireScript.Write(fire, script ? 1 : 0);
  kit::Write(kFirePosition.Addr(fire), at);
  kFireEntity.Write(fire, entity);
  kFireStartTime.Write(fire, kTimeInMilliseconds.Read());
  kFireTotal.Write(kFireManager.Addr(), kFireTotal.Read(kFireManager.Addr()) + 1);
  return index;
}

int32_t StartScriptFire(HostAddr entity) {
  const int32_t index = Ignite(EntityPosition(entity), entity, true);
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

// Frees a script fire's place, as the game's RemoveScriptFire does.
void FreeScriptFire(HostAddr fire) {
  if (kFireScript.Read(fire) == 0) return;
  if (kFireOngoing.Read(fire) != 0) kFireTotal.Write(kFireManager.Addr(), kFireTotal.Read(kFireManager.Addr()) - 1);
  kFireOngoing.Write(fire, 0);
  kFireScript.Write(fire, 0);
  kFireEntity.Write(fire, 0);
}

// An index outside the table would have the game write past it; a fire no script holds is left alone.
void RemoveScriptFire(int32_t index) {
  script::Record(721, index);
  if (index < 0 || index >= static_cast<int32_t>(kFireSlots)) {
    ++Script().faults;
    return;
  }
  FreeScriptFire(Fire(index));
}

void BindFireCommands() {
  kScriptSetVehicleOnFire.Simulate(SetVehicleOnFire);
  kScriptSetPedOnFire.Simulate(SetPedOnFire);
  kScriptRemoveScriptFire.Simulate(RemoveScriptFire);
}

const detail::BootStep kBoot{"script: fires", &BindFireCommands};

bool IsLiveEntity(HostAddr entity) { return PedPool().Contains(entity) || VehiclePool().Contains(entity); }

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

int32_t StartGameFire(Vec3 at) { return Ignite(at, 0, false); }

int32_t StartMissionFire(Vec3 at) { return Ignite(at, 0, true); }

void RemoveAllScriptFires() {
  for (int32_t i = 0; i < static_cast<int32_t>(kFireSlots); ++i) FreeScriptFire(Fire(i));
}

void MoveFiresWithEntities() {
  for (const BurningFire& fire : BurningFires()) {
    if (fire.entity != 0 && IsLiveEntity(fire.entity)) kit::Write(kFirePosition.Addr(Fire(fire.index)), EntityPosition(fire.entity));
  }
}

}  // namespace sim
