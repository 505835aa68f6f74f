// The uniform-integer step over mt19937: pinned against the method written out by hand, so a change of compiler
// or standard library that would move the synced schedule fails here first.
#include "core/uniform_int.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Draws(uint32_t seed, int32_t low, int32_t high, int count) {
  std::mt19937 engine(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(DrawUniformInt(engine, low, high));
  return out;
}

TEST(UniformInt, DrawsArePinnedForFixedSeeds) {
  struct Case {
    uint32_t seed;
    int32_t low, high;
    std::vector<int32_t> draws;
  } const cases[] = {
      {5489, 0, 9, {8, 1, 9, 8, 1, 9, 9, 2, 6, 3}},
      {5489, -5, 5, {3, -4, 4, 4, -4, 5}},
      {7, 0, 454, {34, 103, 354, 145, 199, 445, 329, 207}},
      {2024, 0, 2147483646, {1262751555, 1625974524, 1501324591, 1586447679}},
      // A range of 3 x 2^30 rejects an output whose low product bits fall below 2^30.
      {99, INT32_MIN, 1073741823, {18077152, 179979546, -575273078, 511622422, -2046187747, 455427475}},
      {1, INT32_MIN, INT32_MAX, {-356387803, 2135392491, 946286476}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Draws(c.seed, c.low, c.high, static_cast<int>(c.draws.size())), c.draws) << c.seed;
}

TEST(UniformInt, RejectedOutputsAreConsumedAndEdgesHold) {
  std::mt19937 engine(99);
  for (int i = 0; i < 6; ++i) DrawUniformInt(engine, INT32_MIN, 1073741823);
  std::mt19937 expected(99);
  expected.discard(9);
  EXPECT_EQ(engine, expected) << "six draws took nine outputs: three were rejected";

  std::mt19937 single(5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(DrawUniformInt(single, 42, 42), 42);
  EXPECT_EQ(DrawUniformInt(single, 7, 3), 7) << "an empty range gives its low end";
  std::mt19937 counted(5);
  counted.discard(100);
  EXPECT_EQ(single, counted) << "a one-value range still takes one output; an empty one takes none";
}

}  // namespace
