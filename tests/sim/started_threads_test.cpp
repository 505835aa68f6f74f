// The threads the module starts through the kit stay joinable for a program that unloads the module while it goes
// on (the tests' fresh load): the join waits for them, and reports one still running after its limit instead of
// waiting for ever.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kit/platform.h"
#include "sim/sim.h"

namespace {

std::atomic<bool> g_release{false};
std::atomic<bool> g_ended{false};

TEST(StartedThreadsTest, TheJoinWaitsForThemOrReportsOneStillRunning) {
  ASSERT_TRUE(kit::StartThread(
      [](void*) {
        while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        g_ended = true;
      },
      nullptr));
  EXPECT_FALSE(sim::JoinStartedThreads(0)) << "still running";
  EXPECT_FALSE(g_ended);
  g_release = true;
  EXPECT_TRUE(sim::JoinStartedThreads(60)) << "the one still running is waited for again";
  EXPECT_TRUE(g_ended);
  EXPECT_TRUE(sim::JoinStartedThreads(0)) << "none left";
}

}  // namespace
