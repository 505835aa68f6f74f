#pragma once
// The host's traffic generator (routines/traffic.cpp). The simulated host makes traffic only when asked, so that
// the worlds other tests and sessions build stay as they are.
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "sim/world.h"

namespace sim {

// Who made a car, as the host's car makers tell the automobile's constructor, which keeps it at +0x1F4: random
// traffic (a choice of the simulated host's) or a script (a mission's).
inline constexpr uint8_t kCreatedByRandomTraffic = 1, kCreatedByScript = kCreatedByMission;

// Makes `count` parked traffic cars ahead of the player, in two rows at the roadsides, each of a model of the
// host's choice through its call of the automobile's constructor at the random-traffic site; answers the vehicles
// made (a model the constructor gets that the streamer has not loaded makes none and counts a fault, as the real
// host would crash on it).
std::vector<HostAddr> GenerateTraffic(int count);

// The train's 13 carriages (model 144, the train's kind), which the game makes only at its start and at a restart:
// here only when asked (the runner's `train`), in a line from `front` backwards along the heading (degrees, 0 facing
// +y). Answers the carriages made.
inline constexpr int kTrainCarriages = 13;
std::vector<HostAddr> MakeTrain(Vec3 front, float headingDegrees);
// A car the running mission's script makes, through the automobile's constructor as the game's CREATE_CAR does:
// a mission's car (created by 2). 0 when the model is no vehicle's or the pool is full.
HostAddr MakeMissionCar(int16_t model, Vec3 position, float headingDegrees);

// The vehicles the game keeps in tables of its own. A police helicopter as the game's helicopter update adds one
// (model 145, permanent, locked) in the first free of its two police slots, counted among the random helicopters;
// the drug run's plane as 826 makes one (model 146), kept in the game's pointer. 0 when the pool or the slots are
// full. Deleting a helicopter or plane the game keeps (in those tables, or permanent) is a fault: the game goes on
// using the freed slot.
HostAddr MakePoliceHeli(Vec3 position);
HostAddr MakeDrugRunCesna(Vec3 position);
void CountAircraftDeletion(HostAddr vehicle);

// The game's removal of distant traffic, every unpaused frame: a random car (not a mission's, not locked, its driver
// no mission ped) farther than 50 across the ground from the player while the camera does not see it, or farther
// than 130, is deleted,
// its driver flagged with it (script::DeleteEntity).
void RemoveDistantTraffic();

}  // namespace sim
