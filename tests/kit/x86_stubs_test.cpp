#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/x86_stubs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small 32-bit x86 machine for the instructions the stubs are made of, so that a kept call's stub can be run
// between the host's call and the host's callee with the host's stack in memory. Module and host routines are
// stand-ins in C++ at their addresses: each pops its return address (and its arguments, if it cleans them) itself.
class StubMachine {
 public:
  enum Reg { kEax, kEcx, kEdx, kEbx, kEsp, kEbp, kEsi, kEdi };
  uint32_t reg[8] = {};
  std::map<uint32_t, std::function<void(StubMachine&)>> routines;

  uint32_t Read(uint32_t a) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = mem_.find(a + i);
      v |= uint32_t(b == mem_.end() ? 0 : b->second) << (8 * i);
    }
    return v;
  }
  void Write(uint32_t a, uint32_t v) {
    for (int i = 0; i < 4; ++i) mem_[a + i] = uint8_t(v >> (8 * i));
  }
  void Load(uint32_t a, const Bytes& code) {
    for (size_t i = 0; i < code.size(); ++i) mem_[a + uint32_t(i)] = code[i];
  }
  void Push(uint32_t v) { Write(reg[kEsp] -= 4, v); }
  uint32_t Pop() {
    const uint32_t v = Read(reg[kEsp]);
    reg[kEsp] += 4;
    return v;
  }
  // A routine's own return: its return address, then `popped` bytes of its arguments.
  void Return(uint32_t popped = 0) {
    eip_ = Pop();
    reg[kEsp] += popped;
  }

  // Runs from `eip` until control reaches `stop`; an empty answer when it did, else what stopped it.
  std::string Run(uint32_t eip, uint32_t stop) {
    eip_ = eip;
    for (int steps = 0; steps < 1000; ++steps) {
      if (eip_ == stop) return {};
      if (const auto routine = routines.find(eip_); routine != routines.end()) {
        routine->second(*this);
        continue;
      }
      if (std::string what = Step(); !what.empty()) return what;
    }
    return "no end";
  }

 private:
  uint8_t Byte() { return mem_[eip_++]; }
  uint32_t Dword() {
    const uint32_t v = Read(eip_);
    eip_ += 4;
    return v;
  }
  // The operand of the forms the stubs use: [disp32], [esp+disp8], [esp+disp32].
  bool Memory(uint8_t modrm, uint32_t& address) {
    if ((modrm & 0xC7) == 0x05) return address = Dword(), true;
    if ((modrm & 0x07) != 0x04 || Byte() != 0x24) return false;
    if ((modrm & 0xC0) == 0x40) return address = reg[kEsp] + uint32_t(int8_t(Byte())), true;
    if ((modrm & 0xC0) == 0x80) return address = reg[kEsp] + Dword(), true;
    return false;
  }
  std::string Step() {
    const uint32_t at = eip_;
    const uint8_t op = Byte();
    uint32_t address = 0;
    switch (op) {
      case 0x60: {  // pushad
        const uint32_t esp = reg[kEsp];
        for (int r = kEax; r <= kEdi; ++r) Push(r == kEsp ? esp : reg[r]);
        return {};
      }
      case 0x61:  // popad
        for (int r = kEdi; r >= kEax; --r) {
          const uint32_t v = Pop();
          if (r != kEsp) reg[r] = v;
        }
        return {};
      case 0x9C: Push(flags_); return {};
      case 0x9D: flags_ = Pop(); return {};
      case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
        Push(reg[op - 0x50]);
        return {};
      case 0xC3: eip_ = Pop(); return {};
      case 0xE8: {
        const uint32_t rel = Dword();
        Push(eip_);
        eip_ += rel;
        return {};
      }
      case 0xE9: {
        const uint32_t rel = Dword();
        eip_ += rel;
        return {};
      }
      case 0x83:
        if (Byte() != 0xC4) break;
        reg[kEsp] += uint32_t(int8_t(Byte()));  // add esp, imm8
        flags_ ^= 1;                             // it changes the flags
        return {};
      case 0x8D:  // lea eax, [...]
      case 0x89: {  // mov [...], eax
        const uint8_t modrm = Byte();
        if ((modrm & 0x38) != 0 || !Memory(modrm, address)) break;
        if (op == 0x8D) reg[kEax] = address;
        else Write(address, reg[kEax]);
        return {};
      }
      case 0x8F: {  // pop [...]: its operand's address counts with ESP after the pop
        const uint8_t modrm = Byte();
        const uint32_t value = Pop();
        if ((modrm & 0x38) != 0 || !Memory(modrm, address)) break;
        Write(address, value);
        return {};
      }
      case 0xFF: {
        const uint8_t modrm = Byte();
        const uint8_t kind = (modrm >> 3) & 7;
        if (!Memory(modrm, address)) break;
        const uint32_t value = Read(address);
        if (kind == 2) {  // call [...]
          Push(eip_);
          eip_ = value;
          return {};
        }
        if (kind == 4) return eip_ = value, std::string();  // jmp [...]
        if (kind == 6) return Push(value), std::string();    // push [...]
        break;
      }
      default: break;
    }
    char what[64];
    std::snprintf(what, sizeof what, "an instruction the machine does not know at 0x%08X (%02X)", at, op);
    return what;
  }

  std::unordered_map<uint32_t, uint8_t> mem_;
  uint32_t eip_ = 0;
  uint32_t flags_ = 0x202;
};

