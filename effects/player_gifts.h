#pragma once
// Gifts and losses on the player: weapons, ammunition, health, armour and money given or taken, his wanted level,
// the rules that kill him, the weapons' reach and kick, the trainer's player options borrowed while a run lasts,
// and the chat channel's own effects.
#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void OneBulletMagsTick(CChaosEffect* effect);
void OneHitKoTick(CChaosEffect* effect);
void BankruptStart(CChaosEffect* effect);
void GiveSniperRifleStart(CChaosEffect* effect);
void GiveRpgStart(CChaosEffect* effect);
void GiveGrenadeStart(CChaosEffect* effect);
void GiveMolotovStart(CChaosEffect* effect);
void GiveALotOfHealthStart(CChaosEffect* effect);
void IgnitePlayerStart(CChaosEffect* effect);
void KillPlayerStart(CChaosEffect* effect);
void SixStarWantedLevelStart(CChaosEffect* effect);
void ClearWantedLevelStart(CChaosEffect* effect);
void GiveInfiniteAmmoStart(CChaosEffect* effect);
void MillionaireStart(CChaosEffect* effect);
void SwitchToUnarmedStart(CChaosEffect* effect);
void TakeDamageStart(CChaosEffect* effect);
// Also the tick of the other effects that keep the player alive while they run: the trainer's "Always God Mode"
// and "Health Loop" on, and what the player had set back after the last of them.
void GodmodeTick(CChaosEffect* effect);
void StickyOneStarWantedLevelTick(CChaosEffect* effect);
void RemoveArmorStart(CChaosEffect* effect);
void NeverTiredTick(CChaosEffect* effect);
void PacifistStart(CChaosEffect* effect);
void PacifistTick(CChaosEffect* effect);
// At the game's restart the kill counter is zeroed, and a load gives the save's back: each run takes the count anew
// at its next tick.
void RetakePacifistCountsAtRestart();
void OnePercentChanceOfDeathStart(CChaosEffect* effect);
void ISaidSomethingNiceNotExpensiveStart(CChaosEffect* effect);
void CanYaTakeThisPieceStart(CChaosEffect* effect);
void NeverWantedTick(CChaosEffect* effect);
void NoShootingAllowedTick(CChaosEffect* effect);
void InvestInCryptoStart(CChaosEffect* effect);
void InvestInCryptoTick(CChaosEffect* effect);
void VehicularBulletsTick(CChaosEffect* effect);
void VeryNiceTick(CChaosEffect* effect);
void DontTryAndLeaveTownTick(CChaosEffect* effect);
void InfiniteWeaponRangeTick(CChaosEffect* effect);
void NoRangeTick(CChaosEffect* effect);
void SlowBleedingTick(CChaosEffect* effect);
void HeavyWeaponRecoilTick(CChaosEffect* effect);
void NoHealingTick(CChaosEffect* effect);
// The chat channel's own effects, registered by the HUD step.
void KillPlayerFourTimesStart(CChaosEffect* effect);
void KillPlayerFourTimesTick(CChaosEffect* effect);
void MidnightKillStart(CChaosEffect* effect);
void HealthAndWeaponsStart(CChaosEffect* effect);
void TeleportFarAwayStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kGodmodeEffect{"Godmode"};
