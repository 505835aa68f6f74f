// The first-person movement driving the host through whole frames: the host camera and ped follow the body,
// fall damage and footsteps, the own rockets, the allies warped behind the player, the weapon model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_first_person.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "movement/quake_physics.h"
#include "sim/draw_log.h"
#include "sim/geometry.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr double kInch = 0.0254;

CVector3 At(HostAddr entity) { return kit::Read<CVector3>(GetEntityMatrix(entity) + kMatrixPosition); }

void ExpectNear(const CVector3& a, const CVector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class QuakeSyncTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
    ToggleQuakeMovement();
    RunFrames(30);  // the player starts a metre up: landed by now
    ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
  }
  // The controller's left stick pushed forward, -1..1: the host makes the pad's forward axis of it every frame.
  static void Stick(float forward) {
    kit::XInputGamepad pad{};
    pad.thumbLY = static_cast<int16_t>(forward * 127 * 256);
    sim::SetPadConnected(0, true);
    sim::SetPadState(0, pad);
  }
  static HostAddr Player() { return GetLocalPlayerPed(); }
  static HostAddr ActiveSubCamera() {
    const HostAddr camera = kTheCamera.Addr();
    return kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  }
};

TEST_F(QuakeSyncTest, TheHostCameraAndPedFollowTheBody) {
  Stick(1.0f);
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(1);
    SCOPED_TRACE(frame);
    const CVector3 eye = VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, QuakeMovement::GetEyeOffset()});
    ExpectNear(kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition), eye, 1e-4f, "the camera at the eye");
    ExpectNear(At(Player()), VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, 1.0f}), 1e-4f,
               "the ped a metre above the feet");
    ExpectNear(kit::Read<CVector3>(GetCameraMatrix() + kMatrixForward), g_Quake.mQuakeView.Axis(CMatrix4::kForward),
               1e-5f, "looking along the view");
  }
  EXPECT_GT(g_Quake.vQuakeVelocity.Magnitude2D(), 4.0f) << "walked";
  EXPECT_EQ(kEntityFlagsB.Read(Player()) & kEntityVisible, 0) << "hidden while driven";
  EXPECT_NE(kEntityFlagsB.Read(Player()) & kEntityExplosionProof, 0);
  EXPECT_NE(kEntityProofFlags.Read(Player()) & 0x02, 0);
  EXPECT_FLOAT_EQ(sim::Log().cameraParam, 0.05f);

  // Without the own look: a ped left crouching while the movement stands gets the host's action for it, once, and
  // the bit follows.
  g_Quake.bQuakeRocketLauncher = 0;
  const int actions = sim::Log().pedFlagActions;
  kPedFlags158.Write(Player(), static_cast<uint8_t>(kPedFlags158.Read(Player()) | kPedCrouching));
  RunFrames(1);
  EXPECT_EQ(sim::Log().pedFlagActions, actions + 1);
  EXPECT_EQ(kPedFlags158.Read(Player()) & kPedCrouching, 0);

  // The host busy: the movement lets go and the ped shows again.
  kHostBusyFlag.Write(1);
  RunFrames(1);
  EXPECT_FALSE(g_Quake.bQuakeMovementApplied);
  EXPECT_NE(kEntityFlagsB.Read(Player()) & kEntityVisible, 0);
  EXPECT_EQ(kEntityProofFlags.Read(Player()) & 0x02, 0);
  kHostBusyFlag.Write(0);
}

