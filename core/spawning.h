#pragma once
// Spawning a vehicle or a ped at a point, as the effects and the deals game do.
#include <cstdint>

#include "kit/host_memory.h"

// Loads the model and creates the entity at the point facing `heading` degrees; without `keep` the host takes
// it back at once (it is the host's to remove). 0 when creation failed.
HostAddr SpawnVehicleAt(int32_t model, float x, float y, float z, float heading, bool keep);
HostAddr SpawnPedAt(int32_t model, int32_t pedType, float x, float y, float z, float heading, bool keep);
