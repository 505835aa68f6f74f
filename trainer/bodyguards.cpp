#include "trainer/bodyguards.h"

#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/kept_entity.h"

namespace {

constexpr int kMaxBodyguards = 64;
// Beyond this distance from his leader (or the leader's vehicle) the game's follower drops him.
constexpr float kFollowerReach = 30.0f;
// Health below this and the game has a ped die.
constexpr float kDeathThreshold = 1.0f;

// Where a follower past the warp's reach is put down: on the ground at one of these distances from the player (the
// nearest first), on bearings fanning out from the side the camera looks from, so that the first spots lie behind the
// camera. All within the follower's reach.
constexpr float kSpotDistances[] = {10.0f, 14.0f, 18.0f, 22.0f};
constexpr float kSpotBearings[] = {0, 30, -30, 60, -60, 90, -90, 120, -120, 150, -150, 180};  // degrees
// Farther than this from the player the camera is not looking at his surroundings yet (after a teleport it comes to
// him at its next process): no spot is chosen by what it sees until it does.
constexpr float kCameraNearPlayer = kFollowerReach;
// The ground under a spot is searched from this far above the player's own; a spot whose ground lies farther than
// the last of these above or below his is no place to walk to him from.
constexpr float kGroundSearchAbove = 2.0f;
constexpr float kMostClimb = 3.0f;
// A ped is seen while any point this far round his position is on screen (a little more than his half height).
constexpr float kSeenRadius = 1.5f;
// A ped's height: what must be clear above his feet where he is put down, and the most his position stands over them.
constexpr float kPedHeight = 2.0f;
constexpr float kPedHalfWidth = 0.5f;
// What he steps over without meeting it.
constexpr float kStepOver = 0.5f;

KeptEntity g_aKeptBodyguards[kMaxBodyguards];

HostAddr VehicleSatIn(HostAddr ped) { return kPedInVehicle.Read(ped) != 0 ? kPedVehicle.Read(ped) : 0; }

// The game measures a follower's reach from where his leader is: at the wheel or in a seat, his vehicle.
CVector3 LeaderPosition(HostAddr leader) {
  const HostAddr vehicle = VehicleSatIn(leader);
  return GetEntityPosition(vehicle != 0 ? vehicle : leader);
}

bool IsDead(HostAddr ped) { return kPedHealth.Read(ped) <= 0.0f; }

// In control of himself as the game counts a ped: in one of its walking and standing states (not getting into or
// out of a car, knocked down, dying or arrested), not in the air, above the health the game dies at, not in a
// vehicle. A ped moved in the middle of any of the others would carry on with it where he lands.
bool InControlOfHimself(HostAddr ped) {
  if (kPedHealth.Read(ped) < kDeathThreshold || VehicleSatIn(ped) != 0) return false;
  if ((kPedStateFlags155.Read(ped) & kPedInAir) != 0) return false;
  return kPedState.Read(ped) <= kPedStatesNoAi;
}

// The same two calls that made him a follower at his spawn.
void Lead(HostAddr ped, HostAddr player) {
  kPedSetObjective(ped, kObjectiveFollowLeader);
  kPedSetLeader(ped, player);
}

bool OnScreen(const CVector3& point, int32_t width, int32_t height) {
  CVector3 screen{};
  return WorldToScreenPoint(point, screen) && screen.x >= 0.0f && screen.x <= static_cast<float>(width) &&
         screen.y >= 0.0f && screen.y <= static_cast<float>(height);
}

// Whether the camera would see a ped standing at `at`: his middle, or a point kSeenRadius from it along an axis.
bool CameraWouldSee(const CVector3& at) {
  int32_t width, height;
  GetScreenSize(width, height);
  const CVector3 around[] = {{0, 0, 0}, {kSeenRadius, 0, 0}, {-kSeenRadius, 0, 0}, {0, kSeenRadius, 0},
                             {0, -kSeenRadius, 0}, {0, 0, kSeenRadius}, {0, 0, -kSeenRadius}};
  return std::any_of(std::begin(around), std::end(around),
                     [&](const CVector3& offset) { return OnScreen(VectorAdd(at, offset), width, height); });
}

// Nothing of the map, no vehicle, ped or object where a ped would stand on `ground`: a line down where he would
// stand, and the two diagonals across him at his middle.
bool StandsClear(const CVector3& ground) {
  const CVector3 head{ground.x, ground.y, ground.z + kPedHeight}, feet{ground.x, ground.y, ground.z + kStepOver};
  if (!IsLineOfSightClear(head, feet, true, true, true, true)) return false;
  const float middle = ground.z + kPedHeight / 2.0f, w = kPedHalfWidth;
  return IsLineOfSightClear({ground.x - w, ground.y - w, middle}, {ground.x + w, ground.y + w, middle}, true, true,
                            true, true) &&
         IsLineOfSightClear({ground.x - w, ground.y + w, middle}, {ground.x + w, ground.y - w, middle}, true, true,
                            true, true);
}

// A spot near the player for a ped standing `standHeight` over his feet: on the ground at his level, within the
// follower's reach of the player himself (one high above the ground would have him dropped again at once, and put
// down again every frame), out of the water, where the camera would not see him, clear, and with nothing of the map
// or an object between it and the player, so that he walks up from there. False when the camera is not near the
// player or no spot will do.
bool FindUnseenSpotNear(HostAddr player, float standHeight, CVector3& spot) {
  const CVector3 leader = LeaderPosition(player);
  const CVector3 camera = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  if (DistanceBetween(camera, leader) > kCameraNearPlayer) return false;
  const float leaderGround = ScriptGetGroundZ(leader.x, leader.y, leader.z);
  const float towardsCamera = std::atan2(camera.y - leader.y, camera.x - leader.x);
  for (const float distance : kSpotDistances) {
    for (const float bearing : kSpotBearings) {
      const float angle = towardsCamera + bearing * 3.14159265f / 180.0f;
      const float x = leader.x + std::cos(angle) * distance, y = leader.y + std::sin(angle) * distance;
      const float ground = ScriptGetGroundZ(x, y, leaderGround + kGroundSearchAbove);
      if (std::fabs(ground - leaderGround) > kMostClimb) continue;
      const CVector3 at{x, y, ground + standHeight};
      if (DistanceBetween(at, leader) > kFollowerReach) continue;
      // Water up to the ground or over it: he would be in it, and drown in the sea.
      float water;
      if (QueryWaterLevel(x, y, 0.0f, &water, 1) && water >= ground) continue;
      if (CameraWouldSee(at) || !StandsClear({x, y, ground})) continue;
      if (!IsLineOfSightClear(at, leader, true, false, false, true)) continue;
      spot = at;
      return true;
    }
  }
  return false;
}

// Brings a follower out of the game's reach near the player: the game's own warp while it can bring him within
// reach, else his own teleport to a spot near the player the camera does not see. False when he stays where he is:
// led only within the warp's reach, so that one with nowhere to go idles where he stands instead of setting off
// after a leader he cannot reach (over the sea, say).
bool BringNear(HostAddr ped, HostAddr player) {
  if (!InControlOfHimself(ped)) return false;
  const CVector3 at = GetEntityPosition(ped);
  const CVector3 leader = LeaderPosition(player);
  if (DistanceBetween(at, leader) <= kFollowerReach + kWarpToLeaderReach) {
    // The warp steps towards his leader.
    if (kPedLeader.Read(ped) != player) Lead(ped, player);
    if (kPedWarpToNearLeaderOffScreen(ped) && DistanceBetween(GetEntityPosition(ped), leader) <= kFollowerReach)
      return true;
  }
  // He is put down as high over the ground as he stands now.
  const float standHeight = std::clamp(at.z - ScriptGetGroundZ(at.x, at.y, at.z), 0.0f, kPedHeight);
  CVector3 spot;
  if (!FindUnseenSpotNear(player, standHeight, spot)) return false;
  kEntityTeleport(ped, spot.x, spot.y, spot.z);
  return true;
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
    // Out of reach the game drops him at once: he is led again only once near.
    if (DistanceBetween(GetEntityPosition(ped), leader) > kFollowerReach && !BringNear(ped, player)) continue;
    if (kPedLeader.Read(ped) != player) Lead(ped, player);
  }
}

void ForgetBodyguardsAtRestart() {
  for (KeptEntity& kept : g_aKeptBodyguards) kept.Forget();
}
