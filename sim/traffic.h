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

// The game's list of the two cars the player last entered (not a mission's), which its removal of distant traffic
// spares (`RemoveFromInterestingVehicleList` 0x41F7A0 takes one off). The simulated host notes the car he sits in at
// each of its removals of distant traffic; a car already on it is noted again, else it takes a free entry or the one
// noted longest ago. The game's own clearings take a car off before they delete it; 166 does not, and the list keeps
// the address, so a car made later in the same slot is spared too. A respawn and a restart empty it.
inline constexpr int kInterestingVehicles = 2;
void NoteInterestingVehicle(HostAddr vehicle);
bool IsInterestingVehicle(HostAddr vehicle);
void RemoveFromInterestingVehicleList(HostAddr vehicle);
void ForgetInterestingVehicles();

// The vehicle the game's crane has in its hook (the runner's `crane`; 0 none), which
// `IsThisCarBeingTargettedByAnyCrane` 0x5451E0 answers for and the removal of distant traffic spares. Kept as an
// address until it is set again or a restart.
void SetCraneTarget(HostAddr vehicle);
HostAddr CraneTarget();

// Vehicle fields only the game's own clearing reads (the module never does).
inline constexpr HostField<uint32_t> kVehicleTimeOfDeath{0x210, kGiven};    // game ms it was wrecked
inline constexpr uint8_t kVehicleFadingOut = 0x08;                          // bit of kVehicleFlags1F7
// Who made a car, past the two above: parked (a car generator's); permanent is kit's kCreatedPermanent.
inline constexpr uint8_t kCreatedByParked = 3;

// A vehicle blows up, as 523 and the game's own explosions leave it: health 0, wrecked (status 5) since now
// (+0x210), an explosion where it stands.
void BlowUpVehicle(HostAddr vehicle);

// Set, the car is drawn as a burnt-out wreck (the game's bRenderScorched, +0x52 bit 4).
inline constexpr uint8_t kVehicleRenderScorched = 0x10;  // bit of kEntityFlagsB
// The game's BlowUpCar, where a burning car's time runs out: nothing while the car's own bCanBeDamaged (+0x1F7 bit
// 6) is clear; else it blows up as above, is drawn scorched, and every ped seated in it dies whatever his immunity.
void BlowUpCar(HostAddr vehicle);
// Every vehicle's bCanBeDamaged set or cleared, as SET_PLAYER_CONTROL (436) does for a scene and after it.
void SetAllCarsCanBeDamaged(bool can);

// The game's CanBeDeleted, the one test its own clearing (distant traffic, stuck cars, a respawn's clearing, the space
// a command clears) asks of a vehicle, and the host routine the module asks too: no one getting in or out, no mission
// ped inside (the player is one), no one inside in a ped state (+0x224) other than driving (44) or dead (49), not made
// by a mission or as permanent.
// Its own clearing takes only unlocked ones made by random traffic or a car generator: cars the runner's `create` or
// a test makes (made by 0, nobody's traffic) are not the game's to clear (a choice: sim/HOST.md).
bool VehicleCanBeDeleted(HostAddr vehicle);
// What the game's own clearing takes: an unlocked car made by random traffic or a car generator that CanBeDeleted
// passes.
bool IsDeletableTraffic(HostAddr vehicle);

// The game's ClearExcitingStuffFromArea as a respawn runs it: within `radius` across the ground, every ped on foot
// that is neither the player nor a mission's, and every vehicle its clearing may take (above) with its occupants, is
// deleted; fires there are put out (their script bytes kept), explosions there end, and every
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