// The Windows trampolines as bytes: pushad (and pushfd where a jump lands inside a routine), call the worker, the
// restores, then each kind's way on.
TEST(X86StubsTest, EachTrampolineKindHasTheInstructionsItsSiteNeeds) {
  const uint32_t at = 0x10000000, worker = 0x10002000, word = 0x10003000;
  // call rel32 from at+1: worker - (at + 6) = 0x1FFA
  EXPECT_EQ(kit::x86::KeptCallStub(at, worker, word),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xFF, 0x25, 0x00, 0x30, 0x00, 0x10}));
  // The worker after the host's callee: the host's return address waits in the stub's own word (at + 26) while the
  // callee runs with the host's stack arguments where the host pushed them; call rel32 from at+19: 0x1FE8.
  EXPECT_EQ(kit::x86::WorkerAfterCallStub(at, worker, word),
            (Bytes{0x8F, 0x05, 0x1A, 0x00, 0x00, 0x10, 0xFF, 0x15, 0x00, 0x30, 0x00, 0x10, 0xFF, 0x35, 0x1A, 0x00, 0x00,
                   0x10, 0x60, 0xE8, 0xE8, 0x1F, 0, 0, 0x61, 0xC3, 0, 0, 0, 0}));

  // A displaced call keeps its absolute target (0x4382E0) from its new place; then the jump back.
  const uint32_t site = 0x43DAB9;
  const uint32_t rel = 0x4382E0 - (site + 5);
  const Bytes call{0xE8, uint8_t(rel), uint8_t(rel >> 8), uint8_t(rel >> 16), uint8_t(rel >> 24)};
  const Bytes jump = kit::x86::JumpStub(at, worker, site, call, 0x43DABE);
  ASSERT_EQ(jump.size(), 19u);
  auto target = [&](size_t i) {
    return at + uint32_t(i) + 5 + (jump[i + 1] | jump[i + 2] << 8 | jump[i + 3] << 16 | uint32_t(jump[i + 4]) << 24);
  };
  EXPECT_EQ(Bytes(jump.begin(), jump.begin() + 9), (Bytes{0x60, 0x9C, 0xE8, 0xF9, 0x1F, 0, 0, 0x9D, 0x61}));
  EXPECT_EQ(jump[9], 0xE8);
  EXPECT_EQ(target(9), 0x4382E0u);
  EXPECT_EQ(jump[14], 0xE9);
  EXPECT_EQ(target(14), 0x43DABEu);

  // The worker is handed the address of the routine's first stack argument: past pushad's 32 bytes, the flags'
  // 4 and the return address.
  const Bytes pedModel{0x8B, 0x44, 0x24, 0x04, 0x53, 0x55, 0x50};
  const Bytes argument = kit::x86::StackArgumentJumpStub(at, worker, 0x4C52A0, pedModel, 0x4C52A7);
  EXPECT_EQ(Bytes(argument.begin(), argument.begin() + 17),
            (Bytes{0x60, 0x9C, 0x8D, 0x44, 0x24, 0x28, 0x50, 0xE8, 0xF4, 0x1F, 0, 0, 0x83, 0xC4, 0x04, 0x9D, 0x61}));
  EXPECT_EQ(Bytes(argument.begin() + 17, argument.begin() + 24), pedModel);
  EXPECT_EQ(argument[24], 0xE9);
  EXPECT_EQ(at + 29 + (argument[25] | argument[26] << 8 | argument[27] << 16 | uint32_t(argument[28]) << 24), 0x4C52A7u);
  // A local deeper in the stack: lea eax, [esp+0xE4] with a 32-bit displacement.
  const Bytes traffic{0x8B, 0xB4, 0x24, 0xC0, 0x00, 0x00, 0x00, 0x89, 0x4C, 0x24, 0x0C};
  const Bytes local = kit::x86::StackSlotJumpStub(at, worker, 0xC0, 0x52C6C2, traffic, 0x52C6CD);
  EXPECT_EQ(Bytes(local.begin(), local.begin() + 10), (Bytes{0x60, 0x9C, 0x8D, 0x84, 0x24, 0xE4, 0x00, 0x00, 0x00, 0x50}));
  EXPECT_EQ(Bytes(local.begin() + 20, local.begin() + 31), traffic);
  EXPECT_EQ(at + 36 + (local[32] | local[33] << 8 | local[34] << 16 | uint32_t(local[35]) << 24), 0x52C6CDu);

  // The worker's answer lands in the saved EAX (above the flags) that popad restores; nothing displaced is run.
  const Bytes result = kit::x86::EaxResultJumpStub(at, worker, 0x555333);
  ASSERT_EQ(result.size(), 26u);
  EXPECT_EQ(Bytes(result.begin(), result.begin() + 7), (Bytes{0x60, 0x9C, 0x51, 0xFF, 0x74, 0x24, 0x30}));
  EXPECT_EQ(at + 12 + (result[8] | result[9] << 8 | result[10] << 16 | uint32_t(result[11]) << 24), worker);
  EXPECT_EQ(Bytes(result.begin() + 12, result.begin() + 22),
            (Bytes{0x83, 0xC4, 0x08, 0x89, 0x44, 0x24, 0x20, 0x9D, 0x61, 0xE9}));
  EXPECT_EQ(at + 26 + (result[22] | result[23] << 8 | result[24] << 16 | uint32_t(result[25]) << 24), 0x555333u);
  // A routine's exit moves whole and returns by itself: no jump back.
  EXPECT_EQ(kit::x86::JumpStub(at, worker, 0x4B0C55, Bytes{0xB0, 0x01, 0x5D, 0x5F, 0x5E, 0x5B, 0xC3}, 0),
            (Bytes{0x60, 0x9C, 0xE8, 0xF9, 0x1F, 0, 0, 0x9D, 0x61, 0xB0, 0x01, 0x5D, 0x5F, 0x5E, 0x5B, 0xC3}));

  // A kept call whose worker gets the call's stack arguments: past pushad's 32 bytes and the return address (a kept
  // call keeps no flags); then on through the saved destination's word, so the host's callee takes them with the
  // host's own return address.
  EXPECT_EQ(kit::x86::StackArgumentsKeptCallStub(at, worker, word),
            (Bytes{0x60, 0x8D, 0x44, 0x24, 0x24, 0x50, 0xE8, 0xF5, 0x1F, 0, 0, 0x83, 0xC4, 0x04, 0x61, 0xFF, 0x25, 0x00,
                   0x30, 0x00, 0x10}));

  // A routine's first whole instructions move as they are, then the jump to the instruction after them.
  const Bytes entry{0x83, 0xEC, 0x08, 0x53, 0x8B, 0x5C, 0x24, 0x10};
  const Bytes moved = kit::x86::EntryReplayStub(at, 0x5B53A0, entry);
  ASSERT_EQ(moved.size(), 13u);
  EXPECT_EQ(Bytes(moved.begin(), moved.begin() + 8), entry);
  EXPECT_EQ(moved[8], 0xE9);
  EXPECT_EQ(at + 13 + (moved[9] | moved[10] << 8 | moved[11] << 16 | uint32_t(moved[12]) << 24), 0x5B53A8u);
}

