// What the module makes on the game's device across a resolution change: RenderWare shut down, its device ended
// and a new one made, no Reset between. Everything made on the device before goes before it ends, nothing of it is
// used after, and the module draws on the new device at the new size.
#include <cmath>
#include <filesystem>
#include <string>

#include "core/overlay.h"
#include "kit/device.h"
#include "minigames/lawn/lawn_level.h"
#include "minigames/minigame_steps.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/highway.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/rhythm/song_list.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "tests/support/effect_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNewWidth = 800, kNewHeight = 600;

class DeviceObjectsTest : public testing_support::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    fs::copy(fs::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
             fs::copy_options::recursive);
    RunFrames(1);
  }

  // Every texture drawn with is the host's own or one the current device made.
  static testing::AssertionResult DrawsOnlyWithTheCurrentDevice() {
    for (const sim::DrawEntry& e : sim::DrawLog()) {
      if (e.texture == nullptr || sim::IsHostWorldTexture(e.texture) || sim::MadeOnCurrentDevice(e.texture)) continue;
      return testing::AssertionFailure() << "a draw with a texture the current device did not make";
    }
    return testing::AssertionSuccess();
  }
  static int Shown(bool (*shows)(const sim::DrawEntry&)) {
    int n = 0;
    for (const sim::DrawEntry& e : sim::DrawLog()) n += shows(e) && sim::MadeOnCurrentDevice(e.texture);
    return n;
  }
};

// "Forced Geoguessr": the target's picture through the overlay, where the effect puts it on the new screen.
bool ShowsGeoguessrPicture(const sim::DrawEntry& e) {
  const float aspect = static_cast<float>(kNewWidth) / kNewHeight;
  const float left = 0.013541667f * 1.7777777f / aspect * kNewWidth, right = 0.3234375f * 1.7777777f / aspect * kNewWidth;
  const float top = 0.42777777f * kNewHeight, bottom = 0.73703706f * kNewHeight;
  return e.kind == sim::DrawKind::kTriangles && std::fabs(e.left - left) < 2 && std::fabs(e.right - right) < 2 &&
         std::fabs(e.top - top) < 2 && std::fabs(e.bottom - bottom) < 2;
}
// "Spawn Griefer Jesus": the figure's models with their textures.
bool ShowsModel(const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kTriangles && e.texture != nullptr; }
// "GIGACHAD": the world's entities show the swap's picture.
bool ShowsSwappedPicture(const sim::DrawEntry& e) { return e.kind == sim::DrawKind::kWorld && e.texture != nullptr; }
// The lawn game's lawn, through the overlay.
bool ShowsLawn(const sim::DrawEntry& e) {
  return e.kind == sim::DrawKind::kTriangles && e.texture == LawnPicture("bg")->texture;
}
// The rhythm game's fretboard, through the overlay.
bool ShowsFretboard(const sim::DrawEntry& e) {
  return e.kind == sim::DrawKind::kTriangles && e.texture == g_apRhythmTextures[kTexFretboard];
}

// The song select's choice of the first sample song: the fretboard shows from then on.
void PlayFirstSong() {
  g_sChartPath = std::string(kSongFolder) + "lanes_of_glass.chart";
  g_sSelectedSongFile = "lanes_of_glass.ogg";
  BeginSong();
}

TEST_F(DeviceObjectsTest, WhatIsMadeOnTheDeviceGoesWithItAndComesBackOnTheNewOne) {
  const struct Case {
    const char* effect;
    const char* what;
    bool (*shows)(const sim::DrawEntry&);
    void (*play)() = nullptr;   // what the player does after the start for the pictures to show
    void (*leave)() = nullptr;  // what ends it before the next case (one minigame at a time)
  } cases[] = {
      {"Forced Geoguessr", "the overlay and a file texture", ShowsGeoguessrPicture},
      {"Spawn Griefer Jesus", "a 3D model's buffers and textures", ShowsModel},
      {"GIGACHAD", "a swapped picture", ShowsSwappedPicture},
      {"Minigame: Plants vs Zombies", "the lawn game's pictures", ShowsLawn, nullptr, EndLawnDefence},
      {"Minigame: Guitar Hero", "the rhythm game's pictures", ShowsFretboard, PlayFirstSong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.effect);
    RunFrames(1);
    if (c.play != nullptr) c.play();
    RunFrames(2);
    ASSERT_GT(sim::LiveDeviceObjects(kit::kPoolManaged) + sim::LiveDeviceObjects(kit::kPoolDefault), 0);
    const sim::EndedDevices before = sim::LeftOnEndedDevices();

    ASSERT_TRUE(sim::ChangeResolution(kNewWidth, kNewHeight));
    EXPECT_EQ(sim::LeftOnEndedDevices().objects, before.objects) << "everything made on the device went before it";
    EXPECT_EQ(sim::LeftOnEndedDevices().references, 0);
    RunFrames(3);
    EXPECT_TRUE(DrawsOnlyWithTheCurrentDevice());
    EXPECT_GT(Shown(c.shows), 0) << "drawn on the new device";
    EXPECT_EQ(sim::DeviceReferences(), 0) << "no reference of the module's own";
    // The next case starts on a screen of the first size again.
    ASSERT_TRUE(sim::ChangeResolution(640, 480));
    RunFrames(1);
    EXPECT_EQ(sim::LeftOnEndedDevices().objects, 0);
    if (c.leave != nullptr) c.leave();
  }
}

// The new device's Reset still tells the module: the overlay's default-pool objects go and come back around it.
TEST_F(DeviceObjectsTest, ADeviceResetAfterAResolutionChangeStillReleasesTheOverlay) {
  Start("Forced Geoguessr");
  RunFrames(2);
  ASSERT_TRUE(IsOverlayCreated());
  ASSERT_TRUE(sim::ChangeResolution(kNewWidth, kNewHeight));
  RunFrames(2);
  ASSERT_GT(sim::LiveDeviceObjects(kit::kPoolDefault), 0);
  EXPECT_TRUE(sim::FireDeviceReset());
  EXPECT_FALSE(sim::IsDeviceLost());
  RunFrames(1);
  EXPECT_GT(Shown(ShowsGeoguessrPicture), 0);
}

// Before the overlay exists, the two calls have nothing to do (as at the game's start).
TEST_F(DeviceObjectsTest, AResolutionChangeBeforeAnythingWasMadeMakesNothing) {
  ASSERT_FALSE(IsOverlayCreated());
  const sim::DeviceCounts made = sim::DeviceCallCounts();
  ASSERT_TRUE(sim::ChangeResolution(kNewWidth, kNewHeight));
  EXPECT_FALSE(IsOverlayCreated());
  EXPECT_EQ(sim::DeviceCallCounts().texturesCreated, 0);
  EXPECT_EQ(made.texturesCreated, 0);
  RunFrames(2);
  EXPECT_EQ(sim::LeftOnEndedDevices().objects, 0);
}

}  // namespace
