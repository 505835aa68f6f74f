#pragma once
// The module's script fires, kept in one place. Each burns on a ped or a vehicle for what started it and is removed
// (command 721) when that ends, or once its ped or vehicle is dead or gone, whichever comes first. None is started
// unless the game's fire table (kit/host_fires.h) has a free fire, and a starter of many leaves some for the game.
// A fire whose place the game has taken back (freed it, or given it to a fire of its own: another start time, or in
// the same frame another thing burning or another place) is no longer the module's and is left alone.
#include <cstdint>

#include "kit/host_memory.h"

// What a fire burns for: a chaos run (its running copy), or none, when only its ped's or vehicle's end puts it out.
using FireOwner = const void*;
inline constexpr FireOwner kNoFireOwner = nullptr;

// The free fires a starter of many leaves for the game's own: a quarter of the table.
inline constexpr int32_t kFiresLeftForTheGame = 10;

// Fires of the table neither burning nor held by a script; 0 where the table is not known.
int32_t FreeFires();
// Whether more than `keep` fires are free.
bool HasFreeFire(int32_t keep = 0);
// Sets the ped or the vehicle on fire for the owner; false when none was started (not live, or no free fire).
bool StartPedFire(HostAddr ped, FireOwner owner);
bool StartVehicleFire(HostAddr vehicle, FireOwner owner);
// Removes the fires started for the owner: the chaos engine calls it as a run ends.
void RemoveFiresOf(FireOwner owner);
// Once a frame, in the game-logic step: removes the fires whose ped or vehicle is dead or gone.
void UpdateScriptFires();
// The module's fires held now.
int32_t CountModuleFires();
// After a save has loaded: the fires held belong to the world before it, and a place may now hold another's with
// the same start time. Each is dropped without a command; the runs that started them go on without them.
void ForgetModuleFiresAfterLoad();
