// The camera effects through the simulated host: each started as the scheduler starts it, the frame run, then the
// render camera's frame matrix (what the world view is drawn from), the host camera, the field of view, the mouse
// and the trainer cameras' options looked at; the world view itself for two of the distortions.
#include "effects/camera_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "kit/platform.h"
#include "sim/device/device.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "trainer/free_camera.h"

namespace {

using testing_support::ExpectVectorNear;

// The frame's rows: right, up, at, position.
using Frame = std::array<CVector3, 4>;

constexpr sim::Vec3 kEye{811.875f, -960.0f, 37.0f};

class CameraEffectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::FixCamera(kEye, {kEye.x, kEye.y + 10.0f, kEye.z});  // looking along +y, level, at the player
    RunFrames(1);
    plain_ = ReadFrame();
  }

  static HostAddr FrameMatrix() {
    return kFrameMatrix.Addr(kRenderCameraFrame.Read(kCameraRenderCamera.Read(kTheCamera.Addr())));
  }
  static Frame ReadFrame() {
    Frame f;
    for (uint32_t row = 0; row < 4; ++row) f[row] = kit::Read<CVector3>(FrameMatrix() + 16 * row);
    return f;
  }
  static HostAddr EnterCar() {
    const HostAddr car = sim::CreateVehicle(100, {811.875f, -935.0f, 35.75f});
    ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), car);
    return car;
  }

  Frame plain_;  // the frame without an effect
};

// ---- the rendered frame ----

struct Distortion {
  const char* name;
  float right, up, at;  // what each row is divided by
};

const Distortion kDistortions[] = {
    {"Flip Screen", -1.0f, -1.0f, 1.0f},
    {"It's easier to aim, they said", 1.5f, 1.0f, 1.0f},
    {"Is it easier to aim yet?", 4.0f, 1.0f, 1.0f},
    {"Nightmare fuel", -1.0f, 1.0f, 1.0f},
    {"Tall Bois", 1.0f, 2.0f, 1.0f},
};

// Each divides rows of the frame the host rebuilt for this frame: two frames in a row give the same matrix, the
// position and the host camera stay, and the end gives the host's frame back.
TEST_F(CameraEffectsTest, DistortionsDivideTheRowsOfTheRenderedFrame) {
  const CMatrix4 camera = kit::Read<CMatrix4>(GetCameraMatrix());
  for (const Distortion& d : kDistortions) {
    SCOPED_TRACE(d.name);
    CChaosEffect* run = Start(d.name);
    RunFrames(1);
    const Frame once = ReadFrame();
    ExpectVectorNear(once[0], VectorScale(plain_[0], 1.0f / d.right), 1e-5f, "right");
    ExpectVectorNear(once[1], VectorScale(plain_[1], 1.0f / d.up), 1e-5f, "up");
    ExpectVectorNear(once[2], VectorScale(plain_[2], 1.0f / d.at), 1e-5f, "at");
    ExpectVectorNear(once[3], plain_[3], 0.0f, "position");
    RunFrames(1);
    const Frame twice = ReadFrame();
    for (uint32_t row = 0; row < 4; ++row) ExpectVectorNear(twice[row], once[row], 0.0f, "the next frame");
    const CMatrix4 now = kit::Read<CMatrix4>(GetCameraMatrix());
    for (int row : {CMatrix4::kRight, CMatrix4::kForward, CMatrix4::kUp, CMatrix4::kPosition})
      ExpectVectorNear(now.Axis(row), camera.Axis(row), 0.0f, "the host camera");
    RunOut(run);
    const Frame after = ReadFrame();
    for (uint32_t row = 0; row < 4; ++row) ExpectVectorNear(after[row], plain_[row], 0.0f, "ended");
  }
}

// "Flip Screen" with "Nightmare fuel": the right row turned twice (unchanged), the up row once.
TEST_F(CameraEffectsTest, FlipScreenAndNightmareFuelTogether) {
  Start("Flip Screen");
  Start("Nightmare fuel");
  RunFrames(1);
  const Frame f = ReadFrame();
  ExpectVectorNear(f[0], plain_[0], 0.0f, "right");
  ExpectVectorNear(f[1], VectorScale(plain_[1], -1.0f), 0.0f, "up");
}

