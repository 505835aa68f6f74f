// Bodyguards: peds spawned with "Bodyguards" on follow the player. The game's follower drops his leader for good
// once more than 30 m away; the module leads them again and brings the far ones near him through the game's
// off-screen warp, so a teleport or a run away does not leave them behind. A follower the game killed or removed
// is forgotten.
#include <gtest/gtest.h>

#include <cmath>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "sim/geometry.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/spawning.h"

namespace {

using BodyguardsTest = testing_support::SimTest;

constexpr int32_t kPedModel = 12;
constexpr float kReach = 30.0f;           // the game's follower drops his leader beyond it
constexpr float kStandsNear = 3.5f;       // a follower waits 2.5 from his leader
constexpr int kFramesToWalkBack = 300;    // 6 s: 15 units back at 4 units a second, with time to spare
const sim::Vec3 kFar{sim::kPlayerStart.x + 300.0f, sim::kPlayerStart.y, sim::kPlayerStart.z};

// Flat ground under the start and the far point, and all the way between.
void LayGround() {
  sim::AddBox({sim::kPlayerStart.x - 60.0f, sim::kPlayerStart.y - 60.0f, 33.75f},
              {kFar.x + 60.0f, kFar.y + 60.0f, 34.75f});
}

float FlatDistance(HostAddr a, HostAddr b) {
  const sim::Vec3 p = sim::EntityPosition(a), q = sim::EntityPosition(b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

HostAddr SpawnBodyguard() {
  g_bBodyguards = 1;
  const HostAddr ped = SpawnPed(kPedModel);
  EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed());
  return ped;
}

struct LeftBehind {
  const char* name;
  void (*leave)(HostAddr ped);
  bool warped;  // brought near him by the game's warp (else led again where he stands)
};

void TeleportFar(HostAddr) { TeleportPlayer({kFar.x, kFar.y, kFar.z}, true); }
void TeleportFarWithTheOptionOff(HostAddr ped) {
  g_bBodyguards = 0;  // a spawn option: those already following go on following
  TeleportFar(ped);
}
// A unit a frame, far faster than the follower walks: he falls out of reach.
void RunAway(HostAddr) {
  for (int i = 1; i <= 50; ++i) {
    sim::MoveEntity(sim::PlayerPed(), {sim::kPlayerStart.x + static_cast<float>(i), sim::kPlayerStart.y,
                                       sim::kPlayerStart.z});
    sim::RunFrames(1);
  }
}
// What the game's drop leaves: no leader, no objective.
void DroppedByTheGame(HostAddr ped) {
  kPedLeader.Write(ped, 0);
  kPedObjective.Write(ped, 0);
}

const LeftBehind kLeftBehind[] = {
    {"teleported far", TeleportFar, true},
    {"teleported far, the option off since the spawn", TeleportFarWithTheOptionOff, true},
    {"run away past the reach", RunAway, true},
    {"dropped by the game", DroppedByTheGame, false},
};

TEST_F(BodyguardsTest, FollowersLeftBehindComeBackToThePlayer) {
  LayGround();
  for (const LeftBehind& c : kLeftBehind) {
    SCOPED_TRACE(c.name);
    sim::MoveEntity(sim::PlayerPed(), sim::kPlayerStart);
    const HostAddr ped = SpawnBodyguard();
    RunFrames(5);
    const int warps = sim::EntityRoutines().offScreenWarps;
    c.leave(ped);
    RunFrames(1);
    EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed()) << "led again";
    EXPECT_EQ(kPedObjective.Read(ped), kObjectiveFollowLeader);
    EXPECT_EQ(sim::EntityRoutines().offScreenWarps > warps, c.warped);
    EXPECT_LE(FlatDistance(ped, sim::PlayerPed()), kReach);
    RunFrames(kFramesToWalkBack);
    EXPECT_LE(FlatDistance(ped, sim::PlayerPed()), kStandsNear) << "stands by him";
    EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed());
    ScriptDeletePed(ped);
  }
}

// The simulated host's own rule, without the module: a follower out of reach idles without his leader.
TEST_F(BodyguardsTest, TheGamesFollowerDropsALeaderOutOfReach) {
  LayGround();
  const HostAddr ped = sim::CreatePed(kPedModel, {sim::kPlayerStart.x + 31.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  kPedSetObjective(ped, kObjectiveFollowLeader);
  kPedSetLeader(ped, sim::PlayerPed());
  RunFrames(1);
  EXPECT_EQ(kPedLeader.Read(ped), 0u);
  EXPECT_EQ(kPedObjective.Read(ped), 0);
  const sim::Vec3 at = sim::EntityPosition(ped);
  RunFrames(50);
  EXPECT_EQ(sim::EntityPosition(ped).x, at.x) << "idles where he stands";
}

struct Ended {
  const char* name;
  void (*end)(HostAddr ped);
};

void Killed(HostAddr ped) { kPedHealth.Write(ped, 0.0f); }
// Removed by the game, and another ped in his slot.
void RemovedAndReplaced(HostAddr ped) {
  const int32_t slot = PedPool().SlotOf(ped);
  sim::RemoveEntity(ped);
  const HostAddr other = sim::CreatePed(kPedModel, sim::kPlayerStart);
  ASSERT_EQ(PedPool().SlotOf(other), slot);
}

const Ended kEnded[] = {{"killed", Killed}, {"removed, his slot taken", RemovedAndReplaced}};

TEST_F(BodyguardsTest, FollowersTheGameEndedAreForgotten) {
  LayGround();
  for (const Ended& c : kEnded) {
    SCOPED_TRACE(c.name);
    sim::MoveEntity(sim::PlayerPed(), sim::kPlayerStart);
    const HostAddr ped = SpawnBodyguard();
    RunFrames(5);
    c.end(ped);
    ASSERT_FALSE(HasFatalFailure());
    RunFrames(2);
    const int warps = sim::EntityRoutines().offScreenWarps;
    TeleportFar(ped);
    RunFrames(5);
    EXPECT_EQ(sim::EntityRoutines().offScreenWarps, warps) << "not brought along";
    EXPECT_GT(FlatDistance(ped, sim::PlayerPed()), kReach);
    EXPECT_NE(kPedLeader.Read(ped), sim::PlayerPed()) << "not led again";
    sim::RemoveEntity(ped);
  }
}

}  // namespace
