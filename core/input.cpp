// Snapshots of keyboard and pads, and the queries every other part of the module asks.
#include "core/input.h"

#include <cstdlib>

#include "core/keybinds.h"
#include "kit/host_input.h"

uint8_t g_bMenuOpen = 0;
uint8_t g_bRhythmGameThisFrame = 0;

namespace {
bool (*g_pfnPadTypingQuery)() = nullptr;
// Until a query is registered the pad counts as not typing, so its buttons answer key queries.
bool PadTypes() { return g_pfnPadTypingQuery != nullptr && g_pfnPadTypingQuery(); }
}  // namespace

void SetPadTypingQuery(bool (*query)()) { g_pfnPadTypingQuery = query; }

uint8_t g_abKeyDown[kKeyCount] = {};
uint8_t g_abKeyDownPrev[kKeyCount] = {};
uint8_t g_abKeyFromOnScreenKeyboard[kKeyCount] = {};
CPadSnapshot g_aPadState[kPadCount] = {};
CPadSnapshot g_aPadStatePrev[kPadCount] = {};
// Pad 3 waits one second before its first poll.
double g_adPadRetryTimer[kPadCount] = {9999.0, 9999.0, 9999.0, 0.0};
uint8_t g_nLastInputDevice = 0;
uint32_t g_nInputFrame = 0;
uint8_t g_bRawKeyQuery = 0;
uint8_t g_bInputWithheld = 0;

uint8_t g_bCheckMenuKeysFocus = 1;
uint8_t g_bControllerSupport = 1;

int32_t g_nOskInjectedKey = -1;
uint8_t g_bOnScreenKeyboardShift = 0;

uint8_t g_bKeybindCreatorEnabled = 0;
uint8_t g_bKeybindCreatorOpen = 0;
std::string g_aKeybindPathText[16];
int32_t g_anKeybindPathSelection[16] = {};
int32_t g_nKeybindPathLength = 0;

