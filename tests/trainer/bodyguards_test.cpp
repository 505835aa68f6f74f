// Bodyguards: peds spawned with "Bodyguards" on follow the player. The game's follower drops his leader for good
// once more than 30 m away, and its off-screen warp moves him 20 m at most, never in view, once in 3 s; the module
// leads them again, brings those within the warp's reach through it and puts the others down near the player where
// the camera does not see, so a teleport, a respawn, a drive or a run away does not leave them behind, never in
// water and never farther from him than the game lets a follower be. A follower the game killed or removed is
// forgotten; one the game does not count in control of himself (in or getting into or out of a vehicle, knocked down,
// arrested, in the air) is left until he is himself again.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/pools.h"
#include "sim/geometry.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "trainer/spawning.h"

namespace {

using BodyguardsTest = testing_support::SimTest;

constexpr int32_t kPedModel = 12;
constexpr int16_t kCarModel = 90;
constexpr float kReach = 30.0f;           // the game's follower drops his leader beyond it
constexpr float kStandsNear = 3.5f;       // a follower waits 2.5 from his leader
constexpr float kSeenRadius = 1.0f;       // what of a ped the camera must not see where he is put down
constexpr int kFramesToWalkBack = 400;    // 8 s: 22 units back at 4 units a second, with time to spare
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

int Teleports(HostAddr ped) { return sim::EntityRoutines().pedTeleports[ped]; }

HostAddr SpawnBodyguard() {
  g_bBodyguards = 1;
  const HostAddr ped = SpawnPed(kPedModel);
  EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed());
  return ped;
}

void PlacePlayer(sim::Vec3 at, float heading) {
  sim::MoveEntity(sim::PlayerPed(), at);
  sim::SetEntityHeading(sim::PlayerPed(), heading);
  kit::Write(kEntityMoveSpeed.Addr(sim::PlayerPed()), sim::Vec3{});  // nothing of a fall before
}

// ---- left behind, and brought back ----
struct LeftBehind {
  const char* name;
  void (*leave)(HostAddr ped);
  bool warpAsked;   // the game's warp was asked to bring him
  bool teleported;  // the module put him down near the player itself
};

void TeleportTo(float east) {
  TeleportPlayer({sim::kPlayerStart.x + east, sim::kPlayerStart.y, sim::kPlayerStart.z}, true);
}
void Teleport130(HostAddr) { TeleportTo(130.0f); }
void TeleportFar(HostAddr) { TeleportTo(300.0f); }
void TeleportFarWithTheOptionOff(HostAddr ped) {
  g_bBodyguards = 0;  // a spawn option: those already following go on following
  TeleportFar(ped);
}
// A unit a frame, far faster than the follower walks: he falls out of reach, within the warp's.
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
// Dead, he is back at the restart point 131 units away, and the game's respawn takes his followers' leader. Its
// clearing deletes every ped on foot who is not a mission's: this one is.
void RespawnFarAway(HostAddr ped) {
  kPedCreator.Write(ped, kCreatedByMission);
  kPlayerInfoState.Write(sim::PlayerInfo(0), 1);
  sim::RunFrames(1);
  ASSERT_TRUE(PedPool().Contains(ped));
  EXPECT_NE(kPedLeader.Read(ped), sim::PlayerPed()) << "the respawn took his leader";
}
// 60 units east in a car at a unit a frame: past the warp's reach before its 3 s are up.
void Drive60(HostAddr) {
  const HostAddr car = sim::CreateVehicle(kCarModel, sim::kPlayerStart);
  sim::SetEntityHeading(car, -90.0f);  // facing +x
  sim::SetDriver(car, sim::PlayerPed());
  for (int i = 1; i <= 60; ++i) {
    sim::MoveEntity(car, {sim::kPlayerStart.x + static_cast<float>(i), sim::kPlayerStart.y, sim::kPlayerStart.z});
    sim::RunFrames(1);
  }
}
// Far away, the camera held on him from 20 units off on the side he came from: the nearest spots lie between it and
// him, in its view.
void TeleportFarUnderAHeldCamera(HostAddr ped) {
  sim::FixCamera({kFar.x - 20.0f, kFar.y, kFar.z + 3.0f}, kFar);
  TeleportFar(ped);
}
// 40 units east, turned back to look at him: the camera sees him, so the game's warp moves him nowhere.
void LookBackAtHimFrom40(HostAddr ped) {
  const sim::Vec3 stood = sim::EntityPosition(ped);
  PlacePlayer({sim::kPlayerStart.x + 40.0f, sim::kPlayerStart.y, sim::kPlayerStart.z}, 90.0f);
  sim::RunFrames(1);  // the camera comes round behind him
  EXPECT_TRUE(sim::detail::SeenByCamera(sim::EntityPosition(ped), kSeenRadius)) << "in view";
  const sim::Vec3 now = sim::EntityPosition(ped);
  EXPECT_LT(std::hypot(now.x - stood.x, now.y - stood.y), 0.5f) << "not moved while the camera was elsewhere";
}

