/*
 * Names Win32 key codes as signed 32-bit compile-time constants; Windows fixes the numbers, so an
 * entry may be added but not renumbered.
 */
#pragma once
// The platform's virtual-key codes by name, as the key-state queries, the settings files and the runner use them.
#include <cstdint>

inline constexpr int32_t kVkLeftButton = 0x01;
inline constexpr int32_t kVkRightButton = 0x02;
inline constexpr int32_t kVkMiddleButton = 0x04;
inline constexpr int32_t kVkExtraButton2 = 0x06;
inline constexpr int32_t kVkBackspace = 0x08;
inline constexpr int32_t kVkTab = 0x09;
inline constexpr int32_t kVkReturn = 0x0D;
inline constexpr int32_t kVkShift = 0x10;
inline constexpr int32_t kVkControl = 0x11;
inline constexpr int32_t kVkMenu = 0x12;  // Alt
inline constexpr int32_t kVkEscape = 0x1B;
inline constexpr int32_t kVkSpace = 0x20;
inline constexpr int32_t kVkLeft = 0x25;
inline constexpr int32_t kVkUp = 0x26;
inline constexpr int32_t kVkRight = 0x27;
inline constexpr int32_t kVkDown = 0x28;
inline constexpr int32_t kVkInsert = 0x2D;
inline constexpr int32_t kVkDelete = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
inline constexpr int32_t kVkNumpad0 = 0x60;
// The keypad digits run on from 0x60, so digit n is 0x60 + n: 8 is 0x68, and 3, which has no name
// here, would be 0x63.
inline constexpr int32_t kVkNumpad1 = 0x61;
inline constexpr int32_t kVkNumpad2 = 0x62;
inline constexpr int32_t kVkNumpad4 = 0x64;
inline constexpr int32_t kVkNumpad5 = 0x65;
inline constexpr int32_t kVkNumpad6 = 0x66;
inline constexpr int32_t kVkNumpad8 = 0x68;
inline constexpr int32_t kVkAdd = 0x6B;  // the numeric keypad's plus
// Function key n is 0x6F + n: F6 is 0x75.
inline constexpr int32_t kVkF1 = 0x70;
inline constexpr int32_t kVkF6 = 0x75;
inline constexpr int32_t kVkF7 = 0x76;
inline constexpr int32_t kVkF9 = 0x78;
// Left and right have codes of their own beside kVkShift and kVkControl, which stand for either
// side.
inline constexpr int32_t kVkLeftShift = 0xA0;
inline constexpr int32_t kVkRightShift = 0xA1;
inline constexpr int32_t kVkLeftControl = 0xA2;
inline constexpr int32_t kVkRightControl = 0xA3;
inline constexpr int32_t kVkPeriod = 0xBE;
