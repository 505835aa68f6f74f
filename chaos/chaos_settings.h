#pragma once
// Chaos settings ([ChaosSettings] of Velmora/Velmora_Chaos.ini). Until the user loads the file from the chaos
// menu the chaos mode runs on these built-in values.
#include <cstdint>

// Filters of the effect draw: each excludes the records that carry its flag bit.
extern uint8_t g_bChaosStableOnly;
extern uint8_t g_bChaosStreamStableEffectsOnly;
extern uint8_t g_bChaosNonControversialOnly;
extern uint8_t g_bChaosNonDMCAEffectsOnly;
extern uint8_t g_bChaosNoUnfairEffects;
extern uint8_t g_bChaosDisableScreenEffectsSA;
// Effects on hold show in the list (greyed) and their timer bars at half alpha.
extern uint8_t g_bDisplayHiddenEffects;
extern uint8_t g_bDisplayHiddenEffectTimers;
// The timer bar's colours.
extern uint8_t g_bChaosBarColorRandom;
extern uint8_t g_bChaosBarColorCycling;
extern int32_t g_nChaosBarColor;  // the flag palette's index
// The timer bar and the running-effects list.
extern float g_fDisplayPosX;
extern float g_fDisplayPosY;
extern float g_fDisplaySize;
extern float g_fDisplayTextSize;
extern float g_fDisplayTextOffset;
extern float g_fTimerBarSize;
extern float g_fTimerBarY;
extern int32_t g_nDisplayJustify;  // 0 left, 1 centre, 2 right
// Text and bar side by side (and the other way round); a dark rectangle behind each bar; rows stack upwards.
extern uint8_t g_bSeparatedDisplay;
extern uint8_t g_bSeparatedDisplayInv;
extern uint8_t g_bDisplayBackgroundRect;
extern uint8_t g_bDisplayGoUp;
extern int32_t g_nDisplayRed;
extern int32_t g_nDisplayGreen;
extern int32_t g_nDisplayBlue;
extern int32_t g_nDisplayAlpha;
extern float g_fDisplayRectSizeX;
extern float g_fDisplayRectSizeY;
extern uint8_t g_bDisplayButtable;  // the list's texts go through the text effects
// Voting by chat; the vote boxes drawn on the game's screen instead of only in the voting window.
extern uint8_t g_bVotingEnabled;
extern uint8_t g_bVotesOnMainScreen;

// Rewrites Velmora/Velmora_Chaos_PersistentEffects.ini from the running effects; called at every start and
// natural end of a run.
void SavePersistentEffects();
// Restarts the stored persistent runs, once per run (the first game-logic phase in which chaos runs).
void RestorePersistentEffects();
// Whether the game folder can be written (a throw-away settings file is saved and removed).
bool TestSettingsWritable();
