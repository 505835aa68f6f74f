// The entity transform effects through the game-logic step: each started as the scheduler starts it, then frames,
// then the trainer's scaling options it wrote, the render matrices the host draws with, its own matrices (left
// alone but for "Which way do I go again?") and the world view.
#include "effects/entity_transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "sim/audio.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/screen.h"
#include "trainer/entity_scaling.h"
#include "trainer/free_camera.h"

namespace {

using testing_support::ExpectVectorNear;

enum class Target { kPlayer, kPeds, kCars, kBuildings };
using enum Target;
constexpr Target kTargets[] = {kPlayer, kPeds, kCars, kBuildings};

struct Option {
  uint8_t& on;
  CVector3& scale;
  CVector3& rotation;
};
Option OptionOf(Target t) {
  switch (t) {
    case kPlayer: return {g_bPlayerScale, g_vPlayerScale, g_vPlayerRotation};
    case kPeds: return {g_bPedScale, g_vPedScale, g_vPedRotation};
    case kCars: return {g_bCarScale, g_vCarScale, g_vCarRotation};
    case kBuildings: break;
  }
  return {g_bBuildingScale, g_vBuildingScale, g_vBuildingRotation};
}
uint8_t& Switch(Target t) { return OptionOf(t).on; }
CVector3& Scale(Target t) { return OptionOf(t).scale; }
CVector3& Rotation(Target t) { return OptionOf(t).rotation; }

float SignedRoot(float v) { return std::copysign(std::sqrt(std::fabs(v)), v); }

class EntityTransformsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // In front of the player (he faces +y), all upright and facing +y as he does.
    const sim::Vec3 p = sim::kPlayerStart;
    entity_[static_cast<int>(kPlayer)] = sim::PlayerPed();
    entity_[static_cast<int>(kPeds)] = sim::CreatePed(5, {p.x - 3, p.y + 12, p.z});
    entity_[static_cast<int>(kCars)] = sim::CreateVehicle(90, {p.x + 4, p.y + 14, p.z});
    entity_[static_cast<int>(kBuildings)] = sim::CreateBuilding(2000, {p.x, p.y + 40, p.z - 1});
    RunFrames(1);
  }
  HostAddr Entity(Target t) const { return entity_[static_cast<int>(t)]; }
  static CMatrix4 Own(HostAddr e) { return kit::Read<CMatrix4>(kEntityMatrix.Addr(e)); }
  static CMatrix4 Render(HostAddr e) { return kit::Read<CMatrix4>(kEntityRenderMatrix.Read(e)); }
  static std::vector<uint8_t> OwnBytes(HostAddr e) {
    const uint8_t* p = kit::HostPtr<uint8_t>(kEntityMatrix.Addr(e));
    return {p, p + 64};
  }
  // The scale the host draws the entity with: the lengths along its own axes, signed (it stands upright facing +y).
  static CVector3 DrawnScale(HostAddr e) {
    const CMatrix4 r = Render(e);
    return {r.m[CMatrix4::kRight][0], r.m[CMatrix4::kForward][1], r.m[CMatrix4::kUp][2]};
  }
  void EnterCar() {
    ScriptWarpPedIntoVehicle(sim::PlayerPed(), Entity(kCars));
    RunFrames(1);
  }
  void CopySound(const char* name) {
    std::filesystem::create_directories(GameDir() / "VelmoraAssets");
    std::filesystem::copy_file(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets" / name,
                               GameDir() / "VelmoraAssets" / name, std::filesystem::copy_options::overwrite_existing);
  }

 private:
  HostAddr entity_[4] = {};
};

