#pragma once
// Chaos settings ([ChaosSettings] of Velmora/Velmora_Chaos.ini) and the persistent-effects file. Until the user
// loads the settings file from the chaos menu the chaos mode runs on these built-in values. Every setting the
// file keeps is declared here, whoever reads it; the scheduler's own (interval, difficulty, trigger key) are in
// chaos/scheduler.h, the channel in chaos/chat_bridge.h, the master volume in core/sounds.h.
#include <cstdint>
#include <string>

#include "core/host_holds.h"
#include "menu/menu_palette.h"

class CIniFile;

// ---- effect filters: each excludes the records that carry its flag bit ----
extern uint8_t g_bChaosStableOnly;
extern uint8_t g_bChaosStreamStableEffectsOnly;
extern uint8_t g_bChaosNonControversialOnly;
extern uint8_t g_bChaosNonDMCAEffectsOnly;
extern uint8_t g_bChaosNoUnfairEffects;
extern uint8_t g_bChaosDisableScreenEffectsSA;
extern uint8_t g_bChaosDisableDMCAMusic;  // effects that play music stay silent
// Stored and loaded only: nothing reads them.
extern uint8_t g_bChaosDisableStoryProgressionSA;
extern uint8_t g_bChaosOnDuringCutscenes;
extern uint8_t g_bChaosIgnoreConditions;

// ---- the timer bar's colours: g_bChaosBarColorRandom, g_bChaosBarColorCycling, g_nChaosBarColor
// (menu/menu_palette.h) ----

// ---- the running-effects list ----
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
// The list's look above as one value, the four switches kept as ints.
struct ChaosDisplayLook {
  float posX, posY, size, textSize, textOffset;
  int32_t justify;
  int32_t separated, separatedInv, backgroundRect, goUp;
  int32_t red, green, blue, alpha;
  float rectSizeX, rectSizeY;
};
ChaosDisplayLook CurrentChaosDisplayLook();
void SetChaosDisplayLook(const ChaosDisplayLook& look);
// The look as a whole, held by "Familiar Chaos UI"; the "Effects Display" rows and the settings file take the
// player's own.
SharedHostValue<ChaosDisplayLook>& ChaosDisplayLookHold();
extern uint8_t g_bDisplayButtable;  // the list's texts go through the text effects
// Effects on hold show in the list (greyed) and their timer bars at half alpha.
extern uint8_t g_bDisplayHiddenEffects;
extern uint8_t g_bDisplayHiddenEffectTimers;

// ---- voting by chat ----
extern uint8_t g_bVotingEnabled;
extern uint8_t g_bVotingProportional;
extern uint8_t g_bAlternateVoteCommand;   // "c1".."c4" instead of "1".."4"
extern uint8_t g_bVoteCommandAlternating;  // rounds alternate between 1-4 and 5-8
extern uint8_t g_bVotingMarkEffects;
extern int32_t g_nVotingNumEffectsPerVote;
extern uint8_t g_bSubEffects;  // a random effect for every subscription
extern int32_t g_nNumSubEffects;
extern uint8_t g_bAutoReconnect;

// ---- the vote displays ----
extern uint8_t g_bVotesOnMainScreen;  // the vote boxes drawn on the game's screen
extern uint8_t g_bMainScreenOutlines;
extern float g_fMainScreenXOffset;
extern float g_fMainScreenYOffset;
extern float g_fMainScreenSize;
extern float g_fMainScreenTextSize;
extern uint8_t g_bVotingHTML;
extern uint8_t g_bVotingWindow;
extern int32_t g_nVotingDisplayRed;
extern int32_t g_nVotingDisplayGreen;
extern int32_t g_nVotingDisplayBlue;
extern int32_t g_nVotingDisplayAlpha;
extern int32_t g_nVotingDisplayBarRed;
extern int32_t g_nVotingDisplayBarGreen;
extern int32_t g_nVotingDisplayBarBlue;
extern int32_t g_nVotingDisplayBarAlpha;
extern int32_t g_nVotingDisplayTextLightness;

// Written to the file and never read back; nothing sets it.
extern uint8_t g_bEnableByDefault;

// The two files, in the game folder's "Velmora" folder, which is created first.
std::string GetChaosSettingsPath();
std::string GetPersistentEffectsPath();

// The menu's "Load settings from .ini": every setting of the file, then the effects' lengths and enable bytes.
// May connect to the chat and switch chaos on; never switches it off. A value an effect holds takes the loaded
// one as the player's own, which stands once the effect ends.
void LoadChaosSettings();
// Writes every setting and every effect's enable bytes and lengths; ChaosEnabled is `chaosEnabled`. Sections
// and keys of the file that are not written stay as they were. A value an effect holds is written as the
// player's own, and the voting effects' lengths as his own interval gives them.
void SaveChaosSettings(bool chaosEnabled);
// The load and the save on a document in memory: what they do between reading and writing the file.
void ApplyChaosSettings(CIniFile& ini);
void WriteChaosSettings(CIniFile& ini, bool chaosEnabled);
void SaveChaosSettingsAsIs();         // the Chaos Mod page's save: ChaosEnabled as chaos is now
void SaveChaosSettingsWithChaosOn();  // the wizard's save: the file switches chaos on when loaded

// Rewrites Velmora/Velmora_Chaos_PersistentEffects.ini from the persistent runs; called at every start and
// natural end of a run (a forced end keeps the file as it was).
void SavePersistentEffects();
// Restarts the stored persistent runs, once per process (the first game-logic phase in which chaos runs).
void RestorePersistentEffects();
// Whether the game folder can be written (a throw-away settings file is saved, read back and removed).
bool TestSettingsWritable();
