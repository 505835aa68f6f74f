// What the game's own process does to its peds in every frame it is not paused, where it meets values the module
// writes: a ped below the death threshold dies, a follower too far from his leader drops him, the player's switch
// puts his chosen weapon back in his hand, and adrenaline writes the game's speed; and a cop's arrest of the player.
#include <algorithm>
#include <cmath>

#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/pools.h"
#include "sim/ped_routines.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim {
namespace {

// Adrenaline lasts this long in game time, and the game runs at this speed while it does.
constexpr uint32_t kAdrenalineMs = 20000;
constexpr float kAdrenalineTimeScale = 1.0f / 3.0f;
constexpr float kNormalTimeScale = 1.0f;

struct Adrenaline {
  bool running = false;
  uint32_t endsAt = 0;
};
Adrenaline& A() {
  static Adrenaline adrenaline;
  return adrenaline;
}

// A ped whose health is at or below either of the thresholds the game's operands point at dies; here its health
// goes to 0, the simulated host's dead (a ped at 0 or below is dead already).
void KillPedsBelowDeathThreshold() {
  float threshold = 0.0f;
  for (const HostAddr operand : kOneHitKoOperands)
    threshold = std::max(threshold, kit::Read<float>(kit::Read<HostAddr>(operand)));
  PedPool().ForEach([&](HostAddr ped) {
    const float health = kPedHealth.Read(ped);
    if (health > 0.0f && health <= threshold && CanBeHurt(ped)) kPedHealth.Write(ped, 0.0f);
  });
}

// A follower more than this far from his leader (or the leader's vehicle), in three dimensions, drops him for good.
constexpr float kFollowerReach = 30.0f;
constexpr int32_t kObjectiveFollowCharInFormation = 12, kObjectiveNone = 0;

// The game's follower idles and forgets his leader once out of reach; nothing leads him again by itself.
void DropFarLeaders() {
  PedPool().ForEach([](HostAddr ped) {
    if (kPedObjective.Read(ped) != kObjectiveFollowCharInFormation) return;
    const HostAddr leader = kPedLeader.Read(ped);
    if (!PedPool().Contains(leader)) return;
    const HostAddr vehicle = VehicleSatIn(leader);
    const Vec3 a = EntityPosition(vehicle != 0 ? vehicle : leader), b = EntityPosition(ped);
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= kFollowerReach) return;
    kPedLeader.Write(ped, 0);
    kPedObjective.Write(ped, kObjectiveNone);
    EntityRoutines().objectives[ped] = kObjectiveNone;
    ++EntityRoutines().leadersDropped;
  });
}

// On foot, a chosen slot that is not the one in hand is made current again, its clip filled from the rounds there
// are.
void SwitchToChosenWeapon() {
  const HostAddr ped = PlayerPed();
  if (ped == 0 || kPedVehicle.Read(ped) != 0) return;
  const uint8_t chosen = kPedChosenWeaponSlot.Read(ped);
  if (chosen == kPedCurrentWeaponSlot.Read(ped) || chosen >= kPedWeaponSlotCount) return;
  kPedCurrentWeaponSlot.Write(ped, chosen);
  const HostAddr weapon = kPedWeaponSlots.At(ped, chosen, kPedWeaponSlotSize);
  const HostAddr info = kGetWeaponInfo(kWeaponSlotType.Read(weapon));
  const int32_t clip = info != 0 ? kWeaponInfoClipSize.Read(info) : 0;
  kWeaponSlotClipAmmo.Write(weapon, std::min(clip, kWeaponSlotTotalAmmo.Read(weapon)));
}

void WriteAdrenalineTimeScale() {
  Adrenaline& a = A();
  if (!a.running) return;
  if (kTimeInMilliseconds.Read() < a.endsAt) {
    kTimeScale.Write(kAdrenalineTimeScale);
    return;
  }
  a.running = false;
  kTimeScale.Write(kNormalTimeScale);
}

}  // namespace

void TakeAdrenaline() {
  A().running = true;
  A().endsAt = kTimeInMilliseconds.Read() + kAdrenalineMs;
}
bool AdrenalineRuns() { return A().running; }

void SetPlayerCanBeDamaged(HostAddr ped, bool can) {
  if (ped != 0) kPlayerCanBeDamaged.Write(ped, can ? 1 : 0);
}

bool CanBeHurt(HostAddr ped) { return ped != PlayerPed() || kPlayerCanBeDamaged.Read(ped) != 0; }

void CopArrestsPlayer() {
  constexpr uint8_t kStateBusted = 2;
  const HostAddr ped = PlayerPed();
  if (ped == 0) return;
  SetPlayerCanBeDamaged(ped, false);
  kPlayerInfoState.Write(PlayerInfo(0), kStateBusted);
}

namespace detail {

void ProcessPeds() {
  KillPedsBelowDeathThreshold();
  DropFarLeaders();
  SwitchToChosenWeapon();
  WriteAdrenalineTimeScale();
}

void EndAdrenaline() { A().running = false; }

}  // namespace detail
}  // namespace sim