// Every scaling row: its target's switch on and scale multiplied (the others untouched), the entity drawn so,
// its own matrix unchanged, the lift it holds; its last tick switches off and gives the lift back, and the next
// frame draws the entity plain again.
TEST_F(EntityTransformsTest, EveryScalingRowScalesItsTargetAlone) {
  enum Placement { kInPlace, kAboutPlayer, kOnGround };
  const struct {
    const char* effect;
    Target target;
    CVector3 scale;
    Placement placement = kInPlace;  // the world rows: the trainer's world-scaling mode draws the square root
    float* lift = nullptr;
    float liftWhileRunning = 0, liftAfter = 0;
  } cases[] = {
      {"Paper Mario", kPlayer, {0.01f, 1, 1}},
      {"Wide Player", kPlayer, {4, 1, 1}},
      {"Very Wide Player", kPlayer, {8, 1, 1}},
      {"Long Player", kPlayer, {1, 4, 1}},
      {"Tall Player", kPlayer, {1, 1, 2}},
      {"Flat Player", kPlayer, {1, 1, 0.01f}, kInPlace, &g_fPedScaleHeightFactor, 0.8f, 1.0f},
      {"Reverse Player", kPlayer, {-1, -1, 1}},
      {"Flipped Player", kPlayer, {-1, 1, -1}},
      {"Large Player", kPlayer, {2, 2, 2}},
      {"Tiny Player", kPlayer, {0.5f, 0.5f, 0.5f}},
      {"Paper Peds", kPeds, {0.01f, 1, 1}},
      {"Wide Peds", kPeds, {4, 1, 1}},
      {"Very Wide Peds", kPeds, {8, 1, 1}},
      {"Long Peds", kPeds, {1, 4, 1}},
      {"Tall Peds", kPeds, {1, 1, 2}},
      {"Flat Peds", kPeds, {1, 1, 0.01f}, kInPlace, &g_fPedScaleHeightFactor, 0.8f, 1.0f},
      {"Reverse Peds", kPeds, {-1, -1, 1}},
      {"Flipped Peds", kPeds, {-1, 1, -1}},
      {"Large Peds", kPeds, {5, 5, 5}},  // 5, where the player's is 2
      {"Tiny Peds", kPeds, {0.5f, 0.5f, 0.5f}},
      {"Paper Cars", kCars, {0.001f, 1, 1}},  // 0.001, where the others' paper is 0.01
      {"Wide Cars", kCars, {2, 1, 1}},
      {"Very Wide Cars", kCars, {4, 1, 1}},
      {"Long Cars", kCars, {1, 2, 1}},
      {"Tall Cars", kCars, {1, 1, 2}},
      {"Flat Cars", kCars, {1, 1, 0.01f}, kInPlace, &g_fCarScaleZOffset, 0.3f, 0.6f},
      {"Reverse Cars", kCars, {-1, -1, 1}},
      {"Flipped Cars", kCars, {-1, 1, -1}, kInPlace, &g_fCarScaleZOffset, 0.4f, 0.6f},
      {"Big Cars", kCars, {2, 2, 2}},
      {"C H O N K Y Cars", kCars, {4, 4, 4}},
      {"Tiny Cars", kCars, {0.5f, 0.5f, 0.5f}},
      {"Hover Cars", kCars, {1, 1, 1}, kInPlace, &g_fCarHoverHeight, 1.0f, 0.0f},
      {"Paper Buildings", kBuildings, {0.01f, 1, 1}},
      {"Wide Buildings", kBuildings, {4, 1, 1}},
      {"Very Wide Buildings", kBuildings, {8, 1, 1}},
      {"Long Buildings", kBuildings, {1, 4, 1}},
      {"Tall Buildings", kBuildings, {1, 1, 2}},
      {"Flat Buildings", kBuildings, {1, 1, 0.01f}},
      {"Reverse Buildings", kBuildings, {-1, -1, 1}},
      {"Flipped Buildings", kBuildings, {-1, 1, -1}},
      {"Big Buildings", kBuildings, {5, 5, 5}},
      {"Tiny Buildings", kBuildings, {0.5f, 0.5f, 0.5f}},
      {"Tall World", kBuildings, {1, 1, 2}, kOnGround},
      {"Very Tall World", kBuildings, {1, 1, 5}, kOnGround},
      {"Tiny World", kBuildings, {0.25f, 0.25f, 0.25f}, kOnGround},
      {"Flat World", kBuildings, {1, 1, 0.001f}, kOnGround},
      {"Lidl World", kBuildings, {0.001f, 0.001f, 0.001f}},
      {"WHERE AM I?!?!", kBuildings, {2, 1, 1}, kAboutPlayer},
      {"help", kBuildings, {-1, -1, 1}, kAboutPlayer},
      {"Flipped World", kBuildings, {1, 1, -1}, kAboutPlayer, &g_fBuildingScaleZOffset, 25.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    std::vector<std::vector<uint8_t>> own;
    for (Target t : kTargets) own.push_back(OwnBytes(Entity(t)));
    CChaosEffect* run = Start(c.effect);
    ASSERT_NE(run, nullptr);
    RunFrames(2);
    for (Target t : kTargets) {
      EXPECT_EQ(Switch(t), t == c.target ? 1 : 0);
      ExpectVectorNear(Scale(t), t == c.target ? c.scale : CVector3{1, 1, 1}, 0.0f, "scale");
      EXPECT_EQ(OwnBytes(Entity(t)), own[static_cast<int>(t)]) << "own matrix";
    }
    EXPECT_EQ(g_bFixScaleToPlayer, c.placement != kInPlace ? 1 : 0);
    EXPECT_EQ(g_bFixScaleToGround, c.placement == kOnGround ? 1 : 0);
    const CVector3 drawn = c.placement == kInPlace ? c.scale
                                                   : CVector3{SignedRoot(c.scale.x), SignedRoot(c.scale.y), SignedRoot(c.scale.z)};
    ExpectVectorNear(DrawnScale(Entity(c.target)), drawn, 1e-4f, "drawn");
    if (c.lift != nullptr) {
      EXPECT_EQ(*c.lift, c.liftWhileRunning);
    }

    RunOut(run);
    EXPECT_EQ(Switch(c.target), 0) << "off in the last tick";
    EXPECT_EQ(g_bFixScaleToPlayer | g_bFixScaleToGround, 0);
    if (c.lift != nullptr) {
      EXPECT_EQ(*c.lift, c.liftAfter);
    }
    ExpectVectorNear(DrawnScale(Entity(c.target)), {1, 1, 1}, 1e-5f, "drawn plain again");
  }
}

// Rolling and spinning turn half round a second at any frame rate, each from its own angle carried over from its
// last run; the fixed turns add a quarter every frame; "borpaSpin" spins all four targets.
TEST_F(EntityTransformsTest, TurnsAddUpPerGameSecondAndCarryOverToTheNextRun) {
  const struct {
    const char* effect;
    std::vector<Target> targets;
    float CVector3::*axis;
    float perSecond;  // degrees the angle grows each game second; 0 for a fixed turn
    float fixed = 0;
  } cases[] = {
      {"Rolling Player", {kPlayer}, &CVector3::y, 180},
      {"Spinning Player", {kPlayer}, &CVector3::z, 180},
      {"Rolling Peds", {kPeds}, &CVector3::y, 180},
      {"Spinning Peds", {kPeds}, &CVector3::z, 180},
      {"Rolling Cars", {kCars}, &CVector3::y, 180},
      {"Spinning Cars", {kCars}, &CVector3::z, 180},
      {"Rolling Buildings", {kBuildings}, &CVector3::y, 180},
      {"Spinning Buildings", {kBuildings}, &CVector3::z, 180},
      {"borpaSpin", {kBuildings, kPlayer, kPeds, kCars}, &CVector3::z, 180},
      {"Sideways Buildings", {kBuildings}, &CVector3::x, 0, 90},
      {"admin he doing it sideways", {kCars, kPeds, kPlayer}, &CVector3::z, 0, 90},
  };
  for (const auto& c : cases) {
    for (int fps : {30, 60}) {
      SCOPED_TRACE(testing::Message() << c.effect << " at " << fps << " fps");
      sim::Configure({640, 480, fps});
      CChaosEffect* run = Start(c.effect);
      RunFrames(1);
      const float first = Rotation(c.targets[0]).*c.axis;
      RunFrames(fps / 2);  // half a game second
      for (Target t : kTargets) {
        const bool turned = std::find(c.targets.begin(), c.targets.end(), t) != c.targets.end();
        EXPECT_EQ(Switch(t), turned ? 1 : 0);
        if (!turned) ExpectVectorNear(Rotation(t), {0, 0, 0}, 0.0f, "not turned");
      }
      const float last = Rotation(c.targets[0]).*c.axis;
      if (c.perSecond == 0) {
        EXPECT_EQ(first, c.fixed);
        EXPECT_EQ(last, c.fixed);
      } else {
        EXPECT_NEAR(last - first, c.perSecond / 2, 0.01f);
      }
      for (Target t : c.targets) EXPECT_EQ(Rotation(t).*c.axis, last) << "every target alike";
      RunOut(run);  // its last tick turns on once more
      for (Target t : c.targets) EXPECT_EQ(Switch(t), 0);
      Start(c.effect);
      RunFrames(1);
      const float step = 180.0f / static_cast<float>(fps);
      if (c.perSecond != 0) {
        EXPECT_NEAR(Rotation(c.targets[0]).*c.axis, last + 2 * step, 0.01f) << "carried over";
      }
      for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
      RunFrames(1);
    }
  }
}

// "Warping World" breathes the world's width between a hundredth and twice over half a game second, at any rate.
TEST_F(EntityTransformsTest, WarpingWorldBreathesEveryHalfSecond) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    sim::Configure({640, 480, fps});
    CChaosEffect* run = Start("Warping World");
    float least = 10, most = 0;
    for (int frame = 0; frame < fps / 2; ++frame) {
      RunFrames(1);
      EXPECT_EQ(g_vBuildingScale.x, g_vBuildingScale.y);
      EXPECT_EQ(g_vBuildingScale.z, 1.0f);
      least = std::min(least, g_vBuildingScale.x);
      most = std::max(most, g_vBuildingScale.x);
    }
    EXPECT_GT(most, 1.9f);
    EXPECT_LT(least, 0.2f);
    EXPECT_EQ(g_bFixScaleToPlayer & g_bFixScaleToGround, 1);
    End(run);
    RunFrames(1);
  }
}

