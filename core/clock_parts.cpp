/*
 * Breaks a time into clock parts by dividing one clamped millisecond count.
 */
#include "core/clock_parts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

CClockParts SplitSecondsToClock(double seconds) {
  constexpr double kLimit = static_cast<double>(INT_MAX) * 3'600'000.0;
  const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, -kLimit, kLimit) : 0.0;
  const auto m = static_cast<int64_t>(ms);
  // 3725.5 s is 3725500 ms and gives 1, 2, 5, 500; -1.5 s gives 0, 0, -1, -500.
  return {static_cast<int>(m / 3'600'000), static_cast<int>(m % 3'600'000 / 60'000),
          static_cast<int>(m % 60'000 / 1000), static_cast<int>(m % 1000)};
}
