/*
 * Declares the callbacks that carry out the vehicle effects, each handed its effect by pointer, so
 * a forward declaration of the type is enough. Among the pool-wide effects, a Start does its work
 * in one pass, while a Tick repeats it and mostly asks IsRunning first. Ticks that undo something,
 * such as door locks or borrowed drivers, do so when called with the run over, so one such call
 * must follow the end.
 */
#pragma once
// Vehicle effects: the player's vehicle, the whole vehicle pool, vehicle spawners and borrowed vehicle
// options and host cheat flags.
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void SpawnDodoStart(CChaosEffect* effect);
void SpinningTrafficTick(CChaosEffect* effect);
// LaunchAllCarsStart calls this too, so traffic is woken there only if IsRunning already holds at
// its start.
void FullySimulatedTrafficTick(CChaosEffect* effect);
void ExplodeCarStart(CChaosEffect* effect);
void ExplodeOnFootStart(CChaosEffect* effect);
void SpawnRandomCarStart(CChaosEffect* effect);
void FixCarStart(CChaosEffect* effect);
void RainingCarsStart(CChaosEffect* effect);
void SetCarOnFireStart(CChaosEffect* effect);
void CarSpeedupStart(CChaosEffect* effect);
void SetAllCarsOnFireStart(CChaosEffect* effect);
void BurstAllCarsTyresStart(CChaosEffect* effect);
// Only the z turn speed is replaced, with 0.1; x and y keep their values.
void BeybladesTick(CChaosEffect* effect);
void HonkBoostingTick(CChaosEffect* effect);
void NeedForSpeedTick(CChaosEffect* effect);
void ExplodeRandomCarStart(CChaosEffect* effect);
void LockAllCarsTick(CChaosEffect* effect);
void RandomCarColorStart(CChaosEffect* effect);
void SpawnRhinoStart(CChaosEffect* effect);
// A vehicle goes only if its ownership is 1 or 3, the phantom test fails and TheGameWouldClear
// agrees.
void PhantomTrafficTick(CChaosEffect* effect);
void HydraulicsTick(CChaosEffect* effect);
void SpawnRhinoQuestionStart(CChaosEffect* effect);
void SpawnRhinoQuestionTick(CChaosEffect* effect);
void DefinitiveEditionStart(CChaosEffect* effect);
void DefinitiveEditionTick(CChaosEffect* effect);
void Juiced2DsTick(CChaosEffect* effect);
void StopStart(CChaosEffect* effect);
void WrongWayTick(CChaosEffect* effect);
void LetItRipTick(CChaosEffect* effect);
void YouveBeenStruckByStart(CChaosEffect* effect);
// Shares its switches with the other two one-hit effects: beside a traffic run, global is on and
// sparePlayer off, so the player's car counts too.
void VehicleOhkoTick(CChaosEffect* effect);
void GlobalVehicleOhkoTick(CChaosEffect* effect);
// The driver is recorded only when a car is first taken; recording again on later ticks would
// store the player as the driver to give back.
void YouControlEveryCarTick(CChaosEffect* effect);
void BadFlyingCarsTick(CChaosEffect* effect);
// Only a vehicle of kind 0 is fitted; another pick ends the effect without a second try.
void GiveRandomCarABombStart(CChaosEffect* effect);
void WheelsOnlyPleaseTick(CChaosEffect* effect);
void GiveCarABombTick(CChaosEffect* effect);
void OnePercentChanceOfEngineDamageTick(CChaosEffect* effect);
void OnePercentChanceOfExplodeCarTick(CChaosEffect* effect);
void BurstCarTyresStart(CChaosEffect* effect);
void PopOneTireStart(CChaosEffect* effect);
void EuroTruckSimulatorStart(CChaosEffect* effect);
void RipHarderTick(CChaosEffect* effect);
void CruiseControlTick(CChaosEffect* effect);
void YellowCarStart(CChaosEffect* effect);
void TeslaModeTick(CChaosEffect* effect);
void HalfSteeringTick(CChaosEffect* effect);
void ReverseGearTick(CChaosEffect* effect);
void UnlockAllCarsTick(CChaosEffect* effect);
// Only z speed is overwritten: (3, 4, 0) becomes (3, 4, 10).
void LaunchAllCarsStart(CChaosEffect* effect);
void RandomTirePoppingTick(CChaosEffect* effect);
void WheelsGoBrrTick(CChaosEffect* effect);
void WhydYouLeaveTheKeysUponTheStart(CChaosEffect* effect);
void NeedATaxiStart(CChaosEffect* effect);
void ReinventTheWheelTick(CChaosEffect* effect);
void HopeYouPickedAFwdTick(CChaosEffect* effect);
void RandomTireDroppingTick(CChaosEffect* effect);
void RemoveOneTireTick(CChaosEffect* effect);
void SaVehicleAirControlTick(CChaosEffect* effect);
void BusesEverywhereTick(CChaosEffect* effect);
void BramboltTick(CChaosEffect* effect);
void CarGodmodeTick(CChaosEffect* effect);
void TrafficExplodesWhenHitTick(CChaosEffect* effect);
void VehicleMountedRocketsTick(CChaosEffect* effect);
void RotatoryEnginesTick(CChaosEffect* effect);
void GlobalCarGodmodeTick(CChaosEffect* effect);
void TeleportAllVehiclesToYouStart(CChaosEffect* effect);
// The target is the player's position plus five times his forward row: from (10, 20, 3) facing +y,
// that is (10, 25, 3).
void TeleportAllVehiclesInFrontOfYouStart(CChaosEffect* effect);
void IgniteCarStart(CChaosEffect* effect);
void GoodFlyingCarsTick(CChaosEffect* effect);
void TaxiBugTick(CChaosEffect* effect);
// The player is moved out before his own car can be queued for deletion.
void DeleteAllCarsStart(CChaosEffect* effect);
void DeleteCarStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kDefinitiveEditionEffect{"Definitive Edition"};
