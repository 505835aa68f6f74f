#include "effects/player_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/patches.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "effects/effect_toolkit.h"
#include "effects/host_holds.h"
#include "effects/ped_model_hook.h"
#include "effects/world_effects.h"
#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/quake_movement.h"
#include "trainer/menu_actions.h"
#include "trainer/player_options.h"
#include "trainer/spawning.h"

namespace {

constexpr CVector3 kAirportPoint{-1080.0f, -974.0f, 15.0f};
constexpr int32_t kGiftAmmo = 25000;
constexpr float kFullHealth = 100.0f;
constexpr int32_t kTopWantedLevel = 6;
constexpr float kVoidHeight = -50.0f;
constexpr uint8_t kDefaultAccuracy = 60;
constexpr float kLaunchSpeed = 10.0f;

enum Weapon : int32_t { kUnarmed = 0, kColt45 = 2, kM4 = 6, kSniperRifle = 7, kRpg = 8, kMolotov = 10, kGrenade = 11 };
constexpr int32_t kLastGiftWeapon = 12;

// The proof bits the god-mode effects hold: byte +0x53 bits 0-3, byte +0x52 bit 1, and the ped's byte +0x15C bit 1.
constexpr uint8_t kPedGodBit = 0x02;
constexpr uint8_t kExplosiveMarkBit = 0x10;  // byte +0x15C: the peds "Explosive Peds" blows up
constexpr uint8_t kBleedingBit = 0x04;       // byte +0x157

// State kept from one tick to the next, and from one run to the next where the latches say so.
bool g_bDeathChanceBlown = false;
bool g_bRecoilShooting = false;
bool g_bTakeStartIsland = true;
int32_t g_nStartIsland = 0;
double g_dRainTimer = 0.0;
std::vector<uint8_t> g_abMitosisDeadMarks;
bool g_bMitosisTakeMarks = true;

HostAddr Player() { return GetLocalPlayerPed(); }
HostAddr LocalPlayerInfo() { return GetPlayerInfo(GetLocalPlayerIndex()); }

void SetMoney(int32_t money) { kPlayerInfoMoney.Write(LocalPlayerInfo(), money); }
int32_t Money() { return kPlayerInfoMoney.Read(LocalPlayerInfo()); }

CVector3 PlayerPosition() { return GetEntityPosition(Player()); }

void GivePlayerWeapon(int32_t weapon) { ScriptGiveWeapon(Player(), weapon, kGiftAmmo); }

void SetPlayerWantedLevel(int32_t level) {
  const HostAddr wanted = kPedWanted.Read(Player());
  if (wanted != 0) kSetWantedLevel(wanted, level);
}
int32_t PlayerWantedLevel() {
  const HostAddr wanted = kPedWanted.Read(Player());
  return wanted != 0 ? kWantedLevel.Read(wanted) : 0;
}
void RaiseToTopWantedLevel() {
  kSetMaxWantedLevel(kTopWantedLevel);
  SetPlayerWantedLevel(kTopWantedLevel);
}

void SetBits(HostField<uint8_t> field, HostAddr entity, uint8_t bits, bool on) {
  const uint8_t value = field.Read(entity);
  field.Write(entity, static_cast<uint8_t>(on ? value | bits : value & ~bits));
}

template <class F>
void ForEachPed(F&& f) {
  PedPool().ForEach(f);
}
template <class F>
void ForEachOtherPed(F&& f) {
  const HostAddr player = Player();
  PedPool().ForEach([&](HostAddr ped) {
    if (ped != player) f(ped);
  });
}

HostAddr WeaponSlot(HostAddr ped, uint32_t slot) { return kPedWeaponSlots.At(ped, slot, kPedWeaponSlotSize); }

void WriteMoveSpeedZ(HostAddr entity, float z) { kit::Write<float>(kEntityMoveSpeed.Addr(entity) + 8, z); }
CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
void SetMoveSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityMoveSpeed.Addr(entity), speed); }
CVector3 CameraRow(uint32_t row) { return kit::Read<CVector3>(GetCameraMatrix() + row); }

// Health, the proof bits and the ped's god bit follow `on`; health stays where it was set.
void HoldGodmode(HostAddr ped, bool on) {
  kPedHealth.Write(ped, kFullHealth);
  SetBits(kPedFlags15C, ped, kPedGodBit, on);
  SetBits(kEntityProofFlags, ped, kEntityOtherProofs, on);
  SetBits(kEntityFlagsB, ped, kEntityExplosionProof, on);
}

