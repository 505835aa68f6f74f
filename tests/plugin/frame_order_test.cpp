// The order of the plug-in's work inside the host, read from the simulated host's one event log: what the
// module does at load, the steps of a frame, and what the host gets back from the redirected sites.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/device.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

using FrameOrderTest = testing_support::SimTest;
using testing_support::InOrder;

std::string Write(HostAddr addr, int bytes) { return testing_support::WriteEvent(addr, bytes); }

// The loader ran the module's entry before the first test; no frame has run since. Subscribing redirects the
// device's Reset (its method-table slot), the first write.
TEST_F(FrameOrderTest, TheNotificationsAreSubscribedBeforeAnyHostCodeIsWritten) {
  const auto events = sim::Events();
  const HostAddr resetSlot = kit::Read<HostAddr>(kit::kHostD3DDeviceWord.Read()) + kit::kDeviceResetSlot * 4;
  ASSERT_TRUE(InOrder(events, {Write(resetSlot, 4), Write(kWorld3DRenderSite.addr, 5), Write(kSetTransformSites[0].addr, 5),
                               Write(kSaveMenuSite.addr, 5), Write(kFilterFlagPointerOperand, 4),
                               Write(kFilterNopSites[0], 6), Write(kFilterNopSites[2], 6),
                               Write(kFrameSite.addr, 5), Write(kGameProcessSite.addr, 5),
                               Write(kCameraProcessCallSite.addr, 5)}));
  const auto firstWrite = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.starts_with("write ");
  });
  ASSERT_NE(firstWrite, events.end());
  EXPECT_EQ(*firstWrite, Write(resetSlot, 4)) << "the patch block and the redirections come after the subscriptions";
}

TEST_F(FrameOrderTest, AFrameRunsItsStepsInTheHostsOrderAndEachWorkerBeforeTheHostRoutine) {
  RunFrames(2);
  EXPECT_TRUE(InOrder(sim::Events(), {
      "input update",
      // The game's scripts, fires and explosions come before the cranes' call, where the game step runs.
      "host GameProcess", "site ScriptParametersSite", "host ScriptCollectParameters",
      "site GameProcessSite", "worker GameProcessSite", "host UpdateCranes", "site PadOverrideSites",
      // The camera step after the camera's whole process, which sets the drawn field of view after its derivation.
      "site CameraProcessCallSite", "host CameraProcess", "site CameraDeriveSite", "host CameraDeriveValues",
      "host CameraSetFov", "worker CameraProcessCallSite", "host CameraDeriveValues",
      // The game sets its far clip just before the scene; the camera's transforms come before the 3D pass, so
      // the module's own 3D there draws with this frame's view.
      "host CameraSetFarClip",
      "site SetTransformSites", "host DeviceSetTransform 2", "SetTransformSites returned 1",
      "site SetTransformSites", "host DeviceSetTransform 3", "SetTransformSites returned 1",
      "site World3DRenderSite", "host World3DRender",
      "site SetTransformSites", "host DeviceSetTransform 256", "SetTransformSites returned 1",
      "worker RwD3D8SetTexture", "host RwD3D8SetTexture",
      "site EntityScalingSite", "worker EntityScalingSite", "host EntityRender",
      "site PostRenderSite", "worker PostRenderSite", "host PostRender",
      // The 2D pass: the frame work first, then the game's HUD and its radar.
      "2D pass", "site FrameSite", "worker FrameSite", "host FrameEnd",
      "site TextLookupSite", "host TextLookup", "hud",
      "site TimedDecaySite", "worker TimedDecaySite", "host TimedDecay",
      "present"}));
  // On demand: the autosave trigger's worker, then the host's routine.
  sim::ReachAutosaveTrigger();
  EXPECT_TRUE(InOrder(sim::Events(), {"present", "site AutosaveTriggerSite", "worker AutosaveTriggerSite",
                                      "host AutosaveTrigger"}));
}

// The game runs its process's steps (the game step's and the camera's among them) only while it is not paused,
// and draws the world (the 3D pass) and its 2D pass (the frame work, then its HUD and radar) only with its front-end
// menu shut and the screen not fully faded; the post-render runs in every frame.
TEST_F(FrameOrderTest, ThePauseTheMenuAndTheFadeHoldTheirPartsOfTheFrame) {
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
    bool process, drawn;
  } const cases[] = {
      {"nothing held", [](bool) {}, true, true},
      {"the player's pause", [](bool on) { kUserPause.Write(on ? 1 : 0); }, false, true},
      {"the code pause", [](bool on) { kCodePause.Write(on ? 1 : 0); }, false, true},
      {"the front-end menu", [](bool on) { kFrontEndMenuOpen.Write(kFrontEndMenu, on ? 1 : 0); }, true, false},
      {"the screen fully faded", [](bool on) { sim::SetScreenFullyFaded(on); }, true, false},
  };
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold(true);
    RunFrames(1);
    const std::vector<std::string> events = sim::Events();
    const auto ran = [&](const char* event) { return testing_support::CountEvents(events, event) == 1; };
    EXPECT_EQ(ran("worker GameProcessSite"), c.process);
    EXPECT_EQ(ran("host ScriptCollectParameters"), c.process);
    EXPECT_EQ(ran("worker CameraProcessCallSite"), c.process);
    EXPECT_EQ(ran("worker FrameSite"), c.drawn);
    EXPECT_EQ(ran("hud"), c.drawn);
    EXPECT_EQ(ran("worker TimedDecaySite"), c.drawn);
    EXPECT_EQ(ran("host World3DRender"), c.drawn);
    EXPECT_TRUE(ran("worker PostRenderSite"));
    c.hold(false);
  }
}

// The hook answers the host with the host routine's own result, failure included.
TEST_F(FrameOrderTest, TheTransformHooksResultReachesTheHost) {
  RunFrames(1);
  const HostAddr matrix = sim::detail::HeapAlloc(64);
  EXPECT_EQ(sim::detail::RunSite(kSetTransformSites[1], 2, matrix), 1);
  EXPECT_EQ(sim::detail::RunSite(kSetTransformSites[1], 9, matrix), 0);  // a type the device refuses
  EXPECT_TRUE(InOrder(sim::Events(), {"site SetTransformSites", "host DeviceSetTransform 2", "SetTransformSites returned 1",
                                      "site SetTransformSites", "host DeviceSetTransform 9",
                                      "SetTransformSites returned 0"}));
}

}  // namespace
