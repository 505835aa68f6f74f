#include "core/frame_timer.h"

#include "kit/platform.h"

void CFrameTimer::Update() {
  if (frequency == 0) {
    // The first step has nothing to measure against and keeps the delta it has.
    frequency = kit::QueryPerformanceFrequency();
    lastCount = kit::QueryPerformanceCounter();
  } else {
    const int64_t count = kit::QueryPerformanceCounter();
    delta = static_cast<double>(count - lastCount) / static_cast<double>(frequency);
    lastCount = count;
  }
  if (clampDelta && delta > 1.0 / 15.0) delta = 1.0 / 15.0;
  total += delta;
}
