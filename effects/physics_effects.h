#pragma once
// Physics and force effects: gravity, shaking, fields around the player, wind, bouncing, hovering,
// snapping positions and stacking.

#include "kit/host_memory.h"

struct CChaosEffect;

// Adds dz to the vertical move speed of every active vehicle (woken from the cheap traffic first) and ped, and dz x 50
// to the first-person movement's velocity: the gravities and "Up & Down".
void AddVerticalSpeedToActive(float dz);

// Puts the entity on top of the base, turned as the base is and at rest: a vehicle base's box top and the
// entity's box bottom give the height, else 2 units.
void AttachEntityOnTop(HostAddr entity, HostAddr base);

// Registry callbacks, in registry order.
void EarthquakeTick(CChaosEffect* effect);
void InvertCurrentVelocityStart(CChaosEffect* effect);
void RelativeCarGravityTick(CChaosEffect* effect);
void ColliderIHardlyKnowHerTick(CChaosEffect* effect);
void NoCarGravityTick(CChaosEffect* effect);
void NoGravityTick(CChaosEffect* effect);
void JumpForwardStart(CChaosEffect* effect);
void GravityFieldTick(CChaosEffect* effect);
void ForcefieldTick(CChaosEffect* effect);
void X2GravityTick(CChaosEffect* effect);
void X10GravityTick(CChaosEffect* effect);
void AlienRayTick(CChaosEffect* effect);
void LiftMeUpStart(CChaosEffect* effect);
void LiftMeUpTick(CChaosEffect* effect);
void BouncyCarsTick(CChaosEffect* effect);
void SlightlyBouncyCarsTick(CChaosEffect* effect);
void VeryBouncyCarsTick(CChaosEffect* effect);
void PinballTick(CChaosEffect* effect);
void PhysicsHaveLeftTheChatTick(CChaosEffect* effect);
void GrugSmashStart(CChaosEffect* effect);
void PacketLossTick(CChaosEffect* effect);
void EarthquakeWhileSomeonesPlayingDubstepTick(CChaosEffect* effect);
void HyperGravityFieldTick(CChaosEffect* effect);
void StrongWindTick(CChaosEffect* effect);
void ReverseForcefieldTick(CChaosEffect* effect);
void MagnetCarsTick(CChaosEffect* effect);
void FloatingPointInaccuracyTick(CChaosEffect* effect);
void ExtremeFloatingPointInaccuracyTick(CChaosEffect* effect);
void AttachToNearestCarTick(CChaosEffect* effect);
void PpHopTick(CChaosEffect* effect);
void HoverCarsTick(CChaosEffect* effect);
void JengaTick(CChaosEffect* effect);
void AttachNearestPedToYouTick(CChaosEffect* effect);
