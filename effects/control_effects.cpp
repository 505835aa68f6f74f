#include "effects/control_effects.h"

#include "chaos/chaos_effect.h"
#include "trainer/player_options.h"

void UpdateInputDelay() {}

// ---- "Mirrored Controls": the trainer's mirrored controls while it runs (the game-logic step mirrors the pad).
void MirroredControlsTick(CChaosEffect* run) { g_bMirrorControls = run->IsRunning(); }

// The effects of this family come with their own issue; until then their callbacks do nothing.
void NoControlTick(CChaosEffect*) {}
void ExitCurrentVehicleTick(CChaosEffect*) {}
void PedalToTheMetalTick(CChaosEffect*) {}
void NoSprintingTick(CChaosEffect*) {}
void SteerBiasRightTick(CChaosEffect*) {}
void SteerBiasLeftTick(CChaosEffect*) {}
void DravenholtModeTick(CChaosEffect*) {}
void DisableLeftRightMovementTick(CChaosEffect*) {}
void DisableForwardBackwardsMovementTick(CChaosEffect*) {}
void ForceAccelerationTick(CChaosEffect*) {}
void ForcedWalkTick(CChaosEffect*) {}
void ForcedShootTick(CChaosEffect*) {}
void ForcedAimTick(CChaosEffect*) {}
void ForcedLookBehindTick(CChaosEffect*) {}
void DisableShootingTick(CChaosEffect*) {}
void DisableAimingTick(CChaosEffect*) {}
void DisableLookBehindTick(CChaosEffect*) {}
void DisableBrakesTick(CChaosEffect*) {}
void VehicleComedyControlsTick(CChaosEffect*) {}
void FaultyGasPedalTick(CChaosEffect*) {}
void HalfBrakesTick(CChaosEffect*) {}
void CrazySteeringTick(CChaosEffect*) {}
void InvertedSteeringTick(CChaosEffect*) {}
void HandbrakeTick(CChaosEffect*) {}
void LockMouseAndRightStickTick(CChaosEffect*) {}
void NoSteeringTick(CChaosEffect*) {}
void BalloonPedalsTick(CChaosEffect*) {}
void ParnixModeTick(CChaosEffect*) {}
void SimonSaysTick(CChaosEffect*) {}
void EightBitSteeringTick(CChaosEffect*) {}
void DelayedControlsTick(CChaosEffect*) {}
void SlightlyDelayedControlsTick(CChaosEffect*) {}
void StadiaModeTick(CChaosEffect*) {}
void QuakeHalfLifeMovementTick(CChaosEffect*) {}
void InvertMouseAndRightStickTick(CChaosEffect*) {}
