// "Teleports" (level 1): saved slots, collectibles, getting out of cars.
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/teleports.h"

namespace {

char g_szTeleportLabel[64];

// Labels count up from `first`, but the actions read the row's own index on the level, which
// starts at 0. `first` therefore changes only the text. The level is closed here, so a caller must
// not call MenuEndLevel for it again.
void NumberedRows(int level, const char* format, int first, int count, void (*action)()) {
  for (int i = first; i < first + count; ++i) {
    FormatMenuLabel(g_szTeleportLabel, sizeof g_szTeleportLabel, format, i);
    MenuActionRow(level, g_szTeleportLabel, action, nullptr);
  }
  MenuEndLevel(level);
}

}  // namespace

void BuildTeleportsPage() {
  // The row "Teleport 0" is row 0, which LoadTeleportSlot turns into slot 1 and the keys TP1X,
  // TP1Y and TP1Z.
  if (MenuSubmenuRow(1, "Saved Teleports", nullptr)) NumberedRows(2, "Teleport %d", 0, 256, LoadTeleportSlot);
  if (MenuSubmenuRow(1, "Save Teleport to .ini", nullptr))
    NumberedRows(2, "Save Teleport %d", 0, 256, SaveTeleportSlot);
  if (MenuSubmenuRow(1, "Collectibles", nullptr)) {
    // Collectible labels count from 1 while the tables count from 0: "Hidden Package 1" goes to
    // g_avHiddenPackages[0].
    if (MenuSubmenuRow(2, "Hidden Packages", nullptr))
      NumberedRows(3, "Hidden Package %d", 1, 100, TeleportToHiddenPackage);
    if (MenuSubmenuRow(2, "Rampages", nullptr)) NumberedRows(3, "Rampage %d", 1, 20, TeleportToRampage);
    if (MenuSubmenuRow(2, "Stunt Jumps", nullptr)) NumberedRows(3, "Stunt Jump %d", 1, 20, TeleportToStuntJump);
    MenuEndLevel(2);
  }
  MenuActionRow(1, "Out of Car", GetOutOfCar, nullptr);
  MenuActionRow(1, "Out of Remote Car", GetOutOfRemoteCar, nullptr);
  MenuEndLevel(1);
}
