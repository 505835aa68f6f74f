#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/x86_stubs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The Windows trampolines as bytes: pushad (and pushfd where a jump lands inside a routine), call the worker, the
// restores, then each kind's way on.
TEST(X86StubsTest, EachTrampolineKindHasTheInstructionsItsSiteNeeds) {
  const uint32_t at = 0x10000000, worker = 0x10002000, word = 0x10003000;
  // call rel32 from at+1: worker - (at + 6) = 0x1FFA
  EXPECT_EQ(kit::x86::KeptCallStub(at, worker, word),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xFF, 0x25, 0x00, 0x30, 0x00, 0x10}));
  EXPECT_EQ(kit::x86::CallThenReturnStub(at, worker, word),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xFF, 0x15, 0x00, 0x30, 0x00, 0x10, 0xC3}));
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
      {"call then return", kit::x86::CallThenReturnStub(at, worker, word), false},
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

}  // namespace
