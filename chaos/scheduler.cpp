#include "chaos/scheduler.h"

#include "chaos/effect_lists.h"
#include "effects/registry.h"

int32_t g_nDifficulty = 3;

namespace {
bool g_bChaosEffectsInitPending = true;
}  // namespace

void InitChaosEffects() {
  if (!g_bChaosEffectsInitPending) return;
  g_ChaosEffects.clear();
  for (CChaosEffect& effect : g_EffectRegistry) {
    effect.m_bUsed = 0;
    g_ChaosEffects.push_back(&effect);
  }
  g_CheatOnlyEffects.clear();
  for (CChaosEffect& effect : g_CheatOnlyEffectRecords) g_CheatOnlyEffects.push_back(&effect);
  g_bChaosEffectsInitPending = false;
}

bool CanChaosRunNow() { return false; }
void ProcessChaosPhase(int) {}
void UpdateSyncedScheduleWhileBlocked() {}
