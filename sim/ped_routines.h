#pragma once
// The host's ped routines the player effects reach: weapon-slot selection, the melee query, the area preload
// before a far teleport, and the routine every new ped's model passes through (a jump site the module may hook).
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "sim/world.h"

namespace sim {

struct PedRoutinesLog {
  std::vector<Vec3> preloadedAreas;   // PreloadArea, the point read during the call
  std::vector<HostAddr> slotSelections;  // PedSelectWeaponSlot, the ped
};
PedRoutinesLog& PedRoutines();

namespace detail {
// A new ped's model as the host's ped routine leaves it: through the code at its entry (the module's hook when
// one is installed), with the model as the routine's first stack argument.
int16_t PedModelThroughHost(int16_t model);
}  // namespace detail

}  // namespace sim
