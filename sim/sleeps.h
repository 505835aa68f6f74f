#pragma once
// The game thread's sleeps (a frozen picture), for tests: they move the virtual clock and return at once.
#include <cstdint>

namespace sim {

struct Sleeps {
  int count;
  int64_t milliseconds;  // all together
};
Sleeps GameThreadSleeps();

}  // namespace sim
