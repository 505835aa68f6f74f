// The frame loop, in the host's fixed order, and the events the host reaches on demand.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <iterator>
#include <span>

#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_script.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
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

// Mouse buttons by their virtual keys.
constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkMButton = 0x04, kVkXButton1 = 0x05, kVkXButton2 = 0x06;

void UpdateMouse() {
  // The host keeps last frame's mouse record beside this frame's; a wheel notch and a move show for one frame.
  State& s = S();
  std::memcpy(kit::HostPtr(kMouseRecordPrev), kit::HostPtr(kMouseRecord), kMouseRecordSize);
  const auto held = [&](int vk) { return static_cast<uint8_t>(s.keys[vk] ? 1 : 0); };
  kMouseLeftButton.Write(kMouseRecord, held(kVkLButton));
  kMouseRightButton.Write(kMouseRecord, held(kVkRButton));
  kMouseMiddleButton.Write(kMouseRecord, held(kVkMButton));
  kMouseExtraButton1.Write(kMouseRecord, held(kVkXButton1));
  kMouseExtraButton2.Write(kMouseRecord, held(kVkXButton2));
  kMouseWheelUp.Write(kMouseRecord, s.pendingWheel > 0 ? 1 : 0);
  kMouseWheelDown.Write(kMouseRecord, s.pendingWheel < 0 ? 1 : 0);
  kMouseMoveX.Write(kMouseRecord, s.pendingMouseX);
  kMouseMoveY.Write(kMouseRecord, s.pendingMouseY);
  s.pendingWheel = 0;
  s.pendingMouseX = s.pendingMouseY = 0.0f;
}

using namespace pad_words;

int16_t StickWord(int16_t axis) { return static_cast<int16_t>(axis / 256); }

// The host's keyboard record: a word a key, 255 while held.
void UpdateKeyboardRecord() {
  const State& s = S();
  const auto word = [&](int vk) { return static_cast<int16_t>(vk > 0 && s.keys[vk] ? 255 : 0); };
  for (uint32_t i = 0; i < 12; ++i) kit::Write(kKeyboardFunctionKeys.At(kKeyboardState, i), word(0x70 + static_cast<int>(i)));
  for (uint32_t c = 0; c < 256; ++c) {
    const bool known = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    kit::Write(kKeyboardStandardKeys.At(kKeyboardState, c), static_cast<int16_t>(known ? word(static_cast<int>(c)) : 0));
  }
  for (uint32_t i = 0; i < std::size(kKeyboardOtherKeyOrder); ++i)
    kit::Write(kKeyboardOtherKeys.At(kKeyboardState, i), word(kKeyboardOtherKeyOrder[i]));
}

// The words the pad's XInput state gives: sticks / 256 (up negative), triggers 0-255, buttons 255 while held.
void PadWordsOfState(const kit::XInputGamepad& state, int16_t (&words)[kPadControlWordCount]) {
  words[kStickX] = StickWord(state.thumbLX);
  words[kStickY] = static_cast<int16_t>(-StickWord(state.thumbLY));  // the host's up is negative
  words[kLookX] = StickWord(state.thumbRX);
  words[kLookY] = static_cast<int16_t>(-StickWord(state.thumbRY));
  words[kLookLeft] = state.leftTrigger;
  words[kLookRight] = state.rightTrigger;
  const struct {
    uint16_t bit;
    PadWord word;
  } buttons[] = {
      {kit::kXInputLeftShoulder, kLeftShoulder1},
      {kit::kXInputRightShoulder, kAimOrHandbrake},
      {kit::kXInputDpadUp, kDpadUp},
      {kit::kXInputDpadDown, kDpadDown},
      {kit::kXInputDpadLeft, kDpadLeft},
      {kit::kXInputDpadRight, kDpadRight},
      {kit::kXInputStart, kPause},
      {kit::kXInputBack, kChangeCameraView},
      {kit::kXInputX, kBrakeOrJump},
      {kit::kXInputY, kEnterExit},
      {kit::kXInputA, kGasOrSprint},
      {kit::kXInputB, kFire},
      {kit::kXInputLeftThumb, kHorn},
      {kit::kXInputRightThumb, kLookBehind},
  };
  for (const auto& button : buttons)
    if (state.buttons & button.bit) words[button.word] = 255;
}