// A spin shows in the drawn matrix: a quarter-second of "Spinning Cars" turns the car's front 45 degrees (the
// angle is its own, so it is read back, not assumed).
TEST_F(EntityTransformsTest, TheDrawnMatrixTurnsByTheAngle) {
  Start("Spinning Cars");
  RunFrames(8);
  const float degrees = g_vCarRotation.z;
  const float a = degrees * 3.14159265f / 180.0f;
  ExpectVectorNear(Render(Entity(kCars)).Axis(CMatrix4::kForward), {-std::sin(a), std::cos(a), 0}, 1e-3f, "front");
}

TEST_F(EntityTransformsTest, RunningTogetherTheyMultiply) {
  Start("Tall Player");
  Start("Tiny Player");
  Start("Reverse Cars");
  Start("Flipped Cars");
  RunFrames(1);
  ExpectVectorNear(g_vPlayerScale, {0.5f, 0.5f, 1.0f}, 0.0f, "tall and tiny");
  ExpectVectorNear(g_vCarScale, {1, -1, -1}, 0.0f, "the two x mirrors cancel");
}

// Chaos switched off ends every run with its last tick and the next frame's reset: all drawn plain, the lifts back.
// While chaos merely cannot run (a cutscene), nothing resets: the last scales stay.
TEST_F(EntityTransformsTest, ChaosOffGivesEveryoneTheirPlainShape) {
  Start("Very Wide Player");
  Start("Hover Cars");
  Start("Flat Peds");
  Start("Tall Buildings");
  RunFrames(1);
  const HostAddr pad = GetLocalPlayerPad();
  kPadDisabledControls.Write(pad, 1);
  RunFrames(2);
  EXPECT_NEAR(DrawnScale(sim::PlayerPed()).x, 8.0f, 1e-4f) << "the gate shut: the scales stay";
  kPadDisabledControls.Write(pad, 0);

  ToggleChaos();
  RunFrames(2);
  for (Target t : kTargets) {
    EXPECT_EQ(Switch(t), 0);
    ExpectVectorNear(DrawnScale(Entity(t)), {1, 1, 1}, 1e-5f, "plain");
    ExpectVectorNear(Render(Entity(t)).Axis(CMatrix4::kPosition), Own(Entity(t)).Axis(CMatrix4::kPosition), 1e-4f, "in place");
  }
  EXPECT_EQ(g_fCarHoverHeight, 0.0f);
  EXPECT_EQ(g_fPedScaleHeightFactor, 1.0f);
  EXPECT_EQ(g_bFixScaleToPlayer | g_bFixScaleToGround, 0);
}

