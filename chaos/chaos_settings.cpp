#include "chaos/chaos_settings.h"

uint8_t g_bChaosStableOnly = 0;
uint8_t g_bChaosStreamStableEffectsOnly = 0;
uint8_t g_bChaosNonControversialOnly = 1;
uint8_t g_bChaosNonDMCAEffectsOnly = 0;
uint8_t g_bChaosNoUnfairEffects = 1;
uint8_t g_bChaosDisableScreenEffectsSA = 0;
uint8_t g_bDisplayHiddenEffects = 0;
uint8_t g_bDisplayHiddenEffectTimers = 0;
uint8_t g_bChaosBarColorRandom = 1;
uint8_t g_bChaosBarColorCycling = 0;
int32_t g_nChaosBarColor = 0;
float g_fDisplayPosX = 0.5f;
float g_fDisplayPosY = 0.05f;
float g_fDisplaySize = 1.0f;
float g_fDisplayTextSize = 1.0f;
float g_fDisplayTextOffset = 0.0f;
float g_fTimerBarSize = 1.0f;
float g_fTimerBarY = 0.0f;
int32_t g_nDisplayJustify = 1;
uint8_t g_bSeparatedDisplay = 0;
uint8_t g_bSeparatedDisplayInv = 0;
uint8_t g_bDisplayBackgroundRect = 0;
uint8_t g_bDisplayGoUp = 0;
int32_t g_nDisplayRed = 54;
int32_t g_nDisplayGreen = 104;
int32_t g_nDisplayBlue = 44;
int32_t g_nDisplayAlpha = 200;
float g_fDisplayRectSizeX = 1.0f;
float g_fDisplayRectSizeY = 1.0f;
uint8_t g_bDisplayButtable = 0;
uint8_t g_bVotingEnabled = 0;
uint8_t g_bVotesOnMainScreen = 0;

// The persistent-effects file and the write test come with the chaos settings.
void SavePersistentEffects() {}
void RestorePersistentEffects() {}
bool TestSettingsWritable() { return true; }
