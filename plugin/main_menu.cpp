// The top level of the trainer menu and the global hotkeys.
#include "plugin/main_menu.h"

#include <cctype>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "trainer/autosave.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"
#include "trainer/trainer_settings_globals.h"

// Runs the menu's top level as one pass of calls, where a row call that returns true leads
// straight into the builder of its page. The same pass serves the open menu and the replay of
// custom hotkeys, so both walk one tree. The global hotkeys stand apart from it and act directly
// on the player's state or vehicle.
void BuildMainMenuPage() { BuildMainMenu(); }

namespace {
// Custom hotkeys replay their paths through this tree.
[[maybe_unused]] const bool kHotkeyPageSet = (SetHotkeyMenuPage(&BuildMainMenuPage), true);
}  // namespace

void BuildMainMenu() {
  if (MenuSubmenuRow(0, "Teleports", nullptr)) BuildTeleportsPage();
  if (MenuSubmenuRow(0, "Spawn", nullptr)) BuildSpawnPage();
  if (MenuSubmenuRow(0, "Vehicle Options", nullptr)) BuildVehicleOptionsPage();
  if (MenuSubmenuRow(0, "Options", nullptr)) BuildOptionsPage();
  if (MenuSubmenuRow(0, "Weapons", nullptr)) BuildWeaponsPage();
  if (MenuSubmenuRow(0, "Time & Weather", nullptr)) BuildTimeWeatherPage();
  if (MenuSubmenuRow(0, "Trainer Settings", nullptr)) {
    // Two builders share this one row, so their order counts for stored paths too.
    BuildTrainerSettingsPage();
    BuildTrainerSettingsRows();
  }
  if (MenuSubmenuRow(0, "Mission Loader", nullptr)) BuildMissionLoaderPage();
  if (MenuSubmenuRow(0, "Experimental", nullptr)) BuildExperimentalPage();
  // Has no row test here, so it runs on every pass, whichever row is open.
  BuildChaosModPage();
  if (MenuSubmenuRow(0, "Memory Editing", nullptr)) BuildMemoryEditingPage();
  BuildExternalOptionsPage();
  if (MenuSubmenuRow(0, "About", nullptr)) BuildAboutPage();
  MenuEndLevel(0);
}

void ProcessGlobalHotkeys() {
  // Switches off all the hotkeys below, the right Ctrl ones included.
  if (!g_bKeybinds) return;
  // Under the "Airbreak" effect the key switches the player's own airbreak, which stands at the effect's end.
  if (IsKeyJustPressed(g_nKeyAirbreakToggle, true)) FlipOwn<g_bAirbreak, ToggleAirbreak>();
  const bool rightCtrl = IsKeyDown(kVkRightControl, true);
  if (rightCtrl && IsKeyJustPressed(kVkNumpad1, true) && IsPlayerInVehicle()) {
    // Only a car goes through the repair; another vehicle just gets its health set to 1000.
    if (IsPlayerInCar()) RepairAutomobile(GetPlayerCar());
    kVehicleHealth.Write(GetControlledVehicle(), 1000.0f);
  }
  if (rightCtrl && IsKeyJustPressed(kVkNumpad2, true) && IsPlayerInVehicle()) {
    const HostAddr vehicle = GetControlledVehicle();
    // Writes back the heading just read, so 90 stays 90 and the vehicle keeps facing the same way.
    ScriptSetHeading(vehicle, ScriptGetHeading(vehicle));
  }
}
