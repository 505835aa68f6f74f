#pragma once
// Small steps over the player and the peds that the player and ped effects share: the player, his wanted level,
// flag bits, weapon slots and a push upwards.
#include <cstdint>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "kit/host_memory.h"
#include "kit/host_records.h"
#include "kit/host_world.h"

namespace player_helpers {

inline constexpr int32_t kGiftAmmo = 25000;
inline constexpr float kFullHealth = 100.0f;
inline constexpr int32_t kTopWantedLevel = 6;
inline constexpr float kLaunchSpeed = 10.0f;

enum Weapon : int32_t { kUnarmed = 0, kColt45 = 2, kM4 = 6, kSniperRifle = 7, kRpg = 8, kMolotov = 10, kGrenade = 11 };

inline HostAddr Player() { return GetLocalPlayerPed(); }
inline CVector3 PlayerPosition() { return GetEntityPosition(Player()); }

inline void SetPlayerWantedLevel(int32_t level) {
  const HostAddr wanted = kPedWanted.Read(Player());
  if (wanted != 0) kSetWantedLevel(wanted, level);
}
inline int32_t PlayerWantedLevel() {
  const HostAddr wanted = kPedWanted.Read(Player());
  return wanted != 0 ? kWantedLevel.Read(wanted) : 0;
}
// The run holds the game's wanted cap at the top (core/host_holds.h) and gives the player the level it allows; the
// cap that stood before, a mission's among them, comes back when the run ends (chaos/running_effects.cpp).
inline void RaiseWantedLevelOverCap(const CChaosEffect* run, int32_t level) {
  g_MaxWantedLevelHold.Hold(run, true, kTopWantedLevel);
  SetPlayerWantedLevel(level);
}
inline void RaiseToTopWantedLevel(const CChaosEffect* run) { RaiseWantedLevelOverCap(run, kTopWantedLevel); }

inline void SetBits(HostField<uint8_t> field, HostAddr entity, uint8_t bits, bool on) {
  const uint8_t value = field.Read(entity);
  field.Write(entity, static_cast<uint8_t>(on ? value | bits : value & ~bits));
}

inline HostAddr WeaponSlot(HostAddr ped, uint32_t slot) { return kPedWeaponSlots.At(ped, slot, kPedWeaponSlotSize); }

inline void WriteMoveSpeedZ(HostAddr entity, float z) { kit::Write<float>(kEntityMoveSpeed.Addr(entity) + 8, z); }

}  // namespace player_helpers
