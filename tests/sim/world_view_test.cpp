// The simulated host's 3D pass: the world a player sees, drawn through the host's own sites with the camera the
// host places, the same on every run.
#include <cmath>
#include <cstring>
#include <functional>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/script_commands.h"
#include "kit/code_writer.h"
#include "kit/device.h"
#include "kit/host_first_person.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "tests/support/event_order.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr uint32_t kSky = 0xFF87B5D8;

class WorldViewTest : public testing_support::SimTest {
 protected:
  // Where a point of the world shows on screen, as the host projects it.
  static CVector3 Project(const sim::Vec3& p) {
    CVector3 screen{-1, -1, -1};
    EXPECT_TRUE(WorldToScreenPoint({p.x, p.y, p.z}, screen)) << p.x << "," << p.y << "," << p.z;
    return screen;
  }
  static uint32_t PixelAt(const CVector3& screen) {
    return sim::FramePixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  static float DrawnWidth(HostAddr entity) {
    const sim::DrawEntry* e = sim::WorldDraw(entity);
    return e ? e->right - e->left : 0.0f;
  }
  static sim::Vec3 Ahead(float forward, float right = 0) {
    const sim::Vec3 p = sim::kPlayerStart;
    return {p.x + right, p.y + forward, p.z};
  }
  // Runs `step` at the host's entity-scaling site, before the host draws its entities, then the host's own call.
  static void AtEntityScaling(std::function<void()> step) {
    static HostAddr previous = 0;
    const HostAddr closure = kit::ModuleClosure(std::function<void()>([step] {
      step();
      kit::CallAt<void>(previous, "EntityScalingSite");
    }), "TestEntityScaling");
    previous = kit::InstallCall(kEntityScalingSite.addr, closure);
  }
  // A hash of the frame as the 3D pass left it, before the HUD and the module's 2D work.
  uint64_t WorldHash() {
    uint64_t hash = 0;
    static HostAddr previous = 0;
    previous = kit::InstallCall(kPostRenderSite.addr, kit::ModuleClosure(std::function<void()>([&hash] {
      const sim::Options& o = sim::CurrentOptions();
      hash = 1469598103934665603ull;
      for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) hash = (hash ^ sim::FramePixel(x, y)) * 1099511628211ull;
      kit::CallAt<void>(previous, "PostRenderSite");
    }), "TestWorldHash"));
    RunFrames(1);
    kit::InstallCall(kPostRenderSite.addr, previous);
    return hash;
  }
  static int Red(uint32_t argb) { return (argb >> 16) & 0xFF; }
  static int Green(uint32_t argb) { return (argb >> 8) & 0xFF; }
  static int Blue(uint32_t argb) { return argb & 0xFF; }
};

TEST_F(WorldViewTest, AVehicleSpawnedInFrontOfTheCameraShowsWhereItProjects) {
  RunFrames(1);
  const sim::Vec3 place = Ahead(15, 3);
  const CVector3 screen = Project(place);
  const uint32_t before = PixelAt(screen);

  kRequestModel(90, 0);  // the host creates only models it has loaded
  kLoadRequestedModels(false);
  const HostAddr car = ScriptCreateVehicle(90, place.x, place.y, place.z);
  ASSERT_NE(car, 0u);
  RunFrames(1);
  EXPECT_NE(PixelAt(screen), before);
  const sim::DrawEntry* drawn = sim::WorldDraw(car);
  ASSERT_NE(drawn, nullptr);
  EXPECT_LT(drawn->left, screen.x);
  EXPECT_GT(drawn->right, screen.x);
  EXPECT_LT(drawn->top, screen.y);
  EXPECT_GT(drawn->bottom, screen.y);
}

TEST_F(WorldViewTest, ScalingTheRenderMatrixChangesTheDrawnSizeWhileTheEntitysOwnMatrixStays) {
  const sim::Vec3 place = Ahead(20, 4);
  const HostAddr car = sim::CreateVehicle(90, place);
  sim::SetEntityHeading(car, 90);
  RunFrames(1);
  const float plain = DrawnWidth(car);
  ASSERT_GT(plain, 0);
  uint8_t own[64];
  std::memcpy(own, kit::HostPtr(kEntityMatrix.Addr(car)), sizeof own);

  AtEntityScaling([car] {
    const HostAddr render = kEntityRenderMatrix.Read(car);
    for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp})
      for (uint32_t i = 0; i < 3; ++i) kit::Write(render + row + i * 4, kit::Read<float>(render + row + i * 4) * 2.0f);
  });
  RunFrames(1);
  EXPECT_GT(DrawnWidth(car), 1.8f * plain);
  EXPECT_LT(DrawnWidth(car), 2.6f * plain);
  EXPECT_EQ(std::memcmp(own, kit::HostPtr(kEntityMatrix.Addr(car)), sizeof own), 0);
}

