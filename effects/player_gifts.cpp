#include "effects/player_gifts.h"

#include <array>
#include <limits>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "effects/effect_toolkit.h"
#include "effects/player_effect_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"

using namespace player_helpers;

namespace {

constexpr uint8_t kBleedingBit = 0x04;  // byte +0x157

// State kept from one tick to the next, and from one run to the next where the latches say so.
bool g_bDeathChanceBlown = false;
bool g_bRecoilShooting = false;
bool g_bTakeStartIsland = true;
int32_t g_nStartIsland = 0;

HostAddr LocalPlayerInfo() { return GetPlayerInfo(GetLocalPlayerIndex()); }

void SetMoney(int32_t money) { kPlayerInfoMoney.Write(LocalPlayerInfo(), money); }
int32_t Money() { return kPlayerInfoMoney.Read(LocalPlayerInfo()); }

void GivePlayerWeapon(int32_t weapon) { ScriptGiveWeapon(Player(), weapon, kGiftAmmo); }

CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
void SetMoveSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityMoveSpeed.Addr(entity), speed); }
CVector3 CameraRow(uint32_t row) { return kit::Read<CVector3>(GetCameraMatrix() + row); }

void KillWithAchievement(const char* achievement) {
  UnlockAchievement(achievement);
  KillPlayerOnFoot();
}

// The island by the x of the player's position: 0 east of 660, 1 down to -190, 2 west of it.
int32_t GetPlayerIsland() {
  const float x = PlayerPosition().x;
  if (x > 660.0f) return 0;
  if (x > -190.0f) return 1;
  return 2;
}

bool CurrentWeaponIsNotMelee() {
  const HostAddr ped = Player();
  if (ped == 0) return false;
  return !kWeaponIsMeleeType(WeaponSlot(ped, kPedCurrentWeaponSlot.Read(ped)));
}

// Every weapon's range through its hold (core/host_holds.h).
void HoldWeaponRanges(const CChaosEffect* effect, float range) {
  WeaponRanges ranges;
  ranges.fill(range);
  g_WeaponRangesHold.Hold(effect, ranges);
}

}  // namespace

// ---- borrowed trainer options: on while the run runs, what the player had back after the last run holding it ----

// ---- "One Bullet Mags": every magazine holds one bullet.
void OneBulletMagsTick(CChaosEffect* effect) { GlobalHold<g_bOneBulletMags, SetOneBulletMags>().Hold(effect, 1); }

// ---- "One Hit KO": the player dies from any hit.
void OneHitKoTick(CChaosEffect* effect) { GlobalHold<g_bOneHitKO, SetOneHitKo>().Hold(effect, 1); }

// ---- "Never Wanted": the police never want the player.
void NeverWantedTick(CChaosEffect* effect) { GlobalHold<g_bNeverWanted, ToggleNeverWanted>().Hold(effect, 1); }

// ---- "Godmode": the player cannot be hurt.
void GodmodeTick(CChaosEffect* effect) {
  GlobalHold<g_bAlwaysGodMode, ToggleAlwaysGodMode>().Hold(effect, 1);
  GlobalHold<g_bHealthLoop, ToggleHealthLoop>().Hold(effect, 1);
}

// ---- "No Healing": the player's health can only go down.
void NoHealingTick(CChaosEffect* effect) {
  GlobalHold<g_bNoHealthGain, ToggleNoHealthGain>().Hold(effect, 1);
  GlobalHold<g_bNoHealingRunning, SetNoHealingRunning>().Hold(effect, 1);
}

// ---- gifts and losses ----

// ---- "Give Sniper Rifle": a sniper rifle for the player.
void GiveSniperRifleStart(CChaosEffect*) { GivePlayerWeapon(kSniperRifle); }

// ---- "Give RPG": a rocket launcher for the player.
void GiveRpgStart(CChaosEffect*) { GivePlayerWeapon(kRpg); }

// ---- "Give Molotov": molotovs for the player.
void GiveMolotovStart(CChaosEffect*) { GivePlayerWeapon(kMolotov); }

// ---- "Give Grenade": grenades for the player.
void GiveGrenadeStart(CChaosEffect*) { GivePlayerWeapon(kGrenade); }

// ---- "Can ya take this piece?": every weapon gone but a pistol with 100 rounds.
void CanYaTakeThisPieceStart(CChaosEffect*) {
  ScriptRemoveAllWeapons(Player());
  ScriptGiveWeapon(Player(), kColt45, 100);
}

// ---- "Switch to Unarmed": the player's fists in his hands, his chosen slot too: on foot the game puts the chosen
// weapon back in hand every frame.
void SwitchToUnarmedStart(CChaosEffect*) {
  const HostAddr player = Player();
  if (player == 0) return;
  kPedChosenWeaponSlot.Write(player, static_cast<uint8_t>(kUnarmed));
  kPedSelectWeaponSlot(player, kUnarmed);
}