// The movement draws with a near clip of its own, which the game keeps until a camera restore: each way the
// movement stops driving the player puts back the script clip's flag and value as they stood before it took him, a
// mission's own clip included, so the camera's modes draw with their own clips again.
TEST_F(QuakeSyncTest, TheNearClipThatStoodBeforeComesBackWhenTheMovementStops) {
  const struct Case {
    const char* how;
    std::function<void(bool)> stop;
  } cases[] = {
      {"switched off", [](bool) { ToggleQuakeMovement(); }},
      {"the host busy", [](bool on) { kHostBusyFlag.Write(on ? 1 : 0); }},
      {"controls disabled", [](bool on) { kPadDisabledControls.Write(GetLocalPlayerPad(), on ? 1 : 0); }},
  };
  const struct Before {
    const char* what;
    float missionClip;  // 0: none stands
    float drawn;        // what the frame draws with once the movement stops
  } befores[] = {
      {"no script clip", 0.0f, sim::kFollowPedNearClip},
      {"a mission's own clip", 0.3f, 0.3f},
  };
  const HostAddr camera = kTheCamera.Addr();
  for (const Before& before : befores) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.how << ", " << before.what);
      c.stop(true);
      RunFrames(2);
      ASSERT_FALSE(g_Quake.bQuakeMovementApplied);
      ScriptFrameCmdB();  // a camera restore: no script clip
      if (before.missionClip > 0.0f) kCameraSetParam(camera, before.missionClip);
      const uint8_t flag = kCameraUseNearClipScript.Read(camera);
      const float value = kCameraNearClipScript.Read(camera);
      c.stop(false);
      RunFrames(2);
      ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
      EXPECT_NEAR(testing_support::DrawnNearClip(), 0.05f, 1e-4f) << "first person";
      c.stop(true);
      RunFrames(2);
      EXPECT_FALSE(g_Quake.bQuakeMovementApplied);
      EXPECT_EQ(kCameraUseNearClipScript.Read(camera), flag);
      EXPECT_EQ(kCameraNearClipScript.Read(camera), value);
      EXPECT_NEAR(testing_support::DrawnNearClip(), before.drawn, 1e-4f);
      RunFrames(30);
      EXPECT_NEAR(testing_support::DrawnNearClip(), before.drawn, 1e-4f) << "and it stays";
      c.stop(false);
      RunFrames(2);
    }
  }
}

// The game changes the camera's view at the buttons the pad's mode reads: Select in modes 0, 2 and 3 (the next
// view); in mode 1 the D-pad's up (the next) and its down (the one before). While the movement drives the player none
// of them changes the view it hands back when it stops; switched off, the same press changes it where the game reads
// it, and a button its mode does not read changes nothing either way.
TEST_F(QuakeSyncTest, NoCameraButtonOfAnyPadModeChangesTheViewWhileDriven) {
  const struct Case {
    int16_t mode;
    uint16_t button;
    int viewAfter;  // the follow view a press takes the default to with the movement off
  } cases[] = {
      {0, sim::kPadBack, 1}, {0, sim::kPadDown, 0}, {0, sim::kPadUp, 0},
      {1, sim::kPadUp, 1},   {1, sim::kPadDown, 2}, {1, sim::kPadBack, 0},
      {2, sim::kPadBack, 1}, {2, sim::kPadDown, 0},
      {3, sim::kPadBack, 1}, {3, sim::kPadDown, 0},
  };
  sim::SetPadConnected(0, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", buttons " << std::hex << c.button);
    sim::SetPadMode(c.mode);
    ASSERT_TRUE(g_Quake.bQuakeMovementApplied);
    ASSERT_EQ(sim::CameraFollowView(), 0);
    TapPad(c.button);
    EXPECT_EQ(sim::CameraFollowView(), 0) << "driven";
    ToggleQuakeMovement();
    RunFrames(1);
    ASSERT_FALSE(g_Quake.bQuakeMovementApplied);
    TapPad(c.button);
    EXPECT_EQ(sim::CameraFollowView(), c.viewAfter) << "switched off";
    // Back to the default view, and driven again.
    for (int i = 0; i < 3 && sim::CameraFollowView() != 0; ++i) TapPad(c.mode == 1 ? sim::kPadUp : sim::kPadBack);
    ToggleQuakeMovement();
    RunFrames(2);
  }
}

