// The texture swap at the game's texture bind: the pictures that replace the world's textures, which flag wins, the
// host's 2D layer that is never swapped, the frozen world, the animated picture, and RenderWare's own record of
// each stage, which must not keep a picture where the game's texture comes back.
#include "core/texture_swap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "kit/device.h"
#include "kit/host_routines.h"
#include "sim/device/device.h"
#include "sim/device/host_textures.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

// A picture by its first texel (ARGB), as tools/make-assets draws them.
constexpr uint32_t kGigachadCorner = 0xFF6E461E, kMorbCorner = 0xFF140A1E, kPepegaCorner = 0xFF50963C,
                   kMissingCorner = 0xFFFF00DC, kUnawareField = 0xFF14285A;

class TextureSwapTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets", GameDir() / "VelmoraAssets");
    // The HUD's text line too, so that its prints end the frame with more binds of the font sheet than the list holds.
    sim::ShowHudTextLine(true);
    RunFrames(1);  // the host's 2D layer is now the exception list
  }

  // A texel of a device texture; 0 for a texture the device did not make (the host's own, or none).
  static uint32_t Texel(const void* texture, uint32_t x = 0, uint32_t y = 0) {
    if (texture == nullptr || sim::IsHostWorldTexture(texture)) return 0;
    auto* t = static_cast<kit::D3DTexture*>(const_cast<void*>(texture));
    kit::D3DLockedRect locked{};
    if (kit::TextureLockRect(t, 0, &locked, nullptr, kit::kLockReadOnly) != kit::kD3DOk) return 0;
    const uint32_t texel = static_cast<const uint32_t*>(locked.bits)[y * (locked.pitch / 4) + x];
    kit::TextureUnlockRect(t, 0);
    return texel;
  }
  // What the last frame's 3D pass drew the world with: each of its draws' texture.
  static std::vector<const void*> WorldDrawnWith() {
    std::vector<const void*> out;
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kWorld) out.push_back(e.texture);
    return out;
  }
  static HostAddr FontSheet() { return sim::detail::HostRwTexture(sim::device::HostTextureId::kFont); }
  static const void* Stage(uint32_t stage) { return sim::CurrentDeviceState().textures[stage]; }
  // Binds textures through the game's texture bind outside a frame, as a busy part of the 3D pass would: what each
  // left on the device's stage 0.
  static std::vector<const void*> BindAll(const std::vector<HostAddr>& textures) {
    std::vector<const void*> shown;
    for (HostAddr t : textures) {
      sim::detail::BindHostTexture(t);
      shown.push_back(Stage(0));
    }
    return shown;
  }
  // RenderWare textures of the host's, each standing for a device texture of its own (sampled white).
  static std::vector<HostAddr> Fakes(int n) {
    std::vector<HostAddr> out;
    for (int i = 1; i <= n; ++i) out.push_back(sim::CreateRwTexture(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7A000 + i))));
    return out;
  }
  static const void* Own(HostAddr texture) { return sim::RwTextureDeviceTexture(texture); }
};

TEST_F(TextureSwapTest, TheLastSwapSwitchedOnWinsOverTheWholeWorld) {
  struct Case {
    const char* name;
    std::vector<uint8_t*> flags;
    uint32_t corner;
  } const cases[] = {
      {"gigachad", {&g_bSwapTexGigachad}, kGigachadCorner},
      {"morb", {&g_bSwapTexMorb}, kMorbCorner},
      {"gigachad and morb", {&g_bSwapTexGigachad, &g_bSwapTexMorb}, kMorbCorner},
      {"morb and pepega", {&g_bSwapTexMorb, &g_bSwapTexPepega}, kPepegaCorner},
      {"all four", {&g_bSwapTexMissing, &g_bSwapTexGigachad, &g_bSwapTexPepega, &g_bSwapTexMorb}, kMissingCorner},
      {"missing and unaware", {&g_bSwapTexMissing, &g_bSwapTexUnaware}, kUnawareField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint8_t* flag : c.flags) *flag = 1;
    RunFrames(1);
    const std::vector<const void*> world = WorldDrawnWith();
    ASSERT_FALSE(world.empty());
    for (const void* t : world) EXPECT_EQ(Texel(t), c.corner);
    for (uint8_t* flag : c.flags) *flag = 0;
  }
  RunFrames(1);
  for (const void* t : WorldDrawnWith()) EXPECT_TRUE(sim::IsHostWorldTexture(t)) << "switched off, the host's own come back";
  EXPECT_EQ(sim::Log().textureBindFaults, 0);
}

TEST_F(TextureSwapTest, TheLastSixteenBindsOfThePreviousFrameAreNeverSwapped) {
  g_bSwapTexMissing = 1;
  RunFrames(2);
  // The host's 2D layer (its font sheet, bound for every character) came last in the frame before.
  int fontBinds = 0;
  for (HostAddr t : sim::Log().textureBinds) fontBinds += t == FontSheet();
  EXPECT_GE(fontBinds, kRecentTextureCount);
  for (HostAddr t : g_aRecentTextures) EXPECT_EQ(t, FontSheet());

  // A texture among them keeps itself wherever it is bound; the others are swapped.
  const std::vector<HostAddr> fakes = Fakes(3);
  g_aRecentTextures[7] = fakes[1];
  const std::vector<const void*> shown = BindAll(fakes);
  EXPECT_EQ(Texel(shown[0]), kMissingCorner);
  EXPECT_EQ(shown[1], Own(fakes[1]));
  EXPECT_EQ(Texel(shown[2]), kMissingCorner);
}

