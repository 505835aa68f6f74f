#pragma once
// Order checks over the simulated host's event log (sim::Events).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/host_memory.h"

namespace testing_support {

// Each expected event found after the one before it; other events may come between.
inline testing::AssertionResult InOrder(const std::vector<std::string>& events, const std::vector<std::string>& expected) {
  auto at = events.begin();
  for (const std::string& e : expected) {
    at = std::find(at, events.end(), e);
    if (at == events.end()) {
      std::string all;
      for (const auto& event : events) all += "\n  " + event;
      return testing::AssertionFailure() << "'" << e << "' missing or out of order in:" << all;
    }
    ++at;
  }
  return testing::AssertionSuccess();
}

inline int CountEvents(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// The event of a code write: "write 0xADDRESS BYTES".
inline std::string WriteEvent(HostAddr addr, int bytes) {
  char text[40];
  std::snprintf(text, sizeof text, "write 0x%06X %d", addr, bytes);
  return text;
}

}  // namespace testing_support
