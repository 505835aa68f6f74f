// The trainer's cameras in the camera step: the free camera flown with keys and the mouse, the chase presets
// behind the player's car, the top-down camera, the drunk camera and the camera held on an object, seen in the
// host camera the frame renders.
#include <gtest/gtest.h>

#include <cmath>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"
#include "trainer/free_camera.h"
#include "trainer/object_camera.h"

namespace {

using testing_support::ExpectVectorNear;

constexpr sim::Vec3 kEye{800.0f, -960.0f, 40.0f};

class CamerasTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::FixCamera(kEye, {kEye.x, kEye.y + 10.0f, kEye.z});  // looking along +y, level
    g_bFreeCamSpeedIncrease = 0;
  }
  // The player drives a car standing at `at` facing +y, moving at `unitsPerSecond` along +y.
  HostAddr DriveCar(sim::Vec3 at, float unitsPerSecond) {
    const HostAddr car = sim::CreateVehicle(90, at);
    sim::SetDriver(car, sim::PlayerPed());
    kit::Write(kEntityMoveSpeed.Addr(car), CVector3{0.0f, unitsPerSecond / 50.0f, 0.0f});
    return car;
  }
  static CMatrix4 Camera() { return kit::Read<CMatrix4>(GetCameraMatrix()); }
  static CVector3 CameraPosition() { return Camera().Axis(CMatrix4::kPosition); }
};

TEST_F(CamerasTest, TheFreeCameraFliesItsStaticSpeedPerGameSecondAtAnyFrameRate) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    sim::Configure({640, 480, fps});
    g_vFreeCamPosition = {kEye.x, kEye.y, kEye.z};
    g_fFreeCamSpeedStatic = 4.0f;
    g_bFreeCamera = 1;
    PressKey('W', fps * 2);  // two game seconds forward
    PressKey('A', fps);      // one to the left
    PressKey('Q', fps / 2);  // half a second up
    RunFrames(1);  // the camera step answers from the key snapshot of the frame before
    ExpectVectorNear(g_vFreeCamPosition, {kEye.x - 4.0f, kEye.y + 8.0f, kEye.z + 2.0f}, 1e-2f);
    ExpectVectorNear(CameraPosition(), g_vFreeCamPosition, 1e-3f);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), g_fFreeCamFov, 1e-3f);
  }
}

TEST_F(CamerasTest, WithSpeedIncreaseAHeldKeyGrowsTheSpeedEachFrameAndReleasingResetsIt) {
  sim::Configure({640, 480, 60});
  g_bFreeCamSpeedIncrease = 1;
  g_bFreeCamera = 1;
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_fFreeCamSpeed, 0.1f);
  // A key counts from the frame after the one whose end took it into the snapshot.
  sim::KeyDown('W');
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_fFreeCamSpeed, 0.1f);
  RunFrames(30);
  const float growth = 5.0f / 60.0f + 1.0f;
  EXPECT_NEAR(g_fFreeCamSpeed, 0.1f * std::pow(growth, 30.0f), 1e-3f);
  sim::KeyUp('W');
  RunFrames(1);
  EXPECT_NEAR(g_fFreeCamSpeed, 0.1f * std::pow(growth, 31.0f), 1e-3f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(g_fFreeCamSpeed, 0.1f);
}

TEST_F(CamerasTest, TheMouseTurnsTheFreeCamera) {
  g_bFreeCamCustomMouseRot = 1;
  g_bFreeCamera = 1;
  g_vFreeCamMouseRotation = {0.0f, 0.0f, 0.0f};
  sim::MoveMouse(-1570.796f, 0.0f);  // 1.5708 radians to the left
  RunFrames(1);
  ExpectVectorNear(Camera().Axis(CMatrix4::kForward), {-1.0f, 0.0f, 0.0f}, 1e-3f);
  // The host camera's right row points to the viewer's left: here -y.
  ExpectVectorNear(Camera().Axis(CMatrix4::kRight), {0.0f, -1.0f, 0.0f}, 1e-3f);
}