// ---- "Give infinite ammo": every weapon slot full of ammunition.
void GiveInfiniteAmmoStart(CChaosEffect*) {
  for (uint32_t slot = 0; slot < kPedWeaponSlotCount; ++slot) kWeaponSlotTotalAmmo.Write(WeaponSlot(Player(), slot), kGiftAmmo);
}

// ---- "Give A LOT of health": 999 health.
void GiveALotOfHealthStart(CChaosEffect*) { kPedHealth.Write(Player(), 999.0f); }

// ---- "Remove Armor": the player's armour gone.
void RemoveArmorStart(CChaosEffect*) { kPedArmour.Write(Player(), 0.0f); }

// ---- "Bankrupt": the player's money gone.
void BankruptStart(CChaosEffect*) { SetMoney(0); }

// ---- "Millionaire": a million dollars more.
void MillionaireStart(CChaosEffect*) { SetMoney(Money() + 1000000); }

// ---- "I said something nice, not expensive": the player's money set to $7.
void ISaidSomethingNiceNotExpensiveStart(CChaosEffect*) { SetMoney(7); }

// ---- "Ignite Player": the player on fire, put out at the end unless he died first.
void IgnitePlayerStart(CChaosEffect* run) {
  if (!HasFreeFire()) return;
  SetBits(kEntityProofFlags, Player(), kEntityFireProof, false);
  StartPedFire(Player(), run);
}

// ---- "6 Star Wanted Level", "Dead or Alive": the top wanted level; the cap that stood comes back when the run ends.
void SixStarWantedLevelStart(CChaosEffect* effect) { RaiseToTopWantedLevel(effect); }

// ---- "Clear Wanted Level": no wanted level.
void ClearWantedLevelStart(CChaosEffect*) { SetPlayerWantedLevel(0); }

// ---- deadly rules ----

// ---- "Kill Player": the player dies (unless Godmode runs).
void KillPlayerStart(CChaosEffect*) {
  if (kGodmodeEffect.IsActive({.ignoreGate = true})) {
    UnlockAchievement("sabotage_godmode");
    return;
  }
  KillPlayerOnFoot();
}

// ---- "1% chance of death": a one-in-a-hundred chance the player dies.
void OnePercentChanceOfDeathStart(CChaosEffect*) {
  const int32_t n = RuntimeRand() % 100;
  if (n != 48 && !(HasOver34Deals() && n < 50 && !g_bDeathChanceBlown)) return;
  g_bDeathChanceBlown = true;
  KillWithAchievement("chance_blown");
}

// ---- "Take Damage": the player loses 33 health.
void TakeDamageStart(CChaosEffect*) {
  const float health = kPedHealth.Read(Player()) - 33.0f;
  kPedHealth.Write(Player(), health);
  if (health <= 1.0f) KillWithAchievement("takedamage_kill");
}

// ---- "Pacifist": the player dies whenever he kills someone.
// The run's count while it is to be taken anew (the game's counter counts up from 0).
constexpr int32_t kPacifistCountAgain = std::numeric_limits<int32_t>::min();

void PacifistStart(CChaosEffect* effect) { effect->m_nUserValue = kKillCounter.Read(); }

void PacifistTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const int32_t kills = kKillCounter.Read();
  if (kills == effect->m_nUserValue) return;
  const bool counted = effect->m_nUserValue != kPacifistCountAgain;
  effect->m_nUserValue = kills;
  if (counted) KillPlayerOnFoot();
}

void RetakePacifistCountsAtRestart() {
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.IsUsed() && slot.m_Effect.m_pTick == &PacifistTick) slot.m_Effect.m_nUserValue = kPacifistCountAgain;
}

// ---- "No Shooting Allowed": the player dies if he fires.
void NoShootingAllowedTick(CChaosEffect*) {
  if (ScriptIsPedShooting(Player())) KillWithAchievement("no_shooting_failed");
}

// ---- "Slow Bleeding": the player bleeds, losing 1.5 health a second.
void SlowBleedingTick(CChaosEffect* effect) {
  const HostAddr player = Player();
  SetBits(kPedFlags157, player, kBleedingBit, effect->IsRunning());
  const float health = kPedHealth.Read(player) - static_cast<float>(GetFrameSeconds() * 1.5);
  kPedHealth.Write(player, health);
  if (health <= 0.0f) KillPlayerOnFoot();
}

// ---- wanted levels ----

// ---- "Sticky 1 Star Wanted Level": the wanted level held at one star.
void StickyOneStarWantedLevelTick(CChaosEffect*) { SetPlayerWantedLevel(1); }

// ---- "Don't try and leave town": leaving the island he started on brings the top wanted level.
void DontTryAndLeaveTownTick(CChaosEffect* effect) {
  if (g_bTakeStartIsland) {
    g_nStartIsland = GetPlayerIsland();
    g_bTakeStartIsland = false;
  }
  if (GetPlayerIsland() != g_nStartIsland) RaiseToTopWantedLevel(effect);
  if (!effect->IsRunning()) g_bTakeStartIsland = true;
}