TEST_F(TextureSwapTest, FuckUpWorldShowsTheSixteenthCountedBindForEveryLaterOne) {
  g_bSwapTexFreeze = 1;
  const std::vector<HostAddr> fakes = Fakes(20);
  // Counted from the frame's game-logic step; binds of the exception list do not count.
  g_nSwapFreezeCount = 0;
  g_aRecentTextures[0] = fakes[4];
  std::vector<const void*> shown = BindAll(fakes);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(shown[i], Own(fakes[i])) << i;
  for (int i = 17; i < 20; ++i) EXPECT_EQ(shown[i], Own(fakes[16])) << i;
  EXPECT_EQ(g_nSwapFreezeCount, 19);
  // Each bind is counted as the game made it, whatever it showed.
  EXPECT_EQ(std::vector<HostAddr>(g_vTexturesBoundThisFrame.end() - 20, g_vTexturesBoundThisFrame.end()), fakes);

  // The next frame counts afresh; with another swap on, the captured bind is the swapped picture.
  RunFrames(1);
  g_bSwapTexGigachad = 1;
  g_nSwapFreezeCount = 0;
  g_aRecentTextures.fill(0);
  shown = BindAll(fakes);
  for (const void* t : shown) EXPECT_EQ(Texel(t), kGigachadCorner);
  EXPECT_EQ(Texel(g_FrozenTexture.picture), kGigachadCorner);
}

// RenderWare skips a bind of the texture it last bound on a stage. Where the swap put a picture over that texture,
// the next bind of it that is not swapped (the texture now among the last binds, or the swap switched off) must
// still reach the device: the stage is emptied first, then bound for real; a picture on one stage leaves the
// others alone.
TEST_F(TextureSwapTest, AStageThatShowedAPictureShowsTheGamesTextureAgain) {
  struct Case {
    const char* name;
    void (*leave)(HostAddr texture);
  } const cases[] = {
      {"among the last binds", [](HostAddr texture) { g_aRecentTextures[3] = texture; }},
      {"the swap switched off", [](HostAddr) { g_bSwapTexMissing = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr texture = Fakes(1)[0];
    g_aRecentTextures.fill(0);
    g_bSwapTexMissing = 1;
    EXPECT_EQ(Texel(BindAll({texture})[0]), kMissingCorner);
    c.leave(texture);
    sim::Log().textureBinds.clear();
    EXPECT_EQ(BindAll({texture, texture}), (std::vector<const void*>{Own(texture), Own(texture)}));
    EXPECT_EQ(sim::Log().textureBinds, (std::vector<HostAddr>{0, texture, texture})) << "emptied once, then bound";
  }

  g_aRecentTextures.fill(0);
  g_bSwapTexMissing = 1;
  const HostAddr onStage1 = Fakes(1)[0];
  const void* stage0 = Stage(0);
  EXPECT_EQ(kRwD3D8SetTexture(onStage1, 1), 1);
  EXPECT_EQ(Texel(Stage(1)), kMissingCorner);
  EXPECT_EQ(Stage(0), stage0);
  g_bSwapTexMissing = 0;
  EXPECT_EQ(sim::Log().textureBindFaults, 0);
}

TEST_F(TextureSwapTest, TheAnimatedPictureShowsTheCurrentFrame) {
  g_bSwapTexUnaware = 1;
  for (int frame : {1, 2, 3}) {
    ASSERT_TRUE(RunFramesWhile([&] { return g_nUnawareFrame != frame; }, testing_support::FramesFor(60000.0f)));
    RunFrames(1);
    const int shown = g_nUnawareFrame;  // the frame the 3D pass of this step used
    for (const void* t : WorldDrawnWith()) {
      // Frame n's picture carries its bar at x = 5n and n dots along the top.
      EXPECT_EQ(Texel(t, static_cast<uint32_t>(shown) * 5, 32), 0xFFF0F0F0u) << shown;
      EXPECT_EQ(Texel(t, static_cast<uint32_t>(shown) * 5 - 5, 3), 0xFFF0F0F0u) << shown;
      EXPECT_EQ(Texel(t, static_cast<uint32_t>(shown) * 5 + 10, 3), kUnawareField) << shown;
    }
  }
}

TEST_F(TextureSwapTest, APictureThatCannotBeLoadedLeavesTheBindAndIsTriedAgain) {
  std::filesystem::rename(GameDir() / "VelmoraAssets/pepega.png", GameDir() / "VelmoraAssets/pepega.bak");
  g_bSwapTexPepega = 1;
  RunFrames(1);
  for (const void* t : WorldDrawnWith()) EXPECT_TRUE(sim::IsHostWorldTexture(t));
  std::filesystem::rename(GameDir() / "VelmoraAssets/pepega.bak", GameDir() / "VelmoraAssets/pepega.png");
  RunFrames(1);
  for (const void* t : WorldDrawnWith()) EXPECT_EQ(Texel(t), kPepegaCorner);
}

}  // namespace
