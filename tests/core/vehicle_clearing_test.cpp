// Every place of the module that deletes vehicles it did not make leaves what the game's own clearing leaves: the
// train's carriages, helicopters and planes, a mission's car, locked cars, cars someone is getting into or out of,
// cars with a mission's ped inside, a crane's target and the cars standing in a hideout garage; the places that say so
// name what they kept. And what a hideout loses when a place takes its stored cars while the door is open, and what
// the game's list of the cars the player last entered keeps of a car the module deleted.
#include "core/vehicle_clearing.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/kept_entity.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "sim/garages.h"
#include "sim/physics.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/menu_actions.h"

namespace {

using testing_support::EffectTest;
using testing_support::kPedStateExitCar;

constexpr sim::Vec3 kOpenRoad{811.875f, -910.0f, 35.75f};
constexpr sim::Vec3 kInHideout{776.0f, -954.0f, 35.75f};
constexpr uint8_t kRandomTraffic = sim::kCreatedByRandomTraffic;

// Where a place looks for what it deletes: every vehicle around the player, traffic far from him (which he would not
// miss), or the vehicle he sits in.
enum class Reach { kAround, kFar, kHisOwn };

struct Place {
  const char* name;
  Reach reach;
  std::function<void()> run;  // then two frames: the deletion step runs in the next game step
  bool namesWhatItKept = false;  // its message says why each vehicle it left stayed
};

void RunEffect(const char* name) {
  CChaosEffect* run = EffectTest::Start(name);
  ASSERT_NE(run, nullptr);
  sim::RunFrames(2);
  EffectTest::End(run);
}

const Place kPlaces[] = {
    {"DeleteAllCars", Reach::kAround, [] { RunEffect("Delete All Cars"); }, true},
    {"DeleteAllVehiclesInArea", Reach::kAround, [] { DeleteVehiclesInArea(); sim::RunFrames(2); }, true},
    {"PhantomTraffic", Reach::kFar, [] { RunEffect("Phantom Traffic"); }},
    // Everything queued straight: the deletion step's own look at the rule is all that keeps what stays.
    {"TheDeletionStep", Reach::kAround, [] { VehiclePool().ForEach(QueueVehicleForDeletion); sim::RunFrames(2); }},
    {"DeleteCar", Reach::kHisOwn, [] { RunEffect("Delete Car"); }},
    {"TheDealsVanSwap", Reach::kHisOwn, [] { StartDistributionMinigame(); sim::RunFrames(2); }},
};

HostAddr Car(sim::Vec3 at) {
  const HostAddr car = sim::CreateVehicle(90, at);
  kVehicleOwnership.Write(car, kRandomTraffic);
  return car;
}

HostAddr WithMissionPedInside(HostAddr car) {
  const HostAddr ped = sim::CreatePed(5, sim::EntityPosition(car));
  kPedCreator.Write(ped, kCreatedByMission);
  sim::SetPassenger(car, 0, ped);
  return car;
}

// A ped of the game's in the car's back seat, in a ped state.
HostAddr WithPassengerInState(HostAddr car, int32_t state) {
  const HostAddr ped = sim::CreatePed(5, sim::EntityPosition(car));
  sim::SetPassenger(car, 1, ped);
  kPedState.Write(ped, state);
  return car;
}

struct Kind {
  const char* name;
  std::function<HostAddr(sim::Vec3 at)> make;
  const char16_t* keptAs;  // the word of the kept message; null: the place takes it
  bool inHideout = false;  // stands in the garage, wherever the place looks
};

const Kind kKinds[] = {
    {"ATrainCarriage", [](sim::Vec3 at) {
       const HostAddr carriage = sim::CreateVehicle(144, at);
       kVehicleOwnership.Write(carriage, kRandomTraffic);
       return carriage;
     }, u"carriage"},
    {"APoliceHelicopter", [](sim::Vec3 at) { return sim::MakePoliceHeli(at); }, u"helicopter"},
    {"TheDrugRunsPlane", [](sim::Vec3 at) {
       const HostAddr plane = sim::MakeDrugRunCesna(at);
       kVehicleOwnership.Write(plane, kRandomTraffic);
       return plane;
     }, u"plane"},
    {"AMissionsCar", [](sim::Vec3 at) { return sim::MakeMissionCar(95, at, 0.0f); }, u"mission"},
    {"ALockedCar", [](sim::Vec3 at) {
       const HostAddr car = Car(at);
       kVehicleFlags1F5.Write(car, kVehicleLocked);
       return car;
     }, u"locked"},
    {"ACarSomeoneGetsInto", [](sim::Vec3 at) {
       const HostAddr car = Car(at);
       kVehicleNumGettingIn.Write(car, 1);
       return car;
     }, u"in use"},
    {"ACarWithAMissionPedInside", [](sim::Vec3 at) { return WithMissionPedInside(Car(at)); }, u"mission"},
    {"ACarWithAPassengerGettingOut", [](sim::Vec3 at) { return WithPassengerInState(Car(at), kPedStateExitCar); },
     u"in use"},
    {"ACranesTarget", [](sim::Vec3 at) {
       const HostAddr car = Car(at);
       sim::SetCraneTarget(car);
       return car;
     }, u"in use"},
    {"ACarInTheHideout", [](sim::Vec3 at) { return Car(at); }, u"in a garage", true},
    {"RandomTraffic", [](sim::Vec3 at) { return Car(at); }, nullptr},
    {"RandomTrafficWithADeadPassenger", [](sim::Vec3 at) { return WithPassengerInState(Car(at), kPedStateDead); },
     nullptr},
};

void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class VehicleClearingTest : public EffectTest, public ::testing::WithParamInterface<std::tuple<Place, Kind>> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
  }
};

