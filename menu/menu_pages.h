#pragma once
// Page builders of the main menu's other pages. Each declares the rows under its top-level submenu at level 1
// (and deeper) and ends every level it opens, except where said otherwise.

void BuildVehicleOptionsPage();
// "Options", with its "Info Displays" page.
void BuildOptionsPage();
// The rows under "Options" > "Info Displays" (level 2 and deeper).
void BuildInfoDisplaysPage();
void BuildWeaponsPage();
// The 256 weapon types by name at `level` (paged by ten), each row calling `action`; ends the level.
void BuildWeaponListPage(int level, void (*action)());
void BuildTimeWeatherPage();
// The first rows of "Trainer Settings"; BuildTrainerSettingsRows adds the rest and ends the level.
void BuildTrainerSettingsPage();
void BuildTrainerSettingsRows();
void BuildMissionLoaderPage();
void BuildExperimentalPage();
// Declares its own rows at level 0.
void BuildChaosModPage();
void BuildMemoryEditingPage();
// Declares the level-0 submenu "External Functions" while other plug-ins have added options.
void BuildExternalOptionsPage();
void BuildAboutPage();
