// The workers behind the redirected host sites, seen as the host sees them: the camera's field of view and
// frame, the radar's zoom, the gas pedal, the autosave point and the radio station the music manager plays.
#include "plugin/hook_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/screen.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "movement/iv_controls.h"
#include "movement/quake_movement.h"
#include "sim/draw_log.h"
#include "sim/game_audio.h"
#include "sim/physics.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/screen.h"
#include "trainer/autosave.h"
#include "trainer/entity_labels.h"
#include "trainer/free_camera.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"

namespace {

using testing_support::ExpectVectorNear;

constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

class HookBodiesTest : public testing_support::SimTest {
 protected:
  HostAddr PlayerInNewVehicle(int16_t model) {
    const HostAddr vehicle = sim::CreateVehicle(model, kNearby);
    sim::SetDriver(vehicle, sim::PlayerPed());
    return vehicle;
  }
  static void LeaveVehicle() {
    const HostAddr vehicle = kPedVehicle.Read(sim::PlayerPed());
    if (vehicle != 0) kVehicleDriver.Write(vehicle, 0);
    kPedVehicle.Write(sim::PlayerPed(), 0);
    kPedInVehicle.Write(sim::PlayerPed(), 0);
  }
  // The chase camera at rest behind a new car of the player's, and off again with the player on foot.
  void SwitchChaseCamera(bool on) {
    if (on) {
      PlayerInNewVehicle(90);
      ApplyChaseCamCanyon2();
      g_bChaseCamSmoothed = 0;
    } else {
      DisableChaseCam();
      LeaveVehicle();
    }
  }
  static CMatrix4 CameraMatrix() { return kit::Read<CMatrix4>(GetCameraMatrix()); }
  static sim::Vec3 ToSim(const CVector3& v) { return {v.x, v.y, v.z}; }
  static HostAddr RenderFrameMatrix() {
    return kFrameMatrix.Addr(kRenderCameraFrame.Read(kCameraRenderCamera.Read(kTheCamera.Addr())));
  }
};

float Length(const CVector3& v) { return std::sqrt(VectorDot(v, v)); }

// The camera's process sets the drawn field of view from the camera's own each frame: whatever the step sets must
// stand until the frame is drawn, and the camera's own (50 here, the sub-camera's) is what the multiplier and the
// drunk camera start from each frame, so nothing compounds. Each view on for three frames, then off again.
TEST_F(HookBodiesTest, EveryFieldOfViewTheCameraStepSetsIsTheOneTheFrameIsDrawnWith) {
  constexpr float kOwn = 50.0f;
  sim::SetCameraFov(kOwn);
  CamFOVConstant = 45;
  CamFOVMult = 1.5f;
  const struct Case {
    const char* view;
    std::function<void(bool on)> switchTo;
    std::function<float()> fov;
  } cases[] = {
      {"Constant FOV Override", [](bool on) { CamFOVConstantOn = on; }, [] { return 45.0f; }},
      {"FOV Multiplier", [](bool on) { CamFOVMultOn = on; }, [] { return kOwn * 1.5f; }},
      {"both: the multiplier last, on the camera's own", [](bool on) { CamFOVConstantOn = CamFOVMultOn = on; },
       [] { return kOwn * 1.5f; }},
      {"chase camera at rest",
       [this](bool on) { SwitchChaseCamera(on); },
       [] { return 79.0f * 1.1f; }},
      {"free camera",
       [](bool) {
         ToggleFreeCamera();      // takes the camera's own field of view
         g_fFreeCamFov = 60.0f;  // then the player's "Free Cam FOV"
       },
       [] { return 60.0f; }},
      {"top-down camera", [](bool on) { g_bTopDownCamera = on; }, [] { return 70.0f; }},
      {"drunk camera",
       [](bool on) {
         g_dDrunkCamOscB = 1.0;
         g_bDrunkCam = on;
       },
       [] { return kOwn + LerpSineEased(-15.0f, 15.0f, static_cast<float>(g_dDrunkCamOscB)); }},
      {"first-person movement",
       [](bool on) {
         g_Quake.fQuakeFov = 100.0f;
         if (on != static_cast<bool>(g_Quake.bQuakeMovementEnabled)) ToggleQuakeMovement();
       },
       [] { return 100.0f; }},
  };
  RunFrames(1);
  ASSERT_NEAR(testing_support::DrawnFieldOfView(), kOwn, 1e-3f) << "the camera's own, drawn";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    c.switchTo(true);
    for (int frame = 0; frame < 3; ++frame) {
      RunFrames(1);
      EXPECT_NEAR(testing_support::DrawnFieldOfView(), c.fov(), 1e-3f) << "frame " << frame;
      EXPECT_NEAR(kDrawnFov.Read(), c.fov(), 1e-3f) << "frame " << frame;
      EXPECT_FLOAT_EQ(GetCameraFov(), kOwn) << "the camera keeps its own";
    }
    c.switchTo(false);
    RunFrames(1);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), kOwn, 1e-3f) << "the camera's own again";
  }
}