// In water over his head the movement swims, sinking while idle and rising while the jump is held. The game drowns
// a ped whose position is under the water: the player's stays above its surface, with and without the own look,
// while the camera goes down with the eye.
TEST_F(QuakeSyncTest, SwimmingKeepsThePlayersPositionAboveTheDrowning) {
  constexpr float kSurface = 37.35f;  // 2.6 over the land he stands on
  const CVector3 start = g_Quake.vQuakePosition;
  sim::AddWater(start.x - 20, start.y - 20, start.x + 20, start.y + 20, kSurface);
  RunFrames(1);  // the frame the water came in
  const struct Case {
    const char* how;
    uint8_t rocketLauncher;
    bool jumpHeld;
  } cases[] = {
      {"sinking, own look", 1, false},
      {"rising, own look", 1, true},
      {"sinking, the game's camera", 0, false},
      {"rising, the game's camera", 0, true},
  };
  constexpr int kShift = 0x10;  // the jump word
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    g_Quake.bQuakeRocketLauncher = c.rocketLauncher;
    kPedHealth.Write(Player(), 100.0f);
    if (c.jumpHeld) sim::KeyDown(kShift);
    float lowestEye = 1e9f, lowestPed = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames(1);
      lowestEye = std::min(lowestEye, kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition).z);
      lowestPed = std::min(lowestPed, At(Player()).z);
    }
    sim::KeyUp(kShift);
    EXPECT_TRUE(QuakeMovement::IsWaistInWater() || c.jumpHeld) << "swimming";
    EXPECT_FLOAT_EQ(kPedHealth.Read(Player()), 100.0f) << "three seconds in the water";
    EXPECT_GE(lowestPed, kSurface) << "his position";
    if (!c.jumpHeld) EXPECT_LT(lowestEye, kSurface) << "the eye under the water";
    else EXPECT_GT(g_Quake.vQuakePosition.z, start.z + 1.0f) << "risen";
  }
}

// Standing on a car carries the player with it; once first person lets go of him (switched off, or not driving
// him for a frame) the car is forgotten: switched on again later, he starts where he stands, not where the car
// went in the meantime.
TEST_F(QuakeSyncTest, ACarStoodOnEarlierIsForgottenOnceFirstPersonLetsGo) {
  const CVector3 feet = g_Quake.vQuakePosition;
  const HostAddr car = sim::CreateVehicle(90, {feet.x, feet.y + 6.0f, feet.z + 1.0f});
  sim::Vec3 min{}, max{};
  sim::EntityBox(car, min, max);
  g_Quake.vQuakePosition = {feet.x, feet.y + 6.0f, feet.z + 1.0f + max.z + 0.1f};  // dropped onto its roof
  RunFrames(10);
  ASSERT_EQ(g_Quake.QuakeAttachedEntity, car) << "standing on it";
  const CVector3 onRoof = g_Quake.vQuakePosition;

  ToggleQuakeMovement();  // off
  RunFrames(2);
  EXPECT_EQ(g_Quake.QuakeAttachedEntity, 0u);
  const CVector3 carAt = At(car);
  kit::Write(GetEntityMatrix(car) + kMatrixPosition, CVector3{carAt.x + 50.0f, carAt.y, carAt.z});  // driven off
  const CVector3 standing = At(Player());
  ToggleQuakeMovement();  // on again
  RunFrames(10);
  EXPECT_NEAR(g_Quake.vQuakePosition.x, standing.x, 1.0f) << "not carried 50 m along with the car";
  EXPECT_NEAR(g_Quake.vQuakePosition.y, onRoof.y, 1.0f);
}

// A landing at each speed, with fall damage on and 8 sub-steps a frame: the health drops once, in that frame.
TEST_F(QuakeSyncTest, FallDamageByLandingSpeed) {
  g_Quake.bQuakeFallDamage = 1;
  g_Quake.nQuakePhysicsSteps = 8;
  RunFrames(2);
  const struct Case {
    double inchesPerSecond, damage;
  } cases[] = {{300, 0}, {580, 0}, {700, 100.0 * 120 / 444}, {802, 50}, {1024, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inchesPerSecond);
    kPedHealth.Write(Player(), 200.0f);
    RunFrames(2);
    // Falling at that speed, a few millimetres above the ground: it lands in the first sub-step.
    g_Quake.vQuakePosition.z += 0.005f;
    g_Quake.vQuakeVelocity = {0.0f, 0.0f, static_cast<float>(-c.inchesPerSecond * kInch)};
    g_Quake.bQuakeInAir = true;
    RunFrames(1);
    EXPECT_FALSE(g_Quake.bQuakeInAir);
    EXPECT_NEAR(kPedHealth.Read(Player()), 200.0 - c.damage, 1.0);
    RunFrames(3);
    EXPECT_NEAR(kPedHealth.Read(Player()), 200.0 - c.damage, 1.0) << "taken once";
  }
}

