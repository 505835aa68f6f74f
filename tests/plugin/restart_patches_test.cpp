// The module's switches that stop the game's own work, standing when the game starts again: a new game (and a load
// that fails, which goes on as one) runs the scripts' process once before the first frame, and that pass makes the
// player, with the camera's process right after it. "Suspend Mission Flow" turns the scripts' entry into a return;
// the first-person movement jumps over the game's own movement of the player while it drives him. At the restart
// both give the game its own code back, so the new world starts with its player; whoever holds the switch writes it
// again at its next step, in the new world, and lets it go as it would have.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <tuple>

#include "chaos/chaos_effect.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_save.h"
#include "movement/quake_movement.h"
#include "sim/saves.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"

namespace {

constexpr int32_t kSaveSlot = 0;

class RestartPatchesTest;

// A switch of the module's and what holds it.
struct Stopping {
  const char* name;
  HostAddr at;
  std::span<const uint8_t> own;  // the game's own bytes there
  void (*hold)(RestartPatchesTest& test);
  void (*release)(RestartPatchesTest& test);
};

// How the game starts again, and whether it runs the first script pass (a load gives the save's scripts back).
struct Restart {
  const char* name;
  void (*restart)();
  bool firstPass;
};

void PrintTo(const Stopping& value, std::ostream* os) { *os << value.name; }
void PrintTo(const Restart& value, std::ostream* os) { *os << value.name; }

class RestartPatchesTest : public testing_support::EffectTest,
                           public ::testing::WithParamInterface<std::tuple<Stopping, Restart>> {
 public:
  void Frames(int n) { RunFrames(n); }

  CChaosEffect* run = nullptr;
};

void SuspendMissionFlow(RestartPatchesTest& t) {
  t.run = t.Start("Suspend Mission Flow");
  ASSERT_NE(t.run, nullptr);
  t.Frames(2);
}
void RunItOut(RestartPatchesTest& t) {
  t.RunOut(t.run);
  t.Frames(1);
}

void DriveInFirstPerson(RestartPatchesTest& t) {
  ToggleQuakeMovement();
  t.Frames(5);
  ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
}
void SwitchFirstPersonOff(RestartPatchesTest& t) {
  ToggleQuakeMovement();
  t.Frames(2);
}

const Stopping kStoppings[] = {
    {"SuspendMissionFlow", kMissionScriptsEntry, kMissionScriptsEntryOwn, SuspendMissionFlow, RunItOut},
    {"FirstPersonMovement", kHlMovementBranch, kHlMovementBranchOwn, DriveInFirstPerson, SwitchFirstPersonOff},
};

void NewGameTf() {
  RestartPatchesTest::Start("New Game :tf:");
  sim::RunFrames(1);
}

const Restart kRestarts[] = {
    {"NewGame", sim::NewGame, true},
    {"NewGameTf", NewGameTf, true},
    {"FailedLoad", sim::FailedLoad, true},
    {"Load", [] { ASSERT_TRUE(sim::LoadSave(kSaveSlot)); }, false},
};

TEST_P(RestartPatchesTest, TheNewWorldStartsWithTheGamesOwnCodeAndTheHolderTakesItAgain) {
  const auto& [stopping, restart] = GetParam();
  kSaveGameToSlot(kSaveManager.Addr(), kSaveSlot);  // on foot at his start
  stopping.hold(*this);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(kit::HoldsCode(stopping.at, stopping.own)) << "held";
  const int camerasWithoutPlayer = sim::Log().cameraProcessesWithoutPlayer;

  restart.restart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(kit::HoldsCode(stopping.at, stopping.own)) << "the game's own code before the new world's first frame";
  const HostAddr player = sim::PlayerPed();
  ASSERT_NE(player, 0u) << (restart.firstPass ? "the first script pass makes the player" : "the save's player");
  const sim::Vec3 at = sim::EntityPosition(player);
  EXPECT_FLOAT_EQ(at.x, sim::kPlayerStart.x);
  EXPECT_FLOAT_EQ(at.y, sim::kPlayerStart.y);
  EXPECT_EQ(sim::Log().cameraProcessesWithoutPlayer, camerasWithoutPlayer);

  Frames(3);
  EXPECT_FALSE(kit::HoldsCode(stopping.at, stopping.own)) << "the holder writes it again in the new world";
  EXPECT_EQ(sim::PlayerPed(), player);
  stopping.release(*this);
  EXPECT_TRUE(kit::HoldsCode(stopping.at, stopping.own)) << "and lets it go as before";
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartPatchesTest,
                         ::testing::Combine(::testing::ValuesIn(kStoppings), ::testing::ValuesIn(kRestarts)),
                         [](const ::testing::TestParamInfo<std::tuple<Stopping, Restart>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