// What the player sees: a wide car, a tall building, a tiny world about him, a car a unit above the road.
TEST_F(EntityTransformsTest, TheWorldViewShowsTheShapes) {
  const auto width = [](const sim::DrawEntry* d) { return d->right - d->left; };
  const auto height = [](const sim::DrawEntry* d) { return d->bottom - d->top; };
  const HostAddr car = Entity(kCars), building = Entity(kBuildings);
  ASSERT_NE(sim::WorldDraw(car), nullptr);
  ASSERT_NE(sim::WorldDraw(building), nullptr);
  const sim::DrawEntry carPlain = *sim::WorldDraw(car), buildingPlain = *sim::WorldDraw(building);

  CChaosEffect* run = Start("Very Wide Cars");
  RunFrames(1);
  EXPECT_GT(width(sim::WorldDraw(car)), 2.5f * width(&carPlain));
  End(run);
  run = Start("Tall Buildings");
  RunFrames(1);
  EXPECT_GT(height(sim::WorldDraw(building)), 1.5f * height(&buildingPlain));
  End(run);
  // Scaled about him: a quarter of the size is drawn at the square root, half as tall and half as far.
  const CVector3 player = Own(sim::PlayerPed()).Axis(CMatrix4::kPosition);
  const float far = Own(building).m[CMatrix4::kPosition][1] - player.y;
  run = Start("Tiny World");
  RunFrames(1);
  EXPECT_NEAR(Render(building).m[CMatrix4::kPosition][1] - player.y, far / 2, 1e-3f);
  EXPECT_NEAR(Render(building).m[CMatrix4::kUp][2], 0.5f, 1e-5f);
  End(run);
  run = Start("Hover Cars");
  RunFrames(1);
  EXPECT_LT(sim::WorldDraw(car)->bottom, carPlain.bottom - 1.0f) << "drawn higher up the screen";
  End(run);
}