// An explosion beside the player throws him away from it as he comes into it; once it has burned out it throws no
// one, though the counter byte beside its one-byte flag still counts its steps.
TEST_F(QuakeSyncTest, AnExplosionThrowsOnlyWhileItIsActive) {
  const CVector3 feet = g_Quake.vQuakePosition;
  ScriptAddExplosion(feet.x + 2.0f, feet.y, feet.z + 1.0f, 0);
  RunFrames(1);
  EXPECT_LT(g_Quake.vQuakeVelocity.x, -1.0f) << "thrown west";
  RunFrames(40);
  const HostAddr record = kExplosionTable.Addr();
  ASSERT_EQ(kExplosionActive.Read(record), 0);
  ASSERT_NE(kExplosionCounter.Read(record), 0);
  // Out of it, then back in; the ped the pushes measure from follows the body a frame later.
  for (const float east : {40.0f, 2.5f}) {
    g_Quake.vQuakePosition = {feet.x + east, feet.y, feet.z};
    g_Quake.vQuakeVelocity = {0.0f, 0.0f, 0.0f};
    RunFrames(2);
  }
  EXPECT_NEAR(g_Quake.vQuakeVelocity.x, 0.0f, 0.01f);
}

// Steps by time: a walk every 400 ms, a run every 300 ms, crouched 100 ms longer; none standing or in the air.
TEST_F(QuakeSyncTest, FootstepsPacedByTimeWalkingAndRunning) {
  const struct Case {
    const char* what;
    double inchesPerSecond;
    bool crouch, inAir;
    int steps;  // in 2.39 s
  } cases[] = {
      {"standing", 0, false, false, 0},   {"creeping", 80, false, false, 0}, {"walking", 100, false, false, 6},
      {"running", 250, false, false, 8},  {"crouch walking", 70, true, false, 5},
      {"crouch running", 100, true, false, 6}, {"in the air", 250, false, true, 0},
  };
  const bool wasCrouch = g_Quake.bQuakeCrouch, wasInAir = g_Quake.bQuakeInAir;
  const double wasStep = g_Quake.dQuakeStepTime;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Quake.bQuakeCrouch = c.crouch;
    g_Quake.bQuakeInAir = c.inAir;
    g_Quake.dQuakeStepSoundTimer = 0.0;
    g_Quake.dQuakeStepTime = 1.0 / 300;
    const CVector3 velocity{0.0f, static_cast<float>(c.inchesPerSecond * kInch), 0.0f};
    int steps = 0;
    for (int i = 0; i < 717; ++i) {
      const double before = g_Quake.dQuakeStepSoundTimer;
      QuakeMovement::UpdateStepSound(velocity);
      steps += g_Quake.dQuakeStepSoundTimer > before;
    }
    EXPECT_EQ(steps, c.steps);
  }
  g_Quake.bQuakeCrouch = wasCrouch;
  g_Quake.bQuakeInAir = wasInAir;
  g_Quake.dQuakeStepTime = wasStep;
}

// One click, one rocket from before the eyes along the view, in the player's name; held, no more; the sub-camera
// the host aims by is put back (to where the host's own camera looks).
TEST_F(QuakeSyncTest, OwnRocketsOnAClickEveryHalfSecond) {
  g_Quake.bQuakeRocketLauncher = 1;
  RunFrames(20);
  const HostAddr sub = ActiveSubCamera();
  const CVector3 hostFront = kit::Read<CVector3>(kSubCameraFront.Addr(sub));
  ASSERT_NEAR(hostFront.Magnitude(), 1.0f, 1e-4f) << "the host's own camera keeps its front";
  const size_t before = sim::Log().projectiles.size();
  sim::KeyDown(1);
  RunFrames(1);
  ASSERT_EQ(sim::Log().projectiles.size(), before + 1);
  const auto& rocket = sim::Log().projectiles.back();
  EXPECT_EQ(rocket.owner, Player());
  EXPECT_EQ(rocket.weapon, 8);
  CVector3 start = VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, static_cast<float>(g_Quake.dQuakeEyeHeight)});
  start.AddInPlace(VectorScale(g_Quake.mQuakeView.Axis(CMatrix4::kForward), 2.0f));
  start.AddInPlace(VectorScale(g_Quake.mQuakeView.Axis(CMatrix4::kUp), -0.2f));
  ExpectNear({rocket.start.x, rocket.start.y, rocket.start.z}, start, 0.05f, "two metres before the eyes");
  ExpectNear(kit::Read<CVector3>(kSubCameraFront.Addr(sub)), hostFront, 0.0f, "the sub-camera put back");
  RunFrames(30);
  EXPECT_EQ(sim::Log().projectiles.size(), before + 1) << "held: no more";
  sim::KeyUp(1);
  RunFrames(1);
  sim::KeyDown(1);
  RunFrames(1);
  EXPECT_EQ(sim::Log().projectiles.size(), before + 2) << "a new click";
  sim::KeyUp(1);
  RunFrames(1);
  sim::KeyDown(1);
  RunFrames(1);
  EXPECT_EQ(sim::Log().projectiles.size(), before + 2) << "within half a second of the last";
  sim::KeyUp(1);
  RunFrames(1);
}