// ---- weapons ----

// ---- "Infinite Weapon Range": every weapon reaches across the map.
void InfiniteWeaponRangeTick(CChaosEffect* effect) { HoldWeaponRanges(effect, 9999.0f); }

// ---- "No Range?": every weapon reaches only two units; the clock runs only with a gun on foot.
void NoRangeTick(CChaosEffect* effect) {
  effect->SetClockRunning(!IsPlayerInVehicle() && CurrentWeaponIsNotMelee());
  HoldWeaponRanges(effect, 2.0f);
}

// ---- "Vehicular Bullets": on foot, every shot fires a car.
void VehicularBulletsTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(!IsPlayerInVehicle())) return;
  if (!ScriptIsPedShooting(Player())) return;
  if (VehiclePool().FreeSlots() < 11) return;
  constexpr int32_t kModel = 111;
  LoadModelNow(kModel, 0);
  const CVector3 player = PlayerPosition();
  const HostAddr vehicle = ScriptCreateVehicle(kModel, player.x, player.y, player.z);
  if (vehicle == 0) return;
  const HostAddr matrix = GetEntityMatrix(vehicle);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) kit::Write(matrix + row, CameraRow(row));
  const CVector3 forward = CameraRow(kMatrixForward);
  SetEntityPosition(vehicle, VectorAdd({player.x, player.y, player.z + 1.0f}, VectorScale(forward, 3.0f)));
  SetMoveSpeed(vehicle, VectorScale(forward, 3.0f));
  ScriptReleaseVehicle(vehicle);
}

// ---- "Heavy Weapon Recoil": firing on foot throws the player backwards.
void HeavyWeaponRecoilTick(CChaosEffect* effect) {
  effect->SetClockRunning(!IsPlayerInVehicle());
  const HostAddr player = Player();
  const CVector3 kick = VectorScale(CameraRow(kMatrixForward), 3.0f);
  if (ScriptIsPedShooting(player)) {
    SetMoveSpeed(player, VectorSub(MoveSpeed(player), kick));
    CVector3 at = GetEntityPosition(player);
    at.z += 0.5f;
    SetEntityPosition(player, at);
    g_bRecoilShooting = true;
  } else if (g_bRecoilShooting) {
    SetMoveSpeed(player, VectorSub(MoveSpeed(player), kick));
    g_bRecoilShooting = false;
  }
}

// ---- other ticks and starts ----

// ---- "Never Tired": the player never runs out of breath.
void NeverTiredTick(CChaosEffect* effect) {
  if (effect->IsRunning()) kPedStamina.Write(Player(), kPedStaminaMax.Read(Player()));
}

// ---- "Very Nice": 69 health, 69 armour, 69 rounds, $69,420.
void VeryNiceTick(CChaosEffect*) {
  const HostAddr player = Player();
  kPedHealth.Write(player, 69.0f);
  kPedArmour.Write(player, 69.0f);
  for (uint32_t i = 0; i < kPedWeaponSlotCount; ++i) {
    const HostAddr slot = WeaponSlot(player, i);
    if (kWeaponSlotClip.Read(slot) < 2) {
      kWeaponSlotTotalAmmo.Write(slot, 69);
    } else {
      kWeaponSlotTotalAmmo.Write(slot, 138);
      kWeaponSlotClip.Write(slot, 69);
    }
  }
  SetMoney(69420);
}

// ---- "Invest in Crypto": the player a million dollars in debt.
void InvestInCryptoStart(CChaosEffect*) {
  const int32_t money = Money();
  SetMoney(money < 1 ? money - 1000000 : -1000000);
}

void InvestInCryptoTick(CChaosEffect* effect) {
  if (effect->IsRunning()) return;
  static const char* const kNames[] = {"Invest in Crypto", "Invest in FTX"};
  effect->m_szName = kNames[RuntimeRand() % 2];
}

// ---- the chat channel's own effects ----

// ---- "Four Lives Short": the player killed four times over, once a tick.
void KillPlayerFourTimesStart(CChaosEffect* effect) { effect->m_nUserValue = 0; }

void KillPlayerFourTimesTick(CChaosEffect* effect) {
  if (effect->m_nUserValue >= 4) return;
  ScriptKillPed(Player(), 0);
  ++effect->m_nUserValue;
}

// ---- "Midnight Bleed": the clock at midnight and the player killed; its tick is "Slow Bleeding"'s.
void MidnightKillStart(CChaosEffect*) {
  ScriptSetTimeOfDay(0, 0);
  ScriptKillPed(Player(), 20);
}

// ---- "Care Package": 500 health and every weapon.
void HealthAndWeaponsStart(CChaosEffect*) {
  kPedHealth.Write(Player(), 500.0f);
  GiveAllWeapons();
}

// ---- "Far, Far Away": the player 1000 units out, 1000 up.
void TeleportFarAwayStart(CChaosEffect*) { TeleportPlayerXYZ(1000.0f, 1000.0f, 1000.0f, true); }