// Past 180 degrees the game draws the world upside down, so whatever the camera step sets is held within the
// "Constant FOV" row's 1 to 179: "FOV Multiplier" has no upper bound, "Free Cam FOV" no bound at all, and a settings
// file sets any constant. A value that is no number sets nothing: the camera's own stays. The camera looks along
// the street at a car on the ground ahead and to the right, the player behind the camera: the right way up the car
// is drawn right of and below the middle of the picture (at one degree it is out of the picture).
TEST_F(HookBodiesTest, TheDrawnFieldOfViewIsHeldWithinOneTo179DegreesTheWorldTheRightWayUp) {
  constexpr sim::Vec3 kEye{811.875f, -960.0f, 37.0f};
  sim::SetHostPhysics(false);  // nothing falls or rolls while it is looked at
  sim::MoveEntity(sim::PlayerPed(), {kEye.x, kEye.y - 15.0f, 35.75f});
  const HostAddr car = sim::CreateVehicle(90, {kEye.x + 4.0f, kEye.y + 20.0f, 35.75f});
  sim::FixCamera(kEye, {kEye.x, kEye.y + 10.0f, kEye.z});
  const float width = static_cast<float>(GetScreenWidth()), height = static_cast<float>(GetScreenHeight());
  auto rightWayUp = [&] {
    const sim::DrawEntry* drawn = sim::WorldDraw(car);
    return drawn != nullptr && drawn->left + drawn->right > width && drawn->top + drawn->bottom > height;
  };
  RunFrames(1);
  ASSERT_TRUE(rightWayUp()) << "the camera's own 70";
  auto allOff = [] {
    CamFOVConstantOn = CamFOVMultOn = 0;
    g_bFreeCamera = g_bDrunkCam = 0;
    if (g_Quake.bQuakeMovementEnabled) ToggleQuakeMovement();
    sim::SetCameraFov(70.0f);
  };
  const struct Case {
    const char* name;
    std::function<void()> set;
    float drawn;
  } cases[] = {
      {"multiplier 2.5 on the camera's 70", [] { CamFOVMultOn = 1, CamFOVMult = 2.5f; }, 175.0f},
      {"multiplier 2.6: 182 held at 179", [] { CamFOVMultOn = 1, CamFOVMult = 2.6f; }, 179.0f},
      {"multiplier 1000", [] { CamFOVMultOn = 1, CamFOVMult = 1000.0f; }, 179.0f},
      {"the row's least multiplier, 0.01: 0.7 held at 1", [] { CamFOVMultOn = 1, CamFOVMult = 0.01f; }, 1.0f},
      {"a multiplier that is no number", [] { CamFOVMultOn = 1, CamFOVMult = std::nanf(""); }, 70.0f},
      {"constant 500 from a settings file", [] { CamFOVConstantOn = 1, CamFOVConstant = 500; }, 179.0f},
      {"constant -20 from a settings file", [] { CamFOVConstantOn = 1, CamFOVConstant = -20; }, 1.0f},
      {"constant 45, then multiplier 2.6 on the camera's own",
       [] { CamFOVConstantOn = CamFOVMultOn = 1, CamFOVConstant = 45, CamFOVMult = 2.6f; }, 179.0f},
      {"Free Cam FOV 200",
       [] {
         ToggleFreeCamera();
         g_fFreeCamFov = 200.0f;
       },
       179.0f},
      {"Free Cam FOV 0",
       [] {
         ToggleFreeCamera();
         g_fFreeCamFov = 0.0f;
       },
       1.0f},
      {"drunk camera breathing 15 out on a camera's own 170",
       [] {
         sim::SetCameraFov(170.0f);
         g_dDrunkCamOscA = 0.5;  // no sway: the view stays level
         g_dDrunkCamOscB = 1.0;
         g_bDrunkCam = 1;
       },
       179.0f},
      {"first-person movement's FOV 250",
       [] {
         g_Quake.fQuakeFov = 250.0f;
         ToggleQuakeMovement();
       },
       179.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    RunFrames(2);
    EXPECT_NEAR(testing_support::DrawnFieldOfView(), c.drawn, 1e-3f);
    EXPECT_NEAR(kDrawnFov.Read(), c.drawn, 1e-3f);
    if (c.drawn > 1.0f) {
      EXPECT_TRUE(rightWayUp()) << "the car right of and below the middle";
    }
    allOff();
    RunFrames(1);
  }
}

// The camera step works out the camera's derived values again once it has moved the camera, so the frame's sprites
// are placed from the view the frame is drawn from: a ped's label (its first line "Ped") starts 0.03 of the
// screen's width right of and 0.045 of its height below the middle of the ped as the 3D pass drew it, with every
// view the step moves the camera to. The ped stands 12 ahead of each view and 3 to its right.
TEST_F(HookBodiesTest, TheFramesLabelsArePlacedFromEveryViewTheCameraStepMovesTo) {
  static constexpr sim::Vec3 kEye{811.875f, -960.0f, 37.0f};
  sim::SetHostPhysics(false);  // nothing falls while it is looked at
  sim::FixCamera(kEye, {kEye.x, kEye.y + 10.0f, kEye.z});
  const HostAddr ped = sim::CreatePed(5, {kEye.x, kEye.y + 12.0f, kEye.z});
  g_bPedWallhack = g_bPedWH_PedType = 1;
  const float width = static_cast<float>(GetScreenWidth()), height = static_cast<float>(GetScreenHeight());
  const struct Case {
    const char* view;
    std::function<void(bool on)> switchTo;
  } cases[] = {
      {"Lock Camera, the host turning its camera away",
       [](bool on) {
         ToggleLockCamera();
         const sim::Vec3 lookAt = on ? sim::Vec3{kEye.x + 10.0f, kEye.y, kEye.z} : sim::Vec3{kEye.x, kEye.y + 10.0f, kEye.z};
         sim::FixCamera(kEye, lookAt);
       }},
      {"free camera, moved 10 aside",
       [](bool) {
         ToggleFreeCamera();
         g_vFreeCamPosition = {kEye.x + 10.0f, kEye.y, kEye.z};
       }},
      {"top-down camera", [](bool on) { g_bTopDownCamera = on; }},
      {"chase camera",
       [this](bool on) { SwitchChaseCamera(on); }},
      {"drunk camera",
       [](bool on) {
         g_dDrunkCamOscA = 1.0;  // the whole sway
         g_bDrunkCam = on;
       }},
      {"first-person movement", [](bool) { ToggleQuakeMovement(); }},
      {"Camera Scale's turn, a quarter round",
       [](bool on) {
         g_vCameraScale = {1.0f, 1.0f, 1.0f};
         g_vCameraRelativeRotation = {0.0f, 0.0f, on ? 90.0f : 0.0f};
         g_bCameraScale = on;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    c.switchTo(true);
    RunFrames(1);
    const CMatrix4 view = CameraMatrix();
    // The camera's right row points to the viewer's left.
    sim::MoveEntity(ped, ToSim(VectorAdd(view.Axis(CMatrix4::kPosition),
                                         VectorSub(VectorScale(view.Axis(CMatrix4::kForward), 12.0f),
                                                   VectorScale(view.Axis(CMatrix4::kRight), 3.0f)))));
    RunFrames(1);
    const sim::DrawEntry* drawn = sim::WorldDraw(ped);
    const auto label = std::find_if(sim::DrawLog().begin(), sim::DrawLog().end(), [](const sim::DrawEntry& e) {
      return e.kind == sim::DrawKind::kText && e.text == u"Ped";
    });
    EXPECT_NE(drawn, nullptr) << "the ped in view";
    EXPECT_NE(label, sim::DrawLog().end()) << "the ped labelled";
    if (drawn != nullptr && label != sim::DrawLog().end()) {
      EXPECT_NEAR(label->left, (drawn->left + drawn->right) / 2 + 0.03f * width, 4.0f);
      EXPECT_NEAR(label->top, (drawn->top + drawn->bottom) / 2 + 0.045f * height, 4.0f);
    }
    c.switchTo(false);
    RunFrames(1);
  }
}

TEST_F(HookBodiesTest, LockedCameraKeepsItsAxesAndTheRenderFrameFollows) {
  sim::FixCamera({800.0f, -950.0f, 40.0f}, {810.0f, -940.0f, 36.0f});
  RunFrames(1);
  const CMatrix4 locked = CameraMatrix();
  ToggleLockCamera();
  sim::FixCamera({800.0f, -950.0f, 40.0f}, {700.0f, -950.0f, 40.0f});  // the host turns it away
  RunFrames(1);
  const CMatrix4 now = CameraMatrix();
  for (int row : {CMatrix4::kRight, CMatrix4::kForward, CMatrix4::kUp}) ExpectVectorNear(now.Axis(row), locked.Axis(row), 1e-4f, "axis");
  ExpectVectorNear(kit::Read<CVector3>(RenderFrameMatrix() + 32), locked.Axis(CMatrix4::kForward), 1e-4f, "frame's at row");
}

TEST_F(HookBodiesTest, CameraScaleShrinksAndTurnsTheRenderedFrameAndTurnsTheCameraRelatively) {
  sim::FixCamera({800.0f, -950.0f, 40.0f}, {800.0f, -900.0f, 40.0f});  // looking along +y, level
  g_bCameraScale = 1;
  g_vCameraScale = {2.0f, 4.0f, 0.5f};
  RunFrames(1);
  const HostAddr frame = RenderFrameMatrix();
  EXPECT_NEAR(Length(kit::Read<CVector3>(frame + 0)), 0.5f, 1e-4f) << "right row / x";
  EXPECT_NEAR(Length(kit::Read<CVector3>(frame + 16)), 0.25f, 1e-4f) << "up row / y";
  EXPECT_NEAR(Length(kit::Read<CVector3>(frame + 32)), 2.0f, 1e-4f) << "at row / z";

  // A quarter turn about the up axis, relative to the camera; the position never moves.
  g_vCameraScale = {1.0f, 1.0f, 1.0f};
  g_vCameraRelativeRotation = {0.0f, 0.0f, 90.0f};
  RunFrames(1);
  const CMatrix4 turned = CameraMatrix();
  EXPECT_NEAR(std::fabs(turned.Axis(CMatrix4::kForward).x), 1.0f, 1e-4f);
  ExpectVectorNear(turned.Axis(CMatrix4::kPosition), {800.0f, -950.0f, 40.0f}, 1e-4f, "position");
  ExpectVectorNear(kit::Read<CVector3>(frame + 48), {800.0f, -950.0f, 40.0f}, 1e-4f, "frame position");

  // The frame's own rotation turns it about its position.
  g_vCameraRelativeRotation = {0.0f, 0.0f, 0.0f};
  g_vCameraRotation = {0.0f, 0.0f, 180.0f};
  RunFrames(1);
  ExpectVectorNear(kit::Read<CVector3>(frame + 0), {1.0f, 0.0f, 0.0f}, 1e-4f, "right row (the viewer's left) turned half round");
  ExpectVectorNear(kit::Read<CVector3>(frame + 48), {800.0f, -950.0f, 40.0f}, 1e-4f, "frame position");
}

TEST_F(HookBodiesTest, RadarZoomOutFallsToTheHostsZoomAndTheMultiplierScalesIt) {
  RunFrames(1);
  const float own = sim::Log().radarZoom;
  g_IVControls.Enabled = 1;
  g_IVControls.RadarZoomActive = 1.0f;
  g_IVControls.RadarZoomValue = 400.0f;
  RunFrames(1);
  const float perFrame = static_cast<float>(GetFrameSeconds() * 300.0);
  EXPECT_FLOAT_EQ(sim::Log().radarZoom, 400.0f - perFrame);
  const int framesToOwn = static_cast<int>((400.0f - own) / perFrame) + 2;
  RunFrames(framesToOwn);
  EXPECT_EQ(g_IVControls.RadarZoomActive, 0.0f) << "ended by itself";
  EXPECT_FLOAT_EQ(sim::Log().radarZoom, own);

  g_bRadarZoomMultiplier = 1;
  g_fRadarZoomMultiplier = 2.5f;
  RunFrames(2);
  EXPECT_FLOAT_EQ(sim::Log().radarZoom, own * 2.5f) << "once a frame, on the host's own zoom";
}

TEST_F(HookBodiesTest, WheelsGoBrrHoldsThePlayersGasPedalDown) {
  const HostAddr car = PlayerInNewVehicle(90);
  RunFrames(1);
  EXPECT_EQ(sim::Log().gasPedalRead, 0.0f);
  g_bFullGasPedal = 1;
  RunFrames(1);
  EXPECT_EQ(sim::Log().gasPedalRead, 100.0f);
  EXPECT_EQ(kVehicleGasPedal.Read(car), 100.0f);
}

TEST_F(HookBodiesTest, TheAutosaveTriggerAfterAFakeMissionPassIsIgnoredOnce) {
  g_bSkipAutosaveTrigger = 1;
  sim::ReachAutosaveTrigger();
  EXPECT_EQ(g_bAutosavePending, 0);
  EXPECT_EQ(g_bSkipAutosaveTrigger, 0);
  sim::ReachAutosaveTrigger();
  EXPECT_EQ(g_bAutosavePending, 1) << "the next one counts again";
}

// The radio asks its station only when the player "just got in" (a pause or a music mode change starts that again),
// and on foot only under mobile radio's patch of the in-a-car check: each case has the check as the option leaves it
// and asks anew.
TEST_F(HookBodiesTest, RadioStationsOnFootAndInVehicles) {
  const std::vector<uint8_t> own(kit::HostPtr<uint8_t>(kRadioStationChoice.addr),
                                 kit::HostPtr<uint8_t>(kRadioStationChoice.addr) + 5);
  auto askAnew = [&] {
    sim::ChangeMusicMode();
    RunFrames(1);
  };
  RunFrames(1);
  EXPECT_EQ(sim::Log().radioStation, 11) << "the host's own choice on foot";
  kit::ReplaceRoutine(kRadioStationChoice, &SelectRadioStation);

  CChaosEffect* mobileRadio = FindEffectByName("Mobile Radio");
  ASSERT_NE(mobileRadio, nullptr);
  const testing_support::ChaosGateDouble gate(true);
  struct Case {
    const char* where;
    int16_t model;  // -1 on foot; 96 is the simulated police car
    bool effect, option;
    uint8_t station;
  } cases[] = {
      {"on foot", -1, false, false, 11},
      {"police car", 96, false, false, 10},
      {"on foot with mobile radio", -1, false, true, 7},
      {"police car with mobile radio", 96, false, true, 7},
      {"on foot with the effect", -1, true, true, 5},
      {"police car with the effect", 96, true, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.model >= 0) PlayerInNewVehicle(c.model);
    g_bMobileRadio = c.option;
    SetRadioEverywhere(c.option);
    CActiveEffectSlot* slot = c.effect ? StartEffect(mobileRadio) : nullptr;
    MobileRadioStation = 7;
    askAnew();
    EXPECT_EQ(sim::Log().radioStation, c.station);
    EXPECT_EQ(MobileRadioStation, 7);
    if (slot != nullptr) slot->EndEffect();
    LeaveVehicle();
  }

  // Any other vehicle plays its own station, which mobile radio then carries on foot.
  const HostAddr car = PlayerInNewVehicle(92);
  kVehicleRadioStation.Write(car, 3);
  g_bMobileRadio = 1;
  SetRadioEverywhere(true);
  askAnew();
  EXPECT_EQ(sim::Log().radioStation, 3);
  EXPECT_EQ(MobileRadioStation, 3);
  LeaveVehicle();
  askAnew();
  EXPECT_EQ(sim::Log().radioStation, 3);

  SetRadioEverywhere(false);
  kit::WriteBytes(kRadioStationChoice.addr, own);
}

}  // namespace