const LeftBehind kLeftBehind[] = {
    {"teleported 130 units", Teleport130, false, true},
    {"teleported far", TeleportFar, false, true},
    {"teleported far, the option off since the spawn", TeleportFarWithTheOptionOff, false, true},
    {"run away past the reach", RunAway, true, false},
    {"dropped by the game", DroppedByTheGame, false, false},
    {"respawned far away", RespawnFarAway, false, true},
    {"driven 60 units", Drive60, true, true},
    {"looking back at him from 40 units", LookBackAtHimFrom40, true, true},
    {"teleported far, the camera held on him from 20 units", TeleportFarUnderAHeldCamera, false, true},
};

TEST_F(BodyguardsTest, FollowersLeftBehindComeBackToThePlayer) {
  LayGround();
  for (const LeftBehind& c : kLeftBehind) {
    SCOPED_TRACE(c.name);
    sim::CameraFollowsPlayer();
    PlacePlayer(sim::kPlayerStart, 0.0f);
    const HostAddr ped = SpawnBodyguard();
    RunFrames(5);
    const int warps = sim::EntityRoutines().offScreenWarps, teleports = Teleports(ped);
    c.leave(ped);
    ASSERT_FALSE(HasFatalFailure());
    // The camera comes to the player at its next process after he moved: the module looks for a spot after that.
    RunFrames(2);
    EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed()) << "led again";
    EXPECT_EQ(kPedObjective.Read(ped), kObjectiveFollowLeader);
    EXPECT_EQ(sim::EntityRoutines().offScreenWarps > warps, c.warpAsked);
    EXPECT_EQ(Teleports(ped) > teleports, c.teleported);
    if (c.teleported) {
      EXPECT_FALSE(sim::detail::SeenByCamera(sim::EntityPosition(ped), kSeenRadius)) << "out of sight";
    }
    EXPECT_LE(FlatDistance(ped, sim::PlayerPed()), kReach);
    RunFrames(kFramesToWalkBack);
    EXPECT_LE(FlatDistance(ped, sim::PlayerPed()), kStandsNear) << "stands by him";
    EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed());
    if (const HostAddr car = sim::VehicleSatIn(sim::PlayerPed())) {
      sim::GetOutOfVehicle(sim::PlayerPed());
      ScriptDeleteVehicle(car);
    }
    ScriptDeletePed(ped);
  }
}

// ---- not himself: left where he is ----
struct NotHimself {
  const char* name;
  void (*hold)(HostAddr ped);
  void (*release)(HostAddr ped);
};

void IntoACar(HostAddr ped) {
  const sim::Vec3 at = sim::EntityPosition(ped);
  sim::SetPassenger(sim::CreateVehicle(kCarModel, {at.x, at.y + 5.0f, at.z}), 0, ped);
}
void OutOfTheCar(HostAddr ped) {
  const HostAddr car = sim::VehicleSatIn(ped);
  sim::GetOutOfVehicle(ped);
  sim::RemoveEntity(car);
}
// Ped states in the game's own numbering: a car door opened, getting into a car, arrested.
constexpr int32_t kStateOpenDoor = 47, kStateEnterCar = 52, kStateArrested = 56;
template <int32_t kState>
void InState(HostAddr ped) {
  kPedState.Write(ped, kState);
}
void Idle(HostAddr ped) { kPedState.Write(ped, 0); }
// High above the ground, he is in the air for a second and a half.
void ThrowUp(HostAddr ped) {
  const sim::Vec3 at = sim::EntityPosition(ped);
  sim::MoveEntity(ped, {at.x, at.y, at.z + 10.0f});
  sim::RunFrames(1);
  ASSERT_NE(kPedStateFlags155.Read(ped) & kPedInAir, 0);
}
void Land(HostAddr ped) {
  for (int frame = 0; frame < 200 && (kPedStateFlags155.Read(ped) & kPedInAir) != 0; ++frame) sim::RunFrames(1);
}

