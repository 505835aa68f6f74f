// The frame loop, in the host's fixed order, and the events the host reaches on demand.
#include <cstring>

#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim {
namespace detail {
namespace {

HostAddr HudTextKey() {
  static const HostAddr key = [] {
    const HostAddr at = HeapAlloc(8, 4);
    std::memcpy(kit::HostPtr(at), "FEC_MOU", 8);
    return at;
  }();
  return key;
}

void UpdateInput() {
  // The host keeps last frame's mouse record beside this frame's; a wheel notch shows for one frame.
  State& s = S();
  std::memcpy(kit::HostPtr(kMouseRecordPrev), kit::HostPtr(kMouseRecord), kMouseRecordSize);
  kMouseWheelUp.Write(kMouseRecord, s.pendingWheel > 0 ? 1 : 0);
  kMouseWheelDown.Write(kMouseRecord, s.pendingWheel < 0 ? 1 : 0);
  s.pendingWheel = 0;
}

void AdvanceFrameClock() {
  // Steps of whole nanoseconds that add up exactly: after N frames the clock has moved N/fps seconds.
  State& s = S();
  const int64_t f = static_cast<int64_t>(s.frame) - 1;  // the frame that just ended
  s.nanos += (f + 1) * 1'000'000'000LL / s.options.fps - f * 1'000'000'000LL / s.options.fps;
  kTimeInMilliseconds.Write(static_cast<uint32_t>(s.nanos / 1'000'000));
}

}  // namespace

void RunOneFrame() {
  ClearDrawLog();
  ClearEvents();
  RecordEvent("input update");
  UpdateInput();
  RunSite(kGameProcessSite);
  PlaceCamera();
  Log().cameraResult = RunSite(kCameraProcessSite, std::function<float()>([] { return kCameraQueryC(kTheCamera.Addr()); }));
  ClearToSky();
  RunSite(kWorld3DRenderSite);
  RunSite(kPostRenderSite);
  RunSite(kTimedDecaySite);
  const HostAddr text = RunSite(kTextLookupSite, kTheText.Addr(), HudTextKey());
  Log().lastLookedUpText = kit::HostPtr<const char16_t>(text);
  RecordEvent("hud");
  DrawHostHud(Log().lastLookedUpText);
  RunSite(kFrameSite);
  RecordEvent("present");
  ++S().frame;
  AdvanceFrameClock();
}

namespace {
std::vector<std::pair<const char*, void (*)()>>& BootSteps() {
  static std::vector<std::pair<const char*, void (*)()>> steps;
  return steps;
}
}  // namespace

BootStep::BootStep(const char* name, void (*step)()) { BootSteps().emplace_back(name, step); }

void RunBootSteps() {
  for (const auto& [name, step] : BootSteps()) step();
}

}  // namespace detail

void Configure(const Options& options) {
  detail::S().options = options;
  Boot();
  detail::ApplyOptions();
}

namespace detail {
void ApplyOptions() {
  const Options& options = S().options;
  kScreenMaxWidth.Write(kScreenRecord, options.width);
  kScreenMaxHeight.Write(kScreenRecord, options.height);
  kScreenWidth.Write(kScreenRecord, options.width);
  kScreenHeight.Write(kScreenRecord, options.height);
  kTimeStep.Write(50.0f / static_cast<float>(options.fps));
}
}  // namespace detail

const Options& CurrentOptions() { return detail::S().options; }

void RunFrames(int count) {
  Boot();
  for (int i = 0; i < count; ++i) detail::RunOneFrame();
}

uint64_t FrameCount() { return detail::S().frame; }

void KeyDown(int vk) {
  if (vk > 0 && vk < 256) detail::S().keys[vk] = true;
}
void KeyUp(int vk) {
  if (vk > 0 && vk < 256) detail::S().keys[vk] = false;
}
bool IsKeyHeld(int vk) { return vk > 0 && vk < 256 && detail::S().keys[vk]; }
void SetGameInForeground(bool inFront) { detail::S().gameInForeground = inFront; }

void SetPadConnected(int pad, bool connected) { detail::S().padConnected.at(pad) = connected; }
void SetPadState(int pad, const kit::XInputGamepad& gamepad) {
  detail::S().pads.at(pad) = gamepad;
  ++detail::S().padPackets.at(pad);
}
kit::XInputGamepad PadState(int pad) { return detail::S().pads.at(pad); }
void SetPadFailure(int pad, uint32_t error) { detail::S().padError.at(pad) = error; }
int PadPollCount(int pad) { return detail::S().padPolls.at(pad); }
void MoveMouseWheel(int notches) { detail::S().pendingWheel += notches; }

bool FireDeviceReset() {
  for (auto* callback : detail::S().beforeReset) callback();
  // The host resets the device between the two notifications; a failed reset leaves it lost, unannounced.
  if (!ResetDevice()) return false;
  for (auto* callback : detail::S().afterReset) callback();
  return true;
}

void ReachAutosaveTrigger() { detail::RunSite(kAutosaveTriggerSite); }
int32_t ReachSaveMenu() { return detail::RunSite(kSaveMenuSite); }
void ReachPlayerRespawn() { detail::RunSite(kPlayerRespawnSite, std::function<void()>([] {})); }

void DropMoney(float x, float y, float z, uint32_t amount) {
  detail::RunSite(kMoneyPickupSite, x, y, z, 3u, uint8_t{0}, amount);
}

}  // namespace sim