// The keyboard as the game maps it onto the local player's pad (sim choice, by what the player is doing): on foot
// W/S/A/D the left stick, Space sprint (cross), Shift jump (square), F enter and leave (triangle), C crouch (the
// left stick's press), the left mouse button fire (circle); in a vehicle W the gas (cross), S the brake (square),
// A/D the steering, Space the handbrake (right shoulder), F leave, H the horn (the left stick's press), the left mouse
// button the vehicle's fire (circle).
struct KeyWord {
  int vk;
  PadWord word;
  int16_t value;
};
constexpr KeyWord kOnFootKeys[] = {
    {'W', kStickY, -128},   {'S', kStickY, 128},      {'A', kStickX, -128},
    {'D', kStickX, 128},    {' ', kGasOrSprint, 255}, {0x10, kBrakeOrJump, 255},
    {'F', kEnterExit, 255}, {'C', kHorn, 255},        {0x01, kFire, 255},
};
constexpr KeyWord kInVehicleKeys[] = {
    {'W', kGasOrSprint, 255},    {'S', kBrakeOrJump, 255}, {'A', kStickX, -128}, {'D', kStickX, 128},
    {' ', kAimOrHandbrake, 255}, {'F', kEnterExit, 255},   {'H', kHorn, 255},    {0x01, kFire, 255},
};

// At the start of every frame the game moves each pad's words to last frame's and makes them again from its devices,
// so a word the module wrote after the last update is gone (pads facts): pad 0 from a connected controller with the
// keyboard's held keys over it, pad 1 zeroed, as in the released game. While the front-end menu is open no key or
// mouse button reaches pad 0.
void UpdatePadRecords() {
  const State& s = S();
  const HostAddr player = PlayerPed();
  const bool inVehicle = player != 0 && VehicleSatIn(player) != 0;
  const bool menuOpen = kFrontEndMenuOpen.Read(kFrontEndMenu) != 0;
  for (uint32_t index = 0; index < kPadRecordCount; ++index) {
    const HostAddr pad = kPads.Addr() + index * kPadSize;
    std::memmove(kit::HostPtr(pad + kPadPreviousWords), kit::HostPtr(pad), kPadControlWordCount * 2);
    int16_t words[kPadControlWordCount] = {};
    if (index == 0 && s.padConnected[0]) PadWordsOfState(s.pads[0], words);
    if (index == 0 && !menuOpen) {
      bool drove[kPadControlWordCount] = {};
      const auto keys = inVehicle ? std::span<const KeyWord>(kInVehicleKeys) : std::span<const KeyWord>(kOnFootKeys);
      for (const KeyWord& k : keys) {
        if (!s.keys[k.vk]) continue;
        words[k.word] = drove[k.word] && words[k.word] != k.value ? 0 : k.value;  // two opposite keys cancel
        drove[k.word] = true;
      }
    }
    std::memcpy(kit::HostPtr(pad), words, sizeof words);
  }
}

void UpdateInput() {
  UpdateMouse();
  UpdateKeyboardRecord();
  UpdatePadRecords();
  if (S().gamePadWriter) S().gamePadWriter();
}

const BootStep kBoot{"clock", [] { kTimeScale.Write(1.0f); }};

// The host works its time step out at a frame's start from the frame rate and the time scale, clamped to
// kMaxTimeStep, and 0 while it is paused. A test may set the step itself: it stands until the scale or the pause
// changes.
void ApplyTimeScale() {
  State& s = S();
  const float scale = kTimeScale.Read();
  const bool paused = HostPaused();
  if (scale == s.appliedTimeScale && paused == s.stepPaused) return;
  s.appliedTimeScale = scale;
  s.stepPaused = paused;
  WriteTimeStep();
}

}  // namespace

bool HostPaused() { return kUserPause.Read() != 0 || kCodePause.Read() != 0; }

namespace {

void AdvanceFrameClock() {
  // Steps of whole nanoseconds that add up exactly: after N frames the clock has moved N/fps seconds.
  State& s = S();
  const int64_t f = static_cast<int64_t>(s.frame) - 1;  // the frame that just ended
  const int64_t step = (f + 1) * 1'000'000'000LL / s.options.fps - f * 1'000'000'000LL / s.options.fps;
  s.nanos += step;
  kFrameCounter.Write(kFrameCounter.Read() + 1);
  const int64_t gameStep =
      s.appliedTimeScale == 1.0f ? step : std::llround(static_cast<double>(step) * s.appliedTimeScale);
  s.pauseModeNanos += gameStep;
  kTimeInMillisecondsPauseMode.Write(static_cast<uint32_t>(s.pauseModeNanos / 1'000'000));
  if (HostPaused()) return;  // game time stands still while the host is paused
  s.gameNanos += gameStep;
  kTimeInMilliseconds.Write(static_cast<uint32_t>(s.gameNanos / 1'000'000));
}

// The 2D pass: the frame work first, then the game's HUD and its radar. The game runs none of it while its
// front-end menu is open or the screen is fully faded.
void Run2DPass() {
  if (FrontEndHidesTheWorld()) return;
  RecordEvent("2D pass");
  RunSite(kFrameSite);
  const HostAddr text = RunSite(kTextLookupSite, kTheText.Addr(), HudTextKey());
  Log().lastLookedUpText = kit::HostPtr<const char16_t>(text);
  RecordEvent("hud");
  DrawHostHud(Log().lastLookedUpText);
  kRadarZoom.Write(kHostRadarZoom);
  RunSite(kTimedDecaySite);
}

}  // namespace