const NotHimself kNotHimself[] = {
    {"in a car", IntoACar, OutOfTheCar},
    {"knocked down", InState<kPedStateFall>, Idle},
    {"opening a car's door", InState<kStateOpenDoor>, Idle},
    {"getting into a car", InState<kStateEnterCar>, Idle},
    {"getting out of a car", InState<testing_support::kPedStateExitCar>, Idle},
    {"arrested", InState<kStateArrested>, Idle},
    {"in the air", ThrowUp, Land},
};

TEST_F(BodyguardsTest, FollowersNotThemselvesStayWhereTheyAreTillTheyAre) {
  LayGround();
  for (const NotHimself& c : kNotHimself) {
    SCOPED_TRACE(c.name);
    PlacePlayer(sim::kPlayerStart, 0.0f);
    const HostAddr ped = SpawnBodyguard();
    RunFrames(5);
    c.hold(ped);
    ASSERT_FALSE(HasFatalFailure());
    const int warps = sim::EntityRoutines().offScreenWarps, teleports = Teleports(ped);
    TeleportFar(ped);
    RunFrames(3);
    EXPECT_EQ(sim::EntityRoutines().offScreenWarps, warps) << "no warp";
    EXPECT_EQ(Teleports(ped), teleports) << "no teleport";
    EXPECT_GT(FlatDistance(ped, sim::PlayerPed()), kReach);
    c.release(ped);
    RunFrames(2);
    EXPECT_GT(Teleports(ped), teleports) << "put down near him once himself";
    EXPECT_LE(FlatDistance(ped, sim::PlayerPed()), kReach);
    EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed());
    ScriptDeletePed(ped);
  }
}

// ---- put down only where he stays following: on land, within the game's reach of the player ----
// Where the player goes, whether he is held there (in the air, as the airbreak holds him), and whether a spot near
// him takes the follower. Over the sea every spot near him is water, where a ped drowns: one set down 10 units from
// him does.
struct PlayerAway {
  const char* name;
  sim::Vec3 to;
  bool held;
  bool putDown;
  bool seaRound;
};

const PlayerAway kPlayerAway[] = {
    {"1000 units over the sea (\"Teleport to Heaven\")", {0.0f, 0.0f, 1000.0f}, false, false, true},
    {"standing in the sea", {2000.0f, 2000.0f, 1.0f}, false, false, true},
    // On the pond's shore, its water over his feet: the shore above the water takes him.
    {"in the pond's shallows", {752.0f, -1070.0f, 34.7f}, false, true, false},
    // High over the land: the ground lies farther below him than the game lets a follower be, and it would drop one
    // put down there at once.
    {"held 40 units over the land", {kFar.x, kFar.y, kFar.z + 40.0f}, true, false, false},
    {"held 15 units over the land", {kFar.x, kFar.y, kFar.z + 15.0f}, true, true, false},
};

