// The first-person movement drives the player through a new game or a load: the player of the new world stands where
// the game put him from its first frame on, whatever vehicle the player of the world before sat in just before (the
// deals game's van, a car). Within half a second of leaving a vehicle the movement takes the ped's own place for his
// feet; a vehicle of the world before must not count, or he stands a metre up and falls back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "kit/host_records.h"
#include "kit/host_save.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/quake_movement.h"
#include "sim/saves.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"

namespace {

constexpr int32_t kSaveSlot = 0;
constexpr int kFramesWatched = 30;      // a second at the simulated host's 30 frames, past the half second
constexpr float kStandingSlack = 0.01f;  // of a float's rounding, far under a fall's first frame

struct Seat {
  const char* name;
  void (*sit)();  // puts the player in a vehicle
};

struct Restart {
  const char* name;
  void (*restart)();
};

void PrintTo(const Seat& value, std::ostream* os) { *os << value.name; }
void PrintTo(const Restart& value, std::ostream* os) { *os << value.name; }

void DriveACar() {
  const HostAddr player = sim::PlayerPed();
  sim::SetDriver(sim::CreateVehicle(90, sim::EntityPosition(player)), player);
}

const Seat kSeats[] = {
    {"TheDealsVan", StartDistributionMinigame},
    {"TheForcedDealsVan", StartForcedDistribution},
    {"ACar", DriveACar},
};

const Restart kRestarts[] = {
    {"NewGame", sim::NewGame},
    {"FailedLoad", sim::FailedLoad},
    {"Load", [] { ASSERT_TRUE(sim::LoadSave(kSaveSlot)); }},
};

class QuakeRestartTest : public testing_support::EffectTest,
                         public ::testing::WithParamInterface<std::tuple<Seat, Restart>> {};

TEST_P(QuakeRestartTest, TheNewPlayerStandsWhereTheGamePutHim) {
  const auto& [seat, restart] = GetParam();
  kSaveGameToSlot(kSaveManager.Addr(), kSaveSlot);  // on foot at his start
  ToggleQuakeMovement();
  RunFrames(5);
  seat.sit();
  RunFrames(10);
  ASSERT_NE(sim::VehicleSatIn(sim::PlayerPed()), 0u) << "in the vehicle until the restart";

  restart.restart();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(sim::PlayerPed(), 0u);
  const float standing = sim::EntityPosition(sim::PlayerPed()).z;
  for (int frame = 1; frame <= kFramesWatched; ++frame) {
    RunFrames(1);
    ASSERT_LE(sim::EntityPosition(sim::PlayerPed()).z, standing + kStandingSlack) << "frame " << frame;
  }
  EXPECT_TRUE(g_Quake.bQuakeMovementApplied) << "the movement drives the new player";
  EXPECT_NEAR(sim::EntityPosition(sim::PlayerPed()).z, standing, kStandingSlack);
}

INSTANTIATE_TEST_SUITE_P(Restarts, QuakeRestartTest, ::testing::Combine(::testing::ValuesIn(kSeats), ::testing::ValuesIn(kRestarts)),
                         [](const ::testing::TestParamInfo<std::tuple<Seat, Restart>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
