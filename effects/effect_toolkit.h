#pragma once
// The small toolkit that effects of several families share: random numbers on the 0.01 grid, killing the
// player on foot, moving an entity out of its vehicle, clearing proof bits, spawning at a point, radar blips,
// rockets in a ped's name.
#include <cstdint>

#include "core/host_helpers.h"  // KillPlayerOnFoot, shared with the minigames
#include "core/spawning.h"
#include "kit/host_memory.h"

struct CChaosEffect;

// A value in [a, b] on the 0.01 grid, from an mt19937 seeded 5489 on first use: the same sequence in every run
// and on every build.
float RandomFloat(float a, float b);
// Takes the entity out of any vehicle by putting it at (0, 0, 0); the caller moves it on to where it belongs.
void TeleportEntity(HostAddr entity);
// Clears the host's damage-proof bits so the entity can be hurt and destroyed; 0 does nothing.
void ClearEntityProofs(HostAddr entity);
// A radar blip of that size at the point; its handle, or -1 when the radar had no free trace for it.
int32_t AddRadarBlip(float x, float y, float z, float size);
// A rocket from the point along the direction in the owner's name: the host fires along its owner's forward row
// from where he stands, so the owner is turned and moved for the shot and put back after it.
void FireRocketAs(HostAddr owner, const CVector3& from, const CVector3& direction);

// Plays the sound for the run and keeps its stream in the run's user word (0 there when the file cannot play).
void PlayEffectSound(CChaosEffect* effect, const char* path, float volume);
// The run lasts exactly as long as its sound, its clock at the sound's position; without its sound (never played,
// or played out and gone) it ends.
void SyncEffectToSound(CChaosEffect* effect);
