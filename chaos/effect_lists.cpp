/*
 * Keeps the two lists of effect records and answers questions about them: look-up by display name,
 * counts, and whether a flag or state occurs. RegisterEffect and UnregisterEffect raise a
 * generation counter when they change the main list, which tells a holder of an earlier look-up to
 * repeat it. Counts and filter questions read the main list alone, while name look-ups go on to
 * the cheat-only list. The applier of the effect rules is held as a function pointer, and applying
 * does nothing until one is set.
 */
#include "chaos/effect_lists.h"

#include <algorithm>
#include <bitset>
#include <cstring>

std::vector<CChaosEffect*> g_ChaosEffects;
std::vector<CChaosEffect*> g_CheatOnlyEffects;

namespace {

template <typename Test>
bool AnyEffect(Test test) {
  return std::any_of(g_ChaosEffects.begin(), g_ChaosEffects.end(), [&](const CChaosEffect* e) { return test(*e); });
}

bool AnyEffectWithFlags(uint32_t flags) {
  return AnyEffect([flags](const CChaosEffect& e) { return (e.m_nFlags & flags) != 0; });
}

constexpr size_t kNamePrefixBuckets = 1024;
// A bucket for a name's first two characters (the empty name has only its terminator).
size_t NamePrefixBucket(const char* name) {
  // The unsigned casts keep bytes above 127 from giving a negative value. "Ab" lands in (65 * 131
  // + 98) % 1024 = 421; other prefixes can share that bucket, so a hit still needs the full
  // comparison.
  const auto first = static_cast<unsigned char>(name[0]);
  const auto second = first != 0 ? static_cast<unsigned char>(name[1]) : 0u;
  return (first * 131u + second) % kNamePrefixBuckets;
}

CChaosEffect* FindByName(const std::vector<CChaosEffect*>& list, const char* name) {
  for (CChaosEffect* effect : list)
    if (effect->m_szName != nullptr && std::strcmp(effect->m_szName, name) == 0) return effect;
  return nullptr;
}

}  // namespace

CChaosEffect* FindEffectByName(const char* name) {
  if (name == nullptr) return nullptr;
  CChaosEffect* found = FindByName(g_ChaosEffects, name);
  return found != nullptr ? found : FindByName(g_CheatOnlyEffects, name);
}

void FindEffectsByName(std::span<const char* const> names, std::span<CChaosEffect*> found) {
  // `found` must be at least as long as `names`, since both are indexed alike below; a name
  // without a record keeps its null.
  std::fill(found.begin(), found.end(), nullptr);
  // Nearly every record differs from every asked name in its first two characters: one bit test passes it by.
  std::bitset<kNamePrefixBuckets> prefixes;
  for (const char* name : names)
    if (name != nullptr) prefixes.set(NamePrefixBucket(name));
  // Null names are counted too but never found, so with one among them both lists are walked to
  // their end.
  size_t missing = names.size();
  for (const auto* list : {&g_ChaosEffects, &g_CheatOnlyEffects}) {
    for (CChaosEffect* effect : *list) {
      const char* name = effect->m_szName;
      if (name == nullptr || !prefixes.test(NamePrefixBucket(name))) continue;
      // The loop goes on after a hit because a name may be asked for twice. A place already filled
      // is skipped, so the first record of a shared name wins.
      for (size_t i = 0; i < names.size(); ++i) {
        if (found[i] != nullptr || names[i] == nullptr || std::strcmp(name, names[i]) != 0) continue;
        found[i] = effect;
        if (--missing == 0) return;
      }
    }
  }
}

namespace {
uint32_t g_nEffectListsGeneration = 0;
}  // namespace

uint32_t EffectListsGeneration() { return g_nEffectListsGeneration; }
void NoteEffectListsChanged() { ++g_nEffectListsGeneration; }

void RegisterEffect(CChaosEffect* effect) {
  // Compared by pointer, so two records with the same name can both be listed.
  if (effect == nullptr || std::find(g_ChaosEffects.begin(), g_ChaosEffects.end(), effect) != g_ChaosEffects.end())
    return;
  g_ChaosEffects.push_back(effect);
  NoteEffectListsChanged();
}

void UnregisterEffect(CChaosEffect* effect) {
  // Taking out a record that is not listed leaves the generation alone and costs the handles no
  // new look-up.
  if (std::erase(g_ChaosEffects, effect) != 0) NoteEffectListsChanged();
}

int CountDisabledEffects() {
  return static_cast<int>(
      std::count_if(g_ChaosEffects.begin(), g_ChaosEffects.end(), [](const CChaosEffect* e) { return !e->m_bEnabled; }));
}

int CountPickableEffects() {
  return static_cast<int>(
      std::count_if(g_ChaosEffects.begin(), g_ChaosEffects.end(), [](const CChaosEffect* e) { return e->IsPickable(); }));
}

bool AnyEffectUnstable() { return AnyEffect([](const CChaosEffect& e) { return e.IsUnstable(); }); }
bool AnyEffectStreamUnstable() { return AnyEffect([](const CChaosEffect& e) { return e.IsStreamUnstable(); }); }
bool AnyEffectControversial() { return AnyEffectWithFlags(EFFECT_FLAG_CONTROVERSIAL); }
bool AnyDmcaMusicEffect() { return AnyEffectWithFlags(EFFECT_FLAG_COPYRIGHTED_MUSIC); }
bool AnyUnfairEffect() { return AnyEffectWithFlags(EFFECT_FLAG_UNFAIR); }
bool AnyScreenEffect() { return AnyEffectWithFlags(EFFECT_FLAG_SCREEN_EFFECT); }

bool AnyDifficultyLimitedEffect() {
  // Not 0x100000: an effect excluded only at the top difficulty does not count as limited.
  return AnyEffectWithFlags(EFFECT_FLAG_ONLY_VERY_EASY | EFFECT_FLAG_MEDIUM_UP | EFFECT_FLAG_HARD_UP |
                            EFFECT_FLAG_EXTREME_UP | EFFECT_FLAG_ONLY_ULTRA);
}

// No record depends on the host version.
bool AnyEffectDisabledForVersion() { return false; }

namespace {
void (*g_pfnApplyEffectRules)(RuleMoment) = nullptr;
}  // namespace

void SetEffectRules(void (*apply)(RuleMoment moment)) { g_pfnApplyEffectRules = apply; }

void ApplyEffectRules(RuleMoment moment) {
  if (g_pfnApplyEffectRules != nullptr) g_pfnApplyEffectRules(moment);
}
