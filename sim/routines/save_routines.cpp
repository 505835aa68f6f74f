// The host's save into a slot (recorded with the radar's traces, no file is written), its autosave blocker (answers
// what a test sets) and its save-slot refresh (recorded with what the save-list branch made of the slots).
#include <cstring>

#include "kit/host_patches.h"
#include "kit/host_save.h"
#include "sim/saves.h"
#include "sim/state.h"

namespace sim {
namespace {

void BindSaveRoutines() {
  kSaveGameToSlot.Simulate([](HostAddr, int32_t slot) {
    Saves().slots.push_back(slot);
    SaveLog::Radar& radar = Saves().radars[slot];
    std::memcpy(radar.traces.data(), kit::HostPtr(kRadarBlips.Addr()), radar.traces.size());
    radar.blips = Script().traceBlips;
  });
  kAutosaveBlocker.Simulate([] { return Saves().autosaveBlocked; });
  kSaveSlotsRefresh.Simulate([](HostAddr) {
    RecordEvent("host SaveSlotsRefresh");
    ++Saves().slotRefreshes;
    Saves().slotsListedEmpty = kit::Read<uint8_t>(kSaveListBranch) != kSaveListBranchOwn[0];
  });
}

const detail::BootStep kBoot{"save routines", &BindSaveRoutines};

}  // namespace

SaveLog& Saves() {
  static SaveLog log;
  return log;
}

bool LoadSave(int32_t slot) {
  const auto it = Saves().radars.find(slot);
  if (it == Saves().radars.end()) return false;
  std::memcpy(kit::HostPtr(kRadarBlips.Addr()), it->second.traces.data(), it->second.traces.size());
  Script().traceBlips = it->second.blips;
  return true;
}

}  // namespace sim