TEST_F(WorldViewTest, TheCamerasFieldOfViewChangesTheDrawnSize) {
  const HostAddr ped = sim::CreatePed(5, Ahead(12, -2));
  RunFrames(1);
  const float wide = DrawnWidth(ped);
  ASSERT_GT(wide, 0);
  sim::SetCameraFov(35);
  RunFrames(1);
  const float expected = std::tan(35.0f * 3.14159265f / 360.0f * 2) / std::tan(35.0f * 3.14159265f / 360.0f);
  EXPECT_NEAR(DrawnWidth(ped) / wide, expected, 0.05);

  // The host's own projection uses the field of view the camera step left for the frame.
  const CVector3 narrow = Project(Ahead(12, -2));
  kCameraSetFov(70.0f);
  const CVector3 back = Project(Ahead(12, -2));
  EXPECT_NEAR((narrow.x - 320) / (back.x - 320), expected, 0.01);
}

// Past 180 degrees the half angle's tangent turns negative: the world is drawn turned half round, upside down, as
// the game draws it, and the host's screen projection agrees. 182 degrees draws what 178 does, mirrored through the
// middle of the screen.
TEST_F(WorldViewTest, PastHalfATurnTheWorldIsDrawnUpsideDown) {
  const sim::Vec3 place = Ahead(12, -2);
  const HostAddr ped = sim::CreatePed(5, place);
  sim::SetCameraFov(178);
  RunFrames(1);
  const sim::DrawEntry* drawn = sim::WorldDraw(ped);
  ASSERT_NE(drawn, nullptr);
  const sim::DrawEntry right = *drawn;
  const CVector3 at = Project(place);
  sim::SetCameraFov(182);
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnFieldOfView(), 182.0f, 1e-3f);
  drawn = sim::WorldDraw(ped);
  ASSERT_NE(drawn, nullptr);
  const float w = static_cast<float>(sim::CurrentOptions().width), h = static_cast<float>(sim::CurrentOptions().height);
  EXPECT_NEAR(drawn->left, w - right.right, 1.0f);
  EXPECT_NEAR(drawn->right, w - right.left, 1.0f);
  EXPECT_NEAR(drawn->top, h - right.bottom, 1.0f);
  EXPECT_NEAR(drawn->bottom, h - right.top, 1.0f);
  const CVector3 turned = Project(place);
  EXPECT_NEAR(turned.x, w - at.x, 0.01f);
  EXPECT_NEAR(turned.y, h - at.y, 0.01f);
}

// The camera's derivation works out its view from its matrix as the matrix stands at the call: the host's screen
// projection looks through that view until the next derivation, whatever the matrix holds meanwhile.
TEST_F(WorldViewTest, TheScreenProjectionLooksThroughTheViewTheLastDerivationWorkedOut) {
  const sim::Vec3 place = Ahead(12, -2);
  RunFrames(1);
  const CVector3 derived = Project(place);
  // The camera moved 10 back by hand after the frame's derivations.
  const HostAddr position = GetCameraMatrix() + kMatrixPosition;
  const CVector3 forward = kit::Read<CVector3>(GetCameraMatrix() + kMatrixForward);
  kit::Write(position, VectorSub(kit::Read<CVector3>(position), VectorScale(forward, 10.0f)));
  testing_support::ExpectVectorNear(Project(place), derived, 1e-4f, "the view of the last derivation");
  kCameraDeriveValues(kTheCamera.Addr());
  const CVector3 moved = Project(place);
  EXPECT_NEAR(moved.z, derived.z + 10.0f, 1e-3f) << "deeper by the move";
  const float middle = static_cast<float>(sim::CurrentOptions().width) / 2;
  EXPECT_LT(std::fabs(moved.x - middle), std::fabs(derived.x - middle)) << "nearer the middle";
}

// The camera's process sets the drawn field of view from its sub-camera's right after its derivation, as the game
// does: one set at the derivation's call does not stand until the frame is drawn.
TEST_F(WorldViewTest, AFieldOfViewSetInsideTheCamerasProcessIsNotTheOneDrawn) {
  static HostAddr previous = 0;
  previous = kit::InstallCall(kCameraDeriveSite.addr, kit::ModuleClosure(std::function<void(HostAddr)>([](HostAddr camera) {
    kCameraSetFov(30.0f);
    kit::CallAt<void>(previous, "CameraDeriveSite", camera);
  }), "TestCameraDerive"));
  RunFrames(1);
  kit::InstallCall(kCameraDeriveSite.addr, previous);
  EXPECT_NEAR(testing_support::DrawnFieldOfView(), 70.0f, 1e-3f);
  EXPECT_FLOAT_EQ(kDrawnFov.Read(), 70.0f);
}

