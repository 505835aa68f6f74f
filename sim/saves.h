#pragma once
// The simulated host's saving: the saves the module had made, and its autosave blocker, for tests and the runner.
#include <cstdint>
#include <vector>

namespace sim {

struct SaveLog {
  std::vector<int32_t> slots;  // every save into a slot, in call order
  bool autosaveBlocked = false;  // what the host's AutosaveBlocker answers (false at boot)
};
SaveLog& Saves();

}  // namespace sim
