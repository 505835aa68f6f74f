#include "core/hud.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"

// The rest of the step comes with the HUD; chaos's HUD phase (interval, clocks, bar and list) already runs here.
void RunHudStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_HUD);
}

void RunHudStepForwarder() { RunHudStep(); }
