#include "kit/x86_decoder.h"

namespace kit::x86 {
namespace {

enum class Form : uint8_t {
  kRefused,
  kPlain,          // the opcode alone
  kImm8,           // an 8-bit immediate follows
  kImm32,          // a 32-bit immediate (or absolute address) follows
  kModRm,          // a ModRM operand follows
  kModRmImm8,      // a ModRM operand, then an 8-bit immediate
  kModRmImm32,     // a ModRM operand, then a 32-bit immediate
  kModRmMemory,    // a ModRM operand that must name memory (lea)
};

// The one-byte opcodes the decoder knows, by their form. Everything else (prefixes, 0x0F escapes but the few below,
// jumps, calls, returns, string instructions, interrupts) stays refused.
Form OneByte(uint8_t op) {
  // add, or, adc, sbb, and, sub, xor, cmp: r/m with a register both ways, then AL/EAX with an immediate.
  if (op < 0x40 && (op & 7) < 6) {
    switch (op & 7) {
      case 4: return Form::kImm8;
      case 5: return Form::kImm32;
      default: return Form::kModRm;
    }
  }
  if (op >= 0x40 && op <= 0x5F) return Form::kPlain;  // inc, dec, push, pop of a register
  if (op >= 0xB0 && op <= 0xB7) return Form::kImm8;   // mov r8, imm8
  if (op >= 0xB8 && op <= 0xBF) return Form::kImm32;  // mov r32, imm32
  if (op >= 0xA0 && op <= 0xA3) return Form::kImm32;  // mov between AL/EAX and an absolute address
  if (op >= 0xD8 && op <= 0xDF) return Form::kModRm;  // x87
  switch (op) {
    case 0x68: return Form::kImm32;                   // push imm32
    case 0x69: return Form::kModRmImm32;              // imul r32, r/m32, imm32
    case 0x6A: return Form::kImm8;                    // push imm8
    case 0x6B: return Form::kModRmImm8;               // imul r32, r/m32, imm8
    case 0x80: return Form::kModRmImm8;               // group 1, r/m8 and imm8
    case 0x81: return Form::kModRmImm32;              // group 1, r/m32 and imm32
    case 0x83: return Form::kModRmImm8;               // group 1, r/m32 and imm8
    case 0x84: case 0x85: return Form::kModRm;        // test
    case 0x88: case 0x89: case 0x8A: case 0x8B: return Form::kModRm;  // mov
    case 0x8D: return Form::kModRmMemory;             // lea
    case 0x90: return Form::kPlain;                   // nop
    case 0x99: return Form::kPlain;                   // cdq
    case 0xA8: return Form::kImm8;                    // test al, imm8
    case 0xA9: return Form::kImm32;                   // test eax, imm32
    case 0xC0: case 0xC1: return Form::kModRmImm8;    // shifts by an immediate
    case 0xC6: return Form::kModRmImm8;               // mov r/m8, imm8 (/0)
    case 0xC7: return Form::kModRmImm32;              // mov r/m32, imm32 (/0)
    case 0xFF: return Form::kModRm;                   // inc, dec, push r/m32 (/0, /1, /6)
    case 0xD0: case 0xD1: case 0xD2: case 0xD3: return Form::kModRm;  // shifts by 1 or CL
    default: return Form::kRefused;
  }
}

// The bytes of a ModRM operand (the ModRM byte, a SIB byte, a displacement); 0 when they do not fit.
uint32_t ModRmLength(std::span<const uint8_t> code) {
  if (code.empty()) return 0;
  const uint8_t mod = code[0] >> 6, rm = code[0] & 7;
  uint32_t length = 1;
  bool absoluteBase = false;
  if (mod != 3 && rm == 4) {
    if (code.size() < 2) return 0;
    absoluteBase = (code[1] & 7) == 5;
    ++length;
  }
  if (mod == 0 && (rm == 5 || absoluteBase)) length += 4;
  if (mod == 1) length += 1;
  if (mod == 2) length += 4;
  return length <= code.size() ? length : 0;
}

}  // namespace

uint32_t InstructionLength(std::span<const uint8_t> code) {
  if (code.empty()) return 0;
  uint32_t opcode = 1;
  Form form = OneByte(code[0]);
  if (code[0] == 0x0F) {
    if (code.size() < 2) return 0;
    opcode = 2;
    // movzx and movsx of a byte or a word, imul r32, r/m32.
    const uint8_t op = code[1];
    form = op == 0xB6 || op == 0xB7 || op == 0xBE || op == 0xBF || op == 0xAF ? Form::kModRm : Form::kRefused;
  }
  if (form == Form::kRefused) return 0;
  if (form == Form::kPlain) return opcode;
  if (form == Form::kImm8 || form == Form::kImm32) {
    const uint32_t length = opcode + (form == Form::kImm8 ? 1 : 4);
    return length <= code.size() ? length : 0;
  }
  const std::span<const uint8_t> operand = code.subspan(opcode);
  const uint32_t modrm = ModRmLength(operand);
  if (modrm == 0) return 0;
  const uint8_t reg = (operand[0] >> 3) & 7;
  const bool memory = (operand[0] >> 6) != 3;
  if (form == Form::kModRmMemory && !memory) return 0;
  // Groups whose other members are something else: mov r/m, imm is /0 only; of 0xFF only inc, dec and push.
  if (opcode == 1 && (code[0] == 0xC6 || code[0] == 0xC7) && reg != 0) return 0;
  if (opcode == 1 && code[0] == 0xFF && reg != 0 && reg != 1 && reg != 6) return 0;
  uint32_t length = opcode + modrm;
  if (form == Form::kModRmImm8) length += 1;
  if (form == Form::kModRmImm32) length += 4;
  return length <= code.size() ? length : 0;
}

uint32_t WholeInstructionsLength(std::span<const uint8_t> code, uint32_t atLeast) {
  uint32_t length = 0;
  while (length < atLeast) {
    const uint32_t next = InstructionLength(code.subspan(length));
    if (next == 0) return 0;
    length += next;
  }
  return length;
}

}  // namespace kit::x86