TEST_F(BodyguardsTest, FollowersArePutDownOnlyOnLandWhereTheyStayFollowing) {
  LayGround();
  for (const PlayerAway& c : kPlayerAway) {
    SCOPED_TRACE(c.name);
    PlacePlayer(sim::kPlayerStart, 0.0f);
    const HostAddr ped = SpawnBodyguard();
    RunFrames(5);
    const sim::Vec3 stood = sim::EntityPosition(ped);
    const float health = kPedHealth.Read(ped);
    const int teleports = Teleports(ped);
    TeleportPlayer({c.to.x, c.to.y, c.to.z}, true);
    HostAddr bather = 0;  // a ped standing on the ground 10 units from him
    if (c.seaRound) {
      const float x = c.to.x + 10.0f;
      bather = sim::CreatePed(kPedModel, {x, c.to.y, sim::GroundBelow(x, c.to.y, c.to.z) + 1.0f});
    }
    // Two seconds: one left behind idles where he stood, not setting off after his leader towards the water.
    for (int frame = 0; frame < 60; ++frame) {
      if (c.held) PlacePlayer(c.to, 0.0f);
      RunFrames(1);
    }
    EXPECT_EQ(Teleports(ped) - teleports, c.putDown ? 1 : 0) << "put down once, or not at all";
    if (c.putDown) {
      EXPECT_EQ(kPedLeader.Read(ped), sim::PlayerPed()) << "following him";
      const sim::Vec3 p = sim::EntityPosition(ped), q = sim::EntityPosition(sim::PlayerPed());
      EXPECT_LE(std::hypot(p.x - q.x, p.y - q.y, p.z - q.z), kReach) << "within the game's reach of him";
    } else {
      const sim::Vec3 now = sim::EntityPosition(ped);
      EXPECT_LT(std::hypot(now.x - stood.x, now.y - stood.y), 0.5f) << "left where he is";
    }
    EXPECT_EQ(kPedHealth.Read(ped), health) << "alive, unhurt";
    if (bather != 0) {
      EXPECT_EQ(kPedHealth.Read(bather), 0.0f) << "one set down in the sea near him drowned";
      sim::RemoveEntity(bather);
    }
    ScriptDeletePed(ped);
  }
}

// ---- ended by the game ----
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
    const int warps = sim::EntityRoutines().offScreenWarps, teleports = Teleports(ped);
    TeleportFar(ped);
    RunFrames(5);
    EXPECT_EQ(sim::EntityRoutines().offScreenWarps, warps) << "not brought along";
    EXPECT_EQ(Teleports(ped), teleports) << "not brought along";
    EXPECT_GT(FlatDistance(ped, sim::PlayerPed()), kReach);
    EXPECT_NE(kPedLeader.Read(ped), sim::PlayerPed()) << "not led again";
    sim::RemoveEntity(ped);
  }
}

// ---- the simulated host's own rules, without the module ----

// A follower out of reach idles without his leader.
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

