// The frame-cost profile books each stretch of a frame to whose work it is: a host routine the module calls is
// the module's cost, spent in the host; the host's own work that a module trampoline hands back is the host's.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <thread>

#include "kit/code_writer.h"
#include "kit/host_calls.h"
#include "kit/trampolines.h"
#include "plugin/hud.h"
#include "sim/sim.h"
#include "tests/support/routine_stand_in.h"
#include "tests/support/sim_fixture.h"

namespace {

using ProfileTest = testing_support::SimTest;

using namespace std::chrono_literals;
constexpr auto kSpin = 80ms;

// Addresses in the game image that no declaration of the module uses.
constexpr HostFunction<void()> kAskedByModule{0x5F0200, "ProbeAskedByModule", kSimChoice};
constexpr HostFunction<void()> kHostsOwnWork{0x5F0210, "ProbeHostsOwnWork", kSimChoice};
constexpr HostSite<void()> kProbeKeptCallSite{0x5F0220, "ProbeProfileKeptCallSite", kGiven};

// Busy, so the stretch is real time spent on this thread whatever the machine's load.
void Spin() {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (std::chrono::steady_clock::now() < until) {
  }
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Busy for that much processor time of its own thread.
void SpinProcessorTime() {
  const double until = ThreadSeconds() + std::chrono::duration<double>(kSpin).count();
  while (ThreadSeconds() < until) {
  }
}

HostAddr g_keptDestination = 0;
HostAddr g_trampoline = 0;
int g_steps = 0;
bool g_bAskedWorkSpins = true, g_bHostsOwnWorkSpins = true;
void Worker() {}

// Module code in the HUD step: asks the host for work, then runs a trampoline that hands the host its own work.
void Step() {
  ++g_steps;
  kAskedByModule();
  kit::CallAt<void>(g_trampoline, "ProbeProfileKeptCall");
}

TEST_F(ProfileTest, HostRoutinesTheModuleCallsAreItsCostAndTheHostsHandedBackWorkIsTheHosts) {
  kAskedByModule.Simulate([] {
    if (g_bAskedWorkSpins) Spin();
  });
  kHostsOwnWork.Simulate([] {
    if (g_bHostsOwnWorkSpins) Spin();
  });
  const uint32_t rel = kHostsOwnWork.addr - (kProbeKeptCallSite.addr + 5);
  kit::WriteBytes(kProbeKeptCallSite.addr, {0xE8, uint8_t(rel), uint8_t(rel >> 8), uint8_t(rel >> 16), uint8_t(rel >> 24)});
  g_keptDestination = kit::BranchDestination(kProbeKeptCallSite.addr);
  g_trampoline = kit::KeptCallTrampoline(kProbeKeptCallSite, &Worker, &g_keptDestination);
  ASSERT_NE(g_trampoline, 0u);
  const testing_support::RoutineStandIn<void()> step("UpdateSpeedrunTimer", &Step);
  g_steps = 0;

  // A spin lasts at least its time, however loaded the machine: each side is booked at least what it spun.
  const sim::FrameCost cost = sim::ProfileFrames(2);
  ASSERT_GE(g_steps, 2);
  const double spun = std::chrono::duration<double>(kSpin).count() * g_steps;
  EXPECT_GE(cost.hostForModule, spun) << "the host routine the module asked for";
  EXPECT_GE(cost.host, spun) << "the host's own work after the module's worker";
  EXPECT_NEAR(cost.host + cost.module + cost.hostDrawing + cost.moduleDrawing + cost.hostForModule, cost.total,
              cost.total * 1e-6)
      << "the parts make the whole";

  // Whether the host's own work is booked to the module: two runs in this process, the routine the module asks for
  // doing nothing, the host's own work spinning in the first only. Had its spin gone to the module, the first run's
  // module share would exceed the second's by at least that spin, which no load can shorten.
  g_bAskedWorkSpins = false;
  g_steps = 0;
  const sim::FrameCost withOwnWork = sim::ProfileFrames(2);
  const double ownSpun = std::chrono::duration<double>(kSpin).count() * g_steps;
  g_bHostsOwnWorkSpins = false;
  const sim::FrameCost withoutOwnWork = sim::ProfileFrames(2);
  ASSERT_GE(withOwnWork.host, ownSpun);
  EXPECT_LT(withOwnWork.hostForModule - withoutOwnWork.hostForModule, ownSpun)
      << "the host's own work is not booked to the module";
}

// The module's chat session, saves and model imports run on threads of their own: their processor time is shown
// apart from the game thread's frames.
TEST_F(ProfileTest, OtherThreadsWorkIsCountedOnItsOwn) {
  const testing_support::RoutineStandIn<void()> step("UpdateSpeedrunTimer", +[] {
    std::thread(SpinProcessorTime).join();
  });
  const sim::FrameCost cost = sim::ProfileFrames(1);
  EXPECT_GE(cost.otherThreads, std::chrono::duration<double>(kSpin).count());
}

}  // namespace
