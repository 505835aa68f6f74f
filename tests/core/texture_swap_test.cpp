// The texture swap at the host's bind site: the pictures that replace the world's textures, which flag wins, the
// host's 2D layer that is never swapped, the frozen world and the animated picture.
#include "core/texture_swap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "kit/device.h"
#include "sim/device/device.h"
#include "sim/device/host_textures.h"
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
    RunFrames(1);  // the host's 2D layer is now the exception list
  }

  // A texel of a bound texture; 0 for a texture the device did not make (the host's own, or none).
  static uint32_t Texel(void* texture, uint32_t x = 0, uint32_t y = 0) {
    if (texture == nullptr || sim::IsHostWorldTexture(texture)) return 0;
    auto* t = static_cast<kit::D3DTexture*>(texture);
    kit::D3DLockedRect locked{};
    if (kit::TextureLockRect(t, 0, &locked, nullptr, kit::kLockReadOnly) != kit::kD3DOk) return 0;
    const uint32_t texel = static_cast<const uint32_t*>(locked.bits)[y * (locked.pitch / 4) + x];
    kit::TextureUnlockRect(t, 0);
    return texel;
  }
  // What the device bound in the last frame's 3D pass (the world), and in its 2D layer after it.
  static std::vector<void*> WorldBinds() {
    std::vector<void*> out;
    for (void* t : sim::Log().boundTextures)
      if (t != FontSheet()) out.push_back(t);
    return out;
  }
  static void* FontSheet() {
    return const_cast<kit::D3DTexture*>(sim::device::HostTexture(sim::device::HostTextureId::kFont));
  }
  // Binds textures at the host's site outside a frame, as a busy part of the 3D pass would.
  static std::vector<void*> BindAll(const std::vector<void*>& textures) {
    sim::Log().boundTextures.clear();
    for (void* t : textures) sim::detail::BindHostTexture(t);
    return sim::Log().boundTextures;
  }
  static std::vector<void*> Fakes(int n) {
    std::vector<void*> out;
    for (int i = 1; i <= n; ++i) out.push_back(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7A000 + i)));
    return out;
  }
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
    const std::vector<void*> world = WorldBinds();
    ASSERT_FALSE(world.empty());
    for (void* t : world) EXPECT_EQ(Texel(t), c.corner);
    for (uint8_t* flag : c.flags) *flag = 0;
  }
  RunFrames(1);
  for (void* t : WorldBinds()) EXPECT_TRUE(sim::IsHostWorldTexture(t)) << "switched off, the host's own come back";
}

TEST_F(TextureSwapTest, TheLastSixteenBindsOfThePreviousFrameAreNeverSwapped) {
  g_bSwapTexMissing = 1;
  RunFrames(2);
  // The host's 2D layer (its font sheet, bound for every character) came last in the frame before.
  int fontBinds = 0;
  for (void* t : sim::Log().boundTextures) fontBinds += t == FontSheet();
  EXPECT_GE(fontBinds, kRecentTextureCount);
  for (void* t : g_aRecentTextures) EXPECT_EQ(t, FontSheet());

  // A texture among them keeps itself wherever it is bound; the others are swapped.
  const std::vector<void*> fakes = Fakes(3);
  g_aRecentTextures[7] = fakes[1];
  const std::vector<void*> bound = BindAll(fakes);
  EXPECT_EQ(Texel(bound[0]), kMissingCorner);
  EXPECT_EQ(bound[1], fakes[1]);
  EXPECT_EQ(Texel(bound[2]), kMissingCorner);
}

TEST_F(TextureSwapTest, FuckUpWorldShowsTheSixteenthCountedBindForEveryLaterOne) {
  g_bSwapTexFreeze = 1;
  const std::vector<void*> fakes = Fakes(20);
  // Counted from the frame's game-logic step; binds of the exception list do not count.
  g_nSwapFreezeCount = 0;
  g_aRecentTextures[0] = fakes[4];
  std::vector<void*> bound = BindAll(fakes);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(bound[i], fakes[i]) << i;
  for (int i = 17; i < 20; ++i) EXPECT_EQ(bound[i], fakes[16]) << i;
  EXPECT_EQ(g_nSwapFreezeCount, 19);

  // The next frame counts afresh; with another swap on, the captured bind is the swapped picture.
  RunFrames(1);
  g_bSwapTexGigachad = 1;
  g_nSwapFreezeCount = 0;
  g_aRecentTextures.fill(nullptr);
  bound = BindAll(fakes);
  for (void* t : bound) EXPECT_EQ(Texel(t), kGigachadCorner);
  EXPECT_EQ(Texel(g_pFrozenTexture), kGigachadCorner);
}

TEST_F(TextureSwapTest, TheAnimatedPictureShowsTheCurrentFrame) {
  g_bSwapTexUnaware = 1;
  for (int frame : {1, 2, 3}) {
    while (g_nUnawareFrame != frame) RunFrames(1);
    RunFrames(1);
    const int shown = g_nUnawareFrame;  // the frame the 3D pass of this step used
    for (void* t : WorldBinds()) {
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
  for (void* t : WorldBinds()) EXPECT_TRUE(sim::IsHostWorldTexture(t));
  std::filesystem::rename(GameDir() / "VelmoraAssets/pepega.bak", GameDir() / "VelmoraAssets/pepega.png");
  RunFrames(1);
  for (void* t : WorldBinds()) EXPECT_EQ(Texel(t), kPepegaCorner);
}

}  // namespace
