// Actions on the player's weapons: ammunition, the whole set, one from the list, and taking them away.
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"

namespace {

constexpr int32_t kFullAmmo = 25000;
constexpr int32_t kFullClip = 100;
// The game's weapon types 1 to 12: everything but fists.
constexpr int32_t kFirstWeapon = 1, kLastWeapon = 12;

}  // namespace

void GiveFullAmmo() {
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotTotalAmmo.Write(weapon, kFullAmmo);
}

void GiveFullClip() {
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotClip.Write(weapon, kFullClip);
}

void GiveAllWeapons() {
  const HostAddr ped = GetLocalPlayerPed();
  for (int32_t weapon = kFirstWeapon; weapon <= kLastWeapon; ++weapon) ScriptGiveWeapon(ped, weapon, kFullAmmo);
}

// The row index is the weapon type, past the host's named types too: the host decides what it accepts.
void GiveWeaponFromList() {
  const int weapon = MenuActivatedRowIndex();
  if (weapon >= 0) ScriptGiveWeapon(GetLocalPlayerPed(), weapon, kFullAmmo);
}

void SetActiveWeaponFromList() {
  const int weapon = MenuActivatedRowIndex();
  const HostAddr slot = GetPlayerCurrentWeapon();
  if (weapon >= 0 && slot != 0) kWeaponSlotType.Write(slot, weapon);
}

void RemoveAllWeapons() { ScriptRemoveAllWeapons(GetLocalPlayerPed()); }
