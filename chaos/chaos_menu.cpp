// "Chaos Mod" (level 0) and its manual configuration tree.
#include "chaos/chaos_menu.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "chaos/chaos_menu_rows.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "kit/platform.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "trainer/autosave.h"
#include "trainer/menu_actions.h"
#include "trainer/menu_pages.h"

namespace {

// Windows virtual-key codes. 16 and 17 stand for either Shift or Ctrl key, 160 to 163 for one
// particular side. CaptureTriggerKey skips the first kind but not the second, so a Shift or Ctrl
// press is bound by its side, and GetTriggerKeyName names those four itself.
constexpr int kVkEnter = 13, kVkShift = 16, kVkControl = 17, kVkAlt = 18, kVkEscape = 27, kVkNumpad5 = 101;
constexpr int kVkLeftShift = 160, kVkRightShift = 161, kVkLeftControl = 162, kVkRightControl = 163;

// The buffer leaves 57 characters for the address after "start " and the terminator; snprintf
// would silently cut a longer one, and the shell would open the wrong page.
void OpenEffectListPage() {
  char command[64];
  std::snprintf(command, sizeof command, "start %s", kEffectListPageUrl);
  kit::RunShellCommand(command);
}

void BuildDetailedEffectListPage() {
  if (MenuSubmenuRow(2, "This will open a browser window. Are you sure?", nullptr)) {
    OpenEffectListPage();
    // Entering the level-2 row puts the depth at 3, so this lands on 1, the "Chaos Mod" list.
    // Closing the question together with its page matters because an entered row stays true in
    // every frame, which would open the browser again and again.
    g_nMenuDepth -= 2;
  }
  MenuEndLevel(2);
}

// Like the other builders in this namespace, it ends the level it is given, so its caller must not
// call MenuEndLevel for it. The builders declared in the header leave that to the caller.
void BuildBehaviorOptions(int level) {
  BuildIntervalRow(level);
  BuildTriggerModeRows(level);
  MenuEndLevel(level);
}

void BuildManualTweaks(int level) {
  if (MenuSubmenuRow(level, "Main Effects", "Effects that can happen randomly")) {
    ShowMainEffectTweaks(level + 1, true);
    MenuEndLevel(level + 1);
  }
  if (MenuSubmenuRow(level, "Cheat-Exclusive Effects", "Effects only in Cheat Code Voting")) {
    ShowCheatEffectTweaks(level + 1, false);
    MenuEndLevel(level + 1);
  }
  MenuEndLevel(level);
}

void BuildEffectOptions(int level) {
  // With none of these groups present the && skips the call, so the row is not declared at all.
  const bool anyFilter = AnyEffectUnstable() || AnyEffectControversial() || AnyDmcaMusicEffect() || AnyScreenEffect();
  if (anyFilter && MenuSubmenuRow(level, "Effect Filters", "Premade filters for certain effects")) {
    BuildEffectFiltersPage(level + 1);
    MenuEndLevel(level + 1);
  }
  if (MenuSubmenuRow(level, "Manual Tweaks", "Change timers and disable specific effects")) BuildManualTweaks(level + 1);
  MenuEndLevel(level);
}

void BuildDebugOptions(int level) {
  BoolToggleRow(level, "No Timer", g_bNoTimer, "No new effects will ever trigger");
  BoolToggleRow(level, "No Effect Timers", g_bNoEffectTimers, "Active effects will never run out");
  MenuEndLevel(level);
}

}  // namespace

// Runs afresh for each frame of the menu: a row's page is built only while that row is entered,
// and nothing below level 0 is declared while "Chaos Mod" is closed.
void BuildChaosModPage() {
  if (!MenuSubmenuRow(0, "Chaos Mod", nullptr)) return;
  if (MenuSubmenuRow(1, "Quick Setup", nullptr)) {
    g_bChaosWizardRunning = true;
    if (RunChaosSetupWizard(2)) {
      // ToggleChaos flips the state, so without the check finishing the wizard with chaos already
      // on would switch it off.
      if (!g_bChaosEnabled) ToggleChaos();
      // The wizard ends several levels deep, one for each step; setting the depth outright returns
      // to the "Chaos Mod" list from there.
      g_nMenuDepth = 1;
    }
  }
  if (MenuSubmenuRow(1, "Manual Configuration", nullptr)) {
    BuildChaosConfigPage(2);
    MenuEndLevel(2);
  }
  MenuActionRow(1, "Fix all permanent save alterations", FixPermanentSaveAlterations,
                "Undo all effects that might've bricked a save");
  if (MenuSubmenuRow(1, "Detailed Effect List", "List of effects with descriptions and notes"))
    BuildDetailedEffectListPage();
  MenuActionRow(1, "Load settings from .ini", LoadChaosSettings, nullptr);
  MenuActionRow(1, "Save settings to .ini", SaveChaosSettingsAsIs, nullptr);
  MenuEndLevel(1);
}

