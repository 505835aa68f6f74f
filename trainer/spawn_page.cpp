// "Spawn" (level 1): cars, peds, the player's model, IPL files; objects have their own file.
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "menu/menu_engine.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/spawning.h"

// Builds the spawn menu as nested pages, one menu level per depth. A submenu row that returns true
// has its page built at once, one level deeper, and each page closes its own level with
// MenuEndLevel after its last row. Rows carry plain callbacks without arguments, so what was
// picked or typed reaches the spawn actions through shared globals. The pages keep no state of
// their own beyond text buffers, and lists are gathered afresh from the host's models and the
// recent entries whenever they are built.
char g_szIplName[64] = {};

namespace {

// Shared by the model list rows and the Accuracy row: its text lasts only until the next
// FormatMenuLabel into it.
char g_szSpawnLabel[128];

// Named character models the player can take, when the archive holds them.
const char* const kSpecialModels[] = {
    "ASUKA", "BOMBER", "CAT",    "CHUNKY", "COL1",    "COL2",    "COL3",  "COLROB",  "CURLY",  "DEALER",
    "EIGHT", "EIGHT2", "FRANKIE", "GOON",  "JOEY",    "JOEY2",   "KEEPER", "KENJI",  "LIPS",   "LOVE",
    "LOVE2", "LUIGI",  "MARIA",  "MICKY",  "MIGUEL",  "MISTY",   "OJG",   "OJG2",    "OJG_P",  "PLAYER",
    "PLAYERP", "PLAYERX", "RAY", "ROBBER", "SAM",     "S_GUARD", "TANNER", "TONY",
};

// Every model of one kind, each row telling the action its model id through g_nMenuListModelId.
void ModelListPage(int level, uint8_t kind, void (*action)()) {
  for (int32_t model = 0; model < kModelIndexCount; ++model) {
    const HostAddr info = GetModelInfo(model);
    // Ids without a model give 0, which must be ruled out before the type is read through the
    // address.
    if (info == 0 || kModelInfoType.Read(info) != kind) continue;
    // Set before the row is made, because the action takes no argument and would otherwise find
    // the previous row's id.
    g_nMenuListModelId = model;
    // The precision stops the read at the name field's size, so a name that fills the field needs
    // no terminator.
    FormatMenuLabel(g_szSpawnLabel, sizeof g_szSpawnLabel, "%.*s (ID: %d)", static_cast<int>(kModelInfoNameSize),
                    kit::HostPtr<const char>(kModelInfoName.Addr(info)), model);
    MenuActionRow(level, g_szSpawnLabel, action, nullptr);
  }
  MenuEndLevel(level);
}

void RecentModelsPage(int level, CRecentSpawnName* list, void (*action)()) {
  bool any = false;
  for (int i = 0; i < kRecentSpawnNames; ++i) {
    // Unused entries are skipped rather than ending the scan, so a gap does not hide later names.
    if (!list[i].used) continue;
    any = true;
    MenuActionRow(level, list[i].text, action, nullptr);
  }
  if (!any) MenuActionRow(level, "No Recent Models", nullptr, nullptr);
  MenuEndLevel(level);
}

void CarSpawningPage() {
  if (MenuSubmenuRow(2, "Model List", nullptr)) ModelListPage(3, kModelInfoVehicle, SpawnVehicleFromList);
  if (MenuSubmenuRow(2, "Manual Input", nullptr))
    BuildTypedNamePage(3, g_szTypedVehicleName, IsVehicleModelName, "Spawn", SpawnTypedVehicle);
  if (MenuSubmenuRow(2, "Recent Models", nullptr)) RecentModelsPage(3, g_RecentVehicleModels, SpawnRecentVehicle);
  MenuToggleRow(2, "Warp Into Spawned Car", &g_bWarpIntoCar, nullptr);
  MenuToggleRow(2, "Remote Control Spawned Car", &g_bRemoteIntoCar, nullptr);
  MenuEndLevel(2);
}

void SpawnOptionsPage() {
  if (MenuSubmenuRow(3, "Weapon", nullptr)) BuildWeaponListPage(4, SelectSpawnPedWeapon);
  MenuToggleRow(3, "Bodyguards", &g_bBodyguards, nullptr);
  MenuToggleRow(3, "Stand Still", &g_bPedStandStill, nullptr);
  MenuToggleRow(3, "Godmode", &g_bPedGodMode, nullptr);
  FormatMenuLabel(g_szSpawnLabel, sizeof g_szSpawnLabel, "Accuracy < %d  >", g_nPedAccuracy);
  // The label above is already formatted, so a change shows at the next build: at 50 with a delta
  // of 1, this row still reads 50 and the next one 51.
  if (MenuValueRow(3, g_szSpawnLabel, nullptr)) g_nPedAccuracy += GetMenuValueDelta();
  MenuEndLevel(3);
}

void PedSpawningPage() {
  if (MenuSubmenuRow(2, "Model List", nullptr)) ModelListPage(3, kModelInfoPed, SpawnPedFromList);
  if (MenuSubmenuRow(2, "Manual Input", nullptr))
    BuildTypedNamePage(3, g_szTypedPedName, IsPedModelName, "Spawn", SpawnTypedPed);
  if (MenuSubmenuRow(2, "Recent Models", nullptr)) RecentModelsPage(3, g_RecentPedModels, SpawnRecentPed);
  if (MenuSubmenuRow(2, "Spawn Options", nullptr)) SpawnOptionsPage();
  MenuActionRow(2, "Clone Player", ClonePlayer, nullptr);
  MenuActionRow(2, "Clone Player (Regular Ped)", ClonePlayerAsPed, nullptr);
  MenuEndLevel(2);
}

void PlayerModelPage() {
  if (MenuSubmenuRow(2, "Model List", nullptr)) ModelListPage(3, kModelInfoPed, SetPlayerModelFromList);
  if (MenuSubmenuRow(2, "Special Model List", nullptr)) {
    // Names the archive lacks get no row.
    for (const char* name : kSpecialModels)
      if (IsNameInArchiveDirectory(name)) MenuActionRow(3, name, SetPlayerSpecialModelFromList, nullptr);
    MenuEndLevel(3);
  }
  // Shares its text with the ped page's manual input, but accepts any name in the archive
  // directory, not just ped models.
  if (MenuSubmenuRow(2, "Manual Input", nullptr))
    BuildTypedNamePage(3, g_szTypedPedName, IsNameInArchiveDirectory, "Spawn", SetPlayerModelTyped);
  MenuEndLevel(2);
}

void IplLoaderPage() {
  MenuTypedTextRow(2, g_szIplName);
  MenuActionRow(2, "Load", LoadIplByName, nullptr);
  MenuEndLevel(2);
}

}  // namespace

// The check runs after the text row on every build, so the action is offered only while the
// current name passes. A failing name gets a row without an action in the same place, keeping the
// page at two rows.
void BuildTypedNamePage(int level, char* name, bool (*check)(const char*), const char* actionText,
                        void (*action)()) {
  MenuTypedTextRow(level, name);
  if (check(name))
    MenuActionRow(level, actionText, action, nullptr);
  else
    MenuActionRow(level, "Model doesn't exist", nullptr, nullptr);
  MenuEndLevel(level);
}

void BuildSpawnPage() {
  if (MenuSubmenuRow(1, "Car Spawning", nullptr)) CarSpawningPage();
  if (MenuSubmenuRow(1, "Ped Spawning", nullptr)) PedSpawningPage();
  if (MenuSubmenuRow(1, "Player Model", nullptr)) PlayerModelPage();
  if (MenuSubmenuRow(1, "IPL Loader", nullptr)) IplLoaderPage();
  if (MenuSubmenuRow(1, "Object Spawning", nullptr)) BuildObjectSpawningPage();
  MenuEndLevel(1);
}
