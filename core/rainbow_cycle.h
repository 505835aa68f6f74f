#pragma once
// The colour cycle the rainbow effects, the bar palette and the rainbow cars share.
#include <cstdint>

// The six-stage colour cycle: blue up, green down, red up, blue down, green up, red down, each by `step` until it
// reaches 255 or 0; a stage that has arrived hands on to the next in the same call. The channels end in 0..255.
void AdvanceRainbowCycle(int32_t& stage, float& red, float& green, float& blue, float step);
