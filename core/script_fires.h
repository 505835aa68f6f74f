#pragma once
// The module's script fires, kept in one place. Each burns on a ped or a vehicle for what started it, and its place
// in the game's fire table (kit/host_fires.h) is freed (command 721) when that ends, once its ped or vehicle is dead
// or gone, or once the game has put it out, whichever comes first: the game puts fires out itself but keeps their
// places taken until a script frees them, and never frees one otherwise. None is started unless the table has a
// free place, and a starter of many leaves some for the game. A place a script has freed since (and in the same
// frame perhaps given to a fire on another thing or at a point) is no longer the module's and is left alone.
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
// Once a frame, in the game-logic step: forgets the places a script freed, and frees those put out, those whose
// ped or vehicle is dead or gone, and those held over a restart.
void UpdateScriptFires();
// The module's fires held now.
int32_t CountModuleFires();
// At a new game or a load: the game has put out every fire on a ped or vehicle with its script byte kept, and
// nothing but a script frees a place, so each place held is freed at the next step; the runs that started them go
// on without them.
void FreeModuleFiresAfterRestart();
