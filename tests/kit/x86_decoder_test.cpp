// The length decoder that moves a routine's first instructions: the plain ones compiled routines open with are
// measured whole, and anything whose meaning depends on where it stands, or that it does not fully know, is refused.
#include "kit/x86_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(X86DecoderTest, KnownInstructionsAreMeasuredWholeAndTheRestRefused) {
  struct Case {
    const char* what;
    Bytes code;
    uint32_t length;  // 0: refused
  } const cases[] = {
      {"push ebx", {0x53}, 1},
      {"pop edi", {0x5F}, 1},
      {"push imm8", {0x6A, 0x01}, 2},
      {"push imm32", {0x68, 0x78, 0x56, 0x34, 0x12}, 5},
      {"mov eax, imm32", {0xB8, 0, 0, 0, 0}, 5},
      {"mov eax, [abs]", {0xA1, 0xF0, 0x2E, 0x66, 0x00}, 5},
      {"mov ecx, edx", {0x8B, 0xCA}, 2},
      {"mov eax, [esp+4]", {0x8B, 0x44, 0x24, 0x04}, 4},
      {"mov eax, [esp+0x100]", {0x8B, 0x84, 0x24, 0x00, 0x01, 0x00, 0x00}, 7},
      {"mov eax, [abs] by ModRM", {0x8B, 0x05, 0xF0, 0x2E, 0x66, 0x00}, 6},
      {"mov eax, [ebp*4+abs]", {0x8B, 0x04, 0xAD, 0x00, 0x10, 0x40, 0x00}, 7},
      {"mov [ecx+8], eax", {0x89, 0x41, 0x08}, 3},
      {"sub esp, 8", {0x83, 0xEC, 0x08}, 3},
      {"sub esp, 0x100", {0x81, 0xEC, 0x00, 0x01, 0x00, 0x00}, 6},
      {"cmp byte [eax], 0", {0x80, 0x38, 0x00}, 3},
      {"xor eax, eax", {0x33, 0xC0}, 2},
      {"test eax, eax", {0x85, 0xC0}, 2},
      {"lea esi, [ebp+0x24]", {0x8D, 0x75, 0x24}, 3},
      {"mov dword [esp+4], imm32", {0xC7, 0x44, 0x24, 0x04, 1, 0, 0, 0}, 8},
      {"fld dword [esp+4]", {0xD9, 0x44, 0x24, 0x04}, 4},
      {"fldz", {0xD9, 0xEE}, 2},
      {"movzx eax, byte [abs]", {0x0F, 0xB6, 0x05, 0x67, 0x39, 0x8F, 0x00}, 7},
      {"push dword [esp+8]", {0xFF, 0x74, 0x24, 0x08}, 4},
      {"shl eax, 7", {0xC1, 0xE0, 0x07}, 3},
      // Refused: what moves wrongly, what ends or leaves the routine, what the decoder does not know.
      {"call rel32", {0xE8, 0x10, 0, 0, 0}, 0},
      {"jmp rel32", {0xE9, 0x10, 0, 0, 0}, 0},
      {"jmp rel8", {0xEB, 0x05}, 0},
      {"jz rel8", {0x74, 0x05}, 0},
      {"jz rel32", {0x0F, 0x84, 0, 0, 0, 0}, 0},
      {"loop", {0xE2, 0xFE}, 0},
      {"ret", {0xC3}, 0},
      {"ret 8", {0xC2, 0x08, 0x00}, 0},
      {"int3", {0xCC}, 0},
      {"jmp [abs]", {0xFF, 0x25, 0, 0x10, 0x40, 0}, 0},
      {"call [eax]", {0xFF, 0x10}, 0},
      {"operand-size prefix", {0x66, 0x8B, 0xC8}, 0},
      {"segment prefix", {0x64, 0xA1, 0, 0, 0, 0}, 0},
      {"rep prefix", {0xF3, 0xA5}, 0},
      {"lea of a register", {0x8D, 0xC0}, 0},
      {"mov r/m, imm32 other than /0", {0xC7, 0xC8, 1, 0, 0, 0}, 0},
      {"long nop", {0x0F, 0x1F, 0x44, 0x00, 0x00}, 0},
      {"cut short", {0x8B, 0x84, 0x24, 0x00}, 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::x86::InstructionLength(c.code), c.length) << c.what;
}

TEST(X86DecoderTest, AJumpCoversWholeInstructionsOrNothing) {
  struct Case {
    const char* what;
    Bytes code;
    uint32_t length;
  } const cases[] = {
      {"past five bytes", {0x83, 0xEC, 0x08, 0x53, 0x8B, 0x5C, 0x24, 0x10, 0xC3}, 8},
      {"exactly five", {0x8B, 0x44, 0x24, 0x04, 0x53, 0x55, 0x50}, 5},
      {"one instruction", {0x68, 0x78, 0x56, 0x34, 0x12, 0xC3}, 5},
      {"a branch among them", {0x53, 0x56, 0x74, 0x02, 0x57, 0x55}, 0},
      {"a return before five bytes", {0x33, 0xC0, 0xC3, 0x90, 0x90, 0x90}, 0},
      {"runs past the code", {0x53, 0x56, 0x57}, 0},
      // The prefix belongs to the instruction after it: refused, however whole the ones that follow are.
      {"a segment prefix before whole instructions", {0x3E, 0x8B, 0x45, 0x08, 0x53, 0x56, 0x57}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::x86::WholeInstructionsLength(c.code, 5), c.length) << c.what;
}

}  // namespace