// The mouse tilts the view up or down; the rocket of the next click points and flies with that pitch, though the
// ped himself stays level: the host aims the player's rocket by the sub-camera the movement turned to the view.
TEST_F(QuakeSyncTest, RocketsFlyWithThePitchOfTheView) {
  g_Quake.bQuakeRocketLauncher = 1;
  const struct Case {
    const char* what;
    float mouseY, pitch;  // the frame's mouse movement and the pitch it leaves (radians, up positive)
  } cases[] = {{"level", 0.0f, 0.0f}, {"looking up", 500.0f, 0.5f}, {"further up", 400.0f, 0.9f},
               {"looking down", -1300.0f, -0.4f}};
  g_Quake.dQuakePitch = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::MoveMouse(0.0f, c.mouseY);
    RunFrames(20);  // the mouse's frame, then past the half second since the last rocket
    const CVector3 view = g_Quake.mQuakeView.Axis(CMatrix4::kForward);
    ASSERT_NEAR(view.z, std::sin(c.pitch), 1e-3f) << "the view's pitch";
    const size_t before = sim::Log().projectiles.size();
    sim::KeyDown(1);
    RunFrames(1);
    sim::KeyUp(1);
    ASSERT_EQ(sim::Log().projectiles.size(), before + 1);
    const size_t index = before;
    const sim::Vec3 d = sim::Log().projectiles[index].direction;
    ExpectNear({d.x, d.y, d.z}, view, 1e-3f, "the rocket's forward row along the view");
    EXPECT_NEAR(kit::Read<CVector3>(GetEntityMatrix(Player()) + kMatrixForward).z, 0.0f, 1e-5f) << "the ped level";
    RunFrames(2);
    const sim::HostLog::Projectile& flown = sim::Log().projectiles[index];
    CVector3 flight{flown.last.x - flown.start.x, flown.last.y - flown.start.y, flown.last.z - flown.start.z};
    ASSERT_GT(flight.Magnitude(), 1.0f) << "it flew";
    flight.Normalise();
    EXPECT_NEAR(flight.z, std::sin(c.pitch), 1e-2f) << "flying with the view's pitch";
  }
}

// Three allies stand two metres behind the player, 0, 1.5 and 3 metres to his right; one in a car and a stranger
// stay where they are.
TEST_F(QuakeSyncTest, WarpAlliesBehindThePlayer) {
  const CVector3 feet = g_Quake.vQuakePosition;
  std::vector<HostAddr> allies;
  for (int i = 0; i < 3; ++i) {
    allies.push_back(sim::CreatePed(5, {feet.x + 20.0f + i, feet.y + 20.0f, feet.z + 1.0f}));
    sim::SetScriptAnswer(799, sim::ScriptHandle(allies.back()), Player(), true);
  }
  const HostAddr stranger = sim::CreatePed(5, {feet.x - 20.0f, feet.y, feet.z + 1.0f});
  const CVector3 strangerAt = At(stranger);
  g_Quake.bQuakeWarpAllies = 1;
  RunFrames(2);
  const CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward),
                 right = g_Quake.mQuakeView.Axis(CMatrix4::kRight);
  for (size_t i = 0; i < allies.size(); ++i) {
    SCOPED_TRACE(i);
    CVector3 expected = VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, 1.0f});
    expected.AddInPlace(VectorScale(forward, -2.0f));
    expected.AddInPlace(VectorScale(right, 1.5f * static_cast<float>(i)));
    ExpectNear(At(allies[i]), expected, 1e-3f, "behind the player");
  }
  EXPECT_NEAR(At(stranger).x, strangerAt.x, 1e-3f) << "a stranger stays";
  EXPECT_NEAR(At(stranger).y, strangerAt.y, 1e-3f);
  for (HostAddr ped : allies) sim::RemoveEntity(ped);
  sim::RemoveEntity(stranger);
}

