#include "chaos/chaos_settings.h"

uint8_t g_bChaosStableOnly = 0;
uint8_t g_bChaosStreamStableEffectsOnly = 0;
uint8_t g_bChaosNonControversialOnly = 1;
uint8_t g_bChaosNonDMCAEffectsOnly = 0;
uint8_t g_bChaosNoUnfairEffects = 1;
uint8_t g_bChaosDisableScreenEffectsSA = 0;
uint8_t g_bDisplayHiddenEffects = 0;
uint8_t g_bDisplayHiddenEffectTimers = 0;

// The persistent-effects file comes with the chaos settings.
void SavePersistentEffects() {}