namespace {

using PadField = int32_t CPadSnapshot::*;

// Pad buttons by their number 1..16.
constexpr PadField kPadButtons[17] = {
    nullptr,
    &CPadSnapshot::a,
    &CPadSnapshot::b,
    &CPadSnapshot::x,
    &CPadSnapshot::y,
    &CPadSnapshot::leftShoulder,
    &CPadSnapshot::rightShoulder,
    &CPadSnapshot::leftTrigger,
    &CPadSnapshot::rightTrigger,
    &CPadSnapshot::back,
    &CPadSnapshot::start,
    &CPadSnapshot::leftStickPress,
    &CPadSnapshot::rightStickPress,
    &CPadSnapshot::dpadDown,
    &CPadSnapshot::dpadRight,
    &CPadSnapshot::dpadLeft,
    &CPadSnapshot::dpadUp,
};

// The fourteen digital buttons, in snapshot order.
constexpr PadField kDigitalButtons[14] = {
    &CPadSnapshot::dpadUp,         &CPadSnapshot::dpadDown,        &CPadSnapshot::dpadLeft,
    &CPadSnapshot::dpadRight,      &CPadSnapshot::start,           &CPadSnapshot::back,
    &CPadSnapshot::leftStickPress, &CPadSnapshot::rightStickPress, &CPadSnapshot::leftShoulder,
    &CPadSnapshot::rightShoulder,  &CPadSnapshot::a,               &CPadSnapshot::b,
    &CPadSnapshot::x,              &CPadSnapshot::y,
};

// Which trainer keys a pad button stands in for: all three while held, the menu key when newly pressed.
struct PadAlias {
  PadField button;
  // Addresses of the key settings rather than their values, so a rebound key counts from the next
  // query without touching the table.
  const int32_t* heldFor[3];
  const int32_t* pressedFor;
};
const PadAlias kPadAliases[] = {
    {&CPadSnapshot::dpadUp, {&g_nKeyMenuUp, &g_nKeyAirbreakForward, &g_nKeyFreeCamForward}, &g_nKeyMenuUp},
    {&CPadSnapshot::dpadDown, {&g_nKeyMenuDn, &g_nKeyAirbreakBack, &g_nKeyFreeCamBack}, &g_nKeyMenuDn},
    {&CPadSnapshot::dpadLeft, {&g_nKeyMenuLeft, &g_nKeyAirbreakLeft, &g_nKeyFreeCamLeft}, &g_nKeyMenuLeft},
    {&CPadSnapshot::dpadRight, {&g_nKeyMenuRight, &g_nKeyAirbreakRight, &g_nKeyFreeCamRight}, &g_nKeyMenuRight},
    {&CPadSnapshot::a, {&g_nKeyMenuEnter, &g_nKeyAirbreakUp, &g_nKeyFreeCamUp}, &g_nKeyMenuEnter},
    {&CPadSnapshot::b, {&g_nKeyMenuBack, &g_nKeyAirbreakDn, &g_nKeyFreeCamDn}, &g_nKeyMenuBack},
};

bool AnyPadHolds(PadField button) {
  for (const CPadSnapshot& pad : g_aPadState)
    if (pad.*button != 0) return true;
  return false;
}

// Compares the two snapshots of one pad, so a held button counts as pressed in a single frame.
bool NewlyPressed(int pad, PadField button) {
  return g_aPadState[pad].*button != 0 && g_aPadStatePrev[pad].*button == 0;
}

// Each pad is compared with its own past: a button held on pad 0 does not hide a new press of it
// on pad 1.
bool AnyPadNewlyPressed(PadField button) {
  for (int pad = 0; pad < kPadCount; ++pad)
    if (NewlyPressed(pad, button)) return true;
  return false;
}

// LB and B together toggle the menu: on one pad, one of them newly pressed while the other is held.
bool PadMenuComboPressed() {
  for (int pad = 0; pad < kPadCount; ++pad) {
    const CPadSnapshot& now = g_aPadState[pad];
    // Either order works, and so do both buttons pressed in the same frame. Once both are held
    // neither is new, so the menu does not flip again until one is released and pressed.
    if ((NewlyPressed(pad, &CPadSnapshot::b) && now.leftShoulder != 0) ||
        (NewlyPressed(pad, &CPadSnapshot::leftShoulder) && now.b != 0))
      return true;
  }
  return false;
}

// Pad buttons stand in for keys only when the caller asks for it, controller support is on, no raw
// query is running and the on-screen keyboard is not typing with the pad.
bool PadAliasingOn(bool usePad) {
  return usePad && g_bControllerSupport && !g_bRawKeyQuery && !PadTypes();
}

// Keeps every index inside the 255-entry key arrays, and refuses 0 and negative codes as no key.
bool IsKeyCode(int key) { return key >= 1 && key < kKeyCount; }

// The pad button a key code 512 + n names (1..16), else 0.
int PadButtonOfKey(int key) { return key > kKeyPadBase && key <= kKeyPadBase + 16 ? key - kKeyPadBase : 0; }

// A key setting that names a pad button answers from the pad whatever the caller asked of the aliases, as the
// wheel codes do, except while the on-screen keyboard types with the pad.
bool PadKeysAnswer() { return !PadTypes(); }

// Walks the whole table because one code may serve several settings: by default 'W' is both
// free-camera forward and airbreak up, so D-pad up and A each hold it.
bool PadHoldsKey(int key) {
  for (const PadAlias& alias : kPadAliases)
    for (const int32_t* bound : alias.heldFor)
      if (*bound == key && AnyPadHolds(alias.button)) return true;
  return false;
}

// Only the menu keys have a pad button that counts as a new press. The toggle key has no table
// row; it answers to the LB and B combination instead.
bool PadJustPressedKey(int key) {
  for (const PadAlias& alias : kPadAliases)
    if (*alias.pressedFor == key && AnyPadNewlyPressed(alias.button)) return true;
  return key == g_nKeyMenuToggle && !g_bRhythmGameThisFrame && PadMenuComboPressed();
}

// Null means the code is not a wheel code, which lets callers look up and test in one step.
const HostField<uint8_t>* WheelByte(int key) {
  if (key == kKeyWheelUp) return &kMouseWheelUp;
  if (key == kKeyWheelDown) return &kMouseWheelDown;
  return nullptr;
}

}  // namespace

