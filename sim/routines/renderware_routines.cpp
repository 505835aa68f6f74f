// RenderWare's teardown and start. Another resolution chosen in the game's menu makes RenderWare again, between
// frames: Terminate3D, whose first instruction is the call of ShutdownRenderWare at ShutdownRenderWareSite, then the
// engine's end with its Direct3D device (no Reset), a new engine with a new device, and Initialise3D's call of
// InitialiseRenderWare at InitialiseRenderWareSite, which makes the new camera and frame raster.
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "sim/device/objects.h"
#include "sim/sim.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

// The scene's camera goes, with the world, the fonts and the HUD's textures (the simulated host draws those from
// its own, which need nothing made again).
void ShutdownRenderWare() {
  RecordEvent("host ", kShutdownRenderWare.name);
  DestroyRenderCamera();
}

void InitialiseRenderWare() {
  RecordEvent("host ", kInitialiseRenderWare.name);
  MakeRenderCamera();
}

void BindRenderWareRoutines() {
  kShutdownRenderWare.Simulate(ShutdownRenderWare);
  kInitialiseRenderWare.Simulate(InitialiseRenderWare);
  WriteCall(kShutdownRenderWareSite.addr, kShutdownRenderWareSite.callee);
  WriteCall(kInitialiseRenderWareSite.addr, kInitialiseRenderWareSite.callee);
}

const BootStep kBoot{"renderware routines", &BindRenderWareRoutines};

}  // namespace
}  // namespace detail

bool ChangeResolution(int width, int height) {
  if (width < kMinScreenSide || height < kMinScreenSide || width > kMaxScreenSide || height > kMaxScreenSide)
    return false;
  Boot();
  RecordEvent("resolution change");
  detail::RunSite(kShutdownRenderWareSite);
  device::EndDevice();
  detail::S().options.width = width;
  detail::S().options.height = height;
  detail::ApplyOptions();
  device::StartNewDevice();
  detail::ForgetBoundTextures();
  detail::RunSite(kInitialiseRenderWareSite);
  return true;
}

}  // namespace sim
