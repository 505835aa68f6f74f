#include <gtest/gtest.h>

#include "kit/host_memory.h"
#include "kit/version.h"
#include "tests/support/sim_fixture.h"

namespace {

using VersionTest = testing_support::SimTest;

TEST_F(VersionTest, TheFirstMatchingVersionWordNamesTheVersion) {
  constexpr uint32_t kSig = 0x53E58955;
  struct Case {
    uint32_t w100, w110, w120;
    int version;
  } cases[] = {
      {kSig, 0, 0, 100}, {0, kSig, 0, 110}, {0, 0, kSig, 120}, {0, 0, 0, 0},
      {kSig, kSig, kSig, 100},  // 1.0 is asked first
      {0x53E58956, 0, 0, 0},
  };
  for (const auto& c : cases) {
    kit::Write<uint32_t>(0x5C1E70, c.w100);
    kit::Write<uint32_t>(0x5C2130, c.w110);
    kit::Write<uint32_t>(0x5C6FD0, c.w120);
    EXPECT_EQ(kit::DetectHostVersion(), c.version) << std::hex << c.w100 << " " << c.w110 << " " << c.w120;
  }
}

TEST_F(VersionTest, TheSimulatedHostIsVersion100AndTheAnswerIsKept) {
  EXPECT_EQ(kit::HostVersion(), 100);
  kit::Write<uint32_t>(0x5C1E70, 0);
  EXPECT_EQ(kit::HostVersion(), 100);
}

TEST_F(VersionTest, VersionSelectedVariablesFollowTheRunningVersion) {
  constexpr HostVar<uint32_t> var{0x700000, 0x700010, 0x700020};
  constexpr HostVar<uint32_t> onlyKnownFor100{0x700030};
  EXPECT_EQ(var.Addr(), 0x700000u);
  EXPECT_EQ(onlyKnownFor100.Addr(), 0x700030u);
}

}  // namespace