// The weapon model's field of view against the view's, and a dead player's model far below.
TEST_F(QuakeSyncTest, ViewmodelMatrixByFieldOfView) {
  const CMatrix4 view = g_Quake.mQuakeView;
  const bool alive = g_Quake.bQuakePlayerAlive;
  g_Quake.mQuakeView = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  const struct Case {
    float fov;
    bool alive;
    float k, drop;
  } cases[] = {{75.0f, true, 0.72f, 0.0f},
               {110.0f, true, 54.0f / 110.0f / RemapValue(110.0f, 75.0f, 120.0f, 1.0f, 1.41243f), 0.0f},
               {75.0f, false, 0.72f, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    g_Quake.fQuakeFov = c.fov;
    g_Quake.bQuakePlayerAlive = c.alive;
    CMatrix4 m;
    QuakeMovement::ComputeViewmodelMatrix(m, {-0.15f, -0.64f, -1.675f}, {0.0f, 0.0f, 0.0f}, 54.0f, false);
    ExpectNear(m.Axis(CMatrix4::kPosition), {-0.15f, -0.64f * c.k, -1.675f - c.drop}, 1e-4f, "the offset");
  }
  EXPECT_NEAR(RemapValue(110.0f, 75.0f, 120.0f, 1.0f, 1.41243f), 1.3208f, 1e-4f);
  g_Quake.mQuakeView = view;
  g_Quake.bQuakePlayerAlive = alive;
  g_Quake.fQuakeFov = 75.0f;
}

// The crowbar's three parts are drawn in the 3D pass while the movement drives the player, none without
// "Viewmodels"; with the weapon's bob off it keeps its place on screen whether the player stands or walks (the
// 3D pass draws with the frame's own camera, not the last frame's).
TEST_F(QuakeSyncTest, TheCrowbarIsDrawnInThe3DPass) {
  const auto triangles = [] {
    size_t n = 0;
    for (const sim::DrawEntry& e : sim::DrawLog()) n += e.kind == sim::DrawKind::kTriangles;
    return n;
  };
  struct Bounds {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  };
  const auto drawn = [] {
    Bounds b;
    for (const sim::DrawEntry& e : sim::DrawLog()) {
      if (e.kind != sim::DrawKind::kTriangles || e.right <= e.left) continue;
      b = {std::fmin(b.left, e.left), std::fmin(b.top, e.top), std::fmax(b.right, e.right), std::fmax(b.bottom, e.bottom)};
    }
    return b;
  };
  // The three parts and their textures, as the game folder holds them.
  const std::filesystem::path from = std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets";
  std::filesystem::create_directories(GameDir() / "VelmoraAssets");
  for (const char* file : {"v_crowbar_1.fbx", "v_crowbar_2.fbx", "v_crowbar_3.fbx", "crowbar_cyl.tga", "v_hand_sheet.tga",
                           "head.tga"})
    std::filesystem::copy_file(from / file, GameDir() / "VelmoraAssets" / file);
  g_Quake.bQuakeViewmodels = 0;
  RunFrames(1);
  const size_t without = triangles();
  g_Quake.bQuakeViewmodels = 1;
  RunFrames(2);
  EXPECT_GE(triangles(), without + 3);

  g_Quake.bQuakeSourceWeaponMovement = 0;
  RunFrames(1);
  const Bounds standing = drawn();
  const float width = static_cast<float>(kScreenWidth.Read(kScreenRecord));
  const float height = static_cast<float>(kScreenHeight.Read(kScreenRecord));
  EXPECT_GT(standing.left, width / 2) << "in the right half";
  EXPECT_GT(standing.bottom, height * 0.9f) << "the hand at the bottom";
  EXPECT_LT(standing.top, height / 2) << "the bar's head above the middle";
  Stick(1.0f);
  RunFrames(20);
  ASSERT_GT(g_Quake.vQuakeVelocity.Magnitude2D(), 4.0f) << "walking";
  const Bounds walking = drawn();
  EXPECT_NEAR(walking.left, standing.left, 1.0f);
  EXPECT_NEAR(walking.top, standing.top, 1.0f);
  EXPECT_NEAR(walking.right, standing.right, 1.0f);
  EXPECT_NEAR(walking.bottom, standing.bottom, 1.0f);
  g_Quake.bQuakeSourceWeaponMovement = 1;
}

}  // namespace
