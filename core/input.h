#pragma once
// The module's view of the keyboard, the mouse wheel and four pads, and the per-frame input driver.
// Every query answers from the snapshots taken at the end of the previous frame's driver, so all
// callers within one frame see the same state.
#include <cstdint>
#include <string>

inline constexpr int kKeyCount = 255;  // virtual keys 0..254
inline constexpr int kPadCount = 4;
inline constexpr int kKeyWheelUp = 510;
inline constexpr int kKeyWheelDown = 511;
// Key code 512 + n is pad button n (1..16).
inline constexpr int kKeyPadBase = 512;
inline constexpr int kKeyLeftShift = 160;
inline constexpr int kKeyLeftCtrl = 162;
inline constexpr int kKeyEnter = 13;

// One pad as the driver last read it. Buttons hold their XInput mask bit while down; triggers and
// sticks hold their raw value outside the dead zone, else 0.
struct CPadSnapshot {
  int32_t dpadUp, dpadDown, dpadLeft, dpadRight;
  int32_t start, back;
  int32_t leftStickPress, rightStickPress;
  int32_t leftShoulder, rightShoulder;
  int32_t a, b, x, y;
  int32_t leftTrigger, rightTrigger;
  int32_t leftStickX, leftStickY, rightStickX, rightStickY;
};
static_assert(sizeof(CPadSnapshot) == 20 * 4);

extern uint8_t g_abKeyDown[kKeyCount];
extern uint8_t g_abKeyDownPrev[kKeyCount];
// Keys held in g_abKeyDown only because the on-screen keyboard typed them with the pad: they do not make the
// keyboard the last input device.
extern uint8_t g_abKeyFromOnScreenKeyboard[kKeyCount];
extern CPadSnapshot g_aPadState[kPadCount];
extern CPadSnapshot g_aPadStatePrev[kPadCount];
// Game seconds since each pad last failed to answer; a pad is polled only once this reaches 1.0.
extern double g_adPadRetryTimer[kPadCount];
extern uint8_t g_nLastInputDevice;  // 0 keyboard, 1 controller
// Frames the input driver has finished (snapshots taken), from 0 at load.
extern uint32_t g_nInputFrame;
// Set around a single key query to answer it from the keyboard alone.
extern uint8_t g_bRawKeyQuery;
// Set around what runs while the trainer menu has the keys and pads (the minigames under the open menu): every key,
// wheel, mouse and pad button query answers nothing meanwhile, so one press does not act twice.
extern uint8_t g_bInputWithheld;

extern uint8_t g_bCheckMenuKeysFocus;
extern uint8_t g_bControllerSupport;

// Written by the on-screen keyboard: the key it chose this frame (-1 none) and its shift state.
extern int32_t g_nOskInjectedKey;
extern uint8_t g_bOnScreenKeyboardShift;

// The keybind creator and the menu path captured when it opens.
extern uint8_t g_bKeybindCreatorEnabled;
extern uint8_t g_bKeybindCreatorOpen;
extern std::string g_aKeybindPathText[16];
extern int32_t g_anKeybindPathSelection[16];
extern int32_t g_nKeybindPathLength;

// The per-frame driver: menu keys, hotkeys, the menu, the on-screen keyboard, the HUD, then the snapshots.
void ProcessInputAndMenu();

// Keys: virtual keys 1..254, the wheel codes 510/511 and the pad codes 513..528 (pad button n as 512 + n, on
// any pad). With usePad, the menu, airbreak and free-camera keys also answer to their pad buttons. A wheel or
// pad code names its device, so it answers whatever usePad and the raw flag say; a pad code is silent while
// the on-screen keyboard types with the pad.
bool IsKeyDown(int key, bool usePad);
bool IsKeyJustPressed(int key, bool usePad);
// IsKeyJustPressed from the keyboard alone (g_bRawKeyQuery around one query): the pad buttons the menu maps to keys
// do not count twice for a caller that reads the pad itself.
bool IsRawKeyJustPressed(int key);
// Pad buttons 1..16 on any pad.
inline constexpr int kPadButtonA = 1, kPadButtonB = 2, kPadButtonX = 3, kPadButtonY = 4;
inline constexpr int kPadButtonLeftShoulder = 5, kPadButtonRightShoulder = 6, kPadButtonLeftTrigger = 7,
                     kPadButtonRightTrigger = 8;
inline constexpr int kPadButtonBack = 9, kPadButtonStart = 10, kPadButtonLeftStick = 11, kPadButtonRightStick = 12;
inline constexpr int kPadButtonDpadDown = 13, kPadButtonDpadRight = 14, kPadButtonDpadLeft = 15, kPadButtonDpadUp = 16;
bool IsPadButtonDown(int button);
bool IsPadButtonJustPressed(int button);
// 0 left, 1 right, 3 middle.
bool IsMouseButtonDown(int button);
bool IsMouseButtonJustPressed(int button);
// The menu's wheel reading: always no movement.
int* ZeroInt(int* out);
// The trainer menu is open (the menu engine flips it): the menu has the keys.
extern uint8_t g_bMenuOpen;
bool IsMenuOpen();
// 1 while the rhythm game runs in this frame (its per-frame routine rewrites it every frame); the pad's menu
// combination is off meanwhile, since the game uses those buttons.
extern uint8_t g_bRhythmGameThisFrame;
// Whether the on-screen keyboard types with the pad, so that the pad answers no key query: the keyboard sets the
// query at load (never, until then).
void SetPadTypingQuery(bool (*query)());
// 0 keyboard, 1 controller: whichever was used last.
uint8_t GetLastInputDevice();
// Shape check of a number typed into the menu's number editor.
bool IsNumericString(const char* text);