void SetEveryPedsAccuracy(uint8_t accuracy) {
  ForEachPed([&](HostAddr ped) { kPedWeaponAccuracy.Write(ped, accuracy); });
}

void GiveEveryoneWeapon(int32_t weapon) {
  ForEachPed([&](HostAddr ped) { ScriptGiveWeapon(ped, weapon, kGiftAmmo); });
}

// The option follows the run through its own toggle, so the toggle's side effects happen once at each end.
void FollowOption(uint8_t option, bool running, void (*toggle)()) {
  if ((option != 0) != running) toggle();
}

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

// Every weapon's range, the types the host has no record for left out.
using WeaponRanges = std::array<float, kWeaponInfoTypes>;
template <class F>
void ForEachWeaponInfo(F&& f) {
  for (int32_t type = 0; type < kWeaponInfoTypes; ++type) {
    if (const HostAddr info = kGetWeaponInfo(type)) f(type, info);
  }
}
WeaponRanges ReadWeaponRanges() {
  WeaponRanges ranges{};
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { ranges[type] = kWeaponInfoRange.Read(info); });
  return ranges;
}
void WriteWeaponRanges(const WeaponRanges& ranges) {
  ForEachWeaponInfo([&](int32_t type, HostAddr info) { kWeaponInfoRange.Write(info, ranges[type]); });
}
// One hold for both range effects: the one that starts beside the other must not take its ranges for the host's.
SharedHostValue<WeaponRanges> g_WeaponRangesHold{ReadWeaponRanges, WriteWeaponRanges};

void HoldWeaponRanges(const CChaosEffect* effect, float range) {
  WeaponRanges ranges;
  ranges.fill(range);
  g_WeaponRangesHold.Hold(effect, ranges);
}

void TeleportToVoid() {
  const CVector3 at = PlayerPosition();
  TeleportPlayerXYZ(at.x, at.y, kVoidHeight, true);
}

// A copy of the ped one unit to its side, armed and turned as it is; the host's to remove.
void ClonePedBeside(HostAddr ped, bool left) {
  if (ped == 0 || PedPool().FreeSlots() < 25) return;
  const HostAddr matrix = GetEntityMatrix(ped);
  const CVector3 right = kit::Read<CVector3>(matrix + kMatrixRight);
  const CVector3 at = VectorAdd(GetEntityPosition(ped), VectorScale(right, left ? -1.0f : 1.0f));
  const HostAddr clone = ScriptCreatePed(kPedType.Read(ped), kEntityModelIndex.Read(ped), 0.0f, 0.0f, 0.0f);
  if (clone == 0) return;
  const HostAddr cloneMatrix = GetEntityMatrix(clone);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp})
    kit::Write(cloneMatrix + row, kit::Read<CVector3>(matrix + row));
  SetEntityPosition(clone, at);
  kPedWeaponAccuracy.Write(clone, kPedWeaponAccuracy.Read(ped));
  kPedHeadingCurrent.Write(clone, kPedHeadingCurrent.Read(ped));
  kPedHeading.Write(clone, kPedHeading.Read(ped));
  kPedCurrentWeaponSlot.Write(clone, kPedCurrentWeaponSlot.Read(ped));
  for (uint32_t slot = 0; slot < kPedWeaponSlotCount; ++slot) {
    kit::Write(WeaponSlot(clone, slot), kit::Read<std::array<uint32_t, 6>>(WeaponSlot(ped, slot)));
  }
  ScriptReleasePed(clone);
}

bool IsDead(HostAddr ped) { return kPedHealth.Read(ped) <= 0.0f; }

}  // namespace

// ---- borrowed trainer options ----

// ---- "One Bullet Mags": every magazine holds one bullet.
void OneBulletMagsTick(CChaosEffect* effect) { SetOneBulletMags(effect->IsRunning()); }
// ---- "One Hit KO": the player dies from any hit.
void OneHitKoTick(CChaosEffect* effect) { SetOneHitKo(effect->IsRunning()); }
// ---- "Airbreak": the trainer's airbreak: the player flies free through the world.
void AirbreakTick(CChaosEffect* effect) { FollowOption(g_bAirbreak, effect->IsRunning(), ToggleAirbreak); }
// ---- "Never Wanted": the police never want the player.
void NeverWantedTick(CChaosEffect* effect) { FollowOption(g_bNeverWanted, effect->IsRunning(), ToggleNeverWanted); }

