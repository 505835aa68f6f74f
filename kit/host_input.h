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

namespace kit {
// Button bits of XInputGamepad::buttons.
inline constexpr uint16_t kXInputDpadUp = 0x0001, kXInputDpadDown = 0x0002, kXInputDpadLeft = 0x0004,
                          kXInputDpadRight = 0x0008, kXInputStart = 0x0010, kXInputBack = 0x0020,
                          kXInputLeftThumb = 0x0040, kXInputRightThumb = 0x0080, kXInputLeftShoulder = 0x0100,
                          kXInputRightShoulder = 0x0200, kXInputA = 0x1000, kXInputB = 0x2000, kXInputX = 0x4000,
                          kXInputY = 0x8000;
}  // namespace kit
