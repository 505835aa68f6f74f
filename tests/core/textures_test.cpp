/*
 * Tests the loading of picture files into managed device textures, and the cache that shares them
 * by path. The fixture gives each test the game's pictures in the game directory, and the tests
 * then read back texels, log text and the simulated device's counts of textures made and still
 * alive. The first tests check what a good, damaged or device-refused load leaves behind, the
 * later ones how often the cache loads a path. The last two run loads on several threads, released
 * together by a latch and joined before their results are read.
 */
#include "core/textures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <set>
#include <thread>

#include "core/queues.h"
#include "kit/texture_loader.h"
#include "sim/device/device.h"
#include "tests/support/bytes.h"
#include "tests/support/sim_fixture.h"

namespace {

class TexturesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The recursive option brings along the jesus subfolder that the stored-levels test reads;
    // without it only the files directly in the folder would be copied.
    std::filesystem::copy(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets",
                          GameDir() / "VelmoraAssets", std::filesystem::copy_options::recursive);
  }
  // Exact expectations such as 0 or 1 count on this standing at zero when a test starts; the
  // frame-drawing test compares with a baseline instead.
  static int TexturesMade() { return sim::DeviceCallCounts().texturesCreated; }
};

// Shift 24 picks alpha, 16 red, 8 green and 0 blue, so 0x80FFFFFF at shift 24 gives 128. The
// result is signed so that differences between channels can go below zero.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Every sample picture (four quadrants: red, green, blue, white or half-transparent white) as a texture.
TEST_F(TexturesTest, EachFormatLoadsAtItsSizeWithItsPixelsAndAFullMipChain) {
  // The paths mix both slashes and upper and lower case on purpose, as all of them must load.
  // alpha tells whether the fourth quadrant is half transparent or opaque, and tolerance is the
  // allowed difference per channel: 0 but for the JPEG, whose compression is lossy.
  struct Case {
    const char* path;
    int width, height;
    bool alpha;
    int tolerance;
  } cases[] = {
      {"VelmoraAssets\\pattern.png", 64, 32, true, 0}, {"VelmoraAssets\\pattern.jpg", 64, 32, false, 6},
      {"VelmoraAssets\\pattern.bmp", 45, 20, false, 0}, {"VelmoraAssets/pattern.dib", 30, 18, false, 0},
      {"VelmoraAssets\\pattern.tga", 64, 32, true, 0}, {"VelmoraAssets\\PATTERN.PPM", 40, 24, false, 0},
      {"velmoraassets\\pattern.dds", 64, 32, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    kit::D3DTexture* texture = nullptr;
    int width = 0, height = 0;
    ASSERT_TRUE(LoadTextureFromFile(c.path, &texture, &width, &height));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);

    const uint32_t expected[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, c.alpha ? 0x80FFFFFFu : 0xFFFFFFFFu};
    // The low bit of q picks the right half and the high bit the lower half, and the sample is
    // taken at the middle of that quadrant, away from its edges. In the 45 by 20 picture q = 3
    // reads x = 33, y = 15.
    for (int q = 0; q < 4; ++q) {
      const uint32_t x = static_cast<uint32_t>(q % 2 ? c.width * 3 / 4 : c.width / 4);
      const uint32_t y = static_cast<uint32_t>(q / 2 ? c.height * 3 / 4 : c.height / 4);
      const uint32_t got = sim::TexturePixel(texture, x, y);
      for (int shift : {0, 8, 16, 24}) EXPECT_NEAR(Channel(got, shift), Channel(expected[q], shift), c.tolerance) << q;
    }

    // A full chain halves down to 1 by 1, so 64 by 32 has seven levels. The last level is checked
    // for its size as well, since a count alone would not show where the chain ends.
    const uint32_t levels = kit::TextureGetLevelCount(texture);
    EXPECT_EQ(levels, kit::MipLevelCount(c.width, c.height));
    kit::D3DSurfaceDesc last{};
    ASSERT_EQ(kit::TextureGetLevelDesc(texture, levels - 1, &last), kit::kD3DOk);
    EXPECT_EQ(last.width, 1u);
    EXPECT_EQ(last.height, 1u);
    EXPECT_EQ(last.pool, kit::kPoolManaged);
    EXPECT_EQ(last.format, kit::kFmtA8R8G8B8);
    // The second level still shows the top left quadrant's colour.
    kit::D3DLockedRect locked{};
    ASSERT_EQ(kit::TextureLockRect(texture, 1, &locked, nullptr, kit::kLockReadOnly), kit::kD3DOk);
    const uint32_t corner = static_cast<const uint32_t*>(locked.bits)[0];
    kit::TextureUnlockRect(texture, 1);
    for (int shift : {0, 8, 16, 24}) EXPECT_NEAR(Channel(corner, shift), Channel(expected[0], shift), c.tolerance);
    kit::TextureRelease(texture);
  }
}

