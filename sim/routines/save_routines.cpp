// The host's save into a slot (its work before a save first, then recorded with what a load gives back, no file is
// written), the save menu's save, what its load gives back (routines/restart_routines.cpp runs the load) and what
// a restart starts again of what a save stores, its autosave blocker (answers what a test sets) and its save-slot
// refresh (recorded with what the save-list branch made of the slots).
#include <cstring>

#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "sim/ped_routines.h"
#include "sim/saves.h"
#include "sim/state.h"

namespace sim {
namespace {

// The pools a save keeps, in the order of SaveLog::KeptWorld::pools.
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
constexpr int16_t kStartWeather = 0, kNoWeatherForced = -1;  // sunny, as at boot; none forced
constexpr int32_t kStartMsPerGameMinute = 1000;
constexpr float kNormalTimeScale = 1.0f;

void BindSaveRoutines() {
  // The game's work before a save, which its save into a slot reaches through its call at SaveMenuSite (where the
  // module's routine stands): counted, and the clock moved on.
  HostFunction<void()>{detail::kSaveMenuRoutine, "BeforeSave", kSimChoice}.Simulate([] {
    RecordEvent("host BeforeSave");
    ++Log().saveMenus;
    detail::PassGameClock(kSaveClockMinutes);
  });
  kSaveGameToSlot.Simulate([](HostAddr, int32_t slot) {
    ShutHideoutForSave();
    detail::RunSite(kSaveMenuSite);
    Saves().slots.push_back(slot);
    SaveLog::Save& save = Saves().saves[slot];
    detail::KeepWorld(save);
    save.stats = {kKillCounter.Read(), kGameStatCounter.Read(), kStatMissionAttempts.Read()};
    save.missionRunning = Script().missionRunning;
    save.failCurrentMission = kFailCurrentMission.Read();
    save.onMissionFlag = kOnMissionFlag.Read();
    save.weatherOld = kWeatherOld.Read();
    save.weatherNew = kWeatherNew.Read();
    save.weatherForced = kWeatherForced.Read();
    const HostAddr player = kPlayerInfoPed.Read(PlayerInfo(0));
    save.maxWantedLevel.reset();
    if (player != 0 && kPedInVehicle.Read(player) == 0) save.maxWantedLevel = kMaxWantedLevel.Read();
    save.hideout = Hideout();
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

void SaveFromMenu(int32_t slot) {
  if (Saves().savePageOpen) {
    Saves().savePageSlot = slot;
    return;
  }
  const uint8_t menuOpen = kFrontEndMenuOpen.Read(kFrontEndMenu), userPause = kUserPause.Read();
  kFrontEndMenuOpen.Write(kFrontEndMenu, 1);
  kUserPause.Write(1);
  kSaveGameToSlot(kSaveManager.Addr(), slot);
  kFrontEndMenuOpen.Write(kFrontEndMenu, menuOpen);
  kUserPause.Write(userPause);
}

void WalkIntoSafehouse() { Saves().safehouseAsking = true; }

namespace detail {

void RunSafehouseScript() {
  SaveLog& s = Saves();
  if (s.safehouseAsking) {
    RecordEvent("host safehouse asks the save menu");
    kFrontEndSaveMenuActive.Write(kFrontEndMenu, 1);
    s.safehouseAsking = false;
    s.safehouseWaiting = true;
    s.visit = {};
    return;
  }
  if (!s.safehouseWaiting || kFrontEndMenuOpen.Read(kFrontEndMenu) != 0) return;
  RecordEvent("host safehouse goes on");
  s.safehouseWaiting = false;
  s.safehouseVisits.push_back(s.visit);
  if (kFrontEndSaveMenuActive.Read(kFrontEndMenu) != 0) s.requestLeftBehind = true;
}

void KeepWorld(SaveLog::KeptWorld& kept) {
  std::memcpy(kept.traces.data(), kit::HostPtr(kRadarBlips.Addr()), kept.traces.size());
  kept.blips = Script().traceBlips;
  const std::array<HostPool, 3> live = SavedPools();
  for (size_t i = 0; i < live.size(); ++i) SavePool(live[i], kept.pools[i]);
  kept.entityState = Script().entityState;
  kept.carColours = Script().carColours;
  std::memcpy(kept.playerInfo.data(), kit::HostPtr(PlayerInfo(0)), kept.playerInfo.size());
  kept.clockHours = kClockHours.Read();
  kept.clockMinutes = kClockMinutes.Read();
  kept.gameNanos = S().gameNanos;
  kept.msPerGameMinute = kMsPerGameMinute.Read();
  kept.timeScale = kTimeScale.Read();
}

void GiveWorldBack(const SaveLog::KeptWorld& kept) {
  std::memcpy(kit::HostPtr(kRadarBlips.Addr()), kept.traces.data(), kept.traces.size());
  Script().traceBlips = kept.blips;
  const std::array<HostPool, 3> live = SavedPools();
  for (size_t i = 0; i < live.size(); ++i) LoadPool(live[i], kept.pools[i]);
  Script().entityState = kept.entityState;
  Script().carColours = kept.carColours;
  std::memcpy(kit::HostPtr(PlayerInfo(0)), kept.playerInfo.data(), kept.playerInfo.size());
  SetGameTime(kept.gameNanos);
  SetGameClock(kept.clockHours, kept.clockMinutes);
  kMsPerGameMinute.Write(kept.msPerGameMinute);
  kTimeScale.Write(kept.timeScale);
}

void GiveBackSave(int32_t slot) {
  const SaveLog::Save& save = Saves().saves.at(slot);
  GiveWorldBack(save);
  // The game's load makes a new player ped and copies only the fields it names from the saved record: his immunity
  // is the new ped's own, 1.
  if (const HostAddr player = kPlayerInfoPed.Read(PlayerInfo(0))) SetPlayerCanBeDamaged(player, true);
  kKillCounter.Write(save.stats[0]);
  kGameStatCounter.Write(save.stats[1]);
  kStatMissionAttempts.Write(save.stats[2]);
  SetMissionRunning(save.missionRunning);
  kFailCurrentMission.Write(save.failCurrentMission);
  kOnMissionFlag.Write(save.onMissionFlag);
  kWeatherOld.Write(save.weatherOld);
  kWeatherNew.Write(save.weatherNew);
  kWeatherForced.Write(save.weatherForced);
  kWeatherBlend.Write(0.0f);
  // A save made in a car holds no player record: what the game's load then does with the cap is not known, and it
  // stays as it stands.
  if (save.maxWantedLevel) kMaxWantedLevel.Write(*save.maxWantedLevel);
  Hideout() = save.hideout;
}

void ResetCheatsBeforeRestart() {
  kWeatherForced.Write(kNoWeatherForced);
  kTimeScale.Write(kNormalTimeScale);
  // The cheats off: of the game's cheat switches, the two the module reaches.
  kFlyingCarsFlag.Write(0);
  kWheelsOnlyFlag.Write(0);
}

void StartClockAndWeatherAgain() {
  SetGameClock(12, 0);
  kMsPerGameMinute.Write(kStartMsPerGameMinute);
  kWeatherOld.Write(kStartWeather);
  kWeatherNew.Write(kStartWeather);
  kWeatherForced.Write(kNoWeatherForced);
  kWeatherBlend.Write(0.0f);
}

}  // namespace detail

}  // namespace sim