// A jump lands inside a routine: the gas pedal's site (lea, fldz, fld) changes no flag, so the host's next
// instructions may test flags set before it, which the worker's code would change. Every jump stub saves them
// after the registers and gives them back before the registers, the worker's call between; the kept calls stand at
// a call of the host's, across which its code keeps no flags.
TEST(X86StubsTest, EveryJumpStubKeepsTheFlagsAroundItsWorker) {
  const uint32_t at = 0x10000000, worker = 0x10002000, word = 0x10003000;
  const Bytes gasPedal{0x8D, 0x75, 0x24, 0xD9, 0xEE, 0xD9, 0x46, 0x08};
  const struct {
    const char* kind;
    Bytes code;
    bool keepsFlags;
  } cases[] = {
      {"jump", kit::x86::JumpStub(at, worker, 0x531BB3, gasPedal, 0x531BBB), true},
      {"stack argument", kit::x86::StackArgumentJumpStub(at, worker, 0x531BB3, gasPedal, 0x531BBB), true},
      {"stack slot", kit::x86::StackSlotJumpStub(at, worker, 0x10, 0x531BB3, gasPedal, 0x531BBB), true},
      {"result in EAX", kit::x86::EaxResultJumpStub(at, worker, 0x531BBB), true},
      {"kept call", kit::x86::KeptCallStub(at, worker, word), false},
      {"worker after the call", kit::x86::WorkerAfterCallStub(at, worker, word), false},
  };
  // Where a run of bytes starts in the stub (its size when it is not there), and how often it is there.
  const auto find = [](const Bytes& code, const Bytes& run, size_t from = 0) -> size_t {
    return std::search(code.begin() + from, code.end(), run.begin(), run.end()) - code.begin();
  };
  const auto count = [&](const Bytes& code, const Bytes& run) {
    int n = 0;
    for (size_t i = find(code, run); i < code.size(); i = find(code, run, i + 1)) ++n;
    return n;
  };
  const Bytes pushadPushfd{0x60, 0x9C}, popfdPopad{0x9D, 0x61};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Bytes& code = c.code;
    size_t callAt = 0;  // the worker's call
    while (callAt + 5 <= code.size() &&
           !(code[callAt] == 0xE8 &&
             at + callAt + 5 + (code[callAt + 1] | code[callAt + 2] << 8 | code[callAt + 3] << 16 |
                                uint32_t(code[callAt + 4]) << 24) == worker))
      ++callAt;
    ASSERT_LT(callAt + 5, code.size());
    if (!c.keepsFlags) {
      EXPECT_EQ(count(code, pushadPushfd) + count(code, popfdPopad), 0);
      EXPECT_EQ(code[callAt - 1], 0x60) << "pushad alone";
      EXPECT_EQ(code[callAt + 5], 0x61) << "popad alone";
      continue;
    }
    EXPECT_EQ(count(code, pushadPushfd), 1);
    EXPECT_EQ(count(code, popfdPopad), 1);
    EXPECT_LT(find(code, pushadPushfd), callAt) << "before the worker";
    EXPECT_LT(find(code, popfdPopad, callAt + 5), code.size()) << "after it";
  }
}

