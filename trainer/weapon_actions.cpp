// Actions on the player's weapons: ammunition, the whole set, one from the list, and taking them away.
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/spawning.h"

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

// The row index is the weapon type; the rows past the 13 types a ped carries give nothing.
void GiveWeaponFromList() {
  const int32_t weapon = MenuActivatedRowIndex();
  ShowNoSlotNotice(weapon);
  ScriptGiveWeapon(GetLocalPlayerPed(), weapon, kFullAmmo);
}

// The current weapon turns into the type, its model loaded first: the ped holds an instance of it.
void SetActiveWeaponFromList() {
  const int weapon = MenuActivatedRowIndex();
  ShowNoSlotNotice(weapon);
  const HostAddr slot = GetPlayerCurrentWeapon();
  if (slot != 0 && PrepareWeaponType(weapon)) kWeaponSlotType.Write(slot, weapon);
}

void RemoveAllWeapons() { ScriptRemoveAllWeapons(GetLocalPlayerPed()); }