// The world view: "Flip Screen" puts the ground at the top and the sky at the bottom; "Nightmare fuel" shows the
// player's car on the other side.
TEST_F(CameraEffectsTest, WorldViewTurnedOverAndMirrored) {
  const sim::Options& o = sim::CurrentOptions();
  const int midX = o.width / 2;
  const uint32_t top = sim::FramePixel(midX, o.height / 2 - 100), bottom = sim::FramePixel(midX, o.height / 2 + 100);
  ASSERT_NE(top, bottom);
  CChaosEffect* flip = Start("Flip Screen");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(midX, o.height / 2 - 100), bottom);
  EXPECT_EQ(sim::FramePixel(midX, o.height / 2 + 100), top);
  End(flip);
  RunFrames(2);

  const HostAddr car = sim::CreateVehicle(90, {kEye.x - 3.0f, kEye.y + 12.0f, 35.75f});
  RunFrames(1);
  CVector3 screen{};
  ASSERT_TRUE(WorldToScreenPoint(GetEntityPosition(car), screen));
  const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
  const uint32_t carColour = sim::FramePixel(x, y);
  const uint32_t otherSide = sim::FramePixel(o.width - 1 - x, y);
  ASSERT_NE(carColour, otherSide);
  Start("Nightmare fuel");
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(o.width - 1 - x, y), carColour);
  EXPECT_EQ(sim::FramePixel(x, y), otherSide);
}

// "Good luck" wobbles the three rows by factors that drift by at most 0.025 a unit of time step within their
// bounds, and that carry over into the next run.
TEST_F(CameraEffectsTest, GoodLuckDriftsWithinItsBoundsAndKeepsItsFactors) {
  CChaosEffect* run = Start("Good luck");
  float before[3] = {1.0f, 1.0f, 1.0f};
  const float step = static_cast<float>(GetTimeStep());
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames(1);
    const float* f = g_afGoodLuckFactors;
    for (int i = 0; i < 3; ++i) ASSERT_LE(std::fabs(f[i] - before[i]), 0.025f * step + 1e-6f);
    ASSERT_TRUE(f[0] >= 0.01f && f[0] <= 4.0f && f[1] >= 0.01f && f[1] <= 4.0f && f[2] >= 0.3f && f[2] <= 2.0f);
    const Frame now = ReadFrame();
    ExpectVectorNear(now[0], VectorScale(plain_[0], 1.0f / f[0]), 1e-4f, "right");
    ExpectVectorNear(now[2], VectorScale(plain_[2], 1.0f / f[2]), 1e-4f, "at");
    std::copy(f, f + 3, before);
  }
  EXPECT_NE(before[0], 1.0f);
  RunOut(run);
  const float kept = g_afGoodLuckFactors[1];
  Start("Good luck");
  RunFrames(1);
  EXPECT_LE(std::fabs(g_afGoodLuckFactors[1] - kept), 0.025f * step + 1e-6f) << "the next run goes on from there";
}

// "Jell-o": the look input stretches the picture; without it the factors settle back to 1 within a few frames and
// stay there, and carry over to the next run.
TEST_F(CameraEffectsTest, JelloStretchesWithTheLookAndSettles) {
  CChaosEffect* run = Start("Jell-o");
  sim::MoveMouse(30.0f, 0.0f);
  RunFrames(1);
  EXPECT_GT(g_afJelloFactors[0], 1.1f);
  EXPECT_EQ(g_afJelloFactors[1], 1.0f);
  ExpectVectorNear(ReadFrame()[0], VectorScale(plain_[0], 1.0f / g_afJelloFactors[0]), 1e-5f, "right");
  sim::MoveMouse(100000.0f, 0.0f);
  RunFrames(1);
  EXPECT_EQ(g_afJelloFactors[0], 4.0f) << "at most 4";
  RunFrames(3);
  EXPECT_NEAR(g_afJelloFactors[0], 4.0f - 3.0f * 0.1f * static_cast<float>(GetTimeStep()), 1e-4f)
      << "without look input, back toward 1 by 0.1 a unit of time step";
  const float left = g_afJelloFactors[0];
  End(run);
  RunFrames(2);
  EXPECT_LE(g_afJelloFactors[0], left);
  EXPECT_GT(g_afJelloFactors[0], 3.0f) << "kept between runs";
  Start("Jell-o");
  RunFrames(40);
  EXPECT_EQ(g_afJelloFactors[0], 1.0f);
  for (uint32_t row = 0; row < 3; ++row) ExpectVectorNear(ReadFrame()[row], plain_[row], 0.0f, "settled");
}

// ---- field of view ----

TEST_F(CameraEffectsTest, FieldOfViewForTheFrame) {
  for (const auto& [name, degrees] : {std::pair{"Quake Pro", 120.0f}, std::pair{"Low FOV", 15.0f}}) {
    SCOPED_TRACE(name);
    CChaosEffect* run = Start(name);
    RunFrames(1);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), degrees, 1e-3f) << "drawn";
    RunOut(run);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), 70.0f, 1e-3f) << "the host's own again";
  }
}

