#pragma once
// The main menu tree and the hotkeys that work with the menu open or closed. The rows, their levels and their
// order are what stored hotkey paths refer to: a row added in front of another moves every path through it.
#include <cstdint>

extern char g_szIplName[64];
extern char g_szObjectSearchQuery[64];
inline constexpr int kModelIndexCount = 5500;
// 1 for each model index whose name contains the last query.
extern uint8_t g_abObjectSearchMatch[kModelIndexCount];
extern uint8_t g_bObjectSearchReset;
// "Edit Selected" moves by 10 to the power of minus this.
extern int g_nObjectMoveExponent;
extern uint8_t g_bObjectAbsoluteCoords;

// What the weapons, time, mission and experimental pages keep between frames (not saved).
// "Manual" steps the clock past 23:59 and before 0:00 without wrapping the hour.
extern uint8_t g_bNegativeManualTime;
extern char g_szTimescaleText[10];
extern char g_szTimerLengthText[16];
extern int g_nMissionId;
extern char g_szMissionIdText[16];
extern char g_szGxtKey[64];
extern int g_nModelIndexLookup;  // 0..5499
extern char g_szModelIndexText[9];

// The page handed to RunMenuFrame while the main menu is shown.
void BuildMainMenuPage();
void BuildMainMenu();
void BuildAutosavePageAt(int level);
int ToUpperChar(int c);
// Run by the input driver every frame after the menu keys, menu open or not.
void ProcessGlobalHotkeys();

// Pages of the tree, each under its top-level row (level 1 and deeper).
void BuildTeleportsPage();
void BuildSpawnPage();
void BuildObjectSpawningPage();
// The page under a "Manual Input" row: the typed name (typing goes in while the cursor rests on it), then the
// action row when the check accepts the name, else "Model doesn't exist".
void BuildTypedNamePage(int level, char* name, bool (*check)(const char*), const char* actionText,
                        void (*action)());
