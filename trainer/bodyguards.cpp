#include "trainer/bodyguards.h"

#include "core/host_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/kept_entity.h"

namespace {

constexpr int kMaxBodyguards = 64;
// Beyond this distance from his leader (or the leader's vehicle) the game's follower drops him.
constexpr float kFollowerReach = 30.0f;

KeptEntity g_aKeptBodyguards[kMaxBodyguards];

HostAddr VehicleSatIn(HostAddr ped) { return kPedInVehicle.Read(ped) != 0 ? kPedVehicle.Read(ped) : 0; }

// The game measures a follower's reach from where his leader is: at the wheel or in a seat, his vehicle.
CVector3 LeaderPosition(HostAddr leader) {
  const HostAddr vehicle = VehicleSatIn(leader);
  return GetEntityPosition(vehicle != 0 ? vehicle : leader);
}

bool IsDead(HostAddr ped) { return kPedHealth.Read(ped) <= 0.0f; }

// The same two calls that made him a follower at his spawn.
void Lead(HostAddr ped, HostAddr player) {
  kPedSetObjective(ped, kObjectiveFollowLeader);
  kPedSetLeader(ped, player);
}

}  // namespace

void KeepBodyguard(HostAddr ped) {
  for (KeptEntity& kept : g_aKeptBodyguards) {
    if (kept.Get() != 0) continue;
    kept = KeptEntity(ped);
    return;
  }
}

void KeepBodyguardsWithPlayer() {
  const HostAddr player = GetLocalPlayerPed();
  // A dead or arrested leader is left to the game: his followers flee or wait, and come back to him once he
  // plays again.
  if (player == 0 || IsPlayerWastedOrBusted()) return;
  const CVector3 leader = LeaderPosition(player);
  for (KeptEntity& kept : g_aKeptBodyguards) {
    const HostAddr ped = kept.Get();
    if (ped == 0 || IsDead(ped)) {
      kept.Forget();
      continue;
    }
    // A follower in a vehicle rides with it; the game gets him out when his leader leaves it.
    if (VehicleSatIn(ped) != 0) continue;
    if (kPedLeader.Read(ped) != player) Lead(ped, player);
    float distance;
    Distance(GetEntityPosition(ped), leader, distance);
    if (distance > kFollowerReach) kPedWarpToNearLeaderOffScreen(ped);
  }
}

void ForgetBodyguardsAtRestart() {
  for (KeptEntity& kept : g_aKeptBodyguards) kept.Forget();
}
