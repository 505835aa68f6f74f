#include <gtest/gtest.h>

#include <vector>

#include "kit/x86_stubs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The Windows trampolines as bytes: pushad, call the worker, popad, then each kind's way on.
TEST(X86StubsTest, EachTrampolineKindHasTheInstructionsItsSiteNeeds) {
  const uint32_t at = 0x10000000, worker = 0x10002000, word = 0x10003000;
  // call rel32 from at+1: worker - (at + 6) = 0x1FFA
  EXPECT_EQ(kit::x86::KeptCallStub(at, worker, word),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xFF, 0x25, 0x00, 0x30, 0x00, 0x10}));
  EXPECT_EQ(kit::x86::CallThenReturnStub(at, worker, word),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xFF, 0x15, 0x00, 0x30, 0x00, 0x10, 0xC3}));

  // A displaced call keeps its absolute target (0x4382E0) from its new place; then the jump back.
  const uint32_t site = 0x43DAB9;
  const uint32_t rel = 0x4382E0 - (site + 5);
  const Bytes call{0xE8, uint8_t(rel), uint8_t(rel >> 8), uint8_t(rel >> 16), uint8_t(rel >> 24)};
  const Bytes jump = kit::x86::JumpStub(at, worker, site, call, 0x43DABE);
  ASSERT_EQ(jump.size(), 17u);
  auto target = [&](size_t i) {
    return at + uint32_t(i) + 5 + (jump[i + 1] | jump[i + 2] << 8 | jump[i + 3] << 16 | uint32_t(jump[i + 4]) << 24);
  };
  EXPECT_EQ(jump[7], 0xE8);
  EXPECT_EQ(target(7), 0x4382E0u);
  EXPECT_EQ(jump[12], 0xE9);
  EXPECT_EQ(target(12), 0x43DABEu);

  // Position-independent bytes move as they are; ECX goes to the word and comes back from it.
  const Bytes setTexture{0x8B, 0x10, 0x51, 0x56, 0x50, 0xFF, 0x92, 0xF4, 0x00, 0x00, 0x00};
  const Bytes bind = kit::x86::EcxCaptureJumpStub(at, worker, word, 0x5B5030, setTexture, 0x5B503B);
  EXPECT_EQ(Bytes(bind.begin(), bind.begin() + 6), (Bytes{0x89, 0x0D, 0x00, 0x30, 0x00, 0x10}));
  EXPECT_EQ(Bytes(bind.begin() + 13, bind.begin() + 19), (Bytes{0x8B, 0x0D, 0x00, 0x30, 0x00, 0x10}));
  EXPECT_EQ(Bytes(bind.begin() + 19, bind.begin() + 30), setTexture);

  // The worker is handed the address of the routine's first stack argument: past pushad's 32 bytes and the
  // return address.
  const Bytes pedModel{0x8B, 0x44, 0x24, 0x04, 0x53, 0x55, 0x50};
  const Bytes argument = kit::x86::StackArgumentJumpStub(at, worker, 0x4C52A0, pedModel, 0x4C52A7);
  EXPECT_EQ(Bytes(argument.begin(), argument.begin() + 15),
            (Bytes{0x60, 0x8D, 0x44, 0x24, 0x24, 0x50, 0xE8, 0xF5, 0x1F, 0, 0, 0x83, 0xC4, 0x04, 0x61}));
  EXPECT_EQ(Bytes(argument.begin() + 15, argument.begin() + 22), pedModel);
  EXPECT_EQ(argument[22], 0xE9);
  EXPECT_EQ(at + 27 + (argument[23] | argument[24] << 8 | argument[25] << 16 | uint32_t(argument[26]) << 24), 0x4C52A7u);
  // A local deeper in the stack: lea eax, [esp+0xE0] with a 32-bit displacement.
  const Bytes traffic{0x8B, 0xB4, 0x24, 0xC0, 0x00, 0x00, 0x00, 0x89, 0x4C, 0x24, 0x0C};
  const Bytes local = kit::x86::StackSlotJumpStub(at, worker, 0xC0, 0x52C6C2, traffic, 0x52C6CD);
  EXPECT_EQ(Bytes(local.begin(), local.begin() + 9), (Bytes{0x60, 0x8D, 0x84, 0x24, 0xE0, 0x00, 0x00, 0x00, 0x50}));
  EXPECT_EQ(Bytes(local.begin() + 18, local.begin() + 29), traffic);
  EXPECT_EQ(at + 34 + (local[30] | local[31] << 8 | local[32] << 16 | uint32_t(local[33]) << 24), 0x52C6CDu);

  // The worker's answer lands in the saved EAX that popad restores; nothing displaced is run.
  const Bytes result = kit::x86::EaxResultJumpStub(at, worker, 0x555333);
  ASSERT_EQ(result.size(), 24u);
  EXPECT_EQ(Bytes(result.begin(), result.begin() + 6), (Bytes{0x60, 0x51, 0xFF, 0x74, 0x24, 0x2C}));
  EXPECT_EQ(at + 11 + (result[7] | result[8] << 8 | result[9] << 16 | uint32_t(result[10]) << 24), worker);
  EXPECT_EQ(Bytes(result.begin() + 11, result.begin() + 20), (Bytes{0x83, 0xC4, 0x08, 0x89, 0x44, 0x24, 0x1C, 0x61, 0xE9}));
  EXPECT_EQ(at + 24 + (result[20] | result[21] << 8 | result[22] << 16 | uint32_t(result[23]) << 24), 0x555333u);
  // A routine's exit moves whole and returns by itself: no jump back.
  EXPECT_EQ(kit::x86::JumpStub(at, worker, 0x4B0C55, Bytes{0xB0, 0x01, 0x5D, 0x5F, 0x5E, 0x5B, 0xC3}, 0),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0xB0, 0x01, 0x5D, 0x5F, 0x5E, 0x5B, 0xC3}));

  EXPECT_EQ(kit::x86::TailStub(at, worker, Bytes{0x5F, 0x5E, 0x5B, 0xC3}),
            (Bytes{0x60, 0xE8, 0xFA, 0x1F, 0, 0, 0x61, 0x5F, 0x5E, 0x5B, 0xC3}));
}

}  // namespace
