// "Manual Tweaks": one effect at a time, picked by number or by search, with its length, its enable bytes and
// a row to start it now. The main list and the cheat-only list each have their own page state.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <climits>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_menu.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "menu/menu_engine.h"
#include "chaos/engine_effects.h"

// Both positions count from zero; the page's label adds one.
int g_nTweakMainIndex = 0;
int g_nTweakCheatIndex = 0;
char g_szTweakMainQuery[128] = {};
char g_szTweakCheatQuery[128] = {};

namespace {

constexpr int kQuerySize = 128;
constexpr int kMinLengthMs = 1000;

// The search hits of each page, one byte per record of its list.
std::vector<uint8_t> g_TweakMainMarks;
std::vector<uint8_t> g_TweakCheatMarks;

// Refers to one list's lasting state, so a page made for a single call still changes the stored
// index, query and marks.
struct TweakPage {
  const std::vector<CChaosEffect*>& list;
  int& index;
  char* query;
  std::vector<uint8_t>& marks;
};

// An overshoot lands on the far end whatever its size: with 455 records, 454 plus 10 gives 0, not
// 9. The count must be above zero, which ShowEffectTweaks checks first.
int WrapIndex(int index, int count) {
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}

std::string Lowered(const char* text) {
  std::string lowered = text != nullptr ? text : "";
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// An empty query is found in every name and so marks the whole list; a null name is searched as an
// empty one.
void RunSearch(const TweakPage& page) {
  const std::string query = Lowered(page.query);
  // Lowering keeps the length, so the text fits its buffer and the terminator already there still
  // ends it.
  std::copy(query.begin(), query.end(), page.query);
  page.marks.assign(page.list.size(), 0);
  for (size_t i = 0; i < page.list.size(); ++i)
    page.marks[i] = Lowered(page.list[i]->m_szName).find(query) != std::string::npos;
}

void BuildSearchPage(const TweakPage& page, int level) {
  // Typing goes into the query while the cursor rests on its line.
  if (g_anMenuSelection[level] == 0) {
    g_nMenuDepth = level;
    EditTextWithKeyboard(page.query, kQuerySize, kTextTypeText, true);
  }
  char label[160];
  FormatMenuLabel(label, sizeof label, "Search query: %s", page.query);
  MenuActionRow(level, label, nullptr, nullptr);
  if (MenuSubmenuRow(level, "Search", nullptr)) {
    RunSearch(page);
    g_nMenuDepth -= 1;
  }
  // The marks were made for the list as it was; a record added since has none.
  page.marks.resize(page.list.size(), 0);
  for (size_t i = 0; i < page.list.size(); ++i) {
    if (!page.marks[i]) continue;
    SetMenuPageStep(10);
    if (MenuSubmenuRow(level, page.list[i]->m_szName, nullptr)) {
      page.index = static_cast<int>(i);
      // Two levels back: out of this row and out of the search page, to the page that shows the
      // picked effect.
      g_nMenuDepth -= 2;
    }
  }
  MenuEndLevel(level);
}

void LengthRow(CChaosEffect& effect, int level) {
  char label[64];
  FormatMenuLabel(label, sizeof label, "Length (seconds) < %.0f >", effect.m_nDuration / 1000.0);
  if (!MenuValueRow(level, label, nullptr)) return;
  const int delta = GetMenuValueDelta();
  if (delta == 0) return;
  // An effect that can't be disabled may be lengthened but not cut below its default, which
  // StartEffect would restore for the run anyway. The others go down to one second.
  const int64_t floor = effect.CanBeDisabled() ? kMinLengthMs : std::max(kMinLengthMs, effect.m_nDefaultDuration);
  const int64_t length = int64_t{effect.m_nDuration} + int64_t{delta} * 1000;  // a stored length may sit near the top
  // 2147483000 ms plus one second would overflow 32 bits; summed in 64 bits, it is held at
  // INT32_MAX.
  effect.m_nDuration = static_cast<int32_t>(std::clamp<int64_t>(length, floor, INT32_MAX));
}

void EnableRows(CChaosEffect& effect, int level, bool withChatToggles) {
  // The first reason that applies is the one shown, and it takes the place of the toggles.
  const char* reason = nullptr;
  if (effect.IsExcludedByDifficulty())
    reason = "Effect is disabled by the difficulty setting";
  else if (effect.IsFilteredOut())
    reason = "Effect is disabled by a filter";
  else if (!effect.m_bAvailable)
    reason = "Effect is disabled by other conditions";
  else if (IsUltraNightmare())
    reason = "Effects can't be disabled on Ultra-Nightmare";
  if (reason != nullptr) {
    MenuActionRow(level, reason, nullptr, nullptr);
    return;
  }
  if (!effect.CanBeDisabled()) return;
  MenuToggleRow(level, "Enabled", &effect.m_bEnabled, nullptr);
  if (!withChatToggles || !effect.m_bEnabled) return;
  if (effect.HasChatCode()) MenuToggleRow(level, "Enabled for Cheat Code Voting", &effect.m_bCheatEnabled, nullptr);
  if (effect.IsSubEligible()) MenuToggleRow(level, "Enabled for Sub Effects", &effect.m_bSubEnabled, nullptr);
}

// Starts the effect at once, switching chaos on without its start banner.
void TriggerEffectNow(CChaosEffect* effect) {
  g_bChaosEnabled = true;
  g_fChaosTimer = 0.0f;
  g_dChaosBannerSeconds = 0.0;
  StartEffect(effect);
}

void ShowEffectTweaks(const TweakPage& page, int level, bool withChatToggles) {
  // Done before the rows below read the record, and on every call, whichever list or effect is on
  // the page.
  if (CChaosEffect* transRights = kTransRightsEffect.Record()) transRights->m_nFlags |= EFFECT_FLAG_ALWAYS_ENABLED;
  const int count = static_cast<int>(page.list.size());
  if (count == 0) return;
  // The index outlasts the call while the list can shrink in between; wrapping it first keeps the
  // label's look-up inside the list.
  page.index = WrapIndex(page.index, count);
  char label[192];
  FormatMenuLabel(label, sizeof label, "Effect ID < %d/%d (%s) >", page.index + 1, count, page.list[page.index]->m_szName);
  if (MenuValueRow(level, label, nullptr)) page.index = WrapIndex(page.index + GetMenuValueDelta(), count);
  // Taken after the step above, so the rows below already belong to the new effect while the label
  // still shows the old one. A pick on the search page changes the index only for the next call.
  CChaosEffect& effect = *page.list[page.index];

  if (MenuSubmenuRow(level, "Search", nullptr)) BuildSearchPage(page, level + 1);
  const char* chatCode = effect.GetChatCode();
  FormatMenuLabel(label, sizeof label, "Chat Code: %s", chatCode != nullptr ? chatCode : "(No code)");
  MenuActionRow(level, label, nullptr, nullptr);
  FormatMenuLabel(label, sizeof label, "Custom Sound: %s", effect.GetSoundFileName(false));
  MenuActionRow(level, label, nullptr, "Put into VelmoraAssets/CustomEffectSounds");
  // Effects shorter than a second get no length row. At Ultra-Nightmare StartEffect uses the
  // default length, so an edit would not reach the run.
  if (effect.m_nDuration > 999 && IsBelowUltraNightmare()) LengthRow(effect, level);
  EnableRows(effect, level, withChatToggles);
  if (!IsBelowUltraNightmare()) return;
  if (effect.CanTriggerFromMenu() && MenuSubmenuRow(level, "Trigger Effect", nullptr)) {
    TriggerEffectNow(&effect);
    g_nMenuDepth -= 1;
  }
  MenuActionRow(level, "Stop All Effects", ClearAllEffects, nullptr);
}

}  // namespace

void ShowMainEffectTweaks(int level, bool withChatToggles) {
  // The temporary page lives until the call returns, and its references are not kept beyond that.
  ShowEffectTweaks({g_ChaosEffects, g_nTweakMainIndex, g_szTweakMainQuery, g_TweakMainMarks}, level, withChatToggles);
}

void ShowCheatEffectTweaks(int level, bool withChatToggles) {
  ShowEffectTweaks({g_CheatOnlyEffects, g_nTweakCheatIndex, g_szTweakCheatQuery, g_TweakCheatMarks}, level,
                   withChatToggles);
}
