#pragma once
// The peds spawned as bodyguards ("Spawn Options" > "Bodyguards"). The game's follower drops his leader for good
// once more than 30 m from him, so a teleport would leave them behind: the module keeps them with the player.
#include "kit/host_memory.h"

// Keeps a ped SpawnPed made a follower of the player. With every place taken by a live follower, the ped follows
// as the game lets him and is not kept.
void KeepBodyguard(HostAddr ped);
// Per game step, before the game's own ped step: a kept follower who is dead or gone is forgotten; one who dropped
// the player is led again once within reach of him or of the game's warp; one out of the follower's reach is brought
// near him, through the game's off-screen warp while that can bring him within reach, else by his own teleport to a
// ground spot within reach of him, out of the water, that the camera does not see, while the game counts him in
// control of himself (not dying, in or getting into or out of a vehicle, knocked down, arrested or in the air). With
// nowhere to go (the player over the sea, or high above the ground) he idles where he stands.
void KeepBodyguardsWithPlayer();
// At the game's restart (a new game or a load): the followers are of the world before, and the save's own peds may
// stand in their pool slots with the same flag bytes. All are forgotten without a command.
void ForgetBodyguardsAtRestart();
