#pragma once
// Vehicle pool effects: every vehicle, or every one but the player's, at once: fire, tyres, explosions, spins,
// door locks, launches, teleports, deletions, god mode, the one-hit-kill switches, and the player's pad in every
// car.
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
void GiveRandomCarABombStart(CChaosEffect* effect);
void UnlockAllCarsTick(CChaosEffect* effect);
void LaunchAllCarsStart(CChaosEffect* effect);
void TrafficExplodesWhenHitTick(CChaosEffect* effect);
void GlobalCarGodmodeTick(CChaosEffect* effect);
void TeleportAllVehiclesToYouStart(CChaosEffect* effect);
void TeleportAllVehiclesInFrontOfYouStart(CChaosEffect* effect);
void DeleteAllCarsStart(CChaosEffect* effect);
