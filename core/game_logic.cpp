#include "core/game_logic.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"

// The rest of the step comes with the game-logic step; chaos's game phase already runs here.
void GameProcessStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_PROCESS);
}
