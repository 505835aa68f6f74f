#pragma once
// The local pad's control words by their number (0 to 20), as the host reads them after the game-logic step: the
// effects that press, clear or bend the player's controls write them here.
#include <cstdint>
#include <initializer_list>

#include "kit/host_memory.h"

namespace pad_words {

enum PadWord : uint32_t {
  kStickX = 0,
  kStickY = 1,
  kLookX = 2,
  kLookY = 3,
  kLookLeft = 5,
  kAimOrHandbrake = 6,
  kLookRight = 7,
  kDpadUp = 8,
  kDpadDown = 9,
  kDpadLeft = 10,
  kDpadRight = 11,
  kBrakeOrJump = 14,
  kEnterExit = 15,
  kGasOrSprint = 16,
  kFire = 17,
  kHorn = 18,
  kLookBehind = 19,
};
inline constexpr int16_t kPressed = 255;

inline int16_t Word(HostAddr pad, uint32_t word) { return kit::Read<int16_t>(pad + 2 * word); }
inline void SetWord(HostAddr pad, uint32_t word, int32_t value) {
  kit::Write<int16_t>(pad + 2 * word, static_cast<int16_t>(value));
}
inline void SetWords(HostAddr pad, std::initializer_list<uint32_t> words, int32_t value) {
  for (uint32_t word : words) SetWord(pad, word, value);
}

}  // namespace pad_words
