/*
 * Declares the free functions that the effect registry calls to begin an effect (Start) and to
 * keep it going (Tick), each handed the effect's own record. Some pairs share state through that
 * record: PacifistStart and KillPlayerFourTimesStart set m_nUserValue, which their Ticks then
 * compare, so Start has to come first. Some Ticks clean up when IsRunning() is false, so they need
 * a further call once the run has ended.
 */
#pragma once
// Player and ped effects: gifts and losses, teleports, wanted levels, deadly rules, loops over the ped pool,
// weapon ranges, spawners and borrowed trainer options.

#include "chaos/effect_handle.h"

struct CChaosEffect;

// Registry callbacks, in registry order.
void OneBulletMagsTick(CChaosEffect* effect);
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
void OneHitKoTick(CChaosEffect* effect);
void BankruptStart(CChaosEffect* effect);
void GiveSniperRifleStart(CChaosEffect* effect);
void GiveRpgStart(CChaosEffect* effect);
void GiveGrenadeStart(CChaosEffect* effect);
void GiveMolotovStart(CChaosEffect* effect);
void GiveALotOfHealthStart(CChaosEffect* effect);
void IgnitePlayerStart(CChaosEffect* effect);
void LaunchPlayerStart(CChaosEffect* effect);
void KillPlayerStart(CChaosEffect* effect);
void SixStarWantedLevelStart(CChaosEffect* effect);
void ClearWantedLevelStart(CChaosEffect* effect);
void TeleportToNorthBlipStart(CChaosEffect* effect);
void GiveEveryoneM4sStart(CChaosEffect* effect);
void GiveEveryoneSnipersStart(CChaosEffect* effect);
void GiveInfiniteAmmoStart(CChaosEffect* effect);
void MillionaireStart(CChaosEffect* effect);
void VoidWarpStart(CChaosEffect* effect);
void SwitchToUnarmedStart(CChaosEffect* effect);
void InaccuratePedsTick(CChaosEffect* effect);
// Death comes at 1 health or less, not 0: from 34 health the hit leaves 1 and still kills.
void TakeDamageStart(CChaosEffect* effect);
void AirbreakTick(CChaosEffect* effect);
void GodmodeTick(CChaosEffect* effect);
void StickyOneStarWantedLevelTick(CChaosEffect* effect);
void RemoveArmorStart(CChaosEffect* effect);
void TeleportToAirportStart(CChaosEffect* effect);
void NeverTiredTick(CChaosEffect* effect);
void TeleportToHeavenStart(CChaosEffect* effect);
void PacifistStart(CChaosEffect* effect);
// Compares the game's kill counter with m_nUserValue, so several kills between two ticks cost one
// death. After RetakePacifistCountsAtRestart the first tick only stores the new count.
void PacifistTick(CChaosEffect* effect);
void OnePercentChanceOfDeathStart(CChaosEffect* effect);
void ISaidSomethingNiceNotExpensiveStart(CChaosEffect* effect);
void IKnowAPlaceAtTheEdgeOfTheRedLightDistrictStart(CChaosEffect* effect);
void CanYaTakeThisPieceStart(CChaosEffect* effect);
void NeverWantedTick(CChaosEffect* effect);
void KillAllCopsStart(CChaosEffect* effect);
void NoShootingAllowedTick(CChaosEffect* effect);
void TeleportToRandomVehicleStart(CChaosEffect* effect);
void GiveEveryoneRandomWeaponsStart(CChaosEffect* effect);
// Money above zero is replaced by the debt, not reduced: 500 becomes -1000000, while -200 becomes
// -1000200.
void InvestInCryptoStart(CChaosEffect* effect);
void InvestInCryptoTick(CChaosEffect* effect);
void TeleportNoReplaysLRatioStart(CChaosEffect* effect);
void TeleportNoReplaysLRatioTick(CChaosEffect* effect);
void VehicularBulletsTick(CChaosEffect* effect);
// A slot with fewer than 2 rounds in its clip keeps that clip and gets 69 in total; others get 138
// in total, 69 of them in the clip.
void VeryNiceTick(CChaosEffect* effect);
void LongVoidWarpTick(CChaosEffect* effect);
void EveryoneIsClaudeTick(CChaosEffect* effect);
// The first tick records the start island; the tick that finds the run over re-arms that latch,
// without which the next run would keep the old island.
void DontTryAndLeaveTownTick(CChaosEffect* effect);
void GodmodeForEveryoneTick(CChaosEffect* effect);
void InfiniteWeaponRangeTick(CChaosEffect* effect);
void NoRangeTick(CChaosEffect* effect);
void SlowBleedingTick(CChaosEffect* effect);
// The chat channel's own effects, registered by the HUD step.
void KillPlayerFourTimesStart(CChaosEffect* effect);
void KillPlayerFourTimesTick(CChaosEffect* effect);
void MidnightKillStart(CChaosEffect* effect);
void HealthAndWeaponsStart(CChaosEffect* effect);
void TeleportFarAwayStart(CChaosEffect* effect);
// The first tick after firing stops gives one more kick.
void HeavyWeaponRecoilTick(CChaosEffect* effect);
void MitosisOnPedDeathTick(CChaosEffect* effect);
void AirportTaxiStart(CChaosEffect* effect);
void NoHealingTick(CChaosEffect* effect);
void ItsRainingMenTick(CChaosEffect* effect);
void KillRandomPedStart(CChaosEffect* effect);
void KillAllNearbyPedsStart(CChaosEffect* effect);
void RemoveGodmodeFromEveryoneTick(CChaosEffect* effect);
void TeleportAllPedsToYouStart(CChaosEffect* effect);

// Handles of this family's effects, for the code that asks about them (chaos/effect_handle.h).
inline constinit EffectHandle kGodmodeEffect{"Godmode"};