// Copies one level out as a flat list, row after row. It counts on rows of 32-bit texels with no
// padding between them, as the pitch is not looked at. If the level cannot be described or locked
// the list is empty, which fails the comparison with the expected texels.
std::vector<uint32_t> LevelTexels(kit::D3DTexture* texture, uint32_t level) {
  kit::D3DSurfaceDesc desc{};
  kit::D3DLockedRect locked{};
  if (kit::TextureGetLevelDesc(texture, level, &desc) != kit::kD3DOk ||
      kit::TextureLockRect(texture, level, &locked, nullptr, kit::kLockReadOnly) != kit::kD3DOk)
    return {};
  const auto* bits = static_cast<const uint32_t*>(locked.bits);
  std::vector<uint32_t> texels(bits, bits + size_t{desc.width} * desc.height);
  kit::TextureUnlockRect(texture, level);
  return texels;
}

// A DDS file's own levels reach the texture as they are, even where a filter would give something else; the
// levels it does not store are filtered from the last one it does.
TEST_F(TexturesTest, StoredMipLevelsBecomeTheTexturesLevels) {
  testing_support::Bytes file;
  // The header takes 128 bytes and announces an 8 by 8 DXT1 picture with two stored levels; the
  // blocks of both levels must follow it directly, largest level first.
  file.Text("DDS ").U32(124).U32(0x21007).U32(8).U32(8).U32(0).U32(0).U32(2).Zeros(44);
  file.U32(32).U32(0x4).Text("DXT1").Zeros(20).U32(0x401008).Zeros(16);
  // A DXT1 block covers 4 by 4 texels with two 16-bit colours and 32 bits of indices. Indices of
  // zero choose the first colour everywhere, so 0xF800 fills a block with red and 0x001F with
  // blue. The 8 by 8 level needs four blocks, the 4 by 4 level one.
  for (int block = 0; block < 4; ++block) file.U16(0xF800).U16(0).U32(0);  // 8 by 8 red
  file.U16(0x001F).U16(0).U32(0);                                           // 4 by 4 blue
  WriteGameFile("Stored/two.dds", file.AsString());
  kit::D3DTexture* texture = nullptr;
  ASSERT_TRUE(LoadTextureFromFile("Stored\\two.dds", &texture, nullptr, nullptr));
  ASSERT_EQ(kit::TextureGetLevelCount(texture), 4u);
  // The levels are 8, 4, 2 and 1 texels wide. Level 1 is blue only if the stored one was used, and
  // levels 2 and 3 only if they were filtered from it; a chain built from level 0 would be red
  // throughout.
  for (uint32_t level = 0; level < 4; ++level)
    EXPECT_EQ(LevelTexels(texture, level), std::vector<uint32_t>((8u >> level) * (8u >> level), level == 0 ? 0xFFFF0000u : 0xFF0000FFu))
        << level;
  kit::TextureRelease(texture);

  // The chasing character's textures: every stored level exactly, the rest of the chain filtered.
  for (const char* name : {"accs_diff_000_a_uni", "berd_diff_000_a_whi", "hair_diff_000_a_whi", "head_diff_000_a_whi",
                           "lowr_diff_000_a_whi", "uppr_diff_000_a_whi"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadGameFile(std::string("VelmoraAssets/jesus/") + name + ".dds");
    std::vector<kit::Picture> stored;
    // The expected texels come from the same decoder and filter the kit offers, so this part
    // checks which levels the loader uses, not the decoding itself.
    ASSERT_TRUE(kit::DecodeDdsLevels(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), stored));
    int width = 0, height = 0;
    ASSERT_TRUE(LoadTextureFromFile((std::string("VelmoraAssets\\jesus\\") + name + ".dds").c_str(), &texture, &width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    ASSERT_EQ(kit::TextureGetLevelCount(texture), 7u);
    kit::Picture expected;
    for (uint32_t level = 0; level < 7; ++level) {
      // expected carries over from one level to the next: past the stored levels each picture is
      // filtered from the one before it. This needs at least one stored level, or the first step
      // would filter an empty picture.
      expected = level < stored.size() ? stored[level] : kit::NextMipLevel(expected);
      EXPECT_EQ(LevelTexels(texture, level), expected.pixels) << level;
    }
    kit::TextureRelease(texture);
  }
}

TEST_F(TexturesTest, MissingOrMalformedFilesGiveNoTextureAndTouchNothing) {
  const std::string samples[] = {"pattern.png", "pattern.jpg", "pattern.bmp", "pattern.dib",
                                 "pattern.tga", "pattern.ppm", "pattern.dds"};
  // No such file, a folder, and a name with a sound file's extension.
  std::vector<std::string> paths = {"VelmoraAssets\\nothing.png", "VelmoraAssets", "VelmoraAssets\\turbo.wav"};
  for (const auto& name : samples) {
    // Each sample cut in half, and its header alone.
    const std::string whole = ReadGameFile("VelmoraAssets/" + name);
    WriteGameFile("Broken/half_" + name, whole.substr(0, whole.size() / 2));
    WriteGameFile("Broken/head_" + name, whole.substr(0, 20));
    paths.push_back("Broken\\half_" + name);
    paths.push_back("Broken\\head_" + name);
  }
  WriteGameFile("Broken/empty.png", "");
  paths.push_back("Broken\\empty.png");

  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // A marker that is never dereferenced. It differs from null so that a loader which clears its
    // output on failure is caught too; the sizes of -5 and -6 serve the same end.
    auto* untouched = reinterpret_cast<kit::D3DTexture*>(0x1234);
    kit::D3DTexture* texture = untouched;
    int width = -5, height = -6;
    EXPECT_FALSE(LoadTextureFromFile(path.c_str(), &texture, &width, &height));
    EXPECT_EQ(texture, untouched);
    EXPECT_EQ(width, -5);
    EXPECT_EQ(height, -6);
  }
  // Zero means that every one of these loads gave up before a texture was made, so a bad file
  // costs the device nothing.
  EXPECT_EQ(TexturesMade(), 0);
}

TEST_F(TexturesTest, ADeviceFailureGivesNoTextureAndLeaksNone) {
  const int live = sim::LiveDeviceObjects(kit::kPoolManaged);
  // When the lock fails the texture already exists, so the loader has to release it; the count of
  // live objects shows whether it did.
  for (sim::DeviceCall call : {sim::DeviceCall::kCreateTexture, sim::DeviceCall::kLockTexture}) {
    sim::FailDeviceCall(call);
    kit::D3DTexture* texture = nullptr;
    EXPECT_FALSE(LoadTextureFromFile("VelmoraAssets\\pattern.png", &texture, nullptr, nullptr));
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolManaged), live);
  }
  // Without both size outputs the size is not written.
  kit::D3DTexture* texture = nullptr;
  int width = -1;
  EXPECT_TRUE(LoadTextureFromFile("VelmoraAssets\\pattern.png", &texture, &width, nullptr));
  EXPECT_EQ(width, -1);
}

