#pragma once
// The trainer's per-frame player, pad, weapon and world options. The game-logic step runs them in its fixed
// order; each does nothing while its option is off (the pad-0 mirror has no option and always runs).
//
// Options set by the menu, the settings file (the names follow its keys), hotkeys and chaos effects.
#include <cstdint>

// ---- weapons (0 off, 1 on) ----
extern uint8_t g_bUnlimitedAmmo;
extern uint8_t g_bNoReload;
extern uint8_t g_bNoWastedBullets;
extern uint8_t g_bAutoTarget;
// Random mouse kicks while shooting, x and y each between its minimum and maximum.
extern uint8_t g_bRecoil;
extern int32_t g_nRecoilMultMinX, g_nRecoilMultMinY, g_nRecoilMultMaxX, g_nRecoilMultMaxY;  // -2, 8, 2, 12

// ---- the player and his pad ----
extern uint8_t g_bMirrorControls;
extern uint8_t g_bLeftXInvert, g_bLeftYInvert, g_bRightXInvert, g_bRightYInvert;
extern uint8_t g_bOneHitKO;

// ---- the world ----
// "Remove Godmode from Entities".
extern uint8_t g_bNoGodEntities;
extern uint8_t g_bFreeCutscenes;
extern uint8_t g_bFreeCutsceneCam;
extern uint8_t g_bDisableHints;
// Model quality while its override is on: 0 all high, 1 all medium, 2 all low (others change nothing).
extern int32_t g_nCarQualitySetting;
extern int32_t g_nPedQualitySetting;

// ---- inside the game-logic step ----
void ApplyOneBulletMags();
void ApplyTrafficMultiplier();
void ApplyFreezeWeather();
void ApplyFreezeTime();
void ApplySyncWithSystemTime();
void ApplyRecoil();
void ApplyAlwaysGodMode();
void ApplySpecialGodMode();
void ApplyHealthLoop();
void ApplyMirrorControls();
void ApplyNeverWanted();
void ApplyUnlimitedAmmo();
void ApplyNoReload();
// The free camera's "Disable Player Control".
void ApplyDisablePlayerControl();
void ApplyNoWastedBullets();
void ApplyAutoChangeAutoaimTarget();
void ApplyStickInversions();
void ApplyNumberKeyWeaponSelect();
void ApplyOneHitKo();
void ApplyNoHealthGain();
void ApplyRemoveGodmodeFromEntities();
void ApplyFreeCutscenes();
void ApplyFreeCutsceneCamera();
void ApplyPad0Mirror();

// ---- after the game-logic step ----
void ApplyModelQualityOverrides();
void ApplyDisableHints();
