#pragma once
// The simulated host's saving: the saves the module had made, its autosave blocker and its save-list refreshes, for
// tests and the runner.
#include <cstdint>
#include <vector>

namespace sim {

struct SaveLog {
  std::vector<int32_t> slots;  // every save into a slot, in call order
  bool autosaveBlocked = false;  // what the host's AutosaveBlocker answers (false at boot)
  int slotRefreshes = 0;          // SaveSlotsRefresh calls
  bool slotsListedEmpty = false;  // the last refresh, with the save-list branch jumping, found every slot empty
};
SaveLog& Saves();

}  // namespace sim
