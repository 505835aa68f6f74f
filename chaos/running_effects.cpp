#include "chaos/running_effects.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"

std::set<std::string> g_RunningEffectNames;

bool IsEffectActive(const char* name, bool, bool, bool) { return g_RunningEffectNames.count(name) != 0; }

// Until the active slots exist, a record runs when its display name is in the stand-in set.
bool CChaosEffect::IsActive() const {
  return CanChaosRunNow() && m_szName != nullptr && g_RunningEffectNames.count(m_szName) != 0;
}

// The random effect that takes this copy's place is started once the slots and the draw exist.
void CChaosEffect::ReplaceWithRandom() {
  m_nUserValue = 1;
  m_dElapsed = 2147483647.0;
}
