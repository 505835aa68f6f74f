#pragma once
// What the simulated host's world routines keep or did that host memory does not show, for tests and the
// runner: the wanted-level cap, the map files loaded, the calls made on host matrices and damage records, the days
// a save's clock passed.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/host_memory.h"

namespace sim {

struct WorldState {
  std::vector<int32_t> wantedLevelsAsked;      // the levels handed to SetWantedLevel, in call order
  std::vector<std::string> loadedIpls;       // file names handed to the map loader, in call order
  int iplFaults = 0;  // map files the loader was handed that are missing, or that it had placed already
  std::vector<HostAddr> wreckedDamageRecords;  // damage records handed to DamageAllParts, in call order
  int matricesBuilt = 0, matricesDestroyed = 0;
  // The days the clock passed midnight moving on for a save: the game counts them, in a variable the facts do not
  // give, so it is kept here.
  int daysPassed = 0;
};
WorldState& World();

// The light status the host keeps for light 0-3 of a vehicle (0 intact, 1 broken).
int32_t LightStatus(HostAddr vehicle, int light);

}  // namespace sim
