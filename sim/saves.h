#pragma once
// The simulated host's saving: the saves the module had made, its autosave blocker and its save-list refreshes, for
// tests and the runner.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "kit/host_vars.h"
#include "sim/script/script_world.h"

namespace sim {

struct SaveLog {
  std::vector<int32_t> slots;  // every save into a slot, in call order
  bool autosaveBlocked = false;  // what the host's AutosaveBlocker answers (false at boot)
  int slotRefreshes = 0;          // SaveSlotsRefresh calls
  bool slotsListedEmpty = false;  // the last refresh, with the save-list branch jumping, found every slot empty
  // What a save into a slot keeps: every radar trace record and what each blip follows beside it; every slot of the
  // ped, vehicle and object pools, its flag byte and its record's bytes; and what the script commands set on the
  // entities, which the simulated host keeps by handle beside them.
  struct Pool {
    std::vector<uint8_t> flags, records;
  };
  struct Save {
    std::array<uint8_t, kRadarBlipCount * kRadarBlipSize> traces{};
    std::array<ScriptBlip, kRadarBlipCount> blips;
    std::array<Pool, 3> pools;  // peds, vehicles, objects
    std::map<std::pair<int32_t, uint16_t>, std::vector<int32_t>> entityState;
    std::map<int32_t, std::pair<int32_t, int32_t>> carColours;
  };
  std::map<int32_t, Save> saves;  // by slot, the last save into it
  int loads = 0;                  // saves loaded
};
SaveLog& Saves();
// Loads the save last made into the slot, as the game's load during play does, as far as the simulated host keeps
// one: every radar trace comes back as it was saved, generation word and all, then the ped, vehicle and object
// pools slot by slot (what stands in the world now and was not saved is gone, without its destructor's work), then
// the game reaches its call of the work after a successful load (`AfterLoadSite`). False when nothing was saved
// there.
bool LoadSave(int32_t slot);

}  // namespace sim
