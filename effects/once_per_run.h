#pragma once
// The once-per-run pattern of effects: while the latch is armed the run's clock stands still until the condition
// holds, then the action happens once; the run shows no timer bar; its last call arms the latch again.
#include "chaos/chaos_effect.h"

template <class Action>
void OncePerRun(CChaosEffect* effect, bool& armed, bool condition, Action&& action) {
  if (armed && effect->SetClockRunning(condition)) {
    action();
    armed = false;
  }
  effect->m_nFlags |= EFFECT_FLAG_NO_TIMER_BAR;
  if (!effect->IsRunning()) armed = true;
}
