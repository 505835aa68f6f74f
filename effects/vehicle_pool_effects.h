#pragma once
// Vehicle pool effects: every vehicle, or every one but the player's, at once: fire, tyres, explosions, spins,
// door locks, launches, teleports, deletions, god mode, the one-hit-kill switches, and the player's pad in every
// car.
#include "kit/host_memory.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void SpinningTrafficTick(CChaosEffect* effect);
void FullySimulatedTrafficTick(CChaosEffect* effect);
void SetAllCarsOnFireStart(CChaosEffect* effect);
void BurstAllCarsTyresStart(CChaosEffect* effect);
void BeybladesTick(CChaosEffect* effect);
void ExplodeRandomCarStart(CChaosEffect* effect);
void LockAllCarsTick(CChaosEffect* effect);
void PhantomTrafficTick(CChaosEffect* effect);
void VehicleOhkoTick(CChaosEffect* effect);
void GlobalVehicleOhkoTick(CChaosEffect* effect);
void YouControlEveryCarTick(CChaosEffect* effect);
// A car "You Control Every Car" took gets back the driver it had (if he still sits in it) and its own lock; the
// module does this before it deletes a car. Nothing for any other car.
void GiveBackTakenCar(HostAddr vehicle);
void GiveRandomCarABombStart(CChaosEffect* effect);
void UnlockAllCarsTick(CChaosEffect* effect);
void LaunchAllCarsStart(CChaosEffect* effect);
void TrafficExplodesWhenHitTick(CChaosEffect* effect);
void GlobalCarGodmodeTick(CChaosEffect* effect);
void TeleportAllVehiclesToYouStart(CChaosEffect* effect);
void TeleportAllVehiclesInFrontOfYouStart(CChaosEffect* effect);
void DeleteAllCarsStart(CChaosEffect* effect);
