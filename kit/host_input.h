#pragma once
// Input records of the host (the mouse records, fixed 1.0 addresses used as they stand) and the pad button bits.
#include "kit/host_records.h"

// This frame's record is kMouseRecord; the host keeps last frame's copy here.
inline constexpr HostAddr kMouseRecordPrev = 0x8472A0;
inline constexpr uint32_t kMouseRecordSize = 16;
// Button bytes are non-zero while held; the movement floats (kit/host_world.h) are this frame's move.
inline constexpr HostField<uint8_t> kMouseLeftButton{0x00, kGiven};
inline constexpr HostField<uint8_t> kMouseRightButton{0x01, kGiven};
inline constexpr HostField<uint8_t> kMouseMiddleButton{0x02, kGiven};
inline constexpr HostField<uint8_t> kMouseWheelUp{0x03, kGiven};
inline constexpr HostField<uint8_t> kMouseWheelDown{0x04, kGiven};
inline constexpr HostField<uint8_t> kMouseExtraButton1{0x05, kGiven};
inline constexpr HostField<uint8_t> kMouseExtraButton2{0x06, kGiven};

// The host keyboard record (kKeyboardState, kKeyboardStateSize bytes): a 16-bit word a key, 255 while it is held,
// in the game's order.
inline constexpr HostField<int16_t> kKeyboardFunctionKeys{0x000, kDocumented};  // F1..F12
inline constexpr HostField<int16_t> kKeyboardStandardKeys{0x018, kDocumented};  // 256 words by character: 'A'..'Z', '0'..'9', ' '
inline constexpr HostField<int16_t> kKeyboardOtherKeys{0x218, kDocumented};     // the virtual keys of kKeyboardOtherKeyOrder
inline constexpr HostField<int16_t> kKeyboardNumpad1{0x240, kGiven};           // numpad 1..9, a word each
inline constexpr HostField<int16_t> kKeyboardNumpad0{0x252, kGiven};
// The keys of kKeyboardOtherKeys, a word each in this order (virtual-key codes; the numpad words fall in its middle):
// Escape, Insert, Delete, Home, End, Page Up, Page Down, Up, Down, Left, Right, Scroll Lock, Pause, Num Lock,
// numpad / * - + Enter(0: none) . , numpad 1..9, numpad 0, Backspace, Tab, Caps Lock, Enter, left and right Shift,
// Shift, left and right Ctrl, left and right Alt, left and right Windows, Apps.
inline constexpr uint8_t kKeyboardOtherKeyOrder[] = {
    0x1B, 0x2D, 0x2E, 0x24, 0x23, 0x21, 0x22, 0x26, 0x28, 0x25, 0x27, 0x91, 0x13, 0x90, 0x6F, 0x6A,
    0x6D, 0x6B, 0x00, 0x6E, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x60, 0x08, 0x09,
    0x14, 0x0D, 0xA0, 0xA1, 0x10, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C, 0x5D};
static_assert(kKeyboardFunctionKeys.offset + 12 * 2 == kKeyboardStandardKeys.offset);
static_assert(kKeyboardStandardKeys.offset + 256 * 2 == kKeyboardOtherKeys.offset);
static_assert(kKeyboardOtherKeys.offset + sizeof(kKeyboardOtherKeyOrder) * 2 == 0x270, "the record's 624 bytes");
static_assert(kKeyboardOtherKeys.offset + 20 * 2 == kKeyboardNumpad1.offset && kKeyboardOtherKeyOrder[20] == 0x61);
static_assert(kKeyboardOtherKeys.offset + 29 * 2 == kKeyboardNumpad0.offset && kKeyboardOtherKeyOrder[29] == 0x60);

namespace kit {
// Button bits of XInputGamepad::buttons.
inline constexpr uint16_t kXInputDpadUp = 0x0001, kXInputDpadDown = 0x0002, kXInputDpadLeft = 0x0004,
                          kXInputDpadRight = 0x0008, kXInputStart = 0x0010, kXInputBack = 0x0020,
                          kXInputLeftThumb = 0x0040, kXInputRightThumb = 0x0080, kXInputLeftShoulder = 0x0100,
                          kXInputRightShoulder = 0x0200, kXInputA = 0x1000, kXInputB = 0x2000, kXInputX = 0x4000,
                          kXInputY = 0x8000;
}  // namespace kit