// ---- "Godmode": the player cannot be hurt.
void GodmodeTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  FollowOption(g_bAlwaysGodMode, running, ToggleAlwaysGodMode);
  FollowOption(g_bHealthLoop, running, ToggleHealthLoop);
}

// ---- "No Healing": the player's health can only go down.
void NoHealingTick(CChaosEffect* effect) {
  FollowOption(g_bNoHealthGain, effect->IsRunning(), ToggleNoHealthGain);
  SetNoHealingRunning(effect->IsRunning());
}

// ---- "Everyone is Claude": every new ped wears the player's own model.
void EveryoneIsClaudeTick(CChaosEffect* effect) {
  g_nPedModelOverride = 0;
  kRequestModel(0, 0);
  SetPedModelHook(effect->IsRunning());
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

// ---- "Switch to Unarmed": the player's fists in his hands.
void SwitchToUnarmedStart(CChaosEffect*) { kPedSelectWeaponSlot(Player(), kUnarmed); }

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

// ---- "Ignite Player": the player on fire.
void IgnitePlayerStart(CChaosEffect*) {
  SetBits(kEntityProofFlags, Player(), 0x02, false);
  ScriptSetPedOnFire(Player());
}

// ---- "Launch Player": the player (and his vehicle) thrown high into the air.
void LaunchPlayerStart(CChaosEffect*) {
  if (IsPlayerInVehicle()) WriteMoveSpeedZ(kPedVehicle.Read(Player()), kLaunchSpeed);
  WriteMoveSpeedZ(Player(), kLaunchSpeed);
  QuakeMovementAddVelocity(0.0f, 0.0f, 500.0f);  // only while the first-person movement is on
}

// ---- "6 Star Wanted Level", "Dead or Alive": the top wanted level.
void SixStarWantedLevelStart(CChaosEffect*) { RaiseToTopWantedLevel(); }
// ---- "Clear Wanted Level": no wanted level.
void ClearWantedLevelStart(CChaosEffect*) { SetPlayerWantedLevel(0); }

// ---- teleports ----

// ---- "Teleport to Airport": the player at the airport.
void TeleportToAirportStart(CChaosEffect*) { TeleportPlayer(kAirportPoint, true); }
// ---- "Teleport to Heaven": the player 1000 units above the middle of the map.
void TeleportToHeavenStart(CChaosEffect*) { TeleportPlayerXYZ(0.0f, 0.0f, 1000.0f, true); }

// ---- "Teleport to north blip": the player thrown far to the north, further the higher he stands.
void TeleportToNorthBlipStart(CChaosEffect*) {
  CVector3 at = PlayerPosition();
  at.y += (std::fabs(at.z) + 10.0f) * 10.0f;
  TeleportPlayer(at, true);
}

// ---- "Void Warp", "Long Void Warp": the player dropped below the map.
void VoidWarpStart(CChaosEffect*) { TeleportToVoid(); }

// ---- "Teleport to Random Vehicle": the player at a random vehicle (another effect when there is none).
void TeleportToRandomVehicleStart(CChaosEffect* effect) {
  const HostAddr vehicle = GetRandomVehicle(-1);
  if (vehicle == 0) {
    effect->ReplaceWithRandom();
    return;
  }
  TeleportPlayer(GetEntityPosition(vehicle), true);
}

// ---- "I know a place at the edge of the Red Light District": the player at a spot by the red light district, a car
// beside him.
void IKnowAPlaceAtTheEdgeOfTheRedLightDistrictStart(CChaosEffect*) {
  static HostBuffer<CVector3> point;
  *point = {811.875f, -939.938f, 36.859f};
  TeleportPlayer(*point, false);
  kPreloadArea(point.Addr());
  // The host takes radians: he faces south, down the street to the car.
  kEntitySetHeading(Player(), std::numbers::pi_v<float>);
  const HostAddr vehicle = SpawnVehicle(111, true);
  if (vehicle == 0) return;
  SetEntityPosition(vehicle, {812.204f, -945.127f, 36.412f});
  ScriptSetHeading(vehicle, 270.0f);
}

// ---- "Airport Taxi": the player in a taxi at the airport.
void AirportTaxiStart(CChaosEffect*) {
  constexpr CVector3 kTaxiPoint{-738.883f, -606.501f, 8.288f};
  TeleportEntity(Player());
  TeleportPlayerXYZ(kTaxiPoint.x, kTaxiPoint.y, kTaxiPoint.z + 5.0f, false);
  const HostAddr taxi = SpawnVehicleAt(110, kTaxiPoint.x, kTaxiPoint.y, kTaxiPoint.z, 180.0f, false);
  if (taxi != 0) ScriptWarpPedIntoVehicle(Player(), taxi);
}

// ---- "Teleport + No Replays + L + Ratio": the player at the airport, wanted, with no replays, no pause and full
// health.
void TeleportNoReplaysLRatioStart(CChaosEffect*) {
  TeleportPlayer(kAirportPoint, false);
  if (PlayerWantedLevel() < 2) {
    kSetMaxWantedLevel(kTopWantedLevel);
    SetPlayerWantedLevel(2);
  }
}

void TeleportNoReplaysLRatioTick(CChaosEffect* effect) {
  kReplaysEnabled.Write(effect->IsRunning() ? 0 : 1);
  kPedHealth.Write(Player(), kFullHealth);
  NoPausingTick(effect);
}

// ---- every ped at once ----

// ---- "Give Everyone RPGs": every ped gets a rocket launcher.
void GiveEveryoneRpgsStart(CChaosEffect*) { GiveEveryoneWeapon(kRpg); }
// ---- "Give Everyone M4s": every ped gets an M4.
void GiveEveryoneM4sStart(CChaosEffect*) { GiveEveryoneWeapon(kM4); }
// ---- "Give Everyone Snipers": every ped gets a sniper rifle.
void GiveEveryoneSnipersStart(CChaosEffect*) { GiveEveryoneWeapon(kSniperRifle); }

// ---- "Give Everyone Random Weapons": every ped gets a random weapon.
void GiveEveryoneRandomWeaponsStart(CChaosEffect*) {
  ForEachPed([](HostAddr ped) { ScriptGiveWeapon(ped, RandomInt(0, kLastGiftWeapon), kGiftAmmo); });
}

// ---- "Ignite All Peds": every other ped on fire.
void IgniteAllPedsStart(CChaosEffect*) {
  ForEachOtherPed([](HostAddr ped) {
    SetBits(kEntityProofFlags, ped, 0x02, false);
    ScriptSetPedOnFire(ped);
  });
}

// ---- "Explode All Peds": an explosion at every other ped.
void ExplodeAllPedsStart(CChaosEffect*) {
  ForEachOtherPed([](HostAddr ped) {
    const CVector3 at = GetEntityPosition(ped);
    ScriptAddExplosion(at.x, at.y, at.z, 0);
  });
}

// ---- "Disarm All Peds": every other ped's weapons gone.
void DisarmAllPedsStart(CChaosEffect*) { ForEachOtherPed([](HostAddr ped) { ScriptRemoveAllWeapons(ped); }); }

// ---- "Launch All Peds": every other ped thrown into the air, out of any vehicle.
void LaunchAllPedsStart(CChaosEffect*) {
  ForEachOtherPed([](HostAddr ped) {
    if (kPedInVehicle.Read(ped) != 0) {
      CVector3 at = GetEntityPosition(ped);
      ScriptSetEntityCoords(ped, 0.0f, 0.0f, 0.0f);  // out of the vehicle
      at.z += 3.0f;
      SetEntityPosition(ped, at);
    }
    WriteMoveSpeedZ(ped, kLaunchSpeed);
  });
}

// ---- "Kill All Cops": every police officer dies.
void KillAllCopsStart(CChaosEffect*) {
  ForEachPed([](HostAddr ped) {
    const int16_t model = kEntityModelIndex.Read(ped);
    if (model >= 1 && model <= 4) kPedHealth.Write(ped, 0.0f);
  });
}

// ---- "Kill Random Ped": a random ped dies.
void KillRandomPedStart(CChaosEffect*) {
  std::vector<HostAddr> living;
  ForEachOtherPed([&](HostAddr ped) {
    if (!IsDead(ped)) living.push_back(ped);
  });
  if (!living.empty()) ScriptKillPed(living[static_cast<size_t>(RuntimeRand()) % living.size()], 0);
}

// ---- "Kill All Nearby Peds": every ped within 50 units dies; a message counts them.
void KillAllNearbyPedsStart(CChaosEffect*) {
  const CVector3 player = PlayerPosition();
  std::vector<HostAddr> nearby;
  ForEachOtherPed([&](HostAddr ped) {
    if (VectorSub(GetEntityPosition(ped), player).Magnitude() < 50.0f) nearby.push_back(ped);
  });
  for (HostAddr ped : nearby) ScriptKillPed(ped, 0);
  char text[64];
  std::snprintf(text, sizeof text, "%d peds killed", static_cast<int>(nearby.size()));
  ShowTimedMessage(text, 10000);
}

// ---- "Teleport All Peds To You": every other ped piled around the player.
void TeleportAllPedsToYouStart(CChaosEffect*) {
  const CVector3 player = PlayerPosition();
  ForEachOtherPed([&](HostAddr ped) {
    const float dx = RandomFloat(-5.0f, 5.0f), dy = RandomFloat(-5.0f, 5.0f), dz = RandomFloat(0.0f, 5.0f);
    SetEntityPosition(ped, {player.x + dx, player.y + dy, player.z + dz});
  });
}

// ---- per-tick loops over the pools ----

// ---- "Godmode for All Peds": no other ped can be hurt.
void GodmodeForAllPedsTick(CChaosEffect* effect) {
  ForEachOtherPed([&](HostAddr ped) { HoldGodmode(ped, effect->IsRunning()); });
}
// ---- "Godmode for Everyone": no ped, the player included, can be hurt.
void GodmodeForEveryoneTick(CChaosEffect* effect) {
  ForEachPed([&](HostAddr ped) { HoldGodmode(ped, effect->IsRunning()); });
}

// ---- "Remove Godmode from Everyone": nobody and nothing stays unhurtable; health above the normal cut down.
void RemoveGodmodeFromEveryoneTick(CChaosEffect*) {
  ForEachPed([](HostAddr ped) {
    if (kPedHealth.Read(ped) > 200.0f) kPedHealth.Write(ped, 200.0f);
    SetBits(kEntityProofFlags, ped, kEntityOtherProofs, false);
    SetBits(kEntityFlagsB, ped, kEntityExplosionProof, false);
    SetBits(kPedFlags15C, ped, kPedGodBit, false);
    ScriptSetGodFlag(ped, 0);
  });
  VehiclePool().ForEach([](HostAddr vehicle) {
    if (kVehicleHealth.Read(vehicle) > 1000.0f) kVehicleHealth.Write(vehicle, 1000.0f);
    SetBits(kEntityProofFlags, vehicle, kEntityOtherProofs, false);
    SetBits(kEntityFlagsB, vehicle, kEntityExplosionProof, false);
  });
}

// ---- "Aimbot Peds": every ped shoots with perfect aim.
void AimbotPedsTick(CChaosEffect* effect) { SetEveryPedsAccuracy(effect->IsRunning() ? 100 : kDefaultAccuracy); }
// ---- "Inaccurate Peds": every ped shoots wide.
void InaccuratePedsTick(CChaosEffect* effect) { SetEveryPedsAccuracy(effect->IsRunning() ? 1 : kDefaultAccuracy); }

// ---- "Explosive Peds": living peds whose mark is set blow up.
void ExplosivePedsTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  ForEachOtherPed([](HostAddr ped) {
    if (IsDead(ped) || (kPedFlags15C.Read(ped) & kExplosiveMarkBit) == 0) return;
    kPedHealth.Write(ped, 0.0f);
    const CVector3 at = GetEntityPosition(ped);
    ScriptAddExplosion(at.x, at.y, at.z, 0);
  });
}