// The camera's script near clip is kept: each camera process after it draws with it, long after its one call, until
// a camera restore gives the frame the host's own again.
TEST_F(WorldViewTest, AScriptNearClipStaysUntilACameraRestore) {
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnNearClip(), sim::kFollowPedNearClip, 1e-4f) << "the follow mode's own";
  kCameraSetParam(kTheCamera.Addr(), 0.2f);
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnNearClip(), 0.2f, 1e-4f);
  RunFrames(30);
  EXPECT_NEAR(testing_support::DrawnNearClip(), 0.2f, 1e-4f) << "still, with no one setting it";
  ScriptFrameCmdB();
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnNearClip(), sim::kFollowPedNearClip, 1e-4f) << "restored";
  sim::FixCamera({800.0f, -950.0f, 40.0f}, {810.0f, -940.0f, 36.0f});
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnNearClip(), kCameraDefaultNearClip, 1e-4f) << "a fixed camera: the game's own";
  kCameraSetParam(kTheCamera.Addr(), 0.2f);
  RunFrames(1);
  EXPECT_NEAR(testing_support::DrawnNearClip(), 0.2f, 1e-4f) << "over every mode's own";
}

TEST_F(WorldViewTest, ThePlayerPedsVehiclesAndBuildingsShowInColoursOfTheirOwn) {
  const HostAddr ped = sim::CreatePed(5, Ahead(10, -3));
  const HostAddr car = sim::CreateVehicle(90, Ahead(18, 4));
  const HostAddr building = sim::CreateBuilding(2000, {sim::kPlayerStart.x - 14, sim::kPlayerStart.y + 40, 34.75f});
  RunFrames(1);
  const uint32_t you = PixelAt(Project(sim::kPlayerStart));
  const uint32_t other = PixelAt(Project(Ahead(10, -3)));
  const uint32_t vehicle = PixelAt(Project(Ahead(18, 4)));
  EXPECT_GT(Red(you), 2 * Blue(you)) << std::hex << you;  // orange
  EXPECT_GT(Green(you), Blue(you)) << std::hex << you;
  EXPECT_GT(Blue(other), 2 * Red(other)) << std::hex << other;  // blue
  EXPECT_GT(Red(vehicle), 2 * Green(vehicle)) << std::hex << vehicle;  // red
  EXPECT_NE(sim::WorldDraw(building), nullptr);
  EXPECT_NE(sim::WorldDraw(ped), nullptr);
  EXPECT_NE(sim::WorldDraw(car), nullptr);
  // Over the player's head floats a marker, yellow.
  const uint32_t marker = PixelAt(Project({sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z + 1.65f}));
  EXPECT_GT(Red(marker), 200) << std::hex << marker;
  EXPECT_GT(Green(marker), 180) << std::hex << marker;
  EXPECT_LT(Blue(marker), 80) << std::hex << marker;
}

TEST_F(WorldViewTest, OnlyEntitiesThatAreVisibleAndInViewAreDrawn) {
  const HostAddr hidden = sim::CreateVehicle(90, Ahead(15));
  kEntityFlagsB.Write(hidden, kEntityFlagsB.Read(hidden) & ~kEntityVisible);
  const HostAddr behind = sim::CreateVehicle(90, Ahead(-40));
  const HostAddr unrendered = sim::CreatePed(5, Ahead(10));
  kEntityRenderMatrix.Write(unrendered, 0);
  const HostAddr shown = sim::CreateObject(151, Ahead(10, 2));
  RunFrames(1);
  EXPECT_EQ(sim::WorldDraw(hidden), nullptr);
  EXPECT_EQ(sim::WorldDraw(behind), nullptr);
  EXPECT_EQ(sim::WorldDraw(unrendered), nullptr);
  EXPECT_NE(sim::WorldDraw(shown), nullptr);
}

TEST_F(WorldViewTest, TheCameraFollowsThePlayerOrStaysWhereItWasFixed) {
  const HostAddr player = sim::PlayerPed();
  sim::SetEntityHeading(player, 90);  // facing -x
  sim::MoveEntity(player, {100, 200, 10});
  RunFrames(1);
  const CMatrix4 m = kit::Read<CMatrix4>(GetCameraMatrix());
  EXPECT_GT(m.Axis(CMatrix4::kPosition).x, 100.0f) << "behind him";
  EXPECT_GT(m.Axis(CMatrix4::kPosition).z, 10.0f) << "above him";
  EXPECT_LT(m.Axis(CMatrix4::kForward).x, -0.9f) << "looking where he looks";

  sim::FixCamera({0, 0, 50}, {0, 10, 50});
  RunFrames(1);
  EXPECT_EQ(kit::Read<CMatrix4>(GetCameraMatrix()).Axis(CMatrix4::kPosition).z, 50.0f);
  EXPECT_EQ(sim::FramePixel(320, 100), kSky) << "above the horizon: sky";
  sim::CameraFollowsPlayer();
  RunFrames(1);
  EXPECT_GT(kit::Read<CMatrix4>(GetCameraMatrix()).Axis(CMatrix4::kPosition).x, 100.0f);
}

