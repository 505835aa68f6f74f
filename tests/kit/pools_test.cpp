// The module walks a pool laid out as the game lays its pools out: the record's words, the flag byte a slot and
// each pool's stride.
#include <gtest/gtest.h>

#include <vector>

#include "kit/pools.h"
#include "kit/refusals.h"
#include "tests/support/sim_fixture.h"

namespace {

class PoolsTest : public testing_support::SimTest {};

// Four slots of objects written by hand with the game's numbers: slots 1 and 3 hold objects (handed out twice and
// five times), 0 is free after one use, 2 was never used. The walk finds the two at 0x198-byte steps, whatever
// the Windows backend refuses.
TEST_F(PoolsTest, AnObjectPoolInTheGamesLayoutIsWalkedSlotBySlot) {
  const HostAddr record = 0x700400, flags = 0x700480, slots = 0x701000;
  kit::Write<HostAddr>(record + 0x00, slots);
  kit::Write<HostAddr>(record + 0x04, flags);
  kit::Write<int32_t>(record + 0x08, 4);
  kit::Write<int32_t>(record + 0x0C, 0);
  const uint8_t flagBytes[4] = {0x81, 0x02, 0x80, 0x05};
  for (uint32_t i = 0; i < 4; ++i) kit::Write<uint8_t>(flags + i, flagBytes[i]);
  kObjectPool.Write(record);
  sim::RefuseUnconfirmed();

  const HostPool pool = ObjectPool();
  std::vector<HostAddr> walked;
  pool.ForEach([&](HostAddr object) { walked.push_back(object); });
  EXPECT_EQ(walked, (std::vector<HostAddr>{slots + 0x198, slots + 3 * 0x198}));
  EXPECT_EQ(pool.Capacity(), 4);
  EXPECT_EQ(pool.FreeSlots(), 2);
  EXPECT_EQ(pool.SlotOf(slots + 3 * 0x198), 3);
  EXPECT_EQ(pool.SlotOf(slots + 3 * 0x19C), -1) << "between two slots";
  EXPECT_TRUE(pool.Contains(slots + 0x198));
  EXPECT_FALSE(pool.Contains(slots));
  EXPECT_EQ(pool.Flag(3) & kPoolSlotUses, 5);
}

}  // namespace