// ---- "Everyone Leaves All Vehicles": everyone gets out of every vehicle.
void EveryoneLeavesAllVehiclesTick(CChaosEffect*) {
  // The host's command takes the vehicle here: all its occupants leave it.
  VehiclePool().ForEach([](HostAddr vehicle) { ScriptPedLeaveVehicle(vehicle); });
}

// ---- "Everyone Ignores Player": peds take no notice of the player.
void EveryoneIgnoresPlayerTick(CChaosEffect* effect) {
  ScriptSetPlayerIgnored(GetLocalPlayerIndex(), effect->IsRunning() ? 1 : 0);
}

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
void PacifistStart(CChaosEffect* effect) { effect->m_nUserValue = kKillCounter.Read(); }

void PacifistTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const int32_t kills = kKillCounter.Read();
  if (kills == effect->m_nUserValue) return;
  effect->m_nUserValue = kills;
  KillPlayerOnFoot();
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
  if (GetPlayerIsland() != g_nStartIsland) RaiseToTopWantedLevel();
  if (!effect->IsRunning()) g_bTakeStartIsland = true;
}

// ---- weapon ranges ----

// ---- "Infinite Weapon Range": every weapon reaches across the map.
void InfiniteWeaponRangeTick(CChaosEffect* effect) { HoldWeaponRanges(effect, 9999.0f); }