// The vehicle of the kind where the place looks, and the player where the place sees it: beside it, 45 away (past
// the 30 within which the game would miss it), or in it at its wheel.
TEST_P(VehicleClearingTest, KeepsWhatTheGamesOwnClearingKeeps) {
  const auto& [place, kind] = GetParam();
  const sim::Vec3 at = kind.inHideout ? kInHideout : kOpenRoad;
  const HostAddr vehicle = kind.make(at);
  ASSERT_NE(vehicle, 0u);
  const KeptEntity kept(vehicle);
  const HostAddr player = GetLocalPlayerPed();
  switch (place.reach) {
    case Reach::kAround: sim::MoveEntity(player, {at.x + 8.0f, at.y, at.z}); break;
    case Reach::kFar: sim::MoveEntity(player, {at.x + 45.0f, at.y, at.z}); break;
    case Reach::kHisOwn: ScriptWarpPedIntoVehicle(player, vehicle); break;
  }
  place.run();
  const bool keeps = kind.keptAs != nullptr;
  EXPECT_EQ(kept.Get() != 0, keeps);
  if (keeps && std::string(place.name) == "DeleteCar") {
    EXPECT_EQ(PlayerVehicle(), vehicle) << "he stays in the vehicle kept";
  }
  if (place.namesWhatItKept) {
    const auto& shown = sim::ShownMessages();
    if (keeps) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().text, std::u16string(u"1 vehicle kept: 1 ") + kind.keptAs);
    } else {
      for (const auto& message : shown) EXPECT_EQ(message.text.find(u"kept"), std::u16string::npos);
    }
  }
  EXPECT_EQ(sim::Log().playersLost, 0);
}

INSTANTIATE_TEST_SUITE_P(PlacesByKind, VehicleClearingTest, ::testing::Combine(::testing::ValuesIn(kPlaces), ::testing::ValuesIn(kKinds)),
                         [](const ::testing::TestParamInfo<std::tuple<Place, Kind>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---- the hideout's stored cars ----

// Two cars stored in the hideout, made again as the player comes back with the door shut, then the door open with him
// beside it: a place that deletes vehicles leaves them, so the door stores them again as it shuts behind him, and they
// are there when he comes back once more. Taken while the door stood open, they would be lost for good.
class HideoutTest : public EffectTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    sim::SetHostPhysics(false);
  }
  static void PlayerTo(sim::Vec3 at) {
    sim::MoveEntity(GetLocalPlayerPed(), at);
    sim::RunFrames(1);
  }
};

