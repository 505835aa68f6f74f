/*
 * Stores the current value of the player, pad, weapon and world options as plain globals that
 * other code can read and write directly. Every switch starts at 0, so nothing is turned on until
 * some caller sets it; only the recoil range starts with values other than 0.
 */
#include "core/player_options.h"

uint8_t g_bUnlimitedAmmo = 0;
uint8_t g_bNoReload = 0;
uint8_t g_bNoWastedBullets = 0;
uint8_t g_bAutoTarget = 0;
uint8_t g_bRecoil = 0;
// The range starts even around 0 in x (-2 to 2) and wholly above 0 in y (8 to 12).
int32_t g_nRecoilMultMinX = -2, g_nRecoilMultMinY = 8, g_nRecoilMultMaxX = 2, g_nRecoilMultMaxY = 12;
uint8_t g_bMirrorControls = 0;
uint8_t g_bLeftXInvert = 0, g_bLeftYInvert = 0, g_bRightXInvert = 0, g_bRightYInvert = 0;
uint8_t g_bOneHitKO = 0;
uint8_t g_bNoGodEntities = 0;
uint8_t g_bFreeCutscenes = 0;
uint8_t g_bFreeCutsceneCam = 0;
uint8_t g_bDisableHints = 0;
// 0 is itself a quality level, so this value alone can't tell whether an override is on.
int32_t g_nCarQualitySetting = 0;
int32_t g_nPedQualitySetting = 0;

// The options' work comes with the per-frame options; the game-logic step already runs them in order.
void ApplyOneBulletMags() {}
void ApplyTrafficMultiplier() {}
void ApplyFreezeWeather() {}
void ApplyFreezeTime() {}
void ApplySyncWithSystemTime() {}
void ApplyRecoil() {}
void ApplyAlwaysGodMode() {}
void ApplySpecialGodMode() {}
void ApplyHealthLoop() {}
void ApplyMirrorControls() {}
void ApplyNeverWanted() {}
void ApplyUnlimitedAmmo() {}
void ApplyNoReload() {}
void ApplyDisablePlayerControl() {}
void ApplyNoWastedBullets() {}
void ApplyAutoChangeAutoaimTarget() {}
void ApplyStickInversions() {}
void ApplyNumberKeyWeaponSelect() {}
void ApplyOneHitKo() {}
void ApplyNoHealthGain() {}
void ApplyRemoveGodmodeFromEntities() {}
void ApplyFreeCutscenes() {}
void ApplyFreeCutsceneCamera() {}
void ApplyPad0Mirror() {}
void ApplyModelQualityOverrides() {}
void ApplyDisableHints() {}
