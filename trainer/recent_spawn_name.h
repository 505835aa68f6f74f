#pragma once
// One entry of a recent-spawn list.
#include <cstdint>

struct CRecentSpawnName {
  char text[64];  // a model name, at most 63 characters
  uint8_t used;   // 1 once the entry holds a name

  CRecentSpawnName();
};
