// "Difficulty Options" and "Effect Filters": the settings that take whole groups of effects out of the draw,
// each followed by the effects they take out now.
#include "chaos/chaos_effect.h"
#include "chaos/chaos_menu.h"
#include "chaos/chaos_settings.h"
#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "menu/menu_engine.h"

namespace {

// Difficulties run from 0 to kUltraNightmare, so the count is one more. It also sizes
// kDifficultyHints: raising it without adding a hint still compiles and leaves a null entry at the
// end.
constexpr int kDifficulties = kUltraNightmare + 1;
// Zero-based like g_nDifficulty, so the menu shows it as 3/5.
constexpr int kRecommendedDifficulty = 2;

constexpr const char* kDifficultyHints[kDifficulties] = {
    "Chill mode. Bad effects are very rare", "Somewhat balanced difficulty", "Difficult, but not ruthless",
    "The ultimate challenge", "Completely ruthless. Good luck beating this"};

// Steps past either end go to the opposite end, whatever their size: with five difficulties -1
// gives 4, and both 5 and 8 give 0.
int WrapDifficulty(int difficulty) {
  if (difficulty < 0) return kDifficulties - 1;
  if (difficulty >= kDifficulties) return 0;
  return difficulty;
}

struct FilterRow {
  const char* text;
  uint8_t* setting;
  const char* hint;
  // Asked each time the page is built; a filter whose group has no effects gets no row.
  bool (*offered)();
};

const FilterRow kFilterRows[] = {
    {"Disable Unstable Effects", &g_bChaosStableOnly, "Effects that might be prone to instability", AnyEffectUnstable},
    {"Disable Stream Unstable Effects", &g_bChaosStreamStableEffectsOnly, "Effects that can break/overload a stream",
     AnyEffectStreamUnstable},
    {"Disable Controversial Effects", &g_bChaosNonControversialOnly, "Political and otherwise divisive effects",
     AnyEffectControversial},
    {"Disable Music Effects", &g_bChaosNonDMCAEffectsOnly, "Effects that play copyrighted music", AnyDmcaMusicEffect},
    {"Disable Really Unfair Effects", &g_bChaosNoUnfairEffects, "Effects that are REALLY bad for a run", AnyUnfairEffect},
    {"Disable Screen Filter Effects", &g_bChaosDisableScreenEffectsSA, "These effects are broken for some people",
     AnyScreenEffect},
};

}  // namespace

void BuildDifficultyPage(int level) {
  // Must come before the label and the hint, since the value indexes kDifficultyHints directly.
  g_nDifficulty = WrapDifficulty(g_nDifficulty);
  char label[96];
  FormatMenuLabel(label, sizeof label, "Difficulty < %s%s (%d/%d) >", GetDifficultyName(g_nDifficulty),
                  g_nDifficulty == kRecommendedDifficulty ? " (Recommended)" : "", g_nDifficulty + 1, kDifficulties);
  // The label above is already formatted, so a step made here shows in it from the next frame.
  if (MenuValueRow(level, label, kDifficultyHints[g_nDifficulty]))
    g_nDifficulty = WrapDifficulty(g_nDifficulty + GetMenuValueDelta());
  if (IsUltraNightmare())
    MenuActionRow(level, "WARNING: This difficulty isn't even remotely fair!", nullptr, nullptr);
  // Without any effect limited by difficulty, the heading is left out along with the list.
  if (!AnyDifficultyLimitedEffect()) return;
  MenuActionRow(level, "-- Effects Disabled via Difficulty --", nullptr, nullptr);
  for (const CChaosEffect* effect : g_ChaosEffects)
    if (effect->IsExcludedByDifficulty()) MenuActionRow(level, effect->m_szName, nullptr, nullptr);
}

void BuildEffectFiltersPage(int level) {
  for (const FilterRow& row : kFilterRows)
    if (row.offered()) MenuToggleRow(level, row.text, row.setting, row.hint);
  MenuActionRow(level, "-- Disabled Effects --", nullptr, "Effects disabled by the above filters");
  // One pass over the main list, so an effect caught by several filters is listed once. Chat-only
  // effects are not in this list.
  for (const CChaosEffect* effect : g_ChaosEffects)
    if (effect->IsFilteredOut()) MenuActionRow(level, effect->m_szName, nullptr, nullptr);
}