// ---- "No Range?": every weapon reaches only two units; the clock runs only with a gun on foot.
void NoRangeTick(CChaosEffect* effect) {
  effect->SetClockRunning(!IsPlayerInVehicle() && CurrentWeaponIsNotMelee());
  HoldWeaponRanges(effect, 2.0f);
}

// ---- spawners ----

// ---- "Vehicular Bullets": on foot, every shot fires a car.
void VehicularBulletsTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(!IsPlayerInVehicle())) return;
  if (!ScriptIsPedShooting(Player())) return;
  if (VehiclePool().FreeSlots() < 11) return;
  constexpr int32_t kModel = 111;
  kRequestModel(kModel, 0);
  kLoadRequestedModels(false);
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

// ---- "It's Raining Men": a ped drops from the sky every second.
void ItsRainingMenTick(CChaosEffect*) {
  g_dRainTimer += GetFrameSeconds();
  if (g_dRainTimer <= 1.0) return;
  if (PedPool().FreeSlots() > 10) {
    const CVector3 player = PlayerPosition();
    const float dx = RandomFloat(-25.0f, 25.0f), dy = RandomFloat(-25.0f, 25.0f), dz = RandomFloat(25.0f, 50.0f);
    const HostAddr ped = SpawnPedAt(7, 4, player.x + dx, player.y + dy, player.z + dz, 0.0f, false);
    if (ped != 0) {
      kPedHealth.Write(ped, 5.0f);
      WriteMoveSpeedZ(ped, -10.0f);
    }
  }
  g_dRainTimer = 0.0;
}