TEST_F(CamerasTest, AChasePresetUsesItsRestViewAtRestAndItsSpeedViewFromThirtyUnitsASecond) {
  const sim::Vec3 at{820.0f, -930.0f, 35.75f};
  struct Case {
    float speed;
    CVector3 offset;
    float fov;
  } cases[] = {{0.0f, {0.0f, -4.2f, 1.98f}, 79.0f}, {30.0f, {0.0f, -4.2f, 1.98f}, 83.0f}, {45.0f, {0.0f, -4.2f, 1.98f}, 83.0f}};
  const HostAddr car = DriveCar(at, 0.0f);
  // The host moves the car by its speed before the camera step: the camera follows where it stands then.
  const auto carAt = [&] { return GetEntityPosition(car); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ApplyChaseCamCanyon2();
    g_bChaseCamSmoothed = 0;  // the car's own axes, no lag
    kit::Write(kEntityMoveSpeed.Addr(kPedVehicle.Read(sim::PlayerPed())), CVector3{0.0f, c.speed / 50.0f, 0.0f});
    RunFrames(1);
    const CVector3 p = carAt();
    ExpectVectorNear(CameraPosition(), {p.x + c.offset.x, p.y + c.offset.y, p.z + c.offset.z - 1.0f}, 1e-3f);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), c.fov * 1.1f, 1e-3f);
    // Pitched down by the preset's angle, facing the car's heading.
    EXPECT_NEAR(Camera().Axis(CMatrix4::kForward).z, std::sin(-6.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_GT(Camera().Axis(CMatrix4::kForward).y, 0.99f);
  }
  // Canyon1 blends between two offsets: halfway at 15 units a second.
  ApplyChaseCamCanyon1();
  g_bChaseCamSmoothed = 0;
  kit::Write(kEntityMoveSpeed.Addr(kPedVehicle.Read(sim::PlayerPed())), CVector3{0.0f, 15.0f / 50.0f, 0.0f});
  RunFrames(1);
  const CVector3 p = carAt();
  ExpectVectorNear(CameraPosition(), {p.x, p.y + (-4.0f - 5.011f) / 2.0f, p.z + (2.4f + 2.381f) / 2.0f - 1.0f}, 1e-3f);
}

TEST_F(CamerasTest, StadiumOneKeepsTheCamerasOwnHeadingAndAxes) {
  const sim::Vec3 at{820.0f, -930.0f, 35.75f};
  DriveCar(at, 0.0f);
  sim::FixCamera(kEye, {kEye.x + 10.0f, kEye.y, kEye.z});  // the host looks along +x; the car faces +y
  ApplyChaseCamStadium1();
  RunFrames(1);
  ExpectVectorNear(CameraPosition(), {at.x - 5.0f, at.y, at.z + 3.645264f - 1.0f}, 1e-3f);
  EXPECT_GT(Camera().Axis(CMatrix4::kForward).x, 0.95f);
}

TEST_F(CamerasTest, AChasePresetFollowsTheCarWithALag) {
  const HostAddr car = DriveCar({820.0f, -930.0f, 35.75f}, 0.0f);
  ApplyChaseCamStadium2();
  RunFrames(120);  // the lag settles
  sim::SetEntityHeading(car, 90.0f);  // the car turns to face -x
  RunFrames(1);
  const float halfTurned = HeadingOf(Camera().Axis(CMatrix4::kForward));
  EXPECT_GT(halfTurned, 0.01f);
  EXPECT_LT(halfTurned, 1.5f);
  RunFrames(120);
  EXPECT_NEAR(HeadingOf(Camera().Axis(CMatrix4::kForward)), 3.14159265f / 2.0f, 1e-2f);
  EXPECT_GT(CameraPosition().x, 820.0f) << "behind the car, which faces -x now";
}

TEST_F(CamerasTest, SwitchedOnTheChaseCameraStartsFromTheHostsView) {
  DriveCar({820.0f, -930.0f, 35.75f}, 0.0f);
  sim::FixCamera(kEye, {kEye.x + 10.0f, kEye.y, kEye.z});  // the host looks along +x; the car faces +y
  RunFrames(5);
  ExpectVectorNear(g_mChaseCamSmoothed.Rows().Axis(CMatrix4::kForward), {1.0f, 0.0f, 0.0f}, 1e-3f);
  ApplyChaseCamStadium2();
  RunFrames(1);
  // One frame of lag from the host's view towards the car's heading: still mostly along +x.
  EXPECT_GT(Camera().Axis(CMatrix4::kForward).x, 0.8f);
}

TEST_F(CamerasTest, TheTopDownCameraLooksDownFromItsHeightAndLeadsAFastCar) {
  g_bTopDownCamera = 1;
  RunFrames(1);
  const sim::Vec3 p = sim::kPlayerStart;
  ExpectVectorNear(CameraPosition(), {p.x, p.y, p.z + 24.0f}, 1e-3f);
  ExpectVectorNear(Camera().Axis(CMatrix4::kForward), {0.0f, 0.0f, -1.0f}, 1e-3f);
  EXPECT_NEAR(testing_support::DrawnFieldOfView(), 70.0f, 1e-3f);

  g_bTopDownCameraBottomUp = 1;
  RunFrames(1);
  ExpectVectorNear(CameraPosition(), {p.x, p.y, p.z - 24.0f}, 1e-3f);
  g_bTopDownCameraBottomUp = 0;

  const sim::Vec3 at{820.0f, -930.0f, 35.75f};
  const HostAddr car = DriveCar(at, 60.0f);
  RunFrames(200);  // the speed factor settles at 1
  const CVector3 c = GetEntityPosition(car);  // where the host has moved it by the camera step
  ExpectVectorNear(CameraPosition(), {c.x, c.y + 18.0f * (1.0f - 0.4096f), c.z + 56.0f}, 1e-2f);
}

