// Nothing is written at a site that holds other host code than the kit declares for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/code_writer.h"
#include "kit/refusals.h"
#include "kit/trampolines.h"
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

bool Refused(const char* name) {
  for (const auto& line : kit::RefusedDeclarations())
    if (line.find(std::string(name) + " is holding other code than declared") != std::string::npos) return true;
  return false;
}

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

}  // namespace
