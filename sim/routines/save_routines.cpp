// The host's save into a slot (recorded, nothing is written), its autosave blocker (answers what a test sets) and
// its save-slot refresh (recorded with what the save-list branch made of the slots).
#include "kit/host_patches.h"
#include "kit/host_save.h"
#include "sim/saves.h"
#include "sim/state.h"

namespace sim {
namespace {

void BindSaveRoutines() {
  kSaveGameToSlot.Simulate([](HostAddr, int32_t slot) { Saves().slots.push_back(slot); });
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

}  // namespace sim
