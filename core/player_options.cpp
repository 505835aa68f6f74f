#include "core/player_options.h"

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
