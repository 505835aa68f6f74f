#pragma once
// The script commands the module sent, as the simulated host's scripts log them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/script/script_world.h"

namespace testing_support {

// The calls of that opcode in the log, from its entry `from` on (the log's length at a moment, to count only what
// came after).
inline int ScriptCallsOf(uint16_t opcode, size_t from = 0) {
  const std::vector<sim::ScriptCall>& calls = sim::Script().calls;
  return static_cast<int>(std::count_if(calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())),
                                        calls.end(), [&](const sim::ScriptCall& c) { return c.opcode == opcode; }));
}

}  // namespace testing_support