// The respawn takes the player from every follower, wherever he stands.
TEST_F(BodyguardsTest, TheGamesRespawnTakesEveryFollowersLeader) {
  LayGround();
  const HostAddr near = sim::CreatePed(kPedModel, {sim::kPlayerStart.x + 3.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  const HostAddr other = sim::CreatePed(kPedModel, {sim::kPlayerStart.x - 3.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  for (const HostAddr ped : {near, other}) kPedCreator.Write(ped, kCreatedByMission);
  kPedSetLeader(near, sim::PlayerPed());
  kPedSetLeader(other, near);
  kPlayerInfoState.Write(sim::PlayerInfo(0), 1);
  RunFrames(1);
  EXPECT_EQ(kPedLeader.Read(near), 0u);
  EXPECT_EQ(kPedLeader.Read(other), near) << "another's follower keeps his leader";
}

// The game's warp of a follower towards his leader, called as its taxi wait calls it. The leader stands at the start
// facing +y with the camera behind him; the follower stands west of him, out of the camera's sight.
struct Warp {
  const char* name;
  float west;                 // how far west of his leader the follower stands
  void (*set)(HostAddr ped);  // before the call
  bool moved;
  float westAfter;  // where he stands then
};

void Nothing(HostAddr) {}
void InView(HostAddr ped) {
  const sim::Vec3 at = sim::EntityPosition(ped);
  sim::FixCamera({at.x + 10.0f, at.y, at.z + 2.0f}, at);
  sim::RunFrames(1);
}
void JustWarped(HostAddr ped) {
  ASSERT_TRUE(kPedWarpToNearLeaderOffScreen(ped));
  sim::MoveEntity(ped, {sim::kPlayerStart.x - 40.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  sim::RunFrames(60);  // 2 s
}
void WarpedOver3sAgo(HostAddr ped) {
  ASSERT_TRUE(kPedWarpToNearLeaderOffScreen(ped));
  sim::MoveEntity(ped, {sim::kPlayerStart.x - 40.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  sim::RunFrames(91);
}
// Looking east from far east of them both: nothing of the way is in view.
void CameraLooksAway(HostAddr) {
  sim::FixCamera({sim::kPlayerStart.x + 50.0f, sim::kPlayerStart.y, 40.0f},
                 {sim::kPlayerStart.x + 100.0f, sim::kPlayerStart.y, 35.0f});
  sim::RunFrames(1);
}
// The camera 10 units south of his way, looking north across it: it sees the steps from 24 units off his leader on,
// not those from 26 out.
void CameraOnTheLastSteps(HostAddr) {
  const sim::Vec3 over{sim::kPlayerStart.x - 17.0f, sim::kPlayerStart.y, sim::kPlayerStart.z};
  sim::FixCamera({over.x, over.y - 10.0f, over.z}, over);
  sim::RunFrames(1);
}
// A ped standing on the last step, 20 units from his leader: he would stand in him. Peds do not hide the leader.
HostAddr g_placed = 0;
void PedOnTheLastStep(HostAddr) {
  g_placed = sim::CreatePed(kPedModel, {sim::kPlayerStart.x - 20.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
}
// A car parked between his way and his leader, 10 units from him: the game's line test meets it from every step.
void ParkBeforeTheLeader(HostAddr) {
  g_placed = sim::CreateVehicle(kCarModel, {sim::kPlayerStart.x - 10.0f, sim::kPlayerStart.y, sim::kPlayerStart.z});
  sim::SetEntityHeading(g_placed, 90.0f);  // its length along x
}
// A wall between every spot and his leader but the last two.
void WallAcrossTheWay(HostAddr) {
  sim::AddBox({sim::kPlayerStart.x - 24.5f, sim::kPlayerStart.y - 20.0f, 34.75f},
              {sim::kPlayerStart.x - 23.5f, sim::kPlayerStart.y + 20.0f, 40.0f});
}

const Warp kWarps[] = {
    {"40 away, out of sight: ten steps", 40.0f, Nothing, true, 20.0f},
    {"9 away: four steps", 9.0f, CameraLooksAway, true, 1.0f},
    {"in the camera's view", 40.0f, InView, false, 40.0f},
    {"2 s after the last call", 40.0f, JustWarped, false, 40.0f},
    {"3 s after the last call", 40.0f, WarpedOver3sAgo, true, 20.0f},
    {"the last steps in the camera's view", 40.0f, CameraOnTheLastSteps, true, 26.0f},
    {"a ped on the last step", 40.0f, PedOnTheLastStep, true, 22.0f},
    {"a car between the way and the leader", 40.0f, ParkBeforeTheLeader, false, 40.0f},
    {"a wall hides the leader from the first steps", 40.0f, WallAcrossTheWay, true, 20.0f},  // the wall stays: last
};

TEST_F(BodyguardsTest, TheGamesWarpStepsAFollowerTowardsHisLeaderOutOfSight) {
  LayGround();
  for (const Warp& c : kWarps) {
    SCOPED_TRACE(c.name);
    sim::CameraFollowsPlayer();
    PlacePlayer(sim::kPlayerStart, 0.0f);
    const HostAddr ped = sim::CreatePed(kPedModel, {sim::kPlayerStart.x - c.west, sim::kPlayerStart.y, sim::kPlayerStart.z});
    kPedSetLeader(ped, sim::PlayerPed());  // no objective: nothing walks or drops him
    RunFrames(2);
    c.set(ped);
    ASSERT_FALSE(HasFatalFailure());
    const sim::Vec3 before = sim::EntityPosition(ped);
    EXPECT_EQ(kPedWarpToNearLeaderOffScreen(ped), c.moved);
    const sim::Vec3 after = sim::EntityPosition(ped);
    EXPECT_NEAR(sim::kPlayerStart.x - after.x, c.westAfter, 0.01f);
    EXPECT_NEAR(after.z, before.z, 0.01f) << "on his own height over the ground";
    if (c.moved) {
      EXPECT_FALSE(sim::detail::SeenByCamera(after, kSeenRadius));
    }
    sim::RemoveEntity(ped);
    if (g_placed != 0) sim::RemoveEntity(std::exchange(g_placed, 0));
  }
}

}  // namespace
