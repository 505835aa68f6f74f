// The host's line test, over the map and the pooled entities (sim/geometry.h), through the code of its sector
// routine's entry and exits (the line-of-sight sites), as the host's test runs it for each sector it crosses.
#include <functional>

#include "kit/host_sites.h"
#include "kit/host_world.h"
#include "sim/geometry.h"
#include "sim/state.h"

namespace sim::detail {
namespace {

// On a hit: the point and the face's normal into the collision point record, the entity into its slot; a miss
// leaves both as they were. The three flags after the four kinds change nothing here.
bool TestLineOfSight(HostAddr start, HostAddr end, HostAddr outPoint, HostAddr outEntity, bool buildings,
                     bool vehicles, bool peds, bool objects, bool, bool, bool) {
  ++Log().lineTests;
  const uint8_t flags = static_cast<uint8_t>((buildings ? kLineBuildings : 0) | (vehicles ? kLineVehicles : 0) |
                                             (peds ? kLinePeds : 0) | (objects ? kLineObjects : 0));
  LineHit hit;
  // One sector for the whole line: in at the entry, out through the exit that answers 1 on a hit.
  const std::function<void()> hostCode = [] {};
  RunSite(kLineOfSightSectorEntrySite, hostCode);
  const bool found = TestLine(kit::Read<Vec3>(start), kit::Read<Vec3>(end), flags, hit);
  RunSite(found ? kLineOfSightSectorExitTrueSite : kLineOfSightSectorExitSite, hostCode);
  if (!found) return false;
  if (outPoint != 0) {
    kit::Write(kColPointPosition.Addr(outPoint), hit.point);
    kit::Write(kColPointNormal.Addr(outPoint), hit.normal);
  }
  if (outEntity != 0) kit::Write<HostAddr>(outEntity, hit.entity);
  return true;
}

const BootStep kBoot{"collision routines", [] { kTestLineOfSight.Simulate(TestLineOfSight); }};

}  // namespace
}  // namespace sim::detail