// ---- "Mitosis on Ped Death": every ped that dies leaves two copies of itself.
void MitosisOnPedDeathTick(CChaosEffect* effect) {
  const HostPool pool = PedPool();
  const int32_t capacity = pool.Capacity();
  if (g_abMitosisDeadMarks.empty()) g_abMitosisDeadMarks.assign(static_cast<size_t>(capacity), 0);
  const int32_t slots = std::min(capacity, static_cast<int32_t>(g_abMitosisDeadMarks.size()));
  const auto deadAt = [&](int32_t i) { return pool.IsUsed(i) && IsDead(pool.At(i)); };
  if (g_bMitosisTakeMarks) {
    for (int32_t i = 0; i < slots; ++i) g_abMitosisDeadMarks[i] = deadAt(i);
    g_bMitosisTakeMarks = false;
  }
  for (int32_t i = 0; i < slots; ++i) {
    if (deadAt(i) && !g_abMitosisDeadMarks[i]) {
      ClonePedBeside(pool.At(i), false);
      ClonePedBeside(pool.At(i), true);
    }
    g_abMitosisDeadMarks[i] = deadAt(i);
  }
  if (!effect->IsRunning()) g_bMitosisTakeMarks = true;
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

// ---- "Long Void Warp": the player keeps falling below the map.
void LongVoidWarpTick(CChaosEffect* effect) {
  static constexpr uint8_t kTaken[] = {0xEB};
  for (HostAddr at : kVoidFallBranches) kit::SwitchCode("VoidFallBranches", at, kVoidFallBranchOwn, kTaken, effect->IsRunning());
  if (PlayerPosition().z > -40.0f) TeleportToVoid();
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

// ---- the chat channel's own effects ----

void KillPlayerFourTimesStart(CChaosEffect* effect) { effect->m_nUserValue = 0; }

void KillPlayerFourTimesTick(CChaosEffect* effect) {
  if (effect->m_nUserValue >= 4) return;
  ScriptKillPed(Player(), 0);
  ++effect->m_nUserValue;
}

void MidnightKillStart(CChaosEffect*) {
  ScriptSetTimeOfDay(0, 0);
  ScriptKillPed(Player(), 20);
}

void HealthAndWeaponsStart(CChaosEffect*) {
  kPedHealth.Write(Player(), 500.0f);
  GiveAllWeapons();
}

void TeleportFarAwayStart(CChaosEffect*) { TeleportPlayerXYZ(1000.0f, 1000.0f, 1000.0f, true); }
