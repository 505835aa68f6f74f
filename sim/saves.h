#pragma once
// The simulated host's saving: the saves the module had made, its autosave blocker and its save-list refreshes, for
// tests and the runner.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "kit/host_vars.h"
#include "sim/script/script_world.h"

namespace sim {

struct SaveLog {
  std::vector<int32_t> slots;  // every save into a slot, in call order
  bool autosaveBlocked = false;  // what the host's AutosaveBlocker answers (false at boot)
  int slotRefreshes = 0;          // SaveSlotsRefresh calls
  bool slotsListedEmpty = false;  // the last refresh, with the save-list branch jumping, found every slot empty
  // What a save into a slot keeps of the radar: every trace record, and what each blip follows beside it.
  struct Radar {
    std::array<uint8_t, kRadarBlipCount * kRadarBlipSize> traces{};
    std::array<ScriptBlip, kRadarBlipCount> blips;
  };
  std::map<int32_t, Radar> radars;  // by slot, the last save into it
};
SaveLog& Saves();
// Loads the save last made into the slot, as far as the simulated host keeps one: every radar trace comes back as
// it was saved, generation word and all, as the game's load restores them. False when nothing was saved there.
bool LoadSave(int32_t slot);

}  // namespace sim