// ---- look input ----

TEST_F(CameraEffectsTest, ShakyHandsMovesEachAxisByOneAtMost) {
  CChaosEffect* run = Start("Shaky Hands");
  bool moved = false;
  for (int frame = 0; frame < 60; ++frame) {
    sim::MoveMouse(5.0f, -5.0f);
    RunFrames(1);
    const float x = kMouseMoveX.Read(kMouseRecord), y = kMouseMoveY.Read(kMouseRecord);
    ASSERT_TRUE(x == 4.0f || x == 5.0f || x == 6.0f) << x;
    ASSERT_TRUE(y == -6.0f || y == -5.0f || y == -4.0f) << y;
    moved |= x != 5.0f || y != -5.0f;
  }
  EXPECT_TRUE(moved);
  // In a car its clock stands, unless a car-camera module is loaded.
  EnterCar();
  RunFrames(1);
  const double held = run->GetElapsed();
  RunFrames(10);
  EXPECT_EQ(run->GetElapsed(), held);
  const std::string stub =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libchat_stub_no_init.so").string();
  sim::SetLibraryFile("LCSCarCam.dll", stub);
  ASSERT_NE(kit::LoadLibrary("LCSCarCam.dll"), nullptr);
  EXPECT_TRUE(IsCarCameraModuleLoaded());
  RunFrames(10);
  EXPECT_GT(run->GetElapsed(), held);
}

// "Aim Punch" kicks the look while the player aims (byte +0x156 bit 6): x by -2..2, y by 8..12.
TEST_F(CameraEffectsTest, AimPunchKicksTheLookWhileAiming) {
  Start("Aim Punch");
  RunFrames(1);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 0.0f) << "not aiming";
  for (int frame = 0; frame < 30; ++frame) {
    kPedFlags156.Write(GetLocalPlayerPed(), 0x40);
    RunFrames(1);
    const float x = kMouseMoveX.Read(kMouseRecord), y = kMouseMoveY.Read(kMouseRecord);
    ASSERT_TRUE(x >= -2.0f && x <= 2.0f) << x;
    ASSERT_TRUE(y >= 8.0f && y <= 12.0f) << y;
  }
}

// ---- camera views ----

// "Change Camera" presses, for one frame, the button the pad's mode reads as the camera's: Select in modes 0, 2 and 3,
// the D-pad's up in mode 1. The host's follow camera takes its next view (the first farther back), once.
TEST_F(CameraEffectsTest, ChangeCameraTakesTheNextViewInEveryPadMode) {
  using namespace pad_words;
  struct Case {
    int16_t mode;
    PadWord pressed, untouched;
  } const cases[] = {
      {0, kChangeCameraView, kDpadUp},
      {1, kDpadUp, kChangeCameraView},
      {2, kChangeCameraView, kDpadUp},
      {3, kChangeCameraView, kDpadUp},
  };
  sim::CameraFollowsPlayer();
  RunFrames(1);
  const CVector3 player = GetEntityPosition(GetLocalPlayerPed());
  const auto distance = [&player] {
    const CVector3 eye = kit::Read<CMatrix4>(GetCameraMatrix()).Axis(CMatrix4::kPosition);
    return std::hypot(eye.x - player.x, eye.y - player.y);
  };
  const float first = distance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sim::SetPadMode(c.mode);
    const float before = distance();
    CChaosEffect* run = Start("Change Camera");
    RunFrames(1);
    EXPECT_EQ(Word(GetLocalPlayerPad(), c.pressed), kPressed);
    EXPECT_EQ(Word(GetLocalPlayerPad(), c.untouched), 0);
    const float after = distance();
    EXPECT_GT(std::fabs(after / before - 1.0f), 0.25f) << "the next view";
    if (c.mode == 0) {
      EXPECT_GT(after, first * 1.5f) << "farther back";
    }
    RunFrames(3);
    EXPECT_EQ(distance(), after) << "one press, one change";
    RunOut(run);
  }
}

TEST_F(CameraEffectsTest, ResetCameraPutsTheCameraBehindThePlayer) {
  Start("Reset Camera");
  const std::vector<std::string> events = sim::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "script 883"), events.end());
}

