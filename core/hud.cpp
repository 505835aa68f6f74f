#include "core/hud.h"

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"

// The rest of the step comes with the HUD; chaos's HUD phase (interval, clocks, bar and list) already runs here.
void RunHudStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_HUD);
  if (!IsAnyMinigameActive()) UpdateAchievementPopups();
}

void RunHudStepForwarder() { RunHudStep(); }
