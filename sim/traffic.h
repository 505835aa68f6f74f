#pragma once
// The host's traffic generator (routines/traffic.cpp). The simulated host makes traffic only when asked, so that
// the worlds other tests and sessions build stay as they are.
#include <cstdint>
#include <vector>

#include "kit/host_memory.h"

namespace sim {

// Who made a car, as the host's car makers tell the automobile's constructor.
inline constexpr uint8_t kCreatedByRandomTraffic = 1, kCreatedByScript = 2;

// Makes `count` parked traffic cars ahead of the player, in two rows at the roadsides, each of a model of the
// host's choice through its call of the automobile's constructor at the random-traffic site; answers the vehicles
// made (a model the constructor gets that the streamer has not loaded makes none and counts a fault, as the real
// host would crash on it).
std::vector<HostAddr> GenerateTraffic(int count);

}  // namespace sim
