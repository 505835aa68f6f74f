#pragma once
// The chaos menus: the "Chaos Mod" page of the trainer menu with the quick-setup wizard, the manual
// configuration tree and the effect editors. Every row acts on the chaos settings globals at once; nothing
// is written to the settings file until "Save settings to .ini". Page builders declare their rows at the level
// they are given and leave that level open for the caller to end; levels they open below it they end.

// The effect editors' selected record (an index into g_ChaosEffects / g_CheatOnlyEffects) and search text, kept
// while the pages are closed.
extern int g_nTweakMainIndex;
extern int g_nTweakCheatIndex;
extern char g_szTweakMainQuery[128];
extern char g_szTweakCheatQuery[128];
// "Audio Test %d" rows declared so far on the audio page in this frame.
extern int g_nAudioTestRow;

// The address "Detailed Effect List" opens in the browser.
inline constexpr const char* kEffectListPageUrl = "https://velmora.github.io/trennic/effects";

// BuildChaosModPage (trainer/menu_pages.h) declares the level-0 row "Chaos Mod" and everything under it.

// ---- the quick-setup wizard: nine steps, each one level deeper; true once the last step is done ----
bool RunChaosSetupWizard(int level);
bool WizardStepWelcome(int level);
bool WizardStepAudio(int level);
bool WizardStepDifficulty(int level);
bool WizardStepFrequency(int level);
bool WizardStepFilters(int level);
bool WizardStepTriggerMode(int level);
bool WizardStepUi(int level);
bool WizardStepRecommended(int level);
bool WizardStepFinish(int level);

// ---- pages ----
void BuildChaosConfigPage(int level);
void BuildTwitchVotingPage(int level);
void BuildChaosUiPage(int level);
void BuildDifficultyPage(int level);
void BuildEffectFiltersPage(int level);
void ShowAudioOptions(int level);
// A choice row "Audio Test N" that plays the game folder's `path` at `volume` percent; no row when the file
// cannot be played.
void AddAudioTestRow(int level, const char* path, float volume);
void ShowMainEffectTweaks(int level, bool withChatToggles);
void ShowCheatEffectTweaks(int level, bool withChatToggles);
// The interval row "Time between effects (seconds) < N >", shared by the wizard and the behaviour page.
void BuildIntervalRow(int level);
// The autosave page and the note that it is not saved with the chaos settings.
void BuildRecommendedFeatures(int level);
// How effects are triggered: "Twitch Voting", "Synced Effects", "Manual Trigger Keybind" and its key capture.
void BuildTriggerModeRows(int level);

// ---- the manual trigger key ----
// The first key (0..254, not Enter, Shift, Ctrl, Alt, Escape or the menu's Enter) newly pressed this frame.
bool CaptureTriggerKey(int* out);
// The key's name as the hotkey pages give it, with the left and right Shift and Ctrl spelled out; pad buttons
// read "Unknown".
const char* GetTriggerKeyName(int code);
