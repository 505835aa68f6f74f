// Whatever moves the player's ped while the first-person movement drives him (the trainer's teleport rows, the
// teleport effects, the game's own warps and respawns) is where he stands from then on, and the movement carries
// on from there.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "movement/quake_physics.h"
#include "sim/geometry.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/menu/menu_test_support.h"

namespace {

CVector3 PedAt() { return kit::Read<CVector3>(GetEntityMatrix(GetLocalPlayerPed()) + kMatrixPosition); }

float Distance2D(const CVector3& a, const CVector3& b) { return VectorSub(a, b).Magnitude2D(); }

// The controller's left stick pushed forward, -1..1.
void Stick(float forward) {
  kit::XInputGamepad pad{};  // the controller's left stick: the host makes the forward axis of it every frame
  pad.thumbLY = static_cast<int16_t>(forward * 127 * 256);
  sim::SetPadConnected(0, true);
  sim::SetPadState(0, pad);
}

// Where the ped stands on a 20 by 20 block of land whose top is a metre under `ped`.
void LandUnder(const CVector3& ped) { sim::AddLand(ped.x - 10, ped.y - 10, ped.x + 10, ped.y + 10, ped.z - 1.0f); }

enum class Driver { kEffect, kSwitch };
void PrintTo(Driver driver, std::ostream* os) { *os << (driver == Driver::kEffect ? "effect" : "switch"); }

class QuakeTeleportsTest;

struct Mover {
  const char* name;
  // Readies the place (land under it, a saved slot) and answers where the ped goes, from where he stands.
  CVector3 (*ready)(QuakeTeleportsTest& test, const CVector3& from);
  void (*move)(QuakeTeleportsTest& test);
};

class QuakeTeleportsTest : public testing_support::MenuTest,
                           public testing::WithParamInterface<std::tuple<Driver, size_t>> {
 public:
  static const std::vector<Mover>& Movers();

 protected:
  void SetUp() override {
    MenuTest::SetUp();
    RunFrames(1);  // the first frame fills the effect lists
    g_bChaosEnabled = true;
    g_nTimeBetweenEffects = 60000;  // no effect but the test's
    g_fChaosTimer = 0.0f;
    OpenMenu();
    ASSERT_TRUE(g_bMenuOpen);
  }

  static CChaosEffect* Start(const char* name) {
    CActiveEffectSlot* slot = StartEffect(FindEffectByName(name));
    return slot ? slot->GetEffect() : nullptr;
  }

  // The chaos effect "Quake/Half-Life Movement", or the trainer's switch (Options > Fun > Quake/Half-Life
  // Movement > Enabled), then frames enough to land.
  void Drive(Driver driver) {
    if (driver == Driver::kEffect) ASSERT_NE(Start("Quake/Half-Life Movement"), nullptr);
    else Activate({3, 1, -2, 0});
    RunFrames(30);
    ASSERT_TRUE(g_Quake.bQuakeMovementEnabled);
    ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
  }

};

const std::vector<Mover>& QuakeTeleportsTest::Movers() {
  static const std::vector<Mover> movers = {
      {"SavedTeleport",
       [](QuakeTeleportsTest& t, const CVector3&) {
         t.WriteGameFile("Trennic.ini", "[Teleports]\r\nTP1X=860\r\nTP1Y=-880\r\nTP1Z=35.75\r\n");
         return CVector3{860.0f, -880.0f, 35.75f};
       },
       [](QuakeTeleportsTest& t) { t.Activate({0, 0, 0}); }},
      // Back to a place saved where he stood, 15 m from where he walked since: nearer than a long walk, farther
      // than any one frame of his own.
      {"SavedTeleportBack15m",
       [](QuakeTeleportsTest& t, const CVector3&) {
         t.RunFrames(15);  // he comes to a stop
         const CVector3 saved = PedAt();
         t.Activate({0, 1, 0});  // "Save Teleport to .ini" > "Save Teleport 0"
         Stick(1.0f);
         for (int frame = 0; frame < 150 && Distance2D(PedAt(), saved) < 14.0f; ++frame) t.RunFrames(1);
         Stick(0.0f);
         t.RunFrames(15);
         const float away = Distance2D(PedAt(), saved);
         EXPECT_GT(away, 14.0f);
         EXPECT_LT(away, 17.0f);
         return saved;
       },
       [](QuakeTeleportsTest& t) { t.Activate({0, 0, 0}); }},
      // Islets of the host's map stand under the first hidden package and the first rampage.
      {"HiddenPackage1", [](QuakeTeleportsTest&, const CVector3&) { return CVector3{1105.25f, -1020.0f, 25.0625f}; },
       [](QuakeTeleportsTest& t) { t.Activate({0, 2, 0, 0}); }},
      {"Rampage1", [](QuakeTeleportsTest&, const CVector3&) { return CVector3{957.09f, -427.75f, 14.97f}; },
       [](QuakeTeleportsTest& t) { t.Activate({0, 2, 1, 0}); }},
      {"TeleportToNorthBlip",
       [](QuakeTeleportsTest&, const CVector3& from) {
         const CVector3 to{from.x, from.y + (std::fabs(from.z) + 10.0f) * 10.0f, from.z};
         LandUnder(to);
         return to;
       },
       [](QuakeTeleportsTest&) { ASSERT_NE(Start("Teleport to north blip"), nullptr); }},
      {"TeleportToAirport",
       [](QuakeTeleportsTest&, const CVector3&) {
         const CVector3 to{-1080.0f, -974.0f, 15.0f};
         LandUnder(to);
         return to;
       },
       [](QuakeTeleportsTest&) { ASSERT_NE(Start("Teleport to Airport"), nullptr); }},
      {"HostWarp", [](QuakeTeleportsTest&, const CVector3&) { return CVector3{760.0f, -900.0f, 35.75f}; },
       [](QuakeTeleportsTest&) { sim::MoveEntity(sim::PlayerPed(), {760.0f, -900.0f, 35.75f}); }},
      {"HostRespawn",
       [](QuakeTeleportsTest&, const CVector3&) {
         return CVector3{sim::kPlayerRestart.x, sim::kPlayerRestart.y, sim::kPlayerRestart.z};
       },
       [](QuakeTeleportsTest& t) {
         kPedHealth.Write(sim::PlayerPed(), 0.0f);
         t.RunFrames(1);
         kPlayerInfoState.Write(sim::PlayerInfo(0), 1);  // wasted: the host respawns him in the next frame
       }},
  };
  return movers;
}

// Each mover under each driver: walking when moved, he stands where he was put, at rest (no speed of his walk
// carried there); a second's walk then takes him forward from there, the host's ped with him.
TEST_P(QuakeTeleportsTest, MovedPlayerStandsThereAndWalksOnFromThere) {
  const auto [driver, index] = GetParam();
  const Mover& mover = Movers()[index];
  Drive(driver);
  if (HasFatalFailure()) return;
  Stick(1.0f);
  RunFrames(10);
  Stick(0.0f);
  const CVector3 to = mover.ready(*this, PedAt());
  mover.move(*this);
  if (HasFatalFailure()) return;
  RunFrames(15);
  ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
  EXPECT_LT(Distance2D(PedAt(), to), 0.05f) << "stands where he was put";
  EXPECT_NEAR(PedAt().z, to.z, 0.05f);
  EXPECT_LT(g_Quake.vQuakeVelocity.Magnitude(), 0.01f) << "at rest";

  Stick(1.0f);
  RunFrames(30);
  Stick(0.0f);
  const CVector3 walked = PedAt();
  EXPECT_GT(Distance2D(walked, to), 3.0f) << "walked on from there";
  EXPECT_LT(Distance2D(walked, to), 6.0f);
  EXPECT_NEAR(walked.z, to.z, 0.05f);
  const CVector3 feet = g_Quake.vQuakePosition;
  EXPECT_LT(VectorSub(walked, {feet.x, feet.y, feet.z + 1.0f}).Magnitude(), 1e-4f) << "the ped with the body";
}

INSTANTIATE_TEST_SUITE_P(
    MoversByDriver, QuakeTeleportsTest,
    testing::Combine(testing::Values(Driver::kEffect, Driver::kSwitch),
                     testing::Range<size_t>(0, QuakeTeleportsTest::Movers().size())),
    [](const testing::TestParamInfo<std::tuple<Driver, size_t>>& info) {
      return std::string(QuakeTeleportsTest::Movers()[std::get<1>(info.param)].name) +
             (std::get<0>(info.param) == Driver::kEffect ? "_EffectDriving" : "_SwitchDriving");
    });

// The host's own walk carries the ped a little in every frame on the stick the movement walks him by (4 units a
// second: 0.13 m a frame at 30 fps, 0.4 m at 10). That is no teleport: the first-person walk keeps its own speed,
// 190 inches a second, at any frame rate.
class QuakeWalkRateTest : public testing_support::MenuTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sim::Options options = sim::CurrentOptions();
    options.fps = GetParam();
    sim::Configure(options);
    OpenMenu();
    Activate({3, 1, -2, 0});  // "Options" > "Fun" > "Quake/Half-Life Movement" > "Enabled"
    Tap(testing_support::kVkMenuToggle);
    RunFrames(GetParam());  // lands
    ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
  }
};

INSTANTIATE_TEST_SUITE_P(Fps, QuakeWalkRateTest, testing::Values(10, 20, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_P(QuakeWalkRateTest, HisWalkKeepsItsSpeedAtAnyFrameRate) {
  const int fps = GetParam();
  constexpr float kWalkSpeed = 190 * 0.0254f;  // metres a second
  Stick(1.0f);
  RunFrames(fps / 2);  // up to speed within a few sub-steps
  const CVector3 from = PedAt();
  // The frames' time steps: the host's step is at most 60 ms, so at 10 fps a frame moves the world by 0.06 s.
  double seconds = 0.0;
  for (int frame = 0; frame < 2 * fps; ++frame) {
    RunFrames(1);
    seconds += GetFrameSeconds();
  }
  const CVector3 to = PedAt();
  Stick(0.0f);
  ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
  EXPECT_NEAR(Distance2D(from, to) / seconds, kWalkSpeed, kWalkSpeed * 0.02f) << "metres a second of time step";
  EXPECT_NEAR(g_Quake.vQuakeVelocity.Magnitude(), kWalkSpeed, kWalkSpeed * 0.02f);
  EXPECT_NEAR(to.z, from.z, 0.05f) << "on the ground all along";
}

}  // namespace
