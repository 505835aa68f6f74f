#include "chaos/effect_lists.h"

#include <algorithm>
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

void RegisterEffect(CChaosEffect* effect) {
  if (effect == nullptr || std::find(g_ChaosEffects.begin(), g_ChaosEffects.end(), effect) != g_ChaosEffects.end())
    return;
  g_ChaosEffects.push_back(effect);
}

void UnregisterEffect(CChaosEffect* effect) { std::erase(g_ChaosEffects, effect); }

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
