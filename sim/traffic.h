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

// Vehicle fields only the game's own clearing reads (the module never does).
inline constexpr HostField<uint8_t> kVehiclePedsGettingIn{0x1C9, kGiven};   // peds on their way into a seat
inline constexpr HostField<uint8_t> kVehiclePedsGettingOut{0x1CB, kGiven};  // peds on their way out
inline constexpr HostField<uint32_t> kVehicleTimeOfDeath{0x210, kGiven};    // game ms it was wrecked
inline constexpr uint8_t kVehicleFadingOut = 0x08;                          // bit of kVehicleFlags1F7
// Who made a car, past the two above: parked (a car generator's) and permanent (the game's own: helicopters,
// planes, the train).
inline constexpr uint8_t kCreatedByParked = 3, kCreatedByPermanent = 4;

// A vehicle blows up, as 523 and the game's own explosions leave it: health 0, wrecked (status 5) since now
// (+0x210), an explosion where it stands.
void BlowUpVehicle(HostAddr vehicle);

// The game's CanBeDeleted, the one test its own clearing (distant traffic, stuck cars, a respawn's clearing) asks of
// a vehicle: no one getting in or out, no mission ped inside (the player is one), made by random traffic or a car
// generator, not by a mission or as permanent. Cars the runner's `create` or a test makes (made by 0, nobody's
// traffic) are not the game's to delete here (a choice: sim/HOST.md).
bool VehicleCanBeDeleted(HostAddr vehicle);

// The game's ClearExcitingStuffFromArea as a respawn runs it: within `radius` across the ground, every ped on foot
// that is neither the player nor a mission's, and every unlocked vehicle that passes VehicleCanBeDeleted with its
// occupants, is deleted; fires there are put out (their script bytes kept), explosions there end, and every
// projectile goes.
void ClearExcitingStuffFromArea(Vec3 at, float radius);

// The game's removal of its own vehicles, every unpaused frame (sim/HOST.md has the numbers):
// - distant: a deletable, unlocked car farther than 50 across the ground from the player while the camera does not
//   see it, or farther than 130, is deleted; one the camera sees starts to fade out (+0x1F7 bit 3) and is deleted
//   once it has faded;
// - stuck: a deletable, unlocked car of the simple status (2), 5 s after the traffic generator made it, off screen
//   and farther than 25, is deleted;
// - wrecks: a wrecked car (status 5) 60 s after it was wrecked (+0x210), off screen and farther than 7.5, is deleted
//   whoever made it, locked or not.
// A deleted car's driver and passengers are flagged with it (script::DeleteEntity).
void RemoveDistantTraffic();

}  // namespace sim
