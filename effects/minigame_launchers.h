#pragma once
// Minigame launchers and late effects: the effects that start the minigames (the three chat-only ones
// included) and a group of late additions.
#include "chaos/effect_handle.h"
#include "minigames/deals/distribution_deals.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void GuitarHeroTick(CChaosEffect* effect);
void PlantsVsZombiesTick(CChaosEffect* effect);
void HardcorePlantsVsZombiesTick(CChaosEffect* effect);
void SuspendMissionFlowTick(CChaosEffect* effect);
void HesoyamStart(CChaosEffect* effect);
void MinigamePongStart(CChaosEffect* effect);
void MinigameHardcorePongStart(CChaosEffect* effect);
void MinigameTetrisStart(CChaosEffect* effect);
void MinigameHardcoreTetrisStart(CChaosEffect* effect);
void MinigameGuitarHeroStart(CChaosEffect* effect);
void MinigameSnakeStart(CChaosEffect* effect);
void MinigameHardcoreSnakeStart(CChaosEffect* effect);
void MinigamePlantsVsZombiesStart(CChaosEffect* effect);
void MinigameHardcorePlantsVsZombiesStart(CChaosEffect* effect);
void BigRigsHandlingTick(CChaosEffect* effect);
// At the game's restart (a new game or a load): the next tick takes the car as it stands in the world then.
void ForgetBigRigsCarAtRestart();
void UpAndDownStart(CChaosEffect* effect);
void UpAndDownTick(CChaosEffect* effect);
void LaunchIntoNarniaStart(CChaosEffect* effect);
void LaunchIntoNarniaTick(CChaosEffect* effect);
void ChatControlsTetrisStart(CChaosEffect* effect);
void FakeDeleteAllSavegamesStart(CChaosEffect* effect);
void MinigameDistributionLiteStart(CChaosEffect* effect);
void ForcedDistributionStart(CChaosEffect* effect);

// The vertical push of "Up & Down" on every active vehicle and ped and the first-person movement: a speed of
// force x -0.008 per unit of time step (negative lifts).
void PushAllVertically(float force);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kGuitarHeroMinigameEffect{"Minigame: Guitar Hero"};
inline constinit EffectHandle kHardcorePvzMinigameEffect{"Minigame: Hardcore Plants vs Zombies"};
// ("Forced Distribution" is the deals game's: kForcedDistributionEffect.)
// The effects the deals game waits for before it gives the player a van, and the one that keeps customers away.
inline constinit EffectHandle kNoControlEffect{"No Control"};
inline constinit EffectHandle kExitCurrentVehicleEffect{"Exit Current Vehicle"};
inline constinit EffectHandle kEveryoneLeavesAllVehiclesEffect{"Everyone Leaves All Vehicles"};
inline constinit EffectHandle kAttackNearestPedEffect{"Attack Nearest Ped"};
inline constinit EffectHandle kBikiniBottomEffect{"Bikini Bottom"};
inline constinit EffectHandle kEveryoneIgnoresPlayerEffect{"Everyone Ignores Player"};
