#pragma once
// Ped pool effects: every ped at once (weapons given or taken, fire, explosions, launches, deaths, a pile around
// the player), ticks over every ped (god mode, aim, marks, vehicles left, the player ignored, one model for new
// peds), and peds made (from the sky, or two of each that dies).
struct CChaosEffect;

// Registry callbacks, in registry order.
void AimbotPedsTick(CChaosEffect* effect);
void EveryoneLeavesAllVehiclesTick(CChaosEffect* effect);
void EveryoneIgnoresPlayerTick(CChaosEffect* effect);
void ExplosivePedsTick(CChaosEffect* effect);
void GiveEveryoneRpgsStart(CChaosEffect* effect);
void GodmodeForAllPedsTick(CChaosEffect* effect);
void IgniteAllPedsStart(CChaosEffect* effect);
void LaunchAllPedsStart(CChaosEffect* effect);
void ExplodeAllPedsStart(CChaosEffect* effect);
void DisarmAllPedsStart(CChaosEffect* effect);
void GiveEveryoneM4sStart(CChaosEffect* effect);
void GiveEveryoneSnipersStart(CChaosEffect* effect);
void InaccuratePedsTick(CChaosEffect* effect);
void KillAllCopsStart(CChaosEffect* effect);
void GiveEveryoneRandomWeaponsStart(CChaosEffect* effect);
void EveryoneIsClaudeTick(CChaosEffect* effect);
void GodmodeForEveryoneTick(CChaosEffect* effect);
void MitosisOnPedDeathTick(CChaosEffect* effect);
// At the game's restart (a new game or a load): the dead marks, by pool slot, are taken anew from the pool then.
void ForgetMitosisMarksAtRestart();
void ItsRainingMenTick(CChaosEffect* effect);
void KillRandomPedStart(CChaosEffect* effect);
void KillAllNearbyPedsStart(CChaosEffect* effect);
void RemoveGodmodeFromEveryoneTick(CChaosEffect* effect);
void TeleportAllPedsToYouStart(CChaosEffect* effect);
