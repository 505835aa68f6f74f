// Nothing is written at a site that holds other host code than the kit declares for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/patches.h"
#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/refusals.h"
#include "kit/trampolines.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

using SiteCodeTest = testing_support::SimTest;

constexpr HostAddr kRoutine = 0x400800, kOtherRoutine = 0x400900;
constexpr HostSite<void()> kProbeCallSite{0x400100, "ProbeCallSite", kGiven, kRoutine};
constexpr HostSite<void()> kProbeKeptCallSite{0x400110, "ProbeKeptCallSite", kGiven};
constexpr HostJumpSite<void()> kProbeJumpSite{
    0x400120, "ProbeJumpSite", kGiven, 0x400128, {0x8D, 0x75, 0x24, CallTo(kRoutine)}, kGiven};

void Probe() {}

std::vector<uint8_t> At(HostAddr addr, size_t n) { return {kit::HostPtr<uint8_t>(addr), kit::HostPtr<uint8_t>(addr) + n}; }

void WriteCallBytes(HostAddr site, HostAddr target) {
  const uint32_t rel = target - (site + 5);
  kit::WriteBytes(site, {0xE8, uint8_t(rel), uint8_t(rel >> 8), uint8_t(rel >> 16), uint8_t(rel >> 24)});
}

bool Logged(const std::string& text) {
  for (const auto& line : kit::RefusedDeclarations())
    if (line.find(text) != std::string::npos) return true;
  return false;
}
bool Refused(const char* name) { return Logged(std::string(name) + " is holding other code than declared"); }

TEST_F(SiteCodeTest, TheDeclaredCodeOfAJumpSiteHoldsItsCallsAtTheirPlace) {
  EXPECT_EQ(kProbeJumpSite.displaced, 8);
  const uint32_t rel = kRoutine - (0x400123 + 5);
  const std::vector<uint8_t> code(kProbeJumpSite.Code().begin(), kProbeJumpSite.Code().end());
  EXPECT_EQ(code, (std::vector<uint8_t>{0x8D, 0x75, 0x24, 0xE8, uint8_t(rel), uint8_t(rel >> 8), uint8_t(rel >> 16),
                                        uint8_t(rel >> 24)}));
}

TEST_F(SiteCodeTest, ACallSiteIsWrittenOnlyWhileItCallsItsDeclaredRoutine) {
  WriteCallBytes(kProbeCallSite.addr, kOtherRoutine);
  const auto before = At(kProbeCallSite.addr, 5);
  EXPECT_EQ(kit::InstallCall(kProbeCallSite, &Probe), 0u);
  EXPECT_EQ(At(kProbeCallSite.addr, 5), before) << "nothing written";
  EXPECT_TRUE(Refused("ProbeCallSite"));

  WriteCallBytes(kProbeCallSite.addr, kRoutine);
  EXPECT_EQ(kit::InstallCall(kProbeCallSite, &Probe), kRoutine);
  const HostAddr probe = kit::BranchDestination(kProbeCallSite.addr);
  EXPECT_NE(probe, kRoutine);
  EXPECT_EQ(kit::InstallCall(kProbeCallSite, &Probe), probe) << "a site already calling the routine takes it again";
}

TEST_F(SiteCodeTest, AKeptCallSiteMustHoldANearCallToAnyRoutine) {
  static HostAddr saved = 0;
  kit::WriteBytes(kProbeKeptCallSite.addr, {0x90, 0x90, 0x90, 0x90, 0x90});
  EXPECT_EQ(kit::KeptCallTrampoline(kProbeKeptCallSite, &Probe, &saved), 0u);
  EXPECT_TRUE(Refused("ProbeKeptCallSite"));
  WriteCallBytes(kProbeKeptCallSite.addr, kOtherRoutine);
  EXPECT_NE(kit::KeptCallTrampoline(kProbeKeptCallSite, &Probe, &saved), 0u);
}

TEST_F(SiteCodeTest, AJumpSiteWithOneOtherByteIsNeitherWrittenNorGivenATrampoline) {
  std::vector<uint8_t> other(kProbeJumpSite.Code().begin(), kProbeJumpSite.Code().end());
  other[1] = 0x76;
  kit::WriteBytes(kProbeJumpSite.addr, other);
  const HostAddr trampoline = kit::JumpTrampoline(kProbeJumpSite, &Probe);
  EXPECT_EQ(trampoline, 0u);
  kit::InstallJump(kProbeJumpSite, trampoline);
  EXPECT_EQ(At(kProbeJumpSite.addr, 8), other);
  EXPECT_TRUE(Refused("ProbeJumpSite"));

  kit::WriteBytes(kProbeJumpSite.addr, kProbeJumpSite.Code());
  kit::InstallJump(kProbeJumpSite, kit::JumpTrampoline(kProbeJumpSite, &Probe));
  EXPECT_EQ(kit::Read<uint8_t>(kProbeJumpSite.addr), 0xE9);
}

