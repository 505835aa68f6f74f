#pragma once
// A real-time clock on the performance counter for things that must not follow the game's time step.
#include <cstdint>

struct CFrameTimer {
  double delta = 0.016666666;  // seconds of the last step
  double total = 0.0;
  uint8_t clampDelta = 1;      // a stall counts for at most 1/15 s a step
  int64_t lastCount = 0;
  int64_t frequency = 0;       // 0 until the first step

  void Update();
};