// The squash sound plays only on foot for the player and always for the cars; the song of "Rolling Player" only
// on foot and with music allowed; every one of them works with its file missing.
TEST_F(EntityTransformsTest, StartSounds) {
  const auto startsASound = [&](const char* effect) {
    const int before = sim::LiveAudioStreams();
    CChaosEffect* run = Start(effect);
    RunFrames(1);
    const bool played = sim::LiveAudioStreams() > before;
    End(run);
    return played;
  };
  CChaosEffect* missing = Start("Flat Player");
  RunFrames(1);
  EXPECT_EQ(g_vPlayerScale.z, 0.01f) << "without its file it squashes all the same";
  End(missing);

  for (const char* name : {"boowomp.mp3", "shootingstars.mp3", "wide.mp3"}) CopySound(name);
  EXPECT_TRUE(startsASound("Flat Player"));
  EXPECT_TRUE(startsASound("Flat Cars"));
  EXPECT_TRUE(startsASound("Rolling Player"));
  EXPECT_TRUE(startsASound("W I D E   C L A U D E"));
  g_bChaosDisableDMCAMusic = 1;
  EXPECT_FALSE(startsASound("Rolling Player"));
  g_bChaosDisableDMCAMusic = 0;
  EnterCar();
  EXPECT_FALSE(startsASound("Flat Player"));
  EXPECT_TRUE(startsASound("Flat Cars"));
  EXPECT_FALSE(startsASound("Rolling Player"));
  ScriptPedLeaveVehicle(kPedVehicle.Read(sim::PlayerPed()));
}