TEST_F(CamerasTest, TheDrunkCameraSwaysAndTheCarFloorsIt) {
  const HostAddr car = DriveCar({820.0f, -930.0f, 35.75f}, 0.0f);
  g_bDrunkCam = 1;
  g_dDrunkCamOscA = 0.8;
  RunFrames(1);
  EXPECT_LE(kVehicleHealth.Read(car), 300.0f);
  EXPECT_EQ(kit::Read<int16_t>(GetLocalPlayerPad() + 0x20), 255);
  // Swayed about its own x then z axes by the same angle: the view pitches up and turns, the right row stays
  // level.
  const float a = LerpSineEased(-0.25f, 0.25f, static_cast<float>(g_dDrunkCamOscA));
  ASSERT_GT(std::fabs(a), 0.05f);
  ExpectVectorNear(Camera().Axis(CMatrix4::kForward), {std::sin(a) * std::cos(a), std::cos(a) * std::cos(a), std::sin(a)}, 1e-3f);
  ExpectVectorNear(Camera().Axis(CMatrix4::kRight), {-std::cos(a), std::sin(a), 0.0f}, 1e-3f);
  ExpectVectorNear(Camera().Axis(CMatrix4::kUp), {-std::sin(a) * std::sin(a), -std::cos(a) * std::sin(a), std::cos(a)}, 1e-3f);
  // The oscillators turn at their ends and B moves at half A's rate.
  g_dDrunkCamOscA = 0.99;
  g_dDrunkCamOscB = 0.5;
  g_bDrunkCamOscADown = g_bDrunkCamOscBDown = 0;
  RunFrames(2);
  EXPECT_EQ(g_bDrunkCamOscADown, 1);
  EXPECT_NEAR(g_dDrunkCamOscB, 0.5 + 2.0 / 30.0 * 0.5, 1e-9);
}

// The camera held on an object looks out from it along its forward axis and follows it; it lets go, and the host's
// camera is back, once the object has left the pool, freed or its slot taken by another object.
TEST_F(CamerasTest, TheCameraHeldOnAnObjectFollowsItUntilTheObjectIsGone) {
  const auto expectOn = [&](HostAddr object, const char* what) {
    const CMatrix4 held = kit::Read<CMatrix4>(kEntityMatrix.Addr(object));
    ExpectVectorNear(CameraPosition(), held.Axis(CMatrix4::kPosition), 1e-4f, what);
    ExpectVectorNear(Camera().Axis(CMatrix4::kForward), held.Axis(CMatrix4::kForward), 1e-4f, what);
    ExpectVectorNear(Camera().Axis(CMatrix4::kUp), held.Axis(CMatrix4::kUp), 1e-4f, what);
    const CVector3 right = held.Axis(CMatrix4::kRight);
    ExpectVectorNear(Camera().Axis(CMatrix4::kRight), {-right.x, -right.y, -right.z}, 1e-4f, what);
  };
  const HostAddr object = sim::CreateObject(151, {kEye.x + 5.0f, kEye.y + 20.0f, kEye.z - 2.0f});
  sim::SetEntityHeading(object, 90.0f);
  g_nCameraAttachedObject = object;
  RunFrames(1);
  expectOn(object, "held");
  sim::MoveEntity(object, {kEye.x - 30.0f, kEye.y, kEye.z + 4.0f});
  RunFrames(1);
  expectOn(object, "moved");

  struct Case {
    const char* what;
    bool replaced;  // another object takes the freed slot before the next frame
  } cases[] = {{"freed", false}, {"its slot taken by another object", true}};
  for (const Case& c : cases) {
    const HostAddr held = sim::CreateObject(151, {kEye.x, kEye.y + 30.0f, kEye.z});
    g_nCameraAttachedObject = held;
    RunFrames(1);
    expectOn(held, c.what);
    sim::RemoveEntity(held);
    if (c.replaced) {
      ASSERT_EQ(sim::CreateObject(151, {kEye.x, kEye.y - 30.0f, kEye.z}), held) << c.what;
    }
    RunFrames(1);
    EXPECT_EQ(g_nCameraAttachedObject, 0u) << c.what;
    ExpectVectorNear(CameraPosition(), {kEye.x, kEye.y, kEye.z}, 1e-4f, c.what);
    if (c.replaced) sim::RemoveEntity(held);
  }
}

}  // namespace