// A kept call stands where the host calls a routine with the arguments it pushed, and that routine may be one whose
// shape nobody knows (the entity drawing's, inside RenderWare): every kept call's stub, run between the host's call
// and its callee, must hand the callee what the host's own call would, whatever it takes, and give the host back its
// stack and registers as that call leaves them. The stubs that run their worker first reach the callee by a jump:
// it starts with the host's own return address on top and returns to the host itself.
TEST(X86StubsTest, EveryKeptCallHandsTheHostsCalleeTheHostsStackWhateverItTakes) {
  using M = StubMachine;
  const uint32_t stub = 0x10000000, worker = 0x10002000, word = 0x10003000, callee = 0x5A6100, host = 0x5A61F1;
  const struct {
    const char* name;
    Bytes code;
    bool workerFirst;          // else after the callee
    bool handsWorkerArguments;  // the worker gets the address of the host's first stack argument
  } kinds[] = {
      {"kept call", kit::x86::KeptCallStub(stub, worker, word), true, false},
      {"kept call with the arguments", kit::x86::StackArgumentsKeptCallStub(stub, worker, word), true, true},
      {"worker after the call", kit::x86::WorkerAfterCallStub(stub, worker, word), false, false},
  };
  const struct {
    const char* name;
    int arguments;
    bool popsThem;
  } callees[] = {
      {"nothing", 0, false},
      {"two arguments its caller pops", 2, false},
      {"a method with three arguments it pops itself", 3, true},
  };
  for (const auto& kind : kinds) {
    for (const auto& c : callees) {
      SCOPED_TRACE(std::string(kind.name) + ", a callee taking " + c.name);
      M m;
      m.Load(stub, kind.code);
      m.Write(word, callee);
      const uint32_t hosts[8] = {0xA0, 0x8F5000 /* the method's object */, 0xD0, 0xB0, 0x200000, 0xBB, 0x51, 0xD1};
      std::copy(std::begin(hosts), std::end(hosts), m.reg);
      for (int i = c.arguments; i > 0; --i) m.Push(0xA000 + i);  // the host's arguments, the last first
      m.Push(host);                                               // and its call
      const uint32_t espInStub = m.reg[M::kEsp];

      std::vector<std::string> order;
      uint32_t workerArgument = 0;
      m.routines[worker] = [&](M& m) {
        order.push_back("worker");
        workerArgument = m.Read(m.reg[M::kEsp] + 4);
        m.reg[M::kEax] = m.reg[M::kEcx] = m.reg[M::kEdx] = 0xDEAD;  // what compiled code may leave in them
        m.Return();
      };
      struct {
        uint32_t esp = 0, returnTo = 0, object = 0;
        std::vector<uint32_t> arguments;
      } seen;
      m.routines[callee] = [&](M& m) {
        order.push_back("callee");
        seen.esp = m.reg[M::kEsp];
        seen.returnTo = m.Read(seen.esp);
        seen.object = m.reg[M::kEcx];
        for (int i = 1; i <= c.arguments; ++i) seen.arguments.push_back(m.Read(seen.esp + 4 * i));
        m.reg[M::kEax] = 0x600D;
        m.Return(c.popsThem ? 4 * c.arguments : 0);
      };

      ASSERT_EQ(m.Run(stub, host), "");
      EXPECT_EQ(order, kind.workerFirst ? (std::vector<std::string>{"worker", "callee"})
                                        : (std::vector<std::string>{"callee", "worker"}));
      std::vector<uint32_t> pushed;
      for (int i = 1; i <= c.arguments; ++i) pushed.push_back(0xA000 + i);
      EXPECT_EQ(seen.arguments, pushed) << "the callee reads the host's arguments where the host pushed them";
      EXPECT_EQ(seen.object, hosts[M::kEcx]) << "and the host's ECX";
      EXPECT_EQ(seen.esp, espInStub) << "the stack as the host's call left it";
      if (kind.workerFirst) {
        EXPECT_EQ(seen.returnTo, host) << "reached by a jump: it returns to the host itself";
      }
      if (kind.handsWorkerArguments) {
        EXPECT_EQ(workerArgument, espInStub + 4);
      }
      EXPECT_EQ(m.reg[M::kEsp], espInStub + 4 + (c.popsThem ? 4 * c.arguments : 0))
          << "the host's stack back as its call to the callee alone would leave it";
      EXPECT_EQ(m.reg[M::kEax], 0x600Du) << "the callee's answer";
      for (const int r : {M::kEbx, M::kEbp, M::kEsi, M::kEdi}) EXPECT_EQ(m.reg[r], hosts[r]) << "register " << r;
    }
  }
}

}  // namespace
