// The host's save into a slot (recorded, nothing is written) and its autosave blocker (answers what a test sets).
#include "kit/host_save.h"
#include "sim/saves.h"
#include "sim/state.h"

namespace sim {
namespace {

void BindSaveRoutines() {
  kSaveGameToSlot.Simulate([](HostAddr, int32_t slot) { Saves().slots.push_back(slot); });
  kAutosaveBlocker.Simulate([] { return Saves().autosaveBlocked; });
}

const detail::BootStep kBoot{"save routines", &BindSaveRoutines};

}  // namespace

SaveLog& Saves() {
  static SaveLog log;
  return log;
}

}  // namespace sim