// "Float Above Cars": on foot nothing; in a car the player is drawn two units above his seat; the last tick
// puts it all away.
TEST_F(EntityTransformsTest, FloatAboveCarsLiftsThePlayerOnlyInACar) {
  CChaosEffect* run = Start("Float Above Cars");
  RunFrames(1);
  EXPECT_EQ(g_bPlayerScale, 0);
  EnterCar();
  RunFrames(1);
  const HostAddr player = sim::PlayerPed();
  EXPECT_EQ(g_bPlayerScale, 1);
  EXPECT_NEAR(Render(player).m[CMatrix4::kPosition][2], Own(player).m[CMatrix4::kPosition][2] + 2.0f, 1e-4f);
  RunOut(run);
  EXPECT_EQ(g_bPlayerScale | g_bPlayerScaleFixedLift, 0);
  EXPECT_EQ(g_fPlayerScaleFixedLift, 0.0f);
  ScriptPedLeaveVehicle(kPedVehicle.Read(player));
}

// Beside "Tall Player" started before it, "Float Above Cars" leaves the player's scaling on while he walks: he is
// drawn tall on foot, lifted in the car, tall again once he is out, and still tall after it ends.
TEST_F(EntityTransformsTest, FloatAboveCarsLeavesTallPlayerShowingOnFoot) {
  const HostAddr player = sim::PlayerPed();
  Start("Tall Player");
  CChaosEffect* floating = Start("Float Above Cars");
  RunFrames(2);
  EXPECT_NEAR(DrawnScale(player).z, 2.0f, 1e-4f) << "on foot";
  EnterCar();
  RunFrames(1);
  EXPECT_NEAR(Render(player).m[CMatrix4::kPosition][2], Own(player).m[CMatrix4::kPosition][2] + 2.0f, 1e-4f);
  ScriptPedLeaveVehicle(Entity(kCars));
  RunFrames(2);
  EXPECT_NEAR(DrawnScale(player).z, 2.0f, 1e-4f) << "out of the car again";
  RunOut(floating);
  RunFrames(1);
  EXPECT_NEAR(DrawnScale(player).z, 2.0f, 1e-4f) << "after it ended";
}