void SetGameTime(int64_t nanos) {
  S().gameNanos = nanos;
  kTimeInMilliseconds.Write(static_cast<uint32_t>(nanos / 1'000'000));
}

void RunOneFrame() {
  ClearDrawLog();
  ClearEvents();
  Log().pointLights.clear();  // lights last only the frame they are asked for
  ApplyTimeScale();
  RecordEvent("input update");
  UpdateInput();
  kit::CallAt<void>(kGameProcessRoutine, "GameProcess");
  if (NewGameAsked()) {
    // The game's frame ends with its process and the audio service: nothing is drawn, the new game starts.
    ServiceMusic();
  } else {
    // Like the 2D pass, the world is not drawn under the front-end menu or a full fade.
    if (FrontEndHidesTheWorld()) DrawFrontEnd();
    else Run3DPass();
    RunSite(kPostRenderSite);
    ServiceMusic();
    Run2DPass();
    RecordEvent("present");
  }
  ++S().frame;
  AdvanceFrameClock();
  if (NewGameAsked()) StartNewGameBetweenFrames();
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
  const State& s = S();
  kScreenWidth.Write(kScreenRecord, s.secondScreenWidth > 0 ? s.secondScreenWidth : options.width);
  kScreenHeight.Write(kScreenRecord, s.secondScreenHeight > 0 ? s.secondScreenHeight : options.height);
  WriteFrameRasterSize();
  S().appliedTimeScale = kTimeScale.Read();
  S().stepPaused = HostPaused();
  WriteTimeStep();
}

void WriteTimeStep() {
  const State& s = S();
  const float running = std::min(50.0f / static_cast<float>(s.options.fps) * s.appliedTimeScale, kMaxTimeStep);
  kTimeStep.Write(s.stepPaused ? 0.0f : running);
}
}  // namespace detail

void SetSecondScreenSize(int width, int height) {
  detail::S().secondScreenWidth = width;
  detail::S().secondScreenHeight = height;
  Boot();
  detail::ApplyOptions();
}

const Options& CurrentOptions() { return detail::S().options; }

void RunFrames(int count) {
  Boot();
  for (int i = 0; i < count; ++i) detail::RunOneFrame();
}

uint64_t FrameCount() { return detail::S().frame; }

void SkipGameTime(uint32_t ms) {
  detail::S().gameNanos += int64_t{ms} * 1'000'000;
  kTimeInMilliseconds.Write(static_cast<uint32_t>(detail::S().gameNanos / 1'000'000));
}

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
void SetPadMode(int16_t mode) { kPadMode.Write(kPads.Addr(), mode); }
void SetGamePadWriter(std::function<void()> write) { detail::S().gamePadWriter = std::move(write); }
int PadPollCount(int pad) { return detail::S().padPolls.at(pad); }
void MoveMouseWheel(int notches) { detail::S().pendingWheel += notches; }
void MoveMouse(float dx, float dy) {
  detail::S().pendingMouseX += dx;
  detail::S().pendingMouseY += dy;
}

bool FireDeviceReset() {
  // Through the device's own method, as the game resets its device: whatever stands in its slot runs.
  const HostAddr device = kit::kHostD3DDeviceWord.Read();
  const HostAddr reset = kit::Read<HostAddr>(kit::Read<HostAddr>(device) + kit::kDeviceResetSlot * 4);
  return kit::Succeeded(kit::CallHostAddress<kit::DeviceResetForm>(reset, "DeviceReset", device, HostAddr{0}));
}

void ReachAutosaveTrigger() { detail::RunSite(kAutosaveTriggerSite); }
void ReachSaveMenu() { detail::RunSite(kSaveMenuSite); }
void ReachScriptParameterRead() {
  const HostAddr script = kRunningScripts.Read();
  detail::RunSite(kScriptParametersSite, std::function<void()>([script] {
                    kScriptCollectParameters(script, kScriptIp.Addr(script), 1);
                  }));
}

void DropMoney(float x, float y, float z, uint32_t amount) {
  detail::RunSite(kMoneyPickupSite, x, y, z, 3u, uint8_t{0}, amount);
}

}  // namespace sim
