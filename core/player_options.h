#pragma once
// The trainer's per-frame player, pad, weapon and world options. The game-logic step runs them in its fixed
// order; each does nothing while its option is off (the pad-0 mirror has no option and always runs).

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