TEST_F(TexturesTest, TheCacheLoadsEachPathOnceAndLogsAMissingOneOnce) {
  kit::D3DTexture* first = AcquireModelTexture("VelmoraAssets\\pattern.tga");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(AcquireModelTexture("VelmoraAssets\\pattern.tga"), first);
  EXPECT_EQ(AcquireModelTexture("VelmoraAssets\\absent.png"), nullptr);
  EXPECT_EQ(AcquireModelTexture("VelmoraAssets\\absent.png"), nullptr);
  // Four requests make one texture: the repeat returns the same pointer, and the missing file is
  // remembered as failed, which also keeps the log to a single line.
  EXPECT_EQ(TexturesMade(), 1);
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"), "Failed to find texture VelmoraAssets\\absent.png\n");
  // Held while the cache's entries are read. They stand in the order of first request: the loaded
  // picture with two references, then the absent one marked as failed.
  std::lock_guard list(g_ModelTextureListMutex);
  ASSERT_EQ(g_ModelTextureCache.size(), 2u);
  EXPECT_EQ(g_ModelTextureCache[0].refs, 2);
  EXPECT_EQ(g_ModelTextureCache[1].failed, 1);
}

// Loading tasks and the game thread ask for the same textures at once: one load per path, one texture each.
TEST_F(TexturesTest, TasksSharingTheCacheLoadEachPathOnce) {
  const std::string paths[] = {"VelmoraAssets\\pattern.png", "VelmoraAssets\\pattern.bmp",
                               "VelmoraAssets\\pattern.dds", "VelmoraAssets\\gone.tga"};
  constexpr int kTasks = 8;
  std::latch start(kTasks);
  // Sized before the threads start, so each task appends to its own list and no lock is needed.
  std::vector<std::vector<kit::D3DTexture*>> seen(kTasks);
  std::vector<std::thread> tasks;
  for (int t = 0; t < kTasks; ++t) {
    // Task t starts at path t % 4, so with eight tasks each path is the first request of two of
    // them, and the loads collide right after the latch opens.
    tasks.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int round = 0; round < 20; ++round)
        for (int i = 0; i < 4; ++i) seen[t].push_back(AcquireModelTexture(paths[(i + t) % 4]));
    });
  }
  for (auto& task : tasks) task.join();
  EXPECT_EQ(TexturesMade(), 3);
  std::set<kit::D3DTexture*> distinct;
  for (const auto& list : seen) distinct.insert(list.begin(), list.end());
  EXPECT_EQ(distinct.size(), 4u);  // three textures and null
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"), "Failed to find texture VelmoraAssets\\gone.tga\n");
}

