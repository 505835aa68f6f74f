// The simulated device on its own: the texture path the loader uses, buffer locks, resets, and the 3D pipeline
// (depth, culling, transforms) that the models draw through.
#include <atomic>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

#include "kit/device.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::SimTest;

class DeviceTest : public SimTest {
 protected:
  kit::D3DDevice* dev() { return sim::Device(); }
};

TEST_F(DeviceTest, TheHostKeepsItsDevicePointerInItsWord) {
  EXPECT_EQ(kit::HostD3DDevice(), sim::Device());
  EXPECT_NE(kit::kHostD3DDeviceWord.Read(), 0u);
}

TEST_F(DeviceTest, AManagedTextureWithAFullMipChainLocksEachLevel) {
  kit::D3DTexture* t = nullptr;
  ASSERT_EQ(kit::DeviceCreateTexture(dev(), 16, 4, 0, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &t), kit::kD3DOk);
  ASSERT_EQ(kit::TextureGetLevelCount(t), 5u);  // 16x4, 8x2, 4x1, 2x1, 1x1
  kit::D3DSurfaceDesc desc;
  ASSERT_EQ(kit::TextureGetLevelDesc(t, 2, &desc), kit::kD3DOk);
  EXPECT_EQ(desc.width, 4u);
  EXPECT_EQ(desc.height, 1u);
  EXPECT_EQ(desc.pool, kit::kPoolManaged);

  kit::D3DLockedRect locked;
  ASSERT_EQ(kit::TextureLockRect(t, 0, &locked, nullptr, 0), kit::kD3DOk);
  EXPECT_EQ(locked.pitch, 64);
  EXPECT_EQ(kit::TextureLockRect(t, 0, &locked, nullptr, 0), kit::kD3DErrInvalidCall);  // already locked
  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + 3 * locked.pitch)[15] = 0x80112233;
  ASSERT_EQ(kit::TextureUnlockRect(t, 0), kit::kD3DOk);
  EXPECT_EQ(sim::TexturePixel(t, 15, 3), 0x80112233u);

  // Managed objects survive a reset.
  EXPECT_TRUE(sim::ResetDevice());
  EXPECT_EQ(sim::TexturePixel(t, 15, 3), 0x80112233u);
  EXPECT_EQ(kit::TextureRelease(t), 0u);
  EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolManaged), 0);
}

TEST_F(DeviceTest, TexturesThatCannotBeMadeOrLockedSaySo) {
  kit::D3DTexture* t = reinterpret_cast<kit::D3DTexture*>(1);
  EXPECT_EQ(kit::DeviceCreateTexture(dev(), 0, 4, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &t), kit::kD3DErrInvalidCall);
  EXPECT_EQ(kit::DeviceCreateTexture(dev(), 4, 4, 1, 0, 894720068 /* DXT1 */, kit::kPoolManaged, &t),
            kit::kD3DErrInvalidCall);
  sim::FailDeviceCall(sim::DeviceCall::kCreateTexture);
  EXPECT_EQ(kit::DeviceCreateTexture(dev(), 4, 4, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &t),
            kit::kD3DErrOutOfVideoMemory);
  EXPECT_EQ(t, nullptr);
  // A default-pool texture that is not dynamic cannot be locked.
  ASSERT_EQ(kit::DeviceCreateTexture(dev(), 4, 4, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolDefault, &t), kit::kD3DOk);
  kit::D3DLockedRect locked;
  EXPECT_EQ(kit::TextureLockRect(t, 0, &locked, nullptr, 0), kit::kD3DErrInvalidCall);
  kit::TextureRelease(t);
}

TEST_F(DeviceTest, AResetFailsWhileDefaultPoolObjectsLiveAndTheDeviceStaysLost) {
  kit::D3DVertexBuffer* vb = nullptr;
  ASSERT_EQ(kit::DeviceCreateVertexBuffer(dev(), 240, 0x208, 0x142, kit::kPoolDefault, &vb), kit::kD3DOk);
  int afterResets = 0;
  static int* counter = nullptr;
  counter = &afterResets;
  kit::SubscribeAfterDeviceReset([] { ++*counter; });
  kit::DeviceSetRenderState(dev(), kit::kRsCullMode, kit::kCullNone);

  EXPECT_FALSE(sim::FireDeviceReset());
  EXPECT_TRUE(sim::IsDeviceLost());
  EXPECT_EQ(afterResets, 0);

  kit::VertexBufferRelease(vb);
  EXPECT_TRUE(sim::FireDeviceReset());
  EXPECT_FALSE(sim::IsDeviceLost());
  EXPECT_EQ(afterResets, 1);
  EXPECT_EQ(sim::CurrentDeviceState().renderStates[kit::kRsCullMode], kit::kCullCcw);  // defaults are back
}

