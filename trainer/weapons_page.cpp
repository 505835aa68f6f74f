// "Weapons" (level 1): every weapon at once, one weapon from the list, the weapon in hand, none.
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

namespace {
constexpr int kWeaponListRows = 256;
}  // namespace

void BuildWeaponListPage(int level, void (*action)()) {
  SetMenuPageStep(10);
  char label[64] = "";
  for (int weapon = 0; weapon < kWeaponListRows; ++weapon) {
    // Only rows in the window show their label.
    if (IsNextMenuRowVisible(level)) GetWeaponSlotName(weapon, label);
    MenuActionRow(level, label, action, nullptr);
  }
  MenuEndLevel(level);
}

void BuildWeaponsPage() {
  MenuActionRow(1, "Give All", GiveAllWeapons, nullptr);
  if (MenuSubmenuRow(1, "Give Weapons", nullptr)) BuildWeaponListPage(2, GiveWeaponFromList);
  if (MenuSubmenuRow(1, "Set Active Weapon Type", nullptr)) BuildWeaponListPage(2, SetActiveWeaponFromList);
  MenuActionRow(1, "Remove All", RemoveAllWeapons, nullptr);
  MenuEndLevel(1);
}
