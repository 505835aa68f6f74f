#pragma once
// The rockets of "Vehicle-Mounted Rockets". The host's projectile routine places its projectile by the owner and
// its aim; while a pair is fired, the call it makes to add the new projectile to the world is redirected to put it
// at the muzzle instead, and put back after the pair.
#include "kit/host_memory.h"

// Two rockets from beside the vehicle's nose, one a side, along its heading.
void FireRocketPair(HostAddr vehicle);
