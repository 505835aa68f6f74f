// Middle-mouse flight: the push of one frame along the camera's axes, by keys, the host pad and the sticks.
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/input.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"
#include "trainer/menu_actions.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::ExpectVectorNear;

constexpr int kVkShift = 160, kVkCtrl = 162;
// The camera faces (0.6, 0.8); its right row, which points to the viewer's left as the host's does, is (-0.8, 0.6).
constexpr CVector3 kForward{0.6f, 0.8f, 0.0f}, kRight{-0.8f, 0.6f, 0.0f};

class FlightTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The flight's pushes are measured to the last digit: the host's own physics stands aside.
    sim::SetHostPhysics(false);
    sim::FixCamera({100, 200, 30}, {100 + kForward.x, 200 + kForward.y, 30});
    RunFrames(1);
    g_nMMBSpeed = 10;
  }
  static HostAddr Player() { return sim::PlayerPed(); }
  static CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
  // One frame of flight from rest with these keys held (seen by the module from the next frame on).
  CVector3 FlyWith(const std::vector<int>& keys, bool sticks = false, HostAddr entity = 0) {
    if (entity == 0) entity = Player();
    for (int key : keys) sim::KeyDown(key);
    RunFrames(1);
    kit::Write(kEntityMoveSpeed.Addr(entity), CVector3{0, 0, 0});
    ApplyFlyVelocity(sticks);
    for (int key : keys) sim::KeyUp(key);
    RunFrames(1);
    return MoveSpeed(entity);
  }
  // Written now and held through the game's pad updates, which make pad 0 again every frame.
  static void SetHostPadWord(uint32_t offset, int16_t value) {
    kit::Write(GetPadRecord() + offset, value);
    testing_support::HoldPadWord(offset, value);
  }
  static HostAddr GetPadRecord() { return kGetPad(0); }
};

CVector3 Scaled(const CVector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }

