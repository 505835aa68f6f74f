#include "chaos/scheduler.h"

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "effects/god_event.h"
#include "effects/registry.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"

bool g_bChaosEnabled = false;
int32_t g_nDifficulty = 3;
bool g_bNoEffectTimers = false;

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

bool CanChaosRunNow() {
  if (IsCreepypastaCountdownOver()) return false;
  if (!g_bChaosEnabled) return false;
  if (kHostBusyFlag.Read() != 0) return false;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad != 0 && kPadDisabledControls.Read(pad) != 0) return false;
  if (kCameraIsBusy(kTheCamera.Addr())) return false;
  // Without a player ped there is nobody for the effects to act on.
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0 || !(kPedHealth.Read(ped) > 0.0f)) return false;
  return !IsAnyMinigameActive();
}

void ProcessChaosPhase(int phase) {
  InitChaosEffects();
  TickRunningEffects(phase);
}

void UpdateSyncedScheduleWhileBlocked() {}

// The weighted draw comes with the scheduler's draw rules.
CChaosEffect* PickRandomEffect(bool) { return nullptr; }

bool AreEffectTimersStopped() { return g_bNoEffectTimers; }
