// The simulated host's load of a save during play: the radar's traces and the ped, vehicle and object pools come
// back as they were saved, then the game reaches its call of the work after a successful load, once, with every
// record back. A handle kept from before the load names what the save holds in its slot: a free slot's handle is
// stale, as in the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_save.h"
#include "kit/host_script.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/saves.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/world.h"
#include "tests/support/event_order.h"
#include "tests/support/sim_fixture.h"

namespace {

using SaveLoadTest = testing_support::SimTest;

void SaveIntoSlot(int32_t slot) { kSaveGameToSlot(kSaveManager.Addr(), slot); }

bool BlipHeld(int32_t blip) {
  for (const sim::ScriptBlip& b : sim::ScriptBlips())
    if (b.handle == blip) return true;
  return false;
}

TEST_F(SaveLoadTest, TheLoadGivesBackTheTracesAndPoolsThenReachesTheCallAfterIt) {
  const HostAddr ped = sim::CreatePed(5, {800.0f, -930.0f, 35.75f});
  const HostAddr car = sim::CreateVehicle(90, {820.0f, -930.0f, 35.75f});
  const HostAddr object = sim::CreateObject(151, {810.0f, -925.0f, 35.75f});
  int32_t blip = -1;
  kScriptAddBlipForCoord(100.0f, 100.0f, 20.0f, &blip);
  const int32_t pedHandle = sim::ScriptHandle(ped), carHandle = sim::ScriptHandle(car);
  SaveIntoSlot(3);

  // Play on: the ped gone, the car moved, another object made, the blip removed.
  sim::RemoveEntity(ped);
  sim::MoveEntity(car, {900.0f, -900.0f, 35.75f});
  const HostAddr later = sim::CreateObject(152, {805.0f, -925.0f, 35.75f});
  kScriptRemoveBlip(blip);
  ASSERT_FALSE(BlipHeld(blip));

  // What the work after the load finds when the game reaches it.
  static std::function<void()> look;
  static HostAddr previous = 0;
  bool everythingBack = false;
  look = [&] {
    everythingBack = sim::ScriptHandle(ped) == pedHandle && sim::ScriptHandle(car) == carHandle &&
                     sim::EntityPosition(car).x == 820.0f && ObjectPool().Contains(object) &&
                     sim::ScriptHandle(later) == -1 && BlipHeld(blip);
  };
  previous = kit::InstallCall(kAfterLoadSite.addr, kit::ModuleClosure(std::function<void()>([] {
                                                                        look();
                                                                        kit::CallAt<void>(previous, "AfterLoadSite");
                                                                      }),
                                                                      "TestAfterLoad"));
  const int loads = sim::Saves().loads;
  ASSERT_TRUE(sim::LoadSave(3));
  kit::InstallCall(kAfterLoadSite.addr, previous);
  EXPECT_TRUE(everythingBack);
  EXPECT_EQ(sim::Saves().loads, loads + 1) << "the game's own work after the load ran once";
  EXPECT_TRUE(testing_support::InOrder(sim::Events(), {"site AfterLoadSite", "worker AfterLoadSite",
                                                       "host DoGameSpecificStuffAfterSucessLoad"}));

  EXPECT_FALSE(sim::LoadSave(5)) << "nothing saved there";
  EXPECT_EQ(sim::Saves().loads, loads + 1);
}

// A handle kept from before the load names what the save holds in its slot: none for an entity made since (the
// handle is stale: a command given it counts as a fault, as the game would crash on it), and the save's own for one
// it holds, though that one had been removed before the load. A pointer kept names whatever stands in its slot.
TEST_F(SaveLoadTest, AHandleKeptFromBeforeTheLoadNamesWhatTheSaveHoldsInItsSlot) {
  const HostAddr saved = sim::CreatePed(5, {800.0f, -930.0f, 35.75f});
  const int32_t savedHandle = kPedHandle(saved);
  SaveIntoSlot(2);
  sim::RemoveEntity(saved);
  const HostAddr made = sim::CreatePed(5, {805.0f, -930.0f, 35.75f});
  ASSERT_EQ(made, saved) << "the slot the removed one left";
  const int32_t madeHandle = kPedHandle(made);
  ASSERT_EQ(kPedOfHandle(savedHandle), 0u);
  ASSERT_TRUE(sim::LoadSave(2));
  EXPECT_EQ(kPedOfHandle(savedHandle), saved) << "the save's own is back";
  EXPECT_EQ(kPedOfHandle(madeHandle), 0u) << "stale";
  EXPECT_EQ(kPedHandle(made), savedHandle) << "the pointer kept names the save's own";
  EXPECT_EQ(sim::EntityPosition(made).x, 800.0f);
}

}  // namespace