// "Which way do I go again?": on foot it waits with its clock still; in a car every vehicle is turned round in
// place and drawn mirrored (so it looks as it did); a car that comes later is neither turned nor mirrored, and
// another effect's stretch still reaches both; its last tick turns them back. Stopped while it waited, it leaves
// the vehicles as they were.
TEST_F(EntityTransformsTest, WhichWayTurnsTheVehiclesRoundAndBack) {
  const HostAddr car = Entity(kCars);
  const HostAddr other = sim::CreateVehicle(90, {800, -920, 35.75f});
  const CVector3 carAt = Own(car).Axis(CMatrix4::kPosition);
  CChaosEffect* run = Start("Which way do I go again?");
  RunFrames(2);
  const double waited = run->GetElapsed();
  RunFrames(10);
  EXPECT_EQ(run->GetElapsed(), waited) << "its clock still on foot";
  EXPECT_EQ(g_bCarScale, 0);
  ExpectVectorNear(Own(other).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-6f, "not turned yet");

  EnterCar();
  RunFrames(3);
  EXPECT_GT(run->GetElapsed(), waited);
  for (HostAddr v : {car, other}) {
    ExpectVectorNear(Own(v).Axis(CMatrix4::kForward), {0, -1, 0}, 1e-5f, "turned round");
    ExpectVectorNear(DrawnScale(v), {1, 1, 1}, 1e-5f, "drawn as before: mirrored on x and y");
  }
  ExpectVectorNear(Own(car).Axis(CMatrix4::kPosition), carAt, 1e-4f, "in place");
  EXPECT_EQ(g_bCarScale, 1);
  ExpectVectorNear(g_vCarScale, {1, 1, 1}, 0.0f, "only the turned ones are mirrored");
  // A car that comes while it runs was never turned: it is drawn as it stands, and its end leaves it as it is.
  const HostAddr later = sim::CreateVehicle(90, {790, -920, 35.75f});
  RunFrames(2);
  ExpectVectorNear(Render(later).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "the later car drawn facing its way");
  ExpectVectorNear(Render(other).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "a turned one drawn as before");
  CChaosEffect* wide = Start("Wide Cars");
  RunFrames(1);
  for (HostAddr v : {car, later}) ExpectVectorNear(DrawnScale(v), {2, 1, 1}, 1e-5f, "wide, turned or not");
  ExpectVectorNear(Render(later).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "and still not mirrored");
  End(wide);
  RunOut(run);
  for (HostAddr v : {car, other}) ExpectVectorNear(Own(v).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "back");
  ExpectVectorNear(Own(later).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "never turned, so not turned back");
  EXPECT_EQ(g_bCarScale, 0);
  ScriptPedLeaveVehicle(kPedVehicle.Read(sim::PlayerPed()));
  RunFrames(1);

  // Stopped from the menu while waiting on foot: nothing to turn back.
  run = Start("Which way do I go again?");
  RunFrames(2);
  End(run);
  for (HostAddr v : {car, other}) ExpectVectorNear(Own(v).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "never turned");
  // The next run turns them once more.
  run = Start("Which way do I go again?");
  EnterCar();
  RunFrames(1);
  ExpectVectorNear(Own(other).Axis(CMatrix4::kForward), {0, -1, 0}, 1e-5f, "turned by the next run");
  End(run);
  ExpectVectorNear(Own(other).Axis(CMatrix4::kForward), {0, 1, 0}, 1e-5f, "back");
  ScriptPedLeaveVehicle(kPedVehicle.Read(sim::PlayerPed()));
}

// "W I D E   C L A U D E": out of the car, the camera eight times as wide, looking back for two seconds then one
// frame ahead, walking on the d-pad with the rest of his controls zeroed. Its d-pad down comes out as up while he
// looks back: the trainer mirrors a pad looking behind on foot.
TEST_F(EntityTransformsTest, WideClaudeLooksBackThroughAWideCamera) {
  sim::SetPadConnected(0, true);  // the pad's words made anew every frame, as the game's are
  EnterCar();
  ASSERT_TRUE(IsPlayerInVehicle());
  CChaosEffect* run = Start("W I D E   C L A U D E");
  RunFrames(2);
  EXPECT_FALSE(IsPlayerInVehicle()) << "taken out";
  EXPECT_EQ(g_bCameraScale, 1);
  EXPECT_EQ(g_vCameraScale.x, 8.0f);
  const HostAddr pad = GetLocalPlayerPad();
  const auto word = [&](int n) { return kit::Read<int16_t>(pad + 2 * n); };
  EXPECT_EQ(word(19), 255) << "looking behind";
  EXPECT_EQ(word(8), 127) << "d-pad down, mirrored";
  for (int n : {15, 17, 14, 16, 0, 1, 10, 11, 9}) EXPECT_EQ(word(n), 0) << "word " << n;
  // 2 s of looking back (counting the first two frames), then a frame looking ahead, walking back.
  int ahead = 0;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    if (word(19) == 255) continue;
    ++ahead;
    EXPECT_EQ(word(9), 127);
    EXPECT_EQ(word(8), 0);
  }
  EXPECT_EQ(ahead, 1);
  RunOut(run);
  EXPECT_EQ(g_bCameraScale, 0);
}

}  // namespace
