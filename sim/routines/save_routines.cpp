// The host's save into a slot (its work before a save first, then recorded with what a load gives back, no file is
// written), its load of one during play, its autosave blocker (answers what a test sets) and its save-slot refresh
// (recorded with what the save-list branch made of the slots).
#include <cstring>

#include "kit/host_patches.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_sites.h"
#include "kit/pools.h"
#include "sim/saves.h"
#include "sim/state.h"

namespace sim {
namespace {

// The pools a save keeps, in the order of SaveLog::Save::pools.
std::array<HostPool, 3> SavedPools() { return {PedPool(), VehiclePool(), ObjectPool()}; }

void SavePool(const HostPool& pool, SaveLog::Pool& saved) {
  const size_t slots = static_cast<size_t>(pool.Capacity());
  saved.flags.resize(slots);
  saved.records.resize(slots * pool.elementSize);
  std::memcpy(saved.flags.data(), kit::HostPtr(kPoolFlags.Read(pool.pool)), saved.flags.size());
  std::memcpy(saved.records.data(), kit::HostPtr(kPoolObjects.Read(pool.pool)), saved.records.size());
}

void LoadPool(const HostPool& pool, const SaveLog::Pool& saved) {
  std::memcpy(kit::HostPtr(kPoolFlags.Read(pool.pool)), saved.flags.data(), saved.flags.size());
  std::memcpy(kit::HostPtr(kPoolObjects.Read(pool.pool)), saved.records.data(), saved.records.size());
}

// The work before a save moves the clock on six hours.
constexpr int32_t kSaveClockMinutes = 360;

void BindSaveRoutines() {
  // The game's work before a save, which its save into a slot reaches through its call at SaveMenuSite (where the
  // module's routine stands): counted, and the clock moved on.
  HostFunction<void()>{detail::kSaveMenuRoutine, "BeforeSave", kSimChoice}.Simulate([] {
    RecordEvent("host BeforeSave");
    ++Log().saveMenus;
    detail::PassGameClock(kSaveClockMinutes);
  });
  kSaveGameToSlot.Simulate([](HostAddr, int32_t slot) {
    detail::RunSite(kSaveMenuSite);
    Saves().slots.push_back(slot);
    SaveLog::Save& save = Saves().saves[slot];
    std::memcpy(save.traces.data(), kit::HostPtr(kRadarBlips.Addr()), save.traces.size());
    save.blips = Script().traceBlips;
    const std::array<HostPool, 3> pools = SavedPools();
    for (size_t i = 0; i < pools.size(); ++i) SavePool(pools[i], save.pools[i]);
    save.entityState = Script().entityState;
    save.carColours = Script().carColours;
  });
  kAutosaveBlocker.Simulate([] { return Saves().autosaveBlocked; });
  kSaveSlotsRefresh.Simulate([](HostAddr) {
    RecordEvent("host SaveSlotsRefresh");
    ++Saves().slotRefreshes;
    Saves().slotsListedEmpty = kit::Read<uint8_t>(kSaveListBranch) != kSaveListBranchOwn[0];
  });
  // The game's own work after a load stands at the routine the load's call reaches: here it only counts.
  kAfterSaveLoaded.Simulate([] {
    RecordEvent("host ", kAfterSaveLoaded.name);
    ++Saves().loads;
  });
}

const detail::BootStep kBoot{"save routines", &BindSaveRoutines};

}  // namespace

SaveLog& Saves() {
  static SaveLog log;
  return log;
}

bool LoadSave(int32_t slot) {
  const auto it = Saves().saves.find(slot);
  if (it == Saves().saves.end()) return false;
  const SaveLog::Save& save = it->second;
  std::memcpy(kit::HostPtr(kRadarBlips.Addr()), save.traces.data(), save.traces.size());
  Script().traceBlips = save.blips;
  const std::array<HostPool, 3> pools = SavedPools();
  for (size_t i = 0; i < pools.size(); ++i) LoadPool(pools[i], save.pools[i]);
  Script().entityState = save.entityState;
  Script().carColours = save.carColours;
  // A rocket in flight was an object of the world before: the load leaves none flying.
  for (HostLog::Projectile& projectile : Log().projectiles) projectile.object = 0;
  detail::RunSite(kAfterLoadSite);
  return true;
}

}  // namespace sim
