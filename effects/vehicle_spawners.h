#pragma once
// Vehicle spawners: cars, tanks, trucks and taxis made beside, above or ahead of the player, and the park table.
struct CChaosEffect;

// Registry callbacks, in registry order.
void SpawnDodoStart(CChaosEffect* effect);
void SpawnRandomCarStart(CChaosEffect* effect);
void RainingCarsStart(CChaosEffect* effect);
void SpawnRhinoStart(CChaosEffect* effect);
void SpawnRhinoQuestionStart(CChaosEffect* effect);
void SpawnRhinoQuestionTick(CChaosEffect* effect);
void YouveBeenStruckByStart(CChaosEffect* effect);
void EuroTruckSimulatorStart(CChaosEffect* effect);
void YellowCarStart(CChaosEffect* effect);
void WhydYouLeaveTheKeysUponTheStart(CChaosEffect* effect);
void NeedATaxiStart(CChaosEffect* effect);
