#include "effects/ped_pool_effects.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/player_skin.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "core/spawning.h"
#include "effects/effect_toolkit.h"
#include "effects/ped_model_hook.h"
#include "effects/player_effect_helpers.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"
#include "kit/pools.h"

using namespace player_helpers;

namespace {

constexpr uint8_t kDefaultAccuracy = 60;
constexpr int32_t kLastGiftWeapon = 12;

// The proof bits the god-mode effects hold: byte +0x53 bits 0-3, byte +0x52 bit 1, and the ped's byte +0x15C bit 1.
constexpr uint8_t kPedGodBit = 0x02;
constexpr uint8_t kExplosiveMarkBit = 0x10;  // byte +0x15C: the peds "Explosive Peds" blows up

// State kept from one tick to the next, and from one run to the next where the latches say so.
double g_dRainTimer = 0.0;
std::vector<uint8_t> g_abMitosisDeadMarks;
bool g_bMitosisTakeMarks = true;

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

// ---- "Ignite All Peds": every other ped on fire, as far as the game's fire table spares fires; out at the end.
void IgniteAllPedsStart(CChaosEffect* run) {
  ForEachOtherPed([&](HostAddr ped) {
    if (!HasFreeFire(kFiresLeftForTheGame)) return;
    SetBits(kEntityProofFlags, ped, kEntityFireProof, false);
    StartPedFire(ped, run);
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

// ---- "Everyone is Claude": every new ped wears the player's own model (under its own name: a special skin of his
// would dress them all).
void EveryoneIsClaudeTick(CChaosEffect* effect) {
  if (effect->IsRunning()) RestorePlayerModelName();
  g_nPedModelOverride = 0;
  kRequestModel(0, 0);
  SetPedModelHook(effect->IsRunning());
}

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

// ---- spawners ----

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
void ForgetMitosisMarksAtRestart() { g_bMitosisTakeMarks = true; }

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