// A byte switch writes only over the host's own bytes or its own patch: a game whose bytes differ there (another
// build, another plug-in's change) keeps them, and the switch is refused in the log.
TEST_F(SiteCodeTest, AByteSwitchWritesOnlyOverTheBytesItDeclares) {
  const auto pause = [] { return At(kPauseEntry, 1); };
  SetPauseBlocked(true);
  EXPECT_EQ(pause(), std::vector<uint8_t>{0xC3});
  SetPauseBlocked(false);
  EXPECT_EQ(pause(), std::vector<uint8_t>{kPauseEntryOwn[0]});
  EXPECT_FALSE(Refused("PauseEntry"));

  kit::WriteBytes(kPauseEntry, {0xE9});  // someone else's jump
  SetPauseBlocked(true);
  EXPECT_EQ(pause(), std::vector<uint8_t>{0xE9}) << "nothing written";
  SetPauseBlocked(false);
  EXPECT_EQ(pause(), std::vector<uint8_t>{0xE9});
  EXPECT_TRUE(Refused("PauseEntry"));

  const uint8_t own[] = {0x83, 0xEC, 0x08}, patched[] = {0xB0, 0x01, 0xC3}, shorter[] = {0xC3};
  kit::WriteBytes(0x5F0200, own);
  EXPECT_FALSE(kit::SwitchCode("ProbeSwitch", 0x5F0200, own, shorter, true)) << "runs of two lengths";
  EXPECT_TRUE(kit::SwitchCode("ProbeSwitch", 0x5F0200, own, patched, true));
  EXPECT_EQ(At(0x5F0200, 3), std::vector<uint8_t>(std::begin(patched), std::end(patched)));
}

// Where the page protection cannot be lifted nothing is written, the writer says so, and the log names the
// address once; an installer answers 0.
TEST_F(SiteCodeTest, CodeWhoseProtectionCannotChangeIsNotWritten) {
  WriteCallBytes(kProbeCallSite.addr, kRoutine);
  const auto before = At(kProbeCallSite.addr, 5);
  sim::SetCodeUnwritable(kProbeCallSite.addr + 2, 1);
  EXPECT_FALSE(kit::WriteBytes(kProbeCallSite.addr, {0x90, 0x90, 0x90, 0x90, 0x90}));
  EXPECT_FALSE(kit::WriteNops(kProbeCallSite.addr, 5));
  EXPECT_EQ(kit::InstallCall(kProbeCallSite, &Probe), 0u);
  EXPECT_EQ(At(kProbeCallSite.addr, 5), before);
  EXPECT_TRUE(Logged("Host code at 0x400100 could not be made writable"));
  int lines = 0;
  for (const auto& line : kit::RefusedDeclarations()) lines += line.find("0x400100") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(kit::WriteBytes(kProbeCallSite.addr + 5, {0x90})) << "the bytes beside it stay writable";
}

// A jump site whose displaced bytes are only assumed is not written while unconfirmed declarations are refused,
// even where it holds exactly those bytes.
TEST_F(SiteCodeTest, AJumpSiteOfAssumedCodeIsRefusedWhereUnconfirmedCodeIs) {
  constexpr HostJumpSite<void()> kAssumed{0x400140, "ProbeAssumedSite", kGiven, 0x400145,
                                          {0x8D, 0x75, 0x24, 0xD9, 0xEE}, kSimChoice};
  kit::WriteBytes(kAssumed.addr, kAssumed.Code());
  sim::RefuseUnconfirmed("ProbeAssumedSite");
  EXPECT_EQ(kit::JumpTrampoline(kAssumed, &Probe), 0u);
  EXPECT_FALSE(kit::MayRelyOnDeclaredCode(kAssumed));
  EXPECT_EQ(At(kAssumed.addr, 5), std::vector<uint8_t>(kAssumed.Code().begin(), kAssumed.Code().end()));
  EXPECT_TRUE(Logged("ProbeAssumedSite is holding code that is only assumed"));
  sim::AcceptUnconfirmed();
  kit::InstallJump(kAssumed, kit::JumpTrampoline(kAssumed, &Probe));
  EXPECT_EQ(kit::Read<uint8_t>(kAssumed.addr), 0xE9);
}

}  // namespace
