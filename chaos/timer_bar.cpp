#include "chaos/timer_bar.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"

// The bar and the rows are drawn once the chaos display lands; the clocks already run.
void DrawChaosTimerBar(float) {}

void DrawActiveEffectRow(CChaosEffect* effect, int*, int) {
  const double seconds = GetFrameSeconds();
  if (!AreEffectTimersStopped()) effect->AddElapsed(static_cast<float>(seconds));
  effect->AddFrameTime(static_cast<float>(seconds));
}