TEST_F(FlightTest, KeysPushAlongTheCameraAxesAndShiftAndCtrlScaleThePush) {
  // At 30 frames a second the step is 50 / 30: speed 10 pushes 0.1 * step * 0.5 a frame.
  const float k = 0.1f * (50.0f / 30.0f) * 0.5f;
  struct Case {
    std::vector<int> keys;
    CVector3 push;
  };
  const Case cases[] = {
      {{'Q'}, {0, 0, k}},
      {{'E'}, {0, 0, -k}},
      {{'W'}, Scaled(kForward, k)},
      {{'S'}, Scaled(kForward, -k)},
      {{'A'}, Scaled(kRight, k)},
      {{'D'}, Scaled(kRight, -k)},
      {{'W', kVkShift}, Scaled(kForward, 2 * k)},
      {{'W', kVkCtrl}, Scaled(kForward, 0.5f * k)},
      {{'W', kVkShift, kVkCtrl}, Scaled(kForward, 0.5f * k)},  // Ctrl wins
      {{}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    ExpectVectorNear(FlyWith(c.keys), c.push, 1e-5f);
  }
}

// Forward and sideways follow where the camera looks, however it is turned and tilted: along its forward row's level
// part, and along the level direction to the viewer's left.
TEST_F(FlightTest, WAndAPushAlongTheCamerasOwnAxesWhereverItLooks) {
  const float k = 0.1f * (50.0f / 30.0f) * 0.5f;
  const struct Case {
    const char* how;
    sim::Vec3 look;  // from the camera to the point it looks at
  } cases[] = {
      {"level, north-east", {0.6f, 0.8f, 0.0f}},
      {"down, north-west", {-0.28f, 0.96f, -1.0f}},
      {"up, south-east", {0.8f, -0.6f, 0.5f}},
      {"down, south-west", {-0.6f, -0.8f, -0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    sim::FixCamera({100, 200, 30}, {100 + c.look.x, 200 + c.look.y, 30 + c.look.z});
    RunFrames(1);
    const float length = std::sqrt(c.look.x * c.look.x + c.look.y * c.look.y + c.look.z * c.look.z);
    const float level = std::hypot(c.look.x, c.look.y);
    ExpectVectorNear(FlyWith({'W'}), {k * c.look.x / length, k * c.look.y / length, 0}, 1e-5f, "forward");
    ExpectVectorNear(FlyWith({'A'}), {-k * c.look.y / level, k * c.look.x / level, 0}, 1e-5f, "to the left");
  }
}

TEST_F(FlightTest, PushPerGameSecondIsTheSameAtAnyFrameRateAndFollowsTheGameSpeed) {
  // Each frame's push adds to the move speed; over one game second they add up to the same whatever the rate.
  for (int fps : {30, 60}) {
    for (float gameSpeed : {1.0f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << fps << " fps at game speed " << gameSpeed);
      sim::Configure({640, 480, fps});
      sim::KeyDown('Q');
      RunFrames(1);
      kTimeStep.Write(50.0f / static_cast<float>(fps) * gameSpeed);
      kit::Write(kEntityMoveSpeed.Addr(Player()), CVector3{0, 0, 0});
      const int framesPerGameSecond = static_cast<int>(std::lround(fps / gameSpeed));
      for (int frame = 0; frame < framesPerGameSecond; ++frame) ApplyFlyVelocity(false);
      EXPECT_NEAR(MoveSpeed(Player()).z, 0.1f * 50.0f * 0.5f, 1e-3f);
      sim::KeyUp('Q');
    }
  }
}

TEST_F(FlightTest, TheHostPadLiftsOnFootAndDrivesInAVehicle) {
  const float k = 0.1f * (50.0f / 30.0f) * 0.5f;
  SetHostPadWord(0x20, 255);
  ExpectVectorNear(FlyWith({}), {0, 0, k}, 1e-5f);
  SetHostPadWord(0x20, 0);
  SetHostPadWord(0x22, 255);
  ExpectVectorNear(FlyWith({}), {0, 0, -k}, 1e-5f);

  const HostAddr car = sim::CreateVehicle(90, sim::kPlayerStart);
  sim::SetDriver(car, Player());
  kit::Write(kEntityMoveSpeed.Addr(Player()), CVector3{0, 0, 0});
  ExpectVectorNear(FlyWith({}, false, car), Scaled(kForward, -k), 1e-5f);
  SetHostPadWord(0x22, 0);
  SetHostPadWord(0x20, 255);
  ExpectVectorNear(FlyWith({'Q'}, false, car), {kForward.x * k, kForward.y * k, k}, 1e-5f);
  EXPECT_EQ(MoveSpeed(Player()).z, 0.0f);  // the vehicle flies, not the ped in it
}

TEST_F(FlightTest, SticksSteerOnlyWhenAskedAndTheHostPadStandsInForAnIdlePad) {
  const float k = 0.1f * (50.0f / 30.0f) * 0.5f;
  RunFrames(1);
  auto flyWithPadStick = [&](int16_t x, int16_t y, bool sticks) {
    kit::Write(kEntityMoveSpeed.Addr(Player()), CVector3{0, 0, 0});
    g_aPadState[0].leftStickX = x;
    g_aPadState[0].leftStickY = y;
    ApplyFlyVelocity(sticks);
    return MoveSpeed(Player());
  };
  ExpectVectorNear(flyWithPadStick(0, 32767, true), Scaled(kForward, k), 1e-5f);
  ExpectVectorNear(flyWithPadStick(32767, 0, true), Scaled(kRight, -k), 1e-5f);
  ExpectVectorNear(flyWithPadStick(0, 32767, false), {0, 0, 0}, 1e-5f);

  SetHostPadWord(0x00, 127);  // the XInput pad rests: the host pad's stick steers
  ExpectVectorNear(flyWithPadStick(0, 0, true), Scaled(kRight, -k), 1e-5f);
  SetHostPadWord(0x00, 0);
  SetHostPadWord(0x02, -127);
  ExpectVectorNear(flyWithPadStick(0, 0, true), Scaled(kForward, -k), 1e-5f);
}

TEST_F(FlightTest, WithoutAPlayerNothingFlies) {
  const HostAddr ped = Player();
  sim::SetPlayerPed(0);
  sim::KeyDown('Q');
  RunFrames(1);
  ApplyFlyVelocity(true);
  EXPECT_EQ(MoveSpeed(ped).z, 0.0f);
}

}  // namespace