TEST_P(HideoutTest, ThePlayersStoredCarsStayAndComeBack) {
  PlayerTo(sim::kBesideHideoutDoor);
  ASSERT_TRUE(sim::Hideout().doorOpen);
  sim::CreateVehicle(92, {773.0f, -951.0f, 35.75f});
  sim::CreateVehicle(93, {773.0f, -957.0f, 35.75f});
  PlayerTo(sim::kDownTheRoadFromHideout);
  ASSERT_FALSE(sim::Hideout().doorOpen);
  ASSERT_EQ(sim::Hideout().stored.size(), 2u);
  ASSERT_EQ(sim::VehiclesInHideoutGarage().size(), 0u) << "stored away";
  PlayerTo(sim::kBesideHideoutDoor);
  ASSERT_EQ(sim::VehiclesInHideoutGarage().size(), 2u) << "made again as he comes near";
  ASSERT_TRUE(sim::Hideout().doorOpen);
  // Phantom traffic takes only what is out of his way: he stands down the road from the open door.
  if (GetParam().reach == Reach::kFar) PlayerTo({811.0f, -954.0f, 35.75f});
  ASSERT_TRUE(sim::Hideout().doorOpen);

  GetParam().run();
  EXPECT_EQ(sim::VehiclesInHideoutGarage().size(), 2u);
  PlayerTo(sim::kDownTheRoadFromHideout);
  EXPECT_EQ(sim::Hideout().stored.size(), 2u) << "the door shut on both";
  PlayerTo(sim::kBesideHideoutDoor);
  EXPECT_EQ(sim::VehiclesInHideoutGarage().size(), 2u) << "and they come back";
}

INSTANTIATE_TEST_SUITE_P(Places, HideoutTest, ::testing::Values(kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[3]),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// ---- the game's list of the cars he last entered ----

using InterestingCarsTest = VehicleClearingTest;

// A car he drove, deleted by the trainer's area delete once he stands beside it: the game's list of the cars he last
// entered must not keep its address, or the next car the game makes in that slot would never be removed by distance.
TEST_F(InterestingCarsTest, ADeletedCarLeavesNothingOnTheGamesListForTheNextCarInItsSlot) {
  const HostAddr driven = Car({kOpenRoad.x, kOpenRoad.y + 6.0f, kOpenRoad.z});
  const HostAddr player = GetLocalPlayerPed();
  ScriptWarpPedIntoVehicle(player, driven);
  sim::RunFrames(1);
  ASSERT_TRUE(sim::IsInterestingVehicle(driven));
  sim::GetOutOfVehicle(player);
  DeleteVehiclesInArea();
  sim::RunFrames(2);
  ASSERT_FALSE(VehiclePool().Contains(driven));
  EXPECT_FALSE(sim::IsInterestingVehicle(driven));

  const std::vector<HostAddr> made = sim::GenerateTraffic(1);
  ASSERT_EQ(made, std::vector<HostAddr>{driven}) << "the game's next car takes the freed slot";
  sim::FixCamera({kOpenRoad.x, kOpenRoad.y + 20.0f, 40.0f}, {kOpenRoad.x, kOpenRoad.y + 80.0f, 40.0f});
  sim::MoveEntity(made[0], {kOpenRoad.x, kOpenRoad.y - 80.0f, kOpenRoad.z});  // far behind the camera
  sim::RunFrames(2);
  EXPECT_FALSE(VehiclePool().Contains(made[0])) << "removed by distance as any traffic";
}

// ---- what the rule names ----

using KeptMessageTest = EffectTest;

// The message of a deletion names each reason once, in a fixed order, with its count; nothing when none was kept.
TEST_F(KeptMessageTest, TheKeptMessageNamesEachReasonWithItsCount) {
  struct Case {
    const char* what;
    std::vector<std::function<HostAddr()>> made;
    std::string text;
  } const cases[] = {
      {"nothing kept", {[] { return Car(kOpenRoad); }}, ""},
      {"one locked car",
       {[] {
         const HostAddr car = Car(kOpenRoad);
         kVehicleFlags1F5.Write(car, kVehicleLocked);
         return car;
       }},
       "1 vehicle kept: 1 locked"},
      {"helicopters and a car in the garage",
       {[] { return sim::MakePoliceHeli({800, -900, 60}); }, [] { return sim::MakePoliceHeli({820, -900, 60}); },
        [] { return Car(kInHideout); }},
       "3 vehicles kept: 2 helicopters, 1 in a garage"},
      {"the trainer's saved car and a carriage",
       {[] {
          const HostAddr car = Car(kOpenRoad);
          kVehicleOwnership.Write(car, kCreatedPermanent);
          return car;
        },
        [] { return sim::CreateVehicle(144, {800, -900, 35.75f}); }},
       "2 vehicles kept: 1 carriage, 1 saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKeptVehicles kept;
    for (const auto& make : c.made) kept.MayGo(make());
    EXPECT_EQ(kept.Describe(), c.text);
    VehiclePool().ForEach([](HostAddr vehicle) { sim::RemoveEntity(vehicle); });
    for (uint32_t slot = 0; slot < kHeliSlots; ++slot) kit::Write<HostAddr>(kHelis.Addr() + slot * 4, 0);
    kNumRandomHelis.Write(0);
  }
}

}  // namespace
