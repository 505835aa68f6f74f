#include "effects/physics_effects.h"

// The effects of this family come with their own issue; until then their callbacks do nothing.
void EarthquakeTick(CChaosEffect*) {}
void InvertCurrentVelocityStart(CChaosEffect*) {}
void RelativeCarGravityTick(CChaosEffect*) {}
void ColliderIHardlyKnowHerTick(CChaosEffect*) {}
void NoCarGravityTick(CChaosEffect*) {}
void NoGravityTick(CChaosEffect*) {}
void JumpForwardStart(CChaosEffect*) {}
void GravityFieldTick(CChaosEffect*) {}
void ForcefieldTick(CChaosEffect*) {}
void X2GravityTick(CChaosEffect*) {}
void X10GravityTick(CChaosEffect*) {}
void AlienRayTick(CChaosEffect*) {}
void LiftMeUpStart(CChaosEffect*) {}
void LiftMeUpTick(CChaosEffect*) {}
void BouncyCarsTick(CChaosEffect*) {}
void SlightlyBouncyCarsTick(CChaosEffect*) {}
void VeryBouncyCarsTick(CChaosEffect*) {}
void PinballTick(CChaosEffect*) {}
void PhysicsHaveLeftTheChatTick(CChaosEffect*) {}
void GrugSmashStart(CChaosEffect*) {}
void PacketLossTick(CChaosEffect*) {}
void EarthquakeWhileSomeonesPlayingDubstepTick(CChaosEffect*) {}
void HyperGravityFieldTick(CChaosEffect*) {}
void StrongWindTick(CChaosEffect*) {}
void ReverseForcefieldTick(CChaosEffect*) {}
void MagnetCarsTick(CChaosEffect*) {}
void FloatingPointInaccuracyTick(CChaosEffect*) {}
void ExtremeFloatingPointInaccuracyTick(CChaosEffect*) {}
void AttachToNearestCarTick(CChaosEffect*) {}
void PpHopTick(CChaosEffect*) {}
void HoverCarsTick(CChaosEffect*) {}
void JengaTick(CChaosEffect*) {}
void AttachNearestPedToYouTick(CChaosEffect*) {}
