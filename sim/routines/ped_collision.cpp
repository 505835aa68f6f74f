// The host's ped-collision routine at 0x4B0A80, run for the player ped in each physics step: through its
// entry site, then out through one of its two exit sites, so that code jumped to from any of them runs where
// the real routine's would.
#include <functional>

#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "sim/physics.h"
#include "sim/state.h"

namespace sim::detail {

void RunPlayerPedCollision() {
  const HostAddr ped = PlayerPed();
  if (ped == 0) return;
  const std::function<void()> hostCode = [] {};
  RunSite(kPedCollisionEntrySite, hostCode);
  // The routine answers whether the ped collides: its collision bit as the routine finds it.
  const bool collides = (kEntityFlags.Read(ped) & 1) != 0;
  Physics().pedCollisionBit = collides;
  ++Physics().pedCollisionRuns;
  RunSite(collides ? kPedCollisionExitTrueSite : kPedCollisionExitSite, hostCode);
}

}  // namespace sim::detail
