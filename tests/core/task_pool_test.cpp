// The task pool: every task of a batch runs once, and a slot (what the filters keep a row buffer for) is never in
// two tasks at once.
#include "core/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(TaskPoolTest, EachTaskRunsOnceAndASlotRunsOneTaskAtATime) {
  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    CTaskPool pool(workers);
    ASSERT_EQ(pool.Slots(), workers + 1);
    constexpr int kTasks = 400;
    std::vector<std::atomic<int>> runs(kTasks);
    std::vector<std::atomic<bool>> busy(static_cast<size_t>(pool.Slots()));
    std::atomic<int> overlaps{0}, outOfRange{0};
    for (int batch = 0; batch < 3; ++batch) {
      pool.Run(kTasks, [&](int task, int slot) {
        if (slot < 0 || slot >= pool.Slots()) {
          ++outOfRange;
          return;
        }
        if (busy[static_cast<size_t>(slot)].exchange(true)) ++overlaps;
        ++runs[static_cast<size_t>(task)];
        std::this_thread::yield();
        busy[static_cast<size_t>(slot)] = false;
      });
    }
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(overlaps, 0);
    for (int task = 0; task < kTasks; ++task) EXPECT_EQ(runs[static_cast<size_t>(task)], 3) << task;
  }
}

}  // namespace
