#pragma once
// Control effects and input delay: pad words forced, zeroed, scaled or mirrored before the host reads them,
// steering by rule, "Simon Says" and the delayed replay of the whole input.

struct CChaosEffect;

// Replays the pad, mouse and keyboard state of a moment ago while a delay effect runs (game-logic step).
void UpdateInputDelay();

// Registry callbacks, in registry order.
void NoControlTick(CChaosEffect* effect);
void ExitCurrentVehicleTick(CChaosEffect* effect);
void PedalToTheMetalTick(CChaosEffect* effect);
void NoSprintingTick(CChaosEffect* effect);
void SteerBiasRightTick(CChaosEffect* effect);
void SteerBiasLeftTick(CChaosEffect* effect);
void DravenholtModeTick(CChaosEffect* effect);
void DisableLeftRightMovementTick(CChaosEffect* effect);
void DisableForwardBackwardsMovementTick(CChaosEffect* effect);
void ForceAccelerationTick(CChaosEffect* effect);
void ForcedWalkTick(CChaosEffect* effect);
void ForcedShootTick(CChaosEffect* effect);
void ForcedAimTick(CChaosEffect* effect);
void ForcedLookBehindTick(CChaosEffect* effect);
void DisableShootingTick(CChaosEffect* effect);
void DisableAimingTick(CChaosEffect* effect);
void DisableLookBehindTick(CChaosEffect* effect);
void DisableBrakesTick(CChaosEffect* effect);
void VehicleComedyControlsTick(CChaosEffect* effect);
void FaultyGasPedalTick(CChaosEffect* effect);
void HalfBrakesTick(CChaosEffect* effect);
void MirroredControlsTick(CChaosEffect* effect);
void CrazySteeringTick(CChaosEffect* effect);
void InvertedSteeringTick(CChaosEffect* effect);
void HandbrakeTick(CChaosEffect* effect);
void LockMouseAndRightStickTick(CChaosEffect* effect);
void NoSteeringTick(CChaosEffect* effect);
void BalloonPedalsTick(CChaosEffect* effect);
void ParnixModeTick(CChaosEffect* effect);
void SimonSaysTick(CChaosEffect* effect);
void EightBitSteeringTick(CChaosEffect* effect);
void DelayedControlsTick(CChaosEffect* effect);
void SlightlyDelayedControlsTick(CChaosEffect* effect);
void StadiaModeTick(CChaosEffect* effect);
void QuakeHalfLifeMovementTick(CChaosEffect* effect);
void InvertMouseAndRightStickTick(CChaosEffect* effect);