// Wheel and pad codes are settled before IsKeyCode, which would refuse them since they lie beyond
// the key arrays. For a virtual key the pad is asked first, and a miss there still falls through
// to the keyboard, so both devices work side by side.
bool IsKeyDown(int key, bool usePad) {
  if (g_bInputWithheld) return false;
  if (const auto* wheel = WheelByte(key)) return wheel->Read(kMouseRecord) != 0;
  if (const int button = PadButtonOfKey(key)) return PadKeysAnswer() && IsPadButtonDown(button);
  if (!IsKeyCode(key)) return false;
  if (PadAliasingOn(usePad) && PadHoldsKey(key)) return true;
  return g_abKeyDown[key] != 0;
}

bool IsKeyJustPressed(int key, bool usePad) {
  if (g_bInputWithheld) return false;
  // The wheel has no slot in the key arrays; the host's current and previous mouse records play
  // the part of the two snapshots.
  if (const auto* wheel = WheelByte(key)) return wheel->Read(kMouseRecord) != 0 && wheel->Read(kMouseRecordPrev) == 0;
  if (const int button = PadButtonOfKey(key)) return PadKeysAnswer() && IsPadButtonJustPressed(button);
  if (!IsKeyCode(key)) return false;
  if (PadAliasingOn(usePad) && PadJustPressedKey(key)) return true;
  return g_abKeyDown[key] != 0 && g_abKeyDownPrev[key] == 0;
}

bool IsRawKeyJustPressed(int key) {
  g_bRawKeyQuery = 1;
  // The raw flag, not the true passed here, decides: PadAliasingOn returns false while it is set.
  // Wheel and pad codes do not look at it.
  const bool pressed = IsKeyJustPressed(key, true);
  g_bRawKeyQuery = 0;
  return pressed;
}

bool IsPadButtonDown(int button) {
  if (g_bInputWithheld) return false;
  // Slot 0 of kPadButtons is a null member pointer and the table ends at 16, so the range must be
  // checked before the lookup.
  if (button < 1 || button > 16) return false;
  return AnyPadHolds(kPadButtons[button]);
}

bool IsPadButtonJustPressed(int button) {
  if (g_bInputWithheld) return false;
  if (button < 1 || button > 16) return false;
  return AnyPadNewlyPressed(kPadButtons[button]);
}

// Windows numbers the mouse buttons as virtual keys 1 left, 2 right and 4 middle, with 3 used for
// something else; adding one to 0, 1 or 3 gives those codes.
bool IsMouseButtonDown(int button) { return IsKeyDown(button + 1, true); }
bool IsMouseButtonJustPressed(int button) { return IsKeyJustPressed(button + 1, true); }

int* ZeroInt(int* out) {
  *out = 0;
  // Hands back the caller's own pointer, so the call can be used directly as the reading. The
  // pointer must not be null.
  return out;
}

bool IsMenuOpen() { return g_bMenuOpen != 0; }

// The pad is checked second, so it wins when both devices are in use. With nothing held the
// previous answer stands. Triggers and sticks are not in kDigitalButtons and do not make the
// controller the last device.
uint8_t GetLastInputDevice() {
  for (int key = 0; key < kKeyCount; ++key) {
    // 195..218 are the codes Windows gives pad input; they are not the keyboard.
    if (key >= 195 && key <= 218) continue;
    if (g_abKeyDown[key] && !g_abKeyFromOnScreenKeyboard[key]) {
      g_nLastInputDevice = 0;
      break;
    }
  }
  for (const PadField button : kDigitalButtons)
    if (AnyPadHolds(button)) {
      g_nLastInputDevice = 1;
      break;
    }
  return g_nLastInputDevice;
}

// A minus sign may stand only in front and a point may appear once: "-12.5" and ".5" pass, while
// "1-2", "1.2.3", "5." and "-" fail.
bool IsNumericString(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  bool point = false;
  int i = 0;
  for (; text[i] != '\0'; ++i) {
    if (text[i] == '.') {
      if (point) return false;
      point = true;
    } else if (text[i] == '-' && i != 0) {
      return false;
    }
  }
  // The empty string was refused above, so i is at least 1 here.
  const char last = text[i - 1];
  return last != '.' && last != '-';
}