// The trainer's camera views follow the run; "Free Camera" leaves its static speed at 10.
TEST_F(CameraEffectsTest, TrainerCameraViewsFollowTheRun) {
  struct View {
    const char* name;
    std::function<bool()> on;
  };
  const View views[] = {
      {"GTA 2", [] { return g_bTopDownCamera && !g_bTopDownCameraBottomUp; }},
      {"GTA -2", [] { return g_bTopDownCamera && g_bTopDownCameraBottomUp; }},
      {"Piracy", [] { return g_bDrunkCam != 0; }},
      {"Free Camera", [] { return g_bFreeCamera != 0; }},
      {"TrackMania Canyon Camera", [] { return g_bChaseCam != 0; }},
      {"TrackMania Stadium Camera", [] { return g_bChaseCam != 0; }},
  };
  EnterCar();
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    CChaosEffect* run = Start(v.name);
    RunFrames(1);
    EXPECT_TRUE(v.on());
    RunOut(run);
    EXPECT_FALSE(g_bTopDownCamera || g_bDrunkCam || g_bFreeCamera || g_bChaseCam);
  }
  EXPECT_EQ(g_fFreeCamSpeedStatic, 10.0f) << "left behind";
}

// "Piracy" starts the drunk camera's oscillators in the middle when it switches it on.
TEST_F(CameraEffectsTest, PiracyStartsTheOscillatorsInTheMiddle) {
  g_dDrunkCamOscA = g_dDrunkCamOscB = 0.0;
  CChaosEffect* run = Start("Piracy");
  RunFrames(1);
  EXPECT_NEAR(g_dDrunkCamOscA, 0.5, 0.1);
  EXPECT_NEAR(g_dDrunkCamOscB, 0.5, 0.1);
  RunOut(run);
}

// ---- rotations through the camera scale ----

TEST_F(CameraEffectsTest, RotationsThroughTheCameraScale) {
  const double perFrame = GetFrameSeconds() * 180.0;
  struct Rotation {
    const char* name;
    CVector3 rotation, relative;  // after the second frame
  };
  const Rotation rotations[] = {
      {"Rolling Camera", {0.0f, static_cast<float>(2 * perFrame), 0.0f}, {}},
      {"Spinning Camera", {0.0f, 0.0f, static_cast<float>(2 * perFrame)}, {}},
      {"Tilted Camera", {}, {0.0f, 25.0f, 0.0f}},
      {"Sideways Camera", {}, {0.0f, 90.0f, 0.0f}},
  };
  for (const Rotation& r : rotations) {
    SCOPED_TRACE(r.name);
    CChaosEffect* run = Start(r.name);
    RunFrames(2);  // the accumulators: one frame's turn, then two, added to a rotation that starts at 0
    EXPECT_EQ(g_bCameraScale, 1);
    ExpectVectorNear(g_vCameraRotation, r.rotation, 1e-3f, "rotation");
    ExpectVectorNear(g_vCameraRelativeRotation, r.relative, 1e-3f, "relative rotation");
    const Frame f = ReadFrame();
    float turned = 0.0f;
    for (uint32_t row = 0; row < 3; ++row) turned += VectorSub(f[row], plain_[row]).Magnitude();
    EXPECT_GT(turned, 0.05f) << "the frame turned";
    ExpectVectorNear(f[3], plain_[3], 1e-4f, "about its position");
    RunOut(run);
    EXPECT_EQ(g_bCameraScale, 0);
  }
}

// ---- "Australia Mode" ----

// It waits, its clock stopped, until the player sits in a car; turns that car onto its roof once; with "Flip Screen"
// running it unlocks "double_flip".
TEST_F(CameraEffectsTest, AustraliaModeTurnsTheCarOverOnce) {
  g_bAchievementsOn = 1;
  CChaosEffect* run = Start("Australia Mode");
  RunFrames(1);
  const double onFoot = run->GetElapsed();
  RunFrames(5);
  EXPECT_EQ(run->GetElapsed(), onFoot) << "its clock stands on foot";
  EXPECT_NE(run->m_nFlags & EFFECT_FLAG_NO_TIMER_BAR, 0u);
  Start("Flip Screen");
  const HostAddr car = EnterCar();
  const HostAddr matrix = GetEntityMatrix(car);
  const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
  const CVector3 forward = kit::Read<CVector3>(matrix + kMatrixForward);
  RunFrames(1);
  EXPECT_LT(kit::Read<CVector3>(matrix + kMatrixUp).z, -0.9f) << "on its roof";
  ExpectVectorNear(kit::Read<CVector3>(matrix + kMatrixForward), {-forward.x, forward.y, -forward.z}, 1e-4f, "forward");
  EXPECT_NEAR(kit::Read<CVector3>(matrix + kMatrixPosition).x, position.x, 1e-3f);
  EXPECT_TRUE(FindAchievement("double_flip")->done);
  RunFrames(5);
  EXPECT_LT(kit::Read<CVector3>(matrix + kMatrixUp).z, -0.9f) << "once";
  EXPECT_GT(run->GetElapsed(), onFoot);
}

}  // namespace
