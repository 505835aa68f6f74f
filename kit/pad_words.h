#pragma once
// The host pad's 21 signed 16-bit control words, by number, in the order the pad record holds them: sticks -128 to
// 127 (up negative), buttons 255 while held and 0 released. The previous frame's copy lies kPadPreviousWords bytes
// later. Every reader and writer of a pad word names it here.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "kit/host_records.h"

inline constexpr uint32_t kPadControlWordCount = 21;

namespace pad_words {

// By what the word does for the player; the comment names the button.
enum PadWord : uint32_t {
  kStickX = 0,             // left stick X: steer, walk left and right
  kStickY = 1,             // left stick Y: walk forward and back
  kLookX = 2,              // right stick X
  kLookY = 3,              // right stick Y
  kLeftShoulder1 = 4,
  kLookLeft = 5,           // left shoulder 2
  kAimOrHandbrake = 6,     // right shoulder 1
  kLookRight = 7,          // right shoulder 2
  kDpadUp = 8,
  kDpadDown = 9,
  kDpadLeft = 10,
  kDpadRight = 11,
  kPause = 12,             // start
  kChangeCameraView = 13,  // select
  kBrakeOrJump = 14,       // square
  kEnterExit = 15,         // triangle
  kGasOrSprint = 16,       // cross
  kFire = 17,              // circle
  kHorn = 18,              // left stick press
  kLookBehind = 19,        // right stick press
  kChatIndicated = 20,
};

struct PadWordEntry {
  PadWord number;
  uint32_t offset;   // in the pad record
  const char* name;  // the button, as the controller page shows it
};
inline constexpr PadWordEntry kPadWords[kPadControlWordCount] = {
    {kStickX,           0x00, "Left Stick X"},
    {kStickY,           0x02, "Left Stick Y"},
    {kLookX,            0x04, "Right Stick X"},
    {kLookY,            0x06, "Right Stick Y"},
    {kLeftShoulder1,    0x08, "Left Shoulder 1"},
    {kLookLeft,         0x0A, "Left Shoulder 2"},
    {kAimOrHandbrake,   0x0C, "Right Shoulder 1"},
    {kLookRight,        0x0E, "Right Shoulder 2"},
    {kDpadUp,           0x10, "DPad Up"},
    {kDpadDown,         0x12, "DPad Down"},
    {kDpadLeft,         0x14, "DPad Left"},
    {kDpadRight,        0x16, "DPad Right"},
    {kPause,            0x18, "Start"},
    {kChangeCameraView, 0x1A, "Select"},
    {kBrakeOrJump,      0x1C, "Square"},
    {kEnterExit,        0x1E, "Triangle"},
    {kGasOrSprint,      0x20, "Cross"},
    {kFire,             0x22, "Circle"},
    {kHorn,             0x24, "Shock Button L"},
    {kLookBehind,       0x26, "Shock Button R"},
    {kChatIndicated,    0x28, "Chat Indicated"},
};
consteval bool TableInOrder() {
  for (uint32_t i = 0; i < kPadControlWordCount; ++i)
    if (kPadWords[i].number != i || kPadWords[i].offset != kPadWord.offset + 2 * i) return false;
  return true;
}
static_assert(TableInOrder(), "one row a word, by number, two bytes apart");
static_assert(kPadPreviousWords == 2 * kPadControlWordCount);

inline constexpr int16_t kPressed = 255;

// The button the game reads as "change the camera view" in a pad mode (the pad record's kPadMode): the D-pad's up in
// mode 1, Select in modes 0, 2 and 3.
constexpr PadWord CameraViewWord(int16_t mode) { return mode == 1 ? kDpadUp : kChangeCameraView; }
// The button the game reads as changing the camera view the other way in a pad mode: the D-pad's down in mode 1;
// none in modes 0, 2 and 3, where that change never comes.
constexpr std::optional<PadWord> CameraViewDownWord(int16_t mode) {
  if (mode == 1) return kDpadDown;
  return std::nullopt;
}

inline int16_t Word(HostAddr pad, uint32_t word) { return kit::Read<int16_t>(kPadWord.At(pad, word)); }
inline void SetWord(HostAddr pad, uint32_t word, int32_t value) {
  kit::Write<int16_t>(kPadWord.At(pad, word), static_cast<int16_t>(value));
}
inline void SetWords(HostAddr pad, std::initializer_list<uint32_t> words, int32_t value) {
  for (uint32_t word : words) SetWord(pad, word, value);
}
// The word as the previous frame left it.
inline int16_t PreviousWord(HostAddr pad, uint32_t word) { return Word(pad + kPadPreviousWords, word); }

}  // namespace pad_words
