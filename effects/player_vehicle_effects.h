#pragma once
// Player vehicle effects: what befalls the player's vehicle (fire, explosions, tyres, bombs, chances) and how it
// drives (speed, spins, steering and pedals taken over, flying), and the trainer's vehicle options borrowed.
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void ExplodeCarStart(CChaosEffect* effect);
void ExplodeOnFootStart(CChaosEffect* effect);
void SetCarOnFireStart(CChaosEffect* effect);
void CarSpeedupStart(CChaosEffect* effect);
void HonkBoostingTick(CChaosEffect* effect);
void NeedForSpeedTick(CChaosEffect* effect);
void RandomCarColorStart(CChaosEffect* effect);
void HydraulicsTick(CChaosEffect* effect);
void DefinitiveEditionStart(CChaosEffect* effect);
void DefinitiveEditionTick(CChaosEffect* effect);
void Juiced2DsTick(CChaosEffect* effect);
void StopStart(CChaosEffect* effect);
void WrongWayTick(CChaosEffect* effect);
void LetItRipTick(CChaosEffect* effect);
void BadFlyingCarsTick(CChaosEffect* effect);
void GiveCarABombTick(CChaosEffect* effect);
void OnePercentChanceOfEngineDamageTick(CChaosEffect* effect);
void OnePercentChanceOfExplodeCarTick(CChaosEffect* effect);
void BurstCarTyresStart(CChaosEffect* effect);
void PopOneTireStart(CChaosEffect* effect);
void RipHarderTick(CChaosEffect* effect);
void CruiseControlTick(CChaosEffect* effect);
void TeslaModeTick(CChaosEffect* effect);
void HalfSteeringTick(CChaosEffect* effect);
void ReverseGearTick(CChaosEffect* effect);
void RandomTirePoppingTick(CChaosEffect* effect);
void WheelsGoBrrTick(CChaosEffect* effect);
void SaVehicleAirControlTick(CChaosEffect* effect);
void CarGodmodeTick(CChaosEffect* effect);
void VehicleMountedRocketsTick(CChaosEffect* effect);
void RotatoryEnginesTick(CChaosEffect* effect);
// At the game's restart (a new game or a load): the car turning is of the world before; the next tick starts at 0
// degrees.
void ForgetRotaryCarAtRestart();
void IgniteCarStart(CChaosEffect* effect);
void GoodFlyingCarsTick(CChaosEffect* effect);
void DeleteCarStart(CChaosEffect* effect);

// The trainer's "Car Fix Loop" on while the run runs; what the player had comes back after the last run holding it.
void HoldCarFixLoop(const CChaosEffect* run);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kDefinitiveEditionEffect{"Definitive Edition"};
