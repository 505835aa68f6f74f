#pragma once
// The peds spawned as bodyguards ("Spawn Options" > "Bodyguards"). The game's follower drops his leader for good
// once more than 30 m from him, so a teleport would leave them behind: the module keeps them with the player.
#include "kit/host_memory.h"

// Keeps a ped SpawnPed made a follower of the player. With every place taken by a live follower, the ped follows
// as the game lets him and is not kept.
void KeepBodyguard(HostAddr ped);
// Per game step, before the game's own ped step: a kept follower who is dead or gone is forgotten; one who dropped
// the player is led again; one out of the follower's reach is brought near him, through the game's off-screen warp
// while that can bring him within reach, else by his own teleport to a ground spot the camera does not see, while
// he is himself (not dying, in a vehicle, knocked down or in the air).
void KeepBodyguardsWithPlayer();
// At the game's restart (a new game or a load): the followers are of the world before, and the save's own peds may
// stand in their pool slots with the same flag bytes. All are forgotten without a command.
void ForgetBodyguardsAtRestart();
