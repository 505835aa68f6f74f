/*
 * Pins down when the log file is replaced and how lines are added to it. Text already on disk
 * survives until the first append of a run, which discards it; later appends add their text and a
 * newline. Both tests plant old contents first, so that switch is exercised once from a single
 * thread and once with eight threads racing for it.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sim_fixture.h"

namespace {

using LogTest = testing_support::SimTest;

TEST_F(LogTest, AnEarlierLogLastsUntilTheFirstLineOfTheRun) {
  WriteGameFile("VelmoraLog.txt", "line of the previous run\n");
  RunFrames(5);
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"), "line of the previous run\n");

  AppendToLog("Failed to find texture VelmoraAssets\\missing.png");
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"), "Failed to find texture VelmoraAssets\\missing.png\n");
  // An empty text still writes its newline, which gives the blank line in the expected contents
  // below.
  AppendToLog("");
  AppendToLog(std::string("second"));
  EXPECT_EQ(ReadGameFile("VelmoraLog.txt"), "Failed to find texture VelmoraAssets\\missing.png\n\nsecond\n");
}

// Eight threads log their first lines at the same moment: one file, every line whole and present once,
// each thread's lines in its own order.
TEST_F(LogTest, LinesFromEightThreadsNeverInterleave) {
  WriteGameFile("VelmoraLog.txt", "stale\n");
  constexpr int kThreads = 8, kLines = 400;
  // Holds every thread until the eighth arrives, so the first appends compete to replace the stale
  // file.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &start] {
      start.arrive_and_wait();
      for (int i = 0; i < kLines; ++i)
        AppendToLog("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(40 + t, 'x'));
    });
  }
  for (auto& thread : threads) thread.join();

  std::istringstream lines(ReadGameFile("VelmoraLog.txt"));
  std::vector<int> next(kThreads, 0);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    int t = -1, i = -1;
    char tail[64] = {};
    // A surviving "stale" line would fail to parse here. The longest tail is 47 characters, well
    // within the 63 that are read.
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %63s", &t, &i, tail), 3) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    // Order is checked per thread only; lines of different threads may alternate freely.
    EXPECT_EQ(i, next[t]++) << line;
    EXPECT_EQ(std::string(tail), std::string(40 + t, 'x')) << line;
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
