/*
 * Resolves a handle's names to its record through FindEffectByName and counts its runs in the
 * active slots by those same names.
 */
#include "chaos/effect_handle.h"

#include <cstring>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"

CChaosEffect* EffectHandle::Record() const {
  if (record_ != nullptr && generation_ == EffectListsGeneration()) return record_;
  // A miss is not kept: with no record found, the next call searches again even within the same
  // generation.
  record_ = nullptr;
  generation_ = EffectListsGeneration();
  for (const char* name : names_) {
    if (name == nullptr) continue;
    record_ = FindEffectByName(name);
    if (record_ != nullptr) break;
  }
  return record_;
}

bool EffectHandle::IsNamed(const char* name) const {
  for (const char* own : names_)
    if (own != nullptr && name != nullptr && std::strcmp(own, name) == 0) return true;
  return false;
}

int EffectHandle::CountRuns(EffectQuery query) const {
  int runs = 0;
  for (const char* name : names_)
    if (name != nullptr) runs += CountActiveEffectsByName(name, query.ignoreGate, query.skipEnding, query.excludeCheat);
  return runs;
}
