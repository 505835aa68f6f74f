/*
 * Checks how the host's version is detected from words in its code, and how variables, objects and
 * routines with per-version addresses behave as the running version changes. The tests plant
 * version words or switch the simulated version, go through the declarations, then look at raw
 * memory, the simulated world's log and the refusal lines. The last part covers page protection:
 * plain writes into code fault, while the code writers get through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/code_writer.h"
#include "kit/host_memory.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/refusals.h"
#include "sim/state.h"
#include "kit/version.h"
#include "kit/host_sites.h"
#include "sim/world.h"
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
  // Each round writes all three words, so nothing of the previous case is left. Detection is
  // called directly because HostVersion would repeat its kept answer.
  for (const auto& c : cases) {
    kit::WriteCode<uint32_t>(0x5C1E70, c.w100);
    kit::WriteCode<uint32_t>(0x5C2130, c.w110);
    kit::WriteCode<uint32_t>(0x5C6FD0, c.w120);
    EXPECT_EQ(kit::DetectHostVersion(), c.version) << std::hex << c.w100 << " " << c.w110 << " " << c.w120;
  }
}

TEST_F(VersionTest, TheSimulatedHostIsVersion100AndTheAnswerIsKept) {
  EXPECT_EQ(kit::HostVersion(), 100);
  // Without this word a fresh detection could not answer 100, so the second 100 can only be the
  // kept one.
  kit::WriteCode<uint32_t>(0x5C1E70, 0);
  EXPECT_EQ(kit::HostVersion(), 100);
}

TEST_F(VersionTest, VersionSelectedVariablesFollowTheRunningVersion) {
  // The address after the name and origin is for 1.0; the trailing two are for 1.1 and Steam, and
  // may be left out.
  constexpr HostVar<uint32_t> var{0x700000, "Var", kSimChoice, 0x700010, 0x700020};
  constexpr HostVar<uint32_t> onlyKnownFor100{0x700030, "OnlyKnownFor100", kSimChoice};
  EXPECT_EQ(var.Addr(), 0x700000u);
  EXPECT_EQ(onlyKnownFor100.Addr(), 0x700030u);
}

TEST_F(VersionTest, TheRunningVersionCanBeChangedAndIsDetectedAgain) {
  for (int version : {110, 120, 0, 100}) {
    sim::SetGameVersion(version);
    EXPECT_EQ(kit::HostVersion(), version);
  }
}

// A variable or routine whose 1.1 or Steam address is not known is never used at its 1.0 address there: that
// memory is something else on the other versions.
TEST_F(VersionTest, OnAnotherVersionOnlyKnownAddressesAreUsed) {
  constexpr HostVar<uint32_t> known{0x700040, "KnownEverywhere", kSimChoice, 0x700050, 0x700060};
  constexpr HostVar<uint32_t> only100{0x700070, "Only100", kSimChoice};
  constexpr HostObject object100{0x700080, "Object100", kSimChoice};
  // The 7 makes a wrong use visible: a read would return it instead of 0, and the write of 9 would
  // replace it.
  kit::Write<uint32_t>(0x700070, 7);
  const struct {
    int version;
    HostAddr knownAddr;
    const char* refusal;
  } cases[] = {{110, 0x700050, "Only100 is not known for version 1.1"},
               {120, 0x700060, "Only100 is not known for the Steam version"}};
  for (const auto& c : cases) {
    sim::SetGameVersion(c.version);
    EXPECT_EQ(known.Addr(), c.knownAddr);
    EXPECT_FALSE(only100.Available());
    EXPECT_EQ(only100.Read(), 0u) << "not the 1.0 word's 7";
    only100.Write(9);
    EXPECT_EQ(kit::Read<uint32_t>(0x700070), 7u) << "the 1.0 word stays untouched";
    EXPECT_NE(object100.Addr(), 0x700080u);
    EXPECT_EQ(kit::Read<uint32_t>(object100.Addr() + 0x7A0), 0u) << "fields of an unknown object read as zero";
    bool named = false;
    for (const auto& line : kit::RefusedDeclarations()) named |= line.find(c.refusal) != std::string::npos;
    EXPECT_TRUE(named) << c.refusal;
  }
  // Back on 1.0 the same declarations work again, so a refusal does not outlast the version it was
  // made for.
  sim::SetGameVersion(100);
  EXPECT_EQ(only100.Read(), 7u);
  EXPECT_EQ(object100.Addr(), 0x700080u);
}

TEST_F(VersionTest, AVersionSelectedRoutineIsNotCalledWhereItsAddressIsUnknown) {
  sim::SetGameVersion(110);
  sim::DropMoney(1.0f, 2.0f, 3.0f, 40);
  EXPECT_TRUE(sim::Log().pickups.empty()) << "the money pickup stays off on 1.1";
  sim::SetGameVersion(100);
  // The same call now gives a pickup, which shows that the empty log above came from the version.
  sim::DropMoney(1.0f, 2.0f, 3.0f, 40);
  ASSERT_EQ(sim::Log().pickups.size(), 1u);
  EXPECT_EQ(sim::Log().pickups[0].amount, 40u);
}

TEST_F(VersionTest, RefusalsReachTheLogOnceEachAndEarlierOnesWhenTheLogIsSet) {
  constexpr HostVar<uint32_t> a{0x700090, "RefusedA", kSimChoice};
  sim::SetGameVersion(110);
  a.Read();
  // Static because the log callback is a plain function pointer, so its lambda can capture
  // nothing; cleared in case the test runs again in one process.
  static std::vector<std::string> lines;
  lines.clear();
  kit::SetRefusalLog([](const char* line) { lines.emplace_back(line); });
  a.Read();
  a.Write(1);
  kit::SetRefusalLog(nullptr);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("RefusedA") != std::string::npos; }), 1);
}

using CodeProtectionTest = testing_support::SimTest;

// The image's code is read-only as in the game: only the code writers change it.
TEST_F(CodeProtectionTest, APlainWriteIntoCodeFaultsAndTheWritersLiftTheProtection) {
  const HostAddr code = 0x592125;  // the save list's branch
  // A death test runs its statement in a child process, so this one's memory stays as it was.
  EXPECT_DEATH(kit::Write<uint8_t>(code, 0xEB), "");
  kit::WriteBytes(code, {0xEB});
  EXPECT_EQ(kit::Read<uint8_t>(code), 0xEB);
  kit::WriteCode<uint32_t>(0x59AF75, 0x12345678);
  EXPECT_EQ(kit::Read<uint32_t>(0x59AF75), 0x12345678u);
  EXPECT_DEATH(kit::Write<uint8_t>(code, 0x74), "") << "protection is back after each write";
  kit::Write<uint32_t>(0x619468, 5);  // data beside the code stays writable
}

static_assert(kScriptParametersSite.resume == kScriptParametersSite.addr + kScriptParametersSite.displaced);
// Three whole instructions, lea (3 bytes), fldz (2) and fld (3), since a five-byte jump would
// otherwise cut into the last.
static_assert(kVehicleGasPedalSite.displaced == 8);

}  // namespace