TEST_F(WorldViewTest, TheHostsTexturesPassThroughRenderWaresTextureBindAndASwapShows) {
  kit::D3DTexture* magenta = nullptr;
  ASSERT_EQ(kit::DeviceCreateTexture(sim::Device(), 4, 4, 1, 0, kit::kFmtX8R8G8B8, kit::kPoolManaged, &magenta), 0);
  kit::D3DLockedRect locked;
  ASSERT_EQ(kit::TextureLockRect(magenta, 0, &locked, nullptr, 0), 0);
  for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(locked.bits)[i] = 0xFFFF00FF;
  kit::TextureUnlockRect(magenta, 0);
  RunFrames(1);
  const uint32_t ground = sim::FramePixel(40, 470);
  EXPECT_NE(ground, 0xFFFF00FFu);

  // What a texture swap at RenderWare's texture bind can do: every texture the host binds shows as the picture.
  kit::InstallJump(kRwD3D8SetTexture.addr, kit::ModuleClosure(std::function<int32_t(HostAddr, uint32_t)>(
      [magenta](HostAddr, uint32_t stage) {
        kit::DeviceSetTexture(kit::HostD3DDevice(), stage, magenta);
        return 1;
      }),
      "TestTextureSwap"));
  RunFrames(1);
  EXPECT_EQ(sim::FramePixel(40, 470), 0xFFFF00FFu);
}

TEST_F(WorldViewTest, TheSameSceneGivesTheSamePixels) {
  sim::CreateVehicle(90, Ahead(15, 3));
  sim::CreatePed(5, Ahead(8, -2));
  sim::CreateBuilding(2000, {sim::kPlayerStart.x + 12, sim::kPlayerStart.y + 35, 34.75f});
  const uint64_t first = WorldHash();
  EXPECT_EQ(WorldHash(), first);
  // Whatever the machine or the build: the pixels of this scene as the world pass draws them today. A change to
  // the world pass changes this number; check the screenshots, then take the new one.
  EXPECT_EQ(first, 0xe8f81bfe7476b18eu) << std::hex << first;
}

// A far clip set before the 3D pass reaches only the scan of what to draw: the game sets its own again from its time
// cycle just before it draws the scene, so the scene is drawn with that, and an entity beyond the earlier clip is
// left out. One set at the scene's site, after the game's, is what the scene is drawn with.
TEST_F(WorldViewTest, AFarClipSetBeforeTheSceneReachesOnlyTheScan) {
  const HostAddr car = sim::CreateVehicle(90, Ahead(40));
  const HostAddr near = sim::CreateVehicle(90, Ahead(8, 3));
  const HostAddr renderCamera = kCameraRenderCamera.Read(kTheCamera.Addr());
  RunFrames(1);
  ASSERT_NE(sim::WorldDraw(car), nullptr);
  ASSERT_NE(sim::WorldDraw(near), nullptr);
  EXPECT_EQ(sim::Log().drawnFarClip, 1000.0f);

  kCameraSetFarClip(renderCamera, 25.0f);
  RunFrames(1);
  EXPECT_EQ(sim::WorldDraw(car), nullptr) << "left out by the scan";
  EXPECT_NE(sim::WorldDraw(near), nullptr);
  EXPECT_EQ(sim::Log().drawnFarClip, 1000.0f) << "the scene drawn with the game's own";
  EXPECT_EQ(sim::Log().farClip, 1000.0f);
  RunFrames(1);
  EXPECT_NE(sim::WorldDraw(car), nullptr);

  static HostAddr previous = 0;
  previous = kit::InstallCall(kWorld3DRenderSite.addr, kit::ModuleClosure(std::function<void()>([renderCamera] {
    kCameraSetFarClip(renderCamera, 25.0f);
    kit::CallAt<void>(previous, "World3DRenderSite");
  }), "TestWorld3DRender"));
  RunFrames(1);
  EXPECT_EQ(sim::Log().drawnFarClip, 25.0f);
  EXPECT_EQ(testing_support::CountEvents(sim::Events(), "host CameraSetFarClip"), 2) << "the game's, then the site's";
  EXPECT_EQ(sim::WorldDraw(car), nullptr) << "beyond the clip the scene is drawn with";
  EXPECT_NE(sim::WorldDraw(near), nullptr);
}

}  // namespace