// Loading tasks make, fill and release textures while the game thread makes its own and draws queued images.
TEST_F(TexturesTest, TexturesLoadOffTheGameThreadWhileFramesDraw) {
  kit::D3DTexture* shown = nullptr;
  ASSERT_TRUE(LoadTextureFromFile("VelmoraAssets\\pattern.png", &shown, nullptr, nullptr));
  // The left and top edges are 0, so pixel (4, 4), read at the end, falls within this picture.
  QueueImageByEdges(shown, 0.0f, 0.5f, 0.0f, 0.5f, 255, 255, 255, 255);
  RunFrames(1);  // the overlay makes its own textures on its first image
  // Both baselines are taken after the first frame, so the shown picture and the overlay's
  // textures are left out of the sums below.
  const int madeBefore = TexturesMade();
  const int liveBefore = sim::LiveDeviceObjects(kit::kPoolManaged);
  constexpr int kTasks = 4, kLoads = 60, kFrames = 40;
  // The extra count is for the game thread, which arrives too, so that its frames start together
  // with the loads.
  std::latch start(kTasks + 1);
  // Shared by all the tasks, hence atomic; it is checked on the game thread once they are joined.
  std::atomic<int> failures = 0;
  std::vector<std::thread> tasks;
  for (int t = 0; t < kTasks; ++t) {
    tasks.emplace_back([&] {
      start.arrive_and_wait();
      for (int i = 0; i < kLoads; ++i) {
        kit::D3DTexture* texture = nullptr;
        if (!LoadTextureFromFile("VelmoraAssets\\pattern.bmp", &texture, nullptr, nullptr)) ++failures;
        else kit::TextureRelease(texture);
      }
    });
  }
  start.arrive_and_wait();
  for (int frame = 0; frame < kFrames; ++frame) {
    kit::D3DTexture* own = nullptr;
    ASSERT_TRUE(LoadTextureFromFile("VelmoraAssets\\pattern.tga", &own, nullptr, nullptr));
    QueueImageByEdges(shown, 0.0f, 0.5f, 0.0f, 0.5f, 255, 255, 255, 255);
    RunFrames(1);
    kit::TextureRelease(own);
  }
  for (auto& task : tasks) task.join();
  EXPECT_EQ(failures, 0);
  // 4 tasks of 60 loads and one load in each of 40 frames make 280 textures. All of them are
  // released again, so the live count must return to its baseline.
  EXPECT_EQ(TexturesMade(), madeBefore + kTasks * kLoads + kFrames);
  EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolManaged), liveBefore);
  EXPECT_EQ(sim::FramePixel(4, 4), 0xFFFF0000u);  // the shown picture's red quadrant
}

}  // namespace
