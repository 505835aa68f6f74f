#pragma once
// A small, deliberately narrow length decoder of 32-bit x86 code, for moving the first instructions of a host
// routine whose bytes nobody declared: the kit reads them from the game itself when it installs a jump at the
// entry, and replays them elsewhere. It knows the plain instructions that open compiled routines (pushes, moves,
// arithmetic, lea, x87 loads) and nothing else: a prefix, a relative branch or call, a return, an indirect jump
// or any opcode outside its table is refused, so nothing it accepts depends on where it stands.
#include <cstdint>
#include <span>

namespace kit::x86 {

// The length of the instruction `code` starts with; 0 when the decoder does not fully know it, or it does not fit.
uint32_t InstructionLength(std::span<const uint8_t> code);

// The length of the first whole instructions of `code` that cover at least `atLeast` bytes; 0 when one of them
// is refused or they run past `code`.
uint32_t WholeInstructionsLength(std::span<const uint8_t> code, uint32_t atLeast);

}  // namespace kit::x86
