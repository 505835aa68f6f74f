#pragma once
// Page builders of the main menu's other pages. Each declares the rows under its top-level submenu at level 1
// (and deeper) and ends every level it opens, except where said otherwise.
#include <cstdint>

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

// What the spawn, weapons, time, mission and experimental pages keep between frames (not saved).
extern char g_szIplName[64];
extern char g_szObjectSearchQuery[64];
inline constexpr int kModelIndexCount = 5500;
// 1 for each model index whose name contains the last query.
extern uint8_t g_abObjectSearchMatch[kModelIndexCount];
extern uint8_t g_bObjectSearchReset;
// "Edit Selected" moves by 10 to the power of minus this.
extern int g_nObjectMoveExponent;
extern uint8_t g_bObjectAbsoluteCoords;

// "Manual" steps the clock past 23:59 and before 0:00 without wrapping the hour.
extern uint8_t g_bNegativeManualTime;
extern char g_szTimescaleText[10];
extern char g_szTimerLengthText[16];
extern int g_nMissionId;
extern char g_szMissionIdText[16];
extern char g_szGxtKey[64];
extern int g_nModelIndexLookup;  // 0..5499
extern char g_szModelIndexText[9];

int ToUpperChar(int c);

// Pages of the tree, each under its top-level row (level 1 and deeper).
void BuildTeleportsPage();
void BuildSpawnPage();
void BuildObjectSpawningPage();
// The page under a "Manual Input" row: the typed name (typing goes in while the cursor rests on it), then the
// action row when the check accepts the name, else "Model doesn't exist".
void BuildTypedNamePage(int level, char* name, bool (*check)(const char*), const char* actionText,
                        void (*action)());
