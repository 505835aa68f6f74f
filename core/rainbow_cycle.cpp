/*
 * Steps a colour through six stages held entirely in the caller's variables, so separate cycles
 * don't disturb each other.
 */
#include "core/rainbow_cycle.h"

#include <algorithm>

void AdvanceRainbowCycle(int32_t& stage, float& red, float& green, float& blue, float step) {
  float* const channels[6] = {&blue, &green, &red, &blue, &green, &red};
  // Stages are tried in rising order, so a hand-over moves the next channel at once, except from 5
  // to 0, which waits for the next call.
  for (int32_t s = 0; s < 6; ++s) {
    if (stage != s) continue;
    float& channel = *channels[s];
    const bool rising = s % 2 == 0;
    if (rising ? channel < 255.0f : channel > 0.0f) channel += rising ? step : -step;
    else stage = (s + 1) % 6;
  }
  // A step may overshoot: 250 plus 10 gives 260, cut to 255 here.
  for (float* channel : {&red, &green, &blue}) *channel = std::clamp(*channel, 0.0f, 255.0f);
}
