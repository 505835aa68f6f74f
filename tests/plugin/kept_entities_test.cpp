// Every place the module keeps a ped, vehicle or object from one frame to another keeps it with its slot's id byte:
// when the game deletes the entity by itself and gives the slot to a new one at the same address, nothing of the
// module's reaches the newcomer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/kept_entity.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/object_camera.h"
#include "trainer/spawning.h"

namespace {

constexpr int kFps = 30;
constexpr int16_t kCarModel = 90, kPedModel = 5, kObjectModel = 151;
constexpr sim::Vec3 kNearby{820.0f, -930.0f, 35.75f};

enum class Kind { kPed, kVehicle, kObject };

HostAddr Make(Kind kind, sim::Vec3 at) {
  switch (kind) {
    case Kind::kPed: return sim::CreatePed(kPedModel, at);
    case Kind::kVehicle: return sim::CreateVehicle(kCarModel, at);
    case Kind::kObject: return sim::CreateObject(kObjectModel, at);
  }
  return 0;
}

HostAddr Player() { return sim::PlayerPed(); }

class KeptEntitiesTest : public testing_support::EffectTest {
 protected:
  static size_t CallsNaming(HostAddr entity, size_t from) {
    const std::string handle = "#" + std::to_string(sim::ScriptHandle(entity));
    const std::vector<sim::ScriptCall>& calls = sim::Script().calls;
    return static_cast<size_t>(std::count_if(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
                                             [&](const sim::ScriptCall& c) {
                                               return c.args.find(handle) != std::string::npos;
                                             }));
  }
};

// One holder each: it is given an entity (the one it answers), the game deletes that entity and a new one of the same
// kind takes its slot, the holder is used as a player would use it, and the newcomer is left alone.
TEST_F(KeptEntitiesTest, NoHolderReachesTheEntityThatTookTheSlotOfOneTheGameDeleted) {
  struct Case {
    const char* name;
    Kind kind;
    std::function<HostAddr()> keep;   // hands the holder its entity, answers it
    std::function<void()> use;        // what the player does with the holder afterwards
    std::function<void(HostAddr successor)> check;
  } const cases[] = {
      {"the saved car", Kind::kVehicle,
       [] {
         const HostAddr car = Make(Kind::kVehicle, kNearby);
         kScriptWarpPedIntoVehicle(Player(), car);
         SaveCurrentCar();
         sim::GetOutOfVehicle(Player());
         return car;
       },
       [] {
         FixSavedCar();
         ForceSavedCarEngineOn();
         WarpIntoSavedCar();
         sim::RunFrames(1);
       },
       [](HostAddr successor) {
         EXPECT_EQ(SavedCar(), 0u);
         EXPECT_TRUE(sim::Log().vehicleFixes.empty());
         EXPECT_EQ(kVehicleFlags1F5.Read(successor) & kVehicleEngineOn, 0);
         EXPECT_NE(kVehicleDriver.Read(successor), Player());
       }},
      {"a spawned object", Kind::kObject, [] { return SpawnObject(kObjectModel, -1); }, [] { sim::RunFrames(1); },
       [](HostAddr) {
         EXPECT_EQ(GetSpawnedObject(0), 0u);
         EXPECT_EQ(g_apSpawnedObjects[0].Get(), 0u);
       }},
      {"the object camera", Kind::kObject,
       [] {
         const HostAddr object = Make(Kind::kObject, kNearby);
         g_nCameraAttachedObject = object;
         sim::RunFrames(1);
         return object;
       },
       [] { sim::RunFrames(1); }, [](HostAddr) { EXPECT_EQ(g_nCameraAttachedObject, 0u) << "let go"; }},
      {"a fire", Kind::kVehicle,
       [] {
         const HostAddr car = Make(Kind::kVehicle, kNearby);
         EXPECT_TRUE(StartVehicleFire(car, kNoFireOwner));
         return car;
       },
       [] { sim::RunFrames(2); },
       [](HostAddr successor) {
         EXPECT_EQ(CountModuleFires(), 0);
         EXPECT_FALSE(sim::OnFire(successor));
       }},
      {"the hydraulics list", Kind::kVehicle,
       [] {
         const HostAddr car = Make(Kind::kVehicle, kNearby);
         kScriptWarpPedIntoVehicle(Player(), car);
         g_bHydraulics = 1;
         sim::RunFrames(1);
         g_bHydraulics = 0;
         sim::GetOutOfVehicle(Player());
         kScriptSetEntityCoords(Player(), sim::kPlayerStart.x, sim::kPlayerStart.y, sim::kPlayerStart.z);
         sim::Physics().hydraulicsSteps.clear();
         return car;
       },
       [] { sim::RunFrames(2); },
       [](HostAddr successor) {
         const std::vector<HostAddr>& steps = sim::Physics().hydraulicsSteps;
         EXPECT_EQ(std::count(steps.begin(), steps.end(), successor), 0);
       }},
      {"the deletion list", Kind::kPed,
       [] {
         const HostAddr ped = Make(Kind::kPed, kNearby);
         QueuePedForDeletion(ped);
         return ped;
       },
       [] { sim::RunFrames(1); }, [](HostAddr successor) { EXPECT_TRUE(PedPool().Contains(successor)); }},
  };
  sim::SetHostPhysics(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr kept = c.keep();
    ASSERT_NE(kept, 0u);
    sim::RemoveEntity(kept);  // the game deleted it
    const HostAddr successor = Make(c.kind, {kNearby.x + 5.0f, kNearby.y, kNearby.z});
    ASSERT_EQ(successor, kept) << "its slot taken again";
    if (c.kind == Kind::kVehicle) kVehicleFlags1F7.Write(successor, kVehicleSpecialCollision);
    const size_t from = sim::Script().calls.size();
    c.use();
    EXPECT_EQ(CallsNaming(successor, from), 0u) << "no command reached the newcomer";
    c.check(successor);
    sim::RemoveEntity(successor);
    sim::Log().vehicleFixes.clear();
  }
}

// The deals game keeps its customers: one the game deleted is no customer, and the ped that took his slot, out of
// the game's reach, is called to no deal.
TEST_F(KeptEntitiesTest, ADealsCustomerTheGameDeletedIsNotTheNextPedInHisSlot) {
  StartDistributionMinigame();
  sim::RunFrames(6 * kFps);
  PressPadButtons(sim::kPadA);  // skips the intro
  const HostAddr van = kPedVehicle.Read(Player());
  kVehicleJingle.Write(van, 1);
  const CVector3 at = GetEntityPosition(van);
  const HostAddr customer = sim::CreatePed(kPedModel, {at.x + 12.0f, at.y, at.z});
  sim::RunFrames(3 * kFps);
  ASSERT_EQ(sim::ScriptBlips().size(), 1u) << "he was called";
  sim::RemoveEntity(customer);
  const HostAddr successor = sim::CreatePed(kPedModel, {at.x + 40.0f, at.y, at.z});  // past the customers' range
  ASSERT_EQ(successor, customer);
  sim::RunFrames(6 * kFps);
  EXPECT_TRUE(sim::ScriptBlips().empty()) << "no customer's blip on the newcomer";
  EXPECT_EQ(g_Deals.minigameDeals, 0) << "no deal done with him";
}

}  // namespace
