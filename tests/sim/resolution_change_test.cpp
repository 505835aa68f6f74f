// A resolution change in the simulated host: RenderWare shut down and started again around a new engine, whose
// device is a new one at a new address, with a new render camera and frame raster at the screen's new size; the
// device before is gone, and a call on it or on what was made on it counts as a host fault.
#include "kit/device.h"
#include "kit/host_raster.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "sim/device/device.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::InOrder;
using testing_support::SimTest;

class ResolutionChangeTest : public SimTest {
 protected:
  static HostAddr RenderCamera() { return kCameraRenderCamera.Read(kTheCamera.Addr()); }
  static HostAddr FrameRaster() { return kCameraFrameRaster.Read(kRenderSceneCamera.Read(kRenderScene.Addr())); }
};

TEST_F(ResolutionChangeTest, ANewDeviceCameraAndRasterStandAtTheNewSize) {
  RunFrames(1);
  kit::D3DDevice* const before = sim::Device();
  const uint32_t recordBefore = kit::kHostD3DDeviceWord.Read();
  const HostAddr cameraBefore = RenderCamera(), rasterBefore = FrameRaster();

  ASSERT_TRUE(sim::ChangeResolution(800, 600));
  EXPECT_TRUE(InOrder(sim::Events(), {"resolution change", "site ShutdownRenderWareSite", "host ShutdownRenderWare",
                                      "site InitialiseRenderWareSite", "host InitialiseRenderWare"}));
  EXPECT_NE(sim::Device(), before);
  EXPECT_EQ(kit::HostD3DDevice(), sim::Device());
  EXPECT_NE(kit::kHostD3DDeviceWord.Read(), recordBefore);
  EXPECT_EQ(kit::Read<HostAddr>(recordBefore), 0u) << "the record before has no method table any more";
  EXPECT_NE(RenderCamera(), cameraBefore);
  EXPECT_NE(FrameRaster(), rasterBefore);
  EXPECT_EQ(RenderCamera(), kRenderSceneCamera.Read(kRenderScene.Addr()));
  EXPECT_EQ(kRasterWidth.Read(FrameRaster()), 800);
  EXPECT_EQ(kRasterHeight.Read(FrameRaster()), 600);
  EXPECT_EQ(kScreenMaxWidth.Read(kScreenRecord), 800);
  EXPECT_EQ(kScreenMaxHeight.Read(kScreenRecord), 600);
  EXPECT_EQ(kScreenWidth.Read(kScreenRecord), 800);
  EXPECT_EQ(kScreenHeight.Read(kScreenRecord), 600);
  const kit::D3DViewport viewport = sim::CurrentDeviceState().viewport;
  EXPECT_EQ(viewport.width, 800u);
  EXPECT_EQ(viewport.height, 600u);

  // The world is drawn over the whole new screen.
  RunFrames(1);
  EXPECT_NE(sim::FramePixel(799, 599), 0u);
  EXPECT_EQ(sim::LeftOnEndedDevices().devices, 1);
}

TEST_F(ResolutionChangeTest, ASizeTheFrameBufferCannotHoldChangesNothing) {
  kit::D3DDevice* const before = sim::Device();
  for (const auto& [width, height] : {std::pair{63, 480}, {640, 4097}, {0, 0}}) {
    EXPECT_FALSE(sim::ChangeResolution(width, height)) << width << "x" << height;
  }
  EXPECT_EQ(sim::Device(), before);
  EXPECT_EQ(kScreenMaxWidth.Read(kScreenRecord), 640);
}

// What the game would follow into freed memory: the device before, and what was made on it.
TEST_F(ResolutionChangeTest, ACallOnTheDeviceBeforeOrItsObjectsIsAHostFault) {
  kit::D3DDevice* const before = sim::Device();
  kit::D3DTexture* texture = nullptr;
  ASSERT_EQ(kit::DeviceCreateTexture(before, 4, 4, 1, 0, kit::kFmtA8R8G8B8, kit::kPoolManaged, &texture), kit::kD3DOk);
  kit::D3DVertexBuffer* buffer = nullptr;
  ASSERT_EQ(kit::DeviceCreateVertexBuffer(before, 64, 0, 0x142, kit::kPoolDefault, &buffer), kit::kD3DOk);
  ASSERT_EQ(kit::DeviceAddRef(before), 2u);
  ASSERT_TRUE(sim::ChangeResolution(1024, 768));
  EXPECT_EQ(sim::LeftOnEndedDevices().objects, 2);
  EXPECT_EQ(sim::LeftOnEndedDevices().references, 1);
  EXPECT_EQ(sim::EndedDeviceCalls(), 0);

  ExpectHostFaults();
  EXPECT_NE(kit::DeviceSetRenderState(before, kit::kRsLighting, 0), kit::kD3DOk);
  kit::D3DLockedRect locked;
  EXPECT_NE(kit::TextureLockRect(texture, 0, &locked, nullptr, 0), kit::kD3DOk);
  kit::DeviceSetTexture(sim::Device(), 0, texture);  // on the new device: refused, as it would crash
  EXPECT_EQ(sim::CurrentDeviceState().textures[0], nullptr);
  EXPECT_NE(kit::DeviceSetStreamSource(sim::Device(), 0, buffer, 24), kit::kD3DOk);
  EXPECT_EQ(sim::EndedDeviceCalls(), 4);
  bool named = false;
  for (const sim::FaultCount& f : sim::HostFaults()) named |= f.count == 4;
  EXPECT_TRUE(named);
}

}  // namespace
