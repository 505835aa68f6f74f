#include "chaos/chaos_settings.h"

uint8_t g_bChaosStableOnly = 0;
uint8_t g_bChaosStreamStableEffectsOnly = 0;
uint8_t g_bChaosNonControversialOnly = 1;
uint8_t g_bChaosNonDMCAEffectsOnly = 0;
uint8_t g_bChaosNoUnfairEffects = 1;
uint8_t g_bChaosDisableScreenEffectsSA = 0;
uint8_t g_bDisplayHiddenEffects = 0;
uint8_t g_bDisplayHiddenEffectTimers = 0;
uint8_t g_bSeparatedDisplay = 0;
uint8_t g_bDisplayBackgroundRect = 0;
uint8_t g_bVotingEnabled = 0;
uint8_t g_bVotesOnMainScreen = 0;

// The persistent-effects file and the write test come with the chaos settings.
void SavePersistentEffects() {}
void RestorePersistentEffects() {}
bool TestSettingsWritable() { return true; }
