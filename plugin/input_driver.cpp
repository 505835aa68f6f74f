// The per-frame input driver: the menu and HUD work of the frame first, the snapshots for the next frame last,
// so that everything asked during a frame sees one state.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "kit/host_input.h"
#include "kit/platform.h"
#include "menu/menu_engine.h"
#include "menu/onscreen_keyboard.h"
#include "plugin/hud.h"
#include "plugin/main_menu.h"
#include "trainer/menu_pages.h"

namespace {

// Left Ctrl + Enter on a menu row: the creator takes over the menu, remembering where it was opened.
void OpenKeybindCreator() {
  g_bKeybindCreatorOpen = 1;
  for (int level = 0; level < kMenuLevels; ++level) {
    g_aKeybindPathText[level] = g_aMenuSelectedText[level];
    g_anKeybindPathSelection[level] = g_anMenuSelection[level];
  }
  g_nKeybindPathLength = std::clamp(g_nMenuDepth + 1, 0, kMenuLevels);
  g_anMenuSelection[0] = 0;
  g_nMenuDepth = 0;
}

// A key the on-screen keyboard typed is held in the snapshot like a real one. Counted as the keyboard's, it
// would make the keyboard the last input and hide the on-screen keyboard (and drop its shift) as soon as the
// pad is let go.
void HoldForOnScreenKeyboard(int key) {
  if (!g_abKeyDown[key]) g_abKeyFromOnScreenKeyboard[key] = 1;
  g_abKeyDown[key] = 1;
}

void TakeKeyboardSnapshot() {
  const bool read = !g_bCheckMenuKeysFocus || kit::GetForegroundWindow() == GetHostWindow();
  for (int key = 0; key < kKeyCount; ++key) {
    g_abKeyDownPrev[key] = g_abKeyDown[key];
    g_abKeyDown[key] = read && (kit::GetAsyncKeyState(key) & 0x8000) != 0 ? 1 : 0;
  }
  std::fill(std::begin(g_abKeyFromOnScreenKeyboard), std::end(g_abKeyFromOnScreenKeyboard), 0);
  if (g_nOskInjectedKey >= 0 && g_nOskInjectedKey < kKeyCount) HoldForOnScreenKeyboard(g_nOskInjectedKey);
  if (g_bOnScreenKeyboardShift) HoldForOnScreenKeyboard(kKeyLeftShift);
}

CPadSnapshot ReadPad(const kit::XInputGamepad& pad) {
  const auto button = [&](uint16_t bit) { return static_cast<int32_t>(pad.buttons & bit); };
  const auto trigger = [](uint8_t value) { return value > 16 ? static_cast<int32_t>(value) : 0; };
  const auto stick = [](int16_t value) { return std::abs(static_cast<int32_t>(value)) > 2000 ? value : 0; };
  CPadSnapshot s{};
  s.dpadUp = button(kit::kXInputDpadUp);
  s.dpadDown = button(kit::kXInputDpadDown);
  s.dpadLeft = button(kit::kXInputDpadLeft);
  s.dpadRight = button(kit::kXInputDpadRight);
  s.start = button(kit::kXInputStart);
  s.back = button(kit::kXInputBack);
  s.leftStickPress = button(kit::kXInputLeftThumb);
  s.rightStickPress = button(kit::kXInputRightThumb);
  s.leftShoulder = button(kit::kXInputLeftShoulder);
  s.rightShoulder = button(kit::kXInputRightShoulder);
  s.a = button(kit::kXInputA);
  s.b = button(kit::kXInputB);
  s.x = button(kit::kXInputX);
  s.y = button(kit::kXInputY);
  s.leftTrigger = trigger(pad.leftTrigger);
  s.rightTrigger = trigger(pad.rightTrigger);
  s.leftStickX = stick(pad.thumbLX);
  s.leftStickY = stick(pad.thumbLY);
  s.rightStickX = stick(pad.thumbRX);
  s.rightStickY = stick(pad.thumbRY);
  return s;
}

// A pad that does not answer costs no call until a second has passed: of real time, so that a pad plugged in
// during a minigame that holds the world is found.
void TakePadSnapshots() {
  for (int pad = 0; pad < kPadCount; ++pad) {
    if (g_adPadRetryTimer[pad] < 1.0) {
      g_adPadRetryTimer[pad] += GetRealFrameSeconds();
      continue;
    }
    kit::XInputState state{};
    if (kit::XInputGetState(static_cast<uint32_t>(pad), &state) == kit::kErrorSuccess) {
      g_aPadStatePrev[pad] = g_aPadState[pad];
      g_aPadState[pad] = ReadPad(state.gamepad);
    } else {
      g_adPadRetryTimer[pad] = 0.0;
      g_aPadState[pad] = CPadSnapshot{};
    }
  }
}

// The menu's frame with the on-screen keyboard that types into it.
void RunMenu() {
  if (g_bMenuOpen) {
    if (g_bKeybindCreatorOpen) {
      RunMenuFrame(BuildKeybindCreatorPage);
    } else {
      RunMenuFrame(BuildMainMenuPage);
      if (g_bKeybindCreatorEnabled && !g_bKeybindCreatorOpen && IsKeyDown(kKeyLeftCtrl, true) &&
          IsKeyJustPressed(kKeyEnter, true))
        OpenKeybindCreator();
    }
  }
  UpdateOnScreenKeyboard();
}

}  // namespace

void ProcessInputAndMenu() {
  // While the game plays a replay back, the world the menu's actions and hotkeys would act on is the replay's, which
  // its end writes over: the menu waits (shown again as it was once the game's own world is back).
  const bool menuWaits = IsReplayPlayingBack();
  if (!menuWaits) {
    ProcessMenuKeys();
    ProcessGlobalHotkeys();
    ApplyMenuKeyRepeat();
  }
  UpdateSyncedScheduleWhileBlocked();
  if (!menuWaits) RunMenu();
  RunHudStepForwarder();
  g_pMenuHint = nullptr;
  TakeKeyboardSnapshot();
  TakePadSnapshots();
  ++g_nInputFrame;
}
