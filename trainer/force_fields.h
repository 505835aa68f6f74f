#pragma once
// The force fields chaos effects apply to every vehicle each frame: one pushes the player away from vehicles
// near him, the other draws near vehicles to him. Neither acts on the vehicle he controls.
#include "kit/host_memory.h"

// Within 30 units: the player (or the vehicle he sits in) is pushed away from the vehicle, per axis; on foot and
// on the ground he is also lifted by 0.5.
void ApplyReverseForcefield(HostAddr vehicle);
// Within 25 units: the vehicle's x and y speed turn towards the player.
void ApplyMagnetCar(HostAddr vehicle);