void BuildChaosConfigPage(int level) {
  const int inner = level + 1;
  // On Ultra-Nightmare chaos can still be switched on here, but once it is on the toggle gives way
  // to a plain row with no action.
  if (IsBelowUltraNightmare() || !g_bChaosEnabled)
    MenuCallbackToggleRow(level, "Chaos", g_bChaosEnabled, ToggleChaos, nullptr);
  else
    MenuActionRow(level, "Chaos On", nullptr, "Chaos can't be disabled on Ultra-Nightmare");
  if (MenuSubmenuRow(level, "Recommended Features", "Recommended gameplay changes & fixes for Chaos")) {
    BuildRecommendedFeatures(inner);
    MenuEndLevel(inner);
  }
  if (MenuSubmenuRow(level, "UI Options", nullptr)) {
    BuildChaosUiPage(inner);
    MenuEndLevel(inner);
  }
  if (MenuSubmenuRow(level, "Behavior Options", "Twitch voting, time between effects, etc."))
    BuildBehaviorOptions(inner);
  if (MenuSubmenuRow(level, "Effect Options", "Disable effects, change effect timers")) BuildEffectOptions(inner);
  if (MenuSubmenuRow(level, "Audio Options", nullptr)) {
    ShowAudioOptions(inner);
    MenuEndLevel(inner);
  }
  if (MenuSubmenuRow(level, "Difficulty Options", nullptr)) {
    BuildDifficultyPage(inner);
    MenuEndLevel(inner);
  }
  if (IsBelowUltraNightmare()) {
    if (MenuSubmenuRow(level, "Debug Options", nullptr)) BuildDebugOptions(inner);
  } else {
    // The debug page is not offered on this difficulty, so a switch left on from a lower one could
    // not be turned off by hand. Building this page clears both.
    g_bNoTimer = false;
    g_bNoEffectTimers = false;
  }
}

void BuildRecommendedFeatures(int level) {
  BuildAutosavePage(level);
  TextLines(level, {"NOTE: These changes are NOT saved with Chaos!", "To save them, enable them in the .ini manually"});
}

// The player's own interval: while "30 Second Timer" holds it, the row reads and sets what comes back after.
void BuildIntervalRow(int level) {
  auto& hold = TimeBetweenEffectsHold();
  const uint32_t own = hold.Own();
  char label[64];
  // The interval is kept in milliseconds and shown in whole seconds: 30000 reads as 30.
  FormatMenuLabel(label, sizeof label, "Time between effects (seconds) < %.0f >", own / 1000.0);
  if (!MenuValueRow(level, label, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return;
  // Worked out wide: a step below zero must land on the minimum, not wrap to a huge interval.
  const int64_t interval = int64_t{own} + int64_t{delta} * 1000;
  // One step is one second: 30000 with a delta of 5 becomes 35000, while 1000 with a delta of -1
  // works out at 0 and is raised to 1000. std::clamp needs the maximum to be no lower than 1000.
  hold.SetOwn(static_cast<uint32_t>(std::clamp<int64_t>(interval, 1000, GetMaxTimeBetweenEffects())));
}

void BuildTriggerModeRows(int level) {
  BuildTwitchVotingPage(level);
  BoolToggleRow(level, "Synced Effects", g_bSyncedEffects, "Same effects across multiple PCs, disables voting");
  BoolToggleRow(level, "Manual Trigger Keybind", g_bUseTriggerEffectKeybind, "Press the key below to trigger an effect");
  char label[96];
  FormatMenuLabel(label, sizeof label, "Manual Trigger Keybind: %s", GetTriggerKeyName(g_nTriggerEffectKeybind));
  if (!MenuSubmenuRow(level, label, nullptr)) return;
  MenuActionRow(level + 1, "Press a key...", nullptr, nullptr);
  MenuEndLevel(level + 1);
  // CaptureTriggerKey writes to its argument only when it returns true, so the old binding stands
  // until a key is pressed.
  int key = g_nTriggerEffectKeybind;
  if (CaptureTriggerKey(&key)) {
    g_nTriggerEffectKeybind = key;
    // Steps back from the capture page to the list; left open, the page would rebind the trigger
    // with the next key pressed.
    g_nMenuDepth -= 1;
  }
}

// Codes are tried in ascending order, so of two keys pressed in the same frame the lower code
// wins. On false, *out is left untouched.
bool CaptureTriggerKey(int* out) {
  for (int key = 0; key <= 254; ++key) {
    // The keys that drive the menu itself, and the modifiers held with them, would bind at once.
    if (key == kVkEnter || key == kVkShift || key == kVkControl || key == kVkAlt || key == kVkEscape ||
        key == kVkNumpad5)
      continue;
    if (IsKeyJustPressed(key, true)) {
      *out = key;
      return true;
    }
  }
  return false;
}

const char* GetTriggerKeyName(int code) {
  switch (code) {
    case kVkLeftShift: return "Left Shift";
    case kVkRightShift: return "Right Shift";
    case kVkLeftControl: return "Left Ctrl";
    case kVkRightControl: return "Right Ctrl";
    // Codes from kKeyPadBase up are answered here and do not reach GetKeyName.
    default: return code >= kKeyPadBase ? "Unknown" : GetKeyName(code);
  }
}
