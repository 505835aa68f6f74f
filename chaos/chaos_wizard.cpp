// The quick-setup wizard under "Chaos Mod" > "Quick Setup". Each step is one level deeper than the one before:
// entering any of a step's text lines shows the next step, backing out returns to the previous one.
#include "chaos/chaos_menu.h"
#include "chaos/chaos_menu_rows.h"
#include "chaos/chaos_settings.h"
#include "menu/menu_engine.h"

namespace {

// Builds a chain of menu pages in which a step's return value decides whether the next one is
// built. A step that has been passed returns true before adding its setting rows or ending its
// level, leaving the screen to the deeper step. The step being shown adds its rows, ends its level
// and returns false, which stops the chain. No step counter is kept: the position follows from
// which rows are open in the menu. The setting rows come from the same builders as the ordinary
// chaos pages, so changes go to the same settings.
constexpr const char* kRule = "------------------";
constexpr const char* kContinueA = "Once you're done, select any of these options";
constexpr const char* kContinueB = "to continue to the next step.";

}  // namespace

// The && chain stops at the first step that returns false, so at most one step ends its level per
// call. With the welcome and audio steps passed, for example, the difficulty step is built at
// level + 2 and nothing after it runs. The result is true only once the last step's "Finish
// Configuration" is entered. A step inserted in the middle must push the levels of all later ones
// up by one.
bool RunChaosSetupWizard(int level) {
  return WizardStepWelcome(level) && WizardStepAudio(level + 1) && WizardStepDifficulty(level + 2) &&
         WizardStepFrequency(level + 3) && WizardStepFilters(level + 4) && WizardStepTriggerMode(level + 5) &&
         WizardStepUi(level + 6) && WizardStepRecommended(level + 7) && WizardStepFinish(level + 8);
}

bool WizardStepWelcome(int level) {
  if (ContinueLines(level, {"Welcome to the Chaos Setup Wizard(tm)", "Since the mod is way too large by now,",
                            "this menu will help you set it up", "without having to manually go through",
                            "every config menu.", "You can go back to the previous step",
                            "at any time by backing out of the menu.", "Select any of these options to continue.",
                            kRule}))
    return true;
  MenuEndLevel(level);
  return false;
}

bool WizardStepAudio(int level) {
  // These lines are plain text and their result is not used, unlike the ContinueLines of most
  // other steps. The way on is the "Finish Configuration" row, placed after the audio rows.
  TextLines(level, {"It's recommended to configure your audio levels", "for an optimal Chaos experience.",
                    "Select Audio Volume option below", "to type the volume in.",
                    "Please check all of the below audio samples", "as their volumes might differ.",
                    "Once you're done, select Finish Configuration", "at the bottom of this menu to continue.", kRule});
  ShowAudioOptions(level);
  if (MenuSubmenuRow(level, "Finish Configuration", nullptr)) return true;
  MenuEndLevel(level);
  return false;
}

bool WizardStepDifficulty(int level) {
  if (ContinueLines(level, {"Please select a difficulty setting below.", "This will affect the frequency of negative",
                            "chaos effects, and in the case of lower settings",
                            "also disables some of the more brutal ones.", kContinueA, kContinueB, kRule}))
    return true;
  // Takes the step's own level, not level + 1, so the difficulty rows continue the same page below
  // the text.
  BuildDifficultyPage(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepFrequency(int level) {
  if (ContinueLines(level, {"You can change the effect frequency below.", "30 seconds is the recommended value,",
                            "but you can make it shorter for a", "more chaotic experience, or longer",
                            "if you'd like to have more breathing room.", kContinueA, kContinueB, kRule}))
    return true;
  BuildIntervalRow(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepFilters(int level) {
  // Only kContinueB is used here, because the line before it already carries its own wording of
  // the first half.
  if (ContinueLines(level, {"Some effects fall into certain categories", "that you might want to disable, such as",
                            "effects that make the game unstable", "or break your bitrate if you're streaming.",
                            "You can also mess with these one-by-one", "in Effect Options - Manual Tweaks later.",
                            "Disable them below if you wish, and", "once you're done, select any of these options",
                            kContinueB, kRule}))
    return true;
  BuildEffectFiltersPage(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepTriggerMode(int level) {
  if (ContinueLines(level, {"You can set up how the effects trigger below.", "Default behavior is randomly picked effects",
                            "Twitch Voting means your chat can pick effects", "Synced Effects means it's random, but you'll",
                            "get the same effects as other people who have", "enabled this option and are using the same",
                            "filters and difficulty. This can be used for", "'competitive' play as long as all parties",
                            "are playing at the same time.", kContinueA, kContinueB, kRule}))
    return true;
  // The manual trigger key is a way of triggering too: offered here as on the behaviour page.
  BuildTriggerModeRows(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepUi(int level) {
  if (ContinueLines(level, {"You can configure how the UI looks below.", kContinueA, kContinueB, kRule})) return true;
  // Its submenus open at level + 1, the same depth as the next step. The two cannot meet: this
  // line is reached only when ContinueLines returned false, and the step then returns false, so
  // the next step is not built. Once the step is passed, this call is skipped and no longer asks
  // for the sample list.
  BuildChaosUiPage(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepRecommended(int level) {
  if (ContinueLines(level, {"There are a few additional features", "that are recommended to be on for",
                            "an ideal experience. Configure them", "below, and then select any of these",
                            "options to continue to the next step.", kRule}))
    return true;
  BuildRecommendedFeatures(level);
  MenuEndLevel(level);
  return false;
}

bool WizardStepFinish(int level) {
  TextLines(level, {"You have finished setting up Chaos.", "Select the below option to save these settings.",
                    "You can open the menu and", "select Load settings from .ini", "to load them back up at any time.",
                    kRule});
  // Saving is a separate action: within this step the file is written only through this row, and
  // entering "Finish Configuration" just reports the end of the wizard to the caller.
  MenuActionRow(level, "Save settings to .ini", SaveChaosSettingsWithChaosOn, nullptr);
  if (MenuSubmenuRow(level, "Finish Configuration", nullptr)) return true;
  MenuEndLevel(level);
  return false;
}
