#pragma once
// The host's traffic generator (routines/traffic.cpp). The simulated host makes traffic only when asked, so that
// the worlds other tests and sessions build stay as they are.
#include <vector>

#include "kit/host_memory.h"

namespace sim {

// Makes `count` parked traffic cars ahead of the player, in two rows at the roadsides, each through the host's
// model choice at its traffic-model site; answers the vehicles made (a model the site hands back that the
// streamer has not loaded makes none and counts a fault, as the real host would crash on it).
std::vector<HostAddr> GenerateTraffic(int count);

}  // namespace sim
