#pragma once
// The trainer's per-frame player, pad, weapon and world options. The game-logic step runs them in its fixed
// order; each does nothing while its option is off, and nothing without the player or pad it acts on (the
// pad-0 mirror has no option and always runs).
//
// Options set by the menu, the settings file (the names follow its keys), hotkeys and chaos effects. Switches
// and values that other files own: g_bTrafficMultiplier, g_bFreezeWeather, g_nFreezeWeatherType,
// g_bFreezeTime, g_nFreezeHours, g_nFreezeMinutes, g_bSyncWithSystemTime, g_bAlwaysGodMode,
// g_bSpecialGodMode, g_bHealthLoop, g_bNeverWanted, g_bNoHealthGain, g_fNoHealthGainHealth
// (trainer/menu_actions.h), g_bVehicleQualityOverride, g_bPedQualityOverride (trainer/patch_toggles.h), the
// weapon-slot keys g_anWeaponSlotKeys (core/settings.h).
#include <cstdint>

#include "kit/host_memory.h"

// ---- weapons (0 off, 1 on) ----
extern uint8_t g_bOneBulletMags;
extern uint8_t g_bUnlimitedAmmo;
extern uint8_t g_bNoReload;
extern uint8_t g_bNoWastedBullets;
extern uint8_t g_bAutoTarget;
extern int32_t g_nAutoTargetCounter;  // 0 to 7, one step for every ped it retargets
// "Select Weapons with Standalone Keys": the keys of weapon slots 1 to 9 pick slots 0 to 8.
extern uint8_t g_bNumberWeaponSelect;
// Random mouse kicks while shooting, x and y each between its minimum and maximum.
extern uint8_t g_bRecoil;
extern int32_t g_nRecoilMultMinX, g_nRecoilMultMinY, g_nRecoilMultMaxX, g_nRecoilMultMaxY;  // -2, 8, 2, 12

// ---- the player and his pad ----
extern uint8_t g_bMirrorControls;
extern uint8_t g_bLeftXInvert, g_bLeftYInvert, g_bRightXInvert, g_bRightYInvert;
// The free camera's "Disable Player Control".
extern uint8_t g_bFreeCamDisablePlayerControl;
extern uint8_t g_bOneHitKO;
// The value the game's death thresholds read instead of their own 1.0 while One Hit KO is on (1.0e-9), and the
// game's own once it is off: the host keeps reading it through the address written into its code, so it lives in
// host memory.
extern HostBuffer<float> g_fOneHitKoHostValue;
inline constexpr float kOneHitKoHostValue = 1.0e-9f;
// The game's own: a ped whose health falls to it dies.
inline constexpr float kGameDeathThreshold = 1.0f;
// Mirrors whether the "No Healing" effect runs: "No Health Gain" then restarts its cap at 2.0, not 100.0.
extern uint8_t g_bNoHealingRunning;
void SetOneBulletMags(bool on);
void SetMirrorControls(bool on);
void SetOneHitKo(bool on);
void SetNoHealingRunning(bool running);

// ---- the world ----
// The traffic density "Traffic Multiplier" holds (1.0; the options page sets it from its typed text).
extern float g_fTrafficMultiplier;
// "Remove Godmode from Entities".
extern uint8_t g_bNoGodEntities;
// Mirrors whether "Remove Godmode from Everyone" runs: the player's immunity is not held meanwhile.
extern uint8_t g_bGodmodeRemoved;
void SetGodmodeRemoved(bool removed);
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
// The player's immunity (CPlayerPed +0x584 at 0) and his car's proofs while "Always God Mode" is on and nothing
// removes god modes; his own value and the car's own proofs back once it is not, his own being what the game's own
// writes during the hold left him (a mission's safe scene standing or ended, an arrest, a respawn) and the car's what
// a mission set on it. Its switch calls it at once.
void HoldPlayerImmunity();
bool PlayerImmunityHeld();
void ForgetPlayerImmunityAtRestart();
// A save stores his immunity with his record: his own goes in for it, the hold's comes back after.
void PutOwnImmunityForSave();
void PutImmunityBackAfterSave();
void ApplySpecialGodMode();
void ApplyHealthLoop();
void ApplyMirrorControls();
void ApplyNeverWanted();
// The wanted cap held at 0 while "Never Wanted" is on; the switch (ToggleNeverWanted) calls it at once.
void HoldNeverWantedCap();
void ApplyUnlimitedAmmo();
void ApplyNoReload();
// The free camera's "Disable Player Control".
void ApplyDisablePlayerControl();
void ApplyNoWastedBullets();
void ApplyAutoChangeAutoaimTarget();
void ApplyStickInversions();
void ApplyNumberKeyWeaponSelect();
// The player's health held at almost nothing and his armour at 0; his own, as they stood at the option's first step
// (or at the first step after a respawn, which gives him its own), back when it ends.
void ApplyOneHitKo();
// The game's save stores the player's health and armour: while One Hit KO holds them, his own (never at the game's
// threshold) go in before the save's work, and the option's come back once the save is written.
void PutOwnHealthForSave();
void PutOneHitKoHealthBackAfterSave();
void ForgetOneHitKoOwnAtRestart();
void ApplyNoHealthGain();
void ApplyRemoveGodmodeFromEntities();
void ApplyFreeCutscenes();
void ApplyFreeCutsceneCamera();
void ApplyPad0Mirror();

// ---- after the game-logic step ----
void ApplyModelQualityOverrides();
void ApplyDisableHints();