TEST_F(DeviceTest, BufferLocksStayInsideTheBufferAndDiscardDropsTheOldContents) {
  kit::D3DIndexBuffer* ib = nullptr;
  ASSERT_EQ(kit::DeviceCreateIndexBuffer(dev(), 12, 0x208, kit::kFmtIndex16, kit::kPoolDefault, &ib), kit::kD3DOk);
  uint8_t* data = nullptr;
  EXPECT_EQ(kit::IndexBufferLock(ib, 8, 6, &data, 0), kit::kD3DErrInvalidCall);
  ASSERT_EQ(kit::IndexBufferLock(ib, 0, 0, &data, 0), kit::kD3DOk);  // size 0: the whole buffer
  std::memset(data, 0x11, 12);
  kit::IndexBufferUnlock(ib);
  ASSERT_EQ(kit::IndexBufferLock(ib, 4, 8, &data, kit::kLockDiscard), kit::kD3DOk);
  EXPECT_EQ(data[-4], 0xCD);
  kit::IndexBufferUnlock(ib);
  EXPECT_EQ(kit::IndexBufferUnlock(ib), kit::kD3DErrInvalidCall);
  kit::IndexBufferRelease(ib);
}

// A loading task makes, fills and releases objects while the game thread does the same and counts them: the
// device's object table and counters are kept under its lock, so nothing is lost, torn or freed twice.
TEST_F(DeviceTest, ObjectsMadeAndReleasedOnTwoThreadsAtOnceAreAllAccounted) {
  const sim::DeviceCounts before = sim::DeviceCallCounts();
  const int liveBefore = sim::LiveDeviceObjects(kit::kPoolManaged);
  constexpr int kRounds = 1500;
  std::atomic<int> failures = 0;
  std::latch start(2);
  const auto hammer = [&] {
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
      kit::D3DTexture* t = nullptr;
      kit::D3DVertexBuffer* vb = nullptr;
      kit::D3DIndexBuffer* ib = nullptr;
      kit::D3DLockedRect locked{};
      uint8_t* bytes = nullptr;
      bool ok = kit::DeviceCreateTexture(dev(), 8, 4, 0, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &t) == kit::kD3DOk &&
                kit::DeviceCreateVertexBuffer(dev(), 96, 0, kit::kFvfXyz, kit::kPoolManaged, &vb) == kit::kD3DOk &&
                kit::DeviceCreateIndexBuffer(dev(), 12, 0, kit::kFmtIndex16, kit::kPoolManaged, &ib) == kit::kD3DOk;
      ok = ok && kit::TextureGetLevelCount(t) == 4 && kit::TextureLockRect(t, 1, &locked, nullptr, 0) == kit::kD3DOk;
      if (ok) static_cast<uint32_t*>(locked.bits)[0] = static_cast<uint32_t>(i);
      ok = ok && kit::TextureUnlockRect(t, 1) == kit::kD3DOk &&
           kit::VertexBufferLock(vb, 0, 96, &bytes, 0) == kit::kD3DOk && kit::VertexBufferUnlock(vb) == kit::kD3DOk &&
           kit::IndexBufferLock(ib, 0, 12, &bytes, 0) == kit::kD3DOk && kit::IndexBufferUnlock(ib) == kit::kD3DOk;
      // What the game thread asks of the device in between.
      ok = ok && sim::LiveDeviceObjects(kit::kPoolManaged) >= liveBefore + 3 &&
           sim::DeviceCallCounts().texturesCreated > before.texturesCreated;
      if (!ok) ++failures;
      if (t != nullptr) kit::TextureRelease(t);
      if (vb != nullptr) kit::VertexBufferRelease(vb);
      if (ib != nullptr) kit::IndexBufferRelease(ib);
    }
  };
  std::thread task(hammer);
  hammer();
  task.join();
  EXPECT_EQ(failures, 0);
  const sim::DeviceCounts after = sim::DeviceCallCounts();
  EXPECT_EQ(after.texturesCreated, before.texturesCreated + 2 * kRounds);
  EXPECT_EQ(after.vertexBuffersCreated, before.vertexBuffersCreated + 2 * kRounds);
  EXPECT_EQ(after.indexBuffersCreated, before.indexBuffersCreated + 2 * kRounds);
  EXPECT_EQ(sim::LiveDeviceObjects(kit::kPoolManaged), liveBefore);
}

// ---- the 3D pipeline, as the models use it ----

struct ModelVertex {
  float x, y, z, nx, ny, nz;
  uint32_t diffuse;
  float u, v;
};

class DevicePipelineTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    sim::detail::BeginCameraUpdate();  // the frame and its depth as the host clears them, with nothing drawn yet
  }

  // Draws triangles of model vertices (format 0x152, 32-bit indices) with a perspective camera at the origin
  // looking down +z; everything else as the device has it.
  void Draw(const std::vector<ModelVertex>& vertices, const std::vector<uint32_t>& indices) {
    kit::D3DVertexBuffer* vb = nullptr;
    kit::D3DIndexBuffer* ib = nullptr;
    ASSERT_EQ(kit::DeviceCreateVertexBuffer(dev(), vertices.size() * 36, 0x208, 0x152, kit::kPoolDefault, &vb), 0);
    ASSERT_EQ(kit::DeviceCreateIndexBuffer(dev(), indices.size() * 4, 0x208, kit::kFmtIndex32, kit::kPoolDefault, &ib), 0);
    uint8_t* data;
    kit::VertexBufferLock(vb, 0, 0, &data, kit::kLockDiscard);
    std::memcpy(data, vertices.data(), vertices.size() * 36);
    kit::VertexBufferUnlock(vb);
    kit::IndexBufferLock(ib, 0, 0, &data, kit::kLockDiscard);
    std::memcpy(data, indices.data(), indices.size() * 4);
    kit::IndexBufferUnlock(ib);
    // Projection: 90 degrees wide and high, near 1, far 100.
    const float zf = 100.0f, zn = 1.0f;
    const kit::D3DMatrix projection = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, zf / (zf - zn), 1}, {0, 0, -zn * zf / (zf - zn), 0}}};
    kit::DeviceSetTransform(dev(), kit::kTransformProjection, &projection);
    const kit::D3DMatrix identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    kit::DeviceSetTransform(dev(), kit::kTransformView, &identity);
    kit::DeviceSetVertexShader(dev(), 0x152);
    kit::DeviceSetStreamSource(dev(), 0, vb, 36);
    kit::DeviceSetIndices(dev(), ib, 0);
    kit::DeviceSetTexture(dev(), 0, nullptr);
    kit::DeviceSetRenderState(dev(), kit::kRsLighting, 0);
    EXPECT_EQ(kit::DeviceDrawIndexedPrimitive(dev(), kit::kPrimTriangleList, 0, vertices.size(), 0, indices.size() / 3), 0);
    kit::VertexBufferRelease(vb);
    kit::IndexBufferRelease(ib);
  }

  // A square facing the camera at depth z, half-size h, clockwise as seen.
  static std::vector<ModelVertex> Square(float z, float h, uint32_t colour) {
    return {{-h, h, z, 0, 0, -1, colour, 0, 0}, {h, h, z, 0, 0, -1, colour, 1, 0},
            {h, -h, z, 0, 0, -1, colour, 1, 1}, {-h, -h, z, 0, 0, -1, colour, 0, 1}};
  }
};

TEST_F(DevicePipelineTest, TheNearerSurfaceWinsWhateverTheDrawOrder) {
  Draw(Square(5, 1, 0xFF0000FF), {0, 1, 2, 0, 2, 3});    // near, blue: covers the middle fifth
  Draw(Square(10, 4, 0xFFFF0000), {0, 1, 2, 0, 2, 3});   // far, red, bigger: behind
  EXPECT_EQ(sim::FramePixel(320, 240), 0xFF0000FFu);
  EXPECT_EQ(sim::FramePixel(320 + 100, 240), 0xFFFF0000u);  // outside the near square, inside the far one
  EXPECT_EQ(sim::FramePixel(5, 5), 0xFF87B5D8u);
  const sim::DrawEntry& far = sim::DrawLog().back();
  EXPECT_NEAR(far.left, 320 - 0.4f * 320, 0.01);
  EXPECT_NEAR(far.right, 320 + 0.4f * 320, 0.01);
}

TEST_F(DevicePipelineTest, CounterClockwiseTrianglesAreCulledByDefault) {
  Draw(Square(5, 1, 0xFF00FF00), {0, 2, 1, 0, 3, 2});
  EXPECT_EQ(sim::FramePixel(320, 240), 0xFF87B5D8u);
  kit::DeviceSetRenderState(dev(), kit::kRsCullMode, kit::kCullNone);
  Draw(Square(5, 1, 0xFF00FF00), {0, 2, 1, 0, 3, 2});
  EXPECT_EQ(sim::FramePixel(320, 240), 0xFF00FF00u);
}

TEST_F(DevicePipelineTest, GeometryBehindTheCameraIsClippedAtTheNearPlane) {
  // A floor strip from behind the camera to far ahead: only the part in front shows, in the lower half.
  std::vector<ModelVertex> strip = {{-1, -1, -5, 0, 1, 0, 0xFFFFFF00, 0, 0}, {1, -1, -5, 0, 1, 0, 0xFFFFFF00, 0, 0},
                                    {1, -1, 50, 0, 1, 0, 0xFFFFFF00, 0, 0}, {-1, -1, 50, 0, 1, 0, 0xFFFFFF00, 0, 0}};
  kit::DeviceSetRenderState(dev(), kit::kRsCullMode, kit::kCullNone);
  Draw(strip, {0, 1, 2, 0, 2, 3});
  EXPECT_EQ(sim::FramePixel(320, 300), 0xFFFFFF00u);
  EXPECT_EQ(sim::FramePixel(320, 200), 0xFF87B5D8u);
  EXPECT_GE(sim::DrawLog().back().bottom, 479.0f);
}

}  // namespace
