/*
 * Moves the simulated clock and checks the step and running total that a frame timer derives from
 * it. The first Update has no earlier reading and counts a fixed 0.016666666 s; later ones count
 * the time since the previous Update, cut to 1/15 s while clampDelta is set.
 */
#include "core/frame_timer.h"

#include <gtest/gtest.h>

#include "tests/support/sim_fixture.h"

namespace {

using FrameTimerTest = testing_support::SimTest;

TEST_F(FrameTimerTest, FirstStepCountsJustUnderASixtiethThenFollowsTheCounter) {
  CFrameTimer timer;
  timer.Update();
  EXPECT_DOUBLE_EQ(timer.delta, 0.016666666);
  EXPECT_DOUBLE_EQ(timer.total, 0.016666666);
  RunFrames(3);  // 30 frames a second
  timer.Update();
  EXPECT_NEAR(timer.delta, 1.0 / 15, 1e-9);  // 0.1 s, above 1/15: clamped
  RunFrames(1);
  timer.Update();
  EXPECT_NEAR(timer.delta, 1.0 / 30, 1e-6);  // the counter ticks at 10 MHz
  EXPECT_NEAR(timer.total, 0.016666666 + 1.0 / 15 + 1.0 / 30, 1e-6);
}

TEST_F(FrameTimerTest, AStallCountsForAFifteenthOfASecondOnlyWhenClamped) {
  struct Case {
    uint8_t clamp;
    double stall, delta;
  } cases[] = {{1, 2.0, 1.0 / 15}, {0, 2.0, 2.0}, {1, 0.05, 0.05}, {0, 0.0, 0.0}};
  for (const auto& c : cases) {
    CFrameTimer timer;
    timer.clampDelta = c.clamp;
    // Takes the starting reading, so the stall falls wholly into the second Update.
    timer.Update();
    sim::AdvanceClock(c.stall);
    timer.Update();
    EXPECT_NEAR(timer.delta, c.delta, 1e-9) << c.stall << " clamp " << int{c.clamp};
    EXPECT_NEAR(timer.total, 0.016666666 + c.delta, 1e-9);
  }
}

}  // namespace
