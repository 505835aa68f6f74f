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
#include "sim/state.h"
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

// A module routine in front of a host routine whose first bytes nobody declared: the entry's whole instructions are
// read from the code there, a jump and no-operations cover them, and the address answered reaches the host's own
// routine; an entry the decoder does not fully know is left as it stands, logged once with its bytes.
constexpr HostFunction<int32_t(int32_t value)> kProbeRoutine{0x400200, "ProbeRoutine", kGiven};
int32_t g_nProbeOwn = 0;
int32_t ProbeInFront(int32_t value) { return kit::CallHostAddress<int32_t(int32_t)>(g_nProbeOwn, "ProbeRoutine", value + 1) * 10; }

TEST_F(SiteCodeTest, AnEntryJumpMovesTheEntrysWholeInstructionsOrNothing) {
  kProbeRoutine.Simulate([](int32_t value) { return value * 2; });
  const std::vector<uint8_t> refused = {0x55, 0x8B, 0xEC, 0xEB, 0x02, 0x90, 0x90, 0x90};  // a short jump among them
  kit::WriteBytes(kProbeRoutine.addr, refused);
  EXPECT_EQ(kit::InstallEntryJump(kProbeRoutine, &ProbeInFront), 0u);
  EXPECT_EQ(At(kProbeRoutine.addr, 8), refused);
  EXPECT_TRUE(Logged("Host routine ProbeRoutine at 0x400200 starts with code the kit does not move (55 8B EC EB 02 90 90 90)"));
  EXPECT_EQ(kProbeRoutine(3), 6) << "the host's own routine, untouched";

  // push ebp; mov ebp, esp; sub esp, 0x10: six bytes under the jump's five.
  kit::WriteBytes(kProbeRoutine.addr, {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10, 0xC3});
  g_nProbeOwn = kit::InstallEntryJump(kProbeRoutine, &ProbeInFront);
  ASSERT_NE(g_nProbeOwn, 0u);
  EXPECT_EQ(kit::Read<uint8_t>(kProbeRoutine.addr), 0xE9);
  EXPECT_EQ(At(kProbeRoutine.addr + 5, 2), (std::vector<uint8_t>{0x90, 0xC3})) << "the rest of the moved ones, then the routine's own";
  EXPECT_EQ(kProbeRoutine(3), 80) << "every call goes through the module's routine, which hands it on";
  EXPECT_EQ(kit::CallHostAddress<int32_t(int32_t)>(g_nProbeOwn, "ProbeRoutine", 3), 6);
}

// A host routine replaced whole for a while: the jump covers the entry's whole instructions as the game holds them
// (no-operations after its five bytes), every call goes to the module's routine, a second replace keeps what the first
// took, and the game's own bytes come back exactly; nothing comes back twice, nor over code written there since.
constexpr HostMethod<int32_t(HostAddr self)> kProbeCheck{0x400400, "ProbeCheck", kGiven};
constexpr uint8_t kProbeCheckStart[] = {0x83, 0xEC, 0x08};
int32_t KIT_THISCALL ProbeCheckAnswer(HostAddr self) { return static_cast<int32_t>(self) + 1; }

TEST_F(SiteCodeTest, ARoutineReplacedWholeGivesTheGamesOwnBytesBack) {
  kProbeCheck.Simulate([](HostAddr) { return int32_t{-1}; });
  // sub esp, 8; push ebx; mov ebx, ecx; then the routine's next bytes.
  const std::vector<uint8_t> own = {0x83, 0xEC, 0x08, 0x53, 0x8B, 0xD9, 0x8B, 0x41};
  kit::WriteBytes(kProbeCheck.addr, own);
  kit::ReplacedEntry saved;
  ASSERT_TRUE(kit::ReplaceRoutineSaving(kProbeCheck, kProbeCheckStart, &ProbeCheckAnswer, saved));
  EXPECT_EQ(saved.length, 6u);
  EXPECT_EQ(At(kProbeCheck.addr, 1), std::vector<uint8_t>{0xE9});
  EXPECT_EQ(At(kProbeCheck.addr + 5, 3), (std::vector<uint8_t>{0x90, 0x8B, 0x41}));
  EXPECT_EQ(kProbeCheck(41), 42);
  EXPECT_TRUE(kit::ReplaceRoutineSaving(kProbeCheck, kProbeCheckStart, &ProbeCheckAnswer, saved));
  EXPECT_EQ(std::vector<uint8_t>(saved.code, saved.code + saved.length), std::vector<uint8_t>(own.begin(), own.begin() + 6))
      << "the game's bytes, not the jump";
  EXPECT_TRUE(kit::GiveRoutineBack(kProbeCheck, saved));
  EXPECT_EQ(At(kProbeCheck.addr, 8), own);
  EXPECT_EQ(kProbeCheck(41), -1);
  EXPECT_FALSE(kit::GiveRoutineBack(kProbeCheck, saved)) << "nothing replaced";
  EXPECT_EQ(At(kProbeCheck.addr, 8), own);

  ASSERT_TRUE(kit::ReplaceRoutineSaving(kProbeCheck, kProbeCheckStart, &ProbeCheckAnswer, saved));
  const std::vector<uint8_t> theirs = {0xE9, 0x00, 0x01, 0x00, 0x00, 0x90};  // another plug-in's jump since
  kit::WriteBytes(kProbeCheck.addr, theirs);
  EXPECT_FALSE(kit::GiveRoutineBack(kProbeCheck, saved));
  EXPECT_EQ(At(kProbeCheck.addr, 6), theirs);
  EXPECT_TRUE(Logged("ProbeCheck is written over by other code since the module replaced it"));
  EXPECT_FALSE(saved.Replaced());
}

// A kept call whose worker changes the call's stack arguments: the host's routine takes them as changed; a method's
// object stays where it travels.
constexpr HostMethod<void(HostAddr self, int32_t first, uint8_t second)> kProbeMethod{0x400300, "ProbeMethod", kGiven};
constexpr HostSite<ThisCall<void(HostAddr self, int32_t first, uint8_t second)>> kProbeArgumentsSite{
    0x400310, "ProbeArgumentsSite", kGiven, kProbeMethod.addr};
HostAddr g_nProbeMethodDest = 0;
void DoubleTheFirstArgument(HostAddr arguments) {
  kit::Write<int32_t>(arguments, kit::Read<int32_t>(arguments) * 2);
  EXPECT_EQ(kit::Read<uint8_t>(arguments + 4), 7);
}

TEST_F(SiteCodeTest, AKeptCallsWorkerMayChangeTheStackArguments) {
  struct Call {
    HostAddr self;
    int32_t first;
    uint8_t second;
  };
  static std::vector<Call> calls;
  calls.clear();
  kProbeMethod.Simulate([](HostAddr self, int32_t first, uint8_t second) { calls.push_back({self, first, second}); });
  WriteCallBytes(kProbeArgumentsSite.addr, kProbeMethod.addr);
  g_nProbeMethodDest = kit::InstallCall(
      kProbeArgumentsSite.addr,
      kit::StackArgumentsKeptCallTrampoline(kProbeArgumentsSite, &DoubleTheFirstArgument, &g_nProbeMethodDest));
  EXPECT_EQ(g_nProbeMethodDest, kProbeMethod.addr);
  sim::detail::RunSite(kProbeArgumentsSite, HostAddr{0x1234}, int32_t{21}, uint8_t{7});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].self, 0x1234u);
  EXPECT_EQ(calls[0].first, 42);
  EXPECT_EQ(calls[0].second, 7);
}

}  // namespace
