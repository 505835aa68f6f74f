// A kept entity is its address and its slot's id byte: it answers the entity while the slot still holds it, and 0
// once the game deleted it, whatever took the slot since.
#include <gtest/gtest.h>

#include "kit/kept_entity.h"
#include "kit/pools.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

class KeptEntityTest : public testing_support::SimTest {};

constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

TEST_F(KeptEntityTest, AnEntityIsKeptUntilTheGameDeletesItWhateverTakesItsSlot) {
  // The maker is called twice per case, so the successor is of the same kind and competes for the
  // same slot.
  struct Case {
    const char* name;
    HostAddr (*make)();
  } const cases[] = {
      {"ped", [] { return sim::CreatePed(5, kNearby); }},
      {"vehicle", [] { return sim::CreateVehicle(90, kNearby); }},
      {"object", [] { return sim::CreateObject(151, kNearby); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr entity = c.make();
    const KeptEntity kept(entity);
    EXPECT_TRUE(kept.IsLive());
    EXPECT_EQ(kept.Get(), entity);
    EXPECT_EQ(KeptEntity(entity), kept) << "the same entity kept twice";

    sim::RemoveEntity(entity);
    EXPECT_FALSE(kept.IsLive()) << "deleted";
    EXPECT_EQ(kept.Get(), 0u);
    EXPECT_EQ(kept.Addr(), entity) << "which entity it was stays known";

    const HostAddr successor = c.make();
    // Without the reused address the checks below would prove nothing, since they show that the id
    // byte tells two entities at one address apart.
    ASSERT_EQ(successor, entity) << "the freed slot taken again";
    EXPECT_FALSE(kept.IsLive()) << "another entity at the same address";
    EXPECT_EQ(kept.Get(), 0u);
    EXPECT_EQ(KeptEntity(successor).Get(), successor);
    EXPECT_NE(KeptEntity(successor), kept);
    sim::RemoveEntity(successor);
  }
}

TEST_F(KeptEntityTest, WhatIsNoLiveEntityKeepsNothing) {
  const HostAddr ped = sim::CreatePed(5, kNearby);
  sim::RemoveEntity(ped);
  const HostAddr building = sim::CreateBuilding(200, kNearby);
  // In turn: null, a deleted ped, a live building (a kind that is not kept), an address inside a
  // slot, and one that belongs to no entity.
  for (const HostAddr address : {HostAddr{0}, ped, building, ped + 4, HostAddr{0x700000}}) {
    SCOPED_TRACE(address);
    const KeptEntity kept(address);
    EXPECT_FALSE(kept.IsSet());
    EXPECT_FALSE(kept.IsLive());
    EXPECT_EQ(kept.Get(), 0u);
  }
  // Starts from a live vehicle, so it is Forget that empties the handle, leaving it equal to a
  // default one.
  KeptEntity kept(sim::CreateVehicle(90, kNearby));
  kept.Forget();
  EXPECT_EQ(kept, KeptEntity());
}

}  // namespace
