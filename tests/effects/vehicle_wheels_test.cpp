// The wheel effects over the wheel hook, and the traffic swaps over the traffic model-swap hook, through the
// simulated host's wheel step and traffic generator.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "chaos/chaos_effect.h"
#include "core/spawning.h"
#include "effects/traffic_model_hook.h"
#include "effects/vehicle_wheels.h"
#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_sites.h"
#include "sim/streaming.h"
#include "sim/traffic.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "tests/support/event_order.h"

namespace {

using testing_support::InOrder;

constexpr int kBus = 121, kTaxi = 110;

class VehicleWheelsTest : public testing_support::EffectTest {
 protected:
  // A car beside the player, with the player at its wheel.
  static HostAddr DriveCar() {
    const HostAddr car = sim::CreateVehicle(90, {815, -935, 35.75f});
    sim::SetDriver(car, sim::PlayerPed());
    return car;
  }
  static std::set<int> MissingWheels(HostAddr car) {
    std::set<int> missing;
    for (int wheel = 0; wheel < 4; ++wheel) {
      const uint8_t status = kit::Read<uint8_t>(kVehicleWheelStatus.Addr(car) + static_cast<uint32_t>(wheel));
      const uint32_t value = std::bit_cast<uint32_t>(kit::Read<float>(kVehicleWheelDistances.At(car, static_cast<uint32_t>(wheel))));
      if (status == kWheelMissing) {
        EXPECT_EQ(value, 0xFFC00000u) << "a removed wheel's value is the NaN";
        missing.insert(wheel);
      } else {
        EXPECT_EQ(status, kWheelIntact);
        EXPECT_EQ(value, 0u);
      }
    }
    return missing;
  }
  static std::vector<int> TrafficModels(int count) {
    std::vector<int> models;
    for (HostAddr v : sim::GenerateTraffic(count)) models.push_back(kEntityModelIndex.Read(v));
    return models;
  }
};

// Each effect waits on foot, takes its wheels off once in a car, and they stay off after it; the host's wheel
// step reads them through the wheel hook, which stays installed.
TEST_F(VehicleWheelsTest, WheelEffectsTakeWheelsOffOnceInACar) {
  struct Case {
    const char* name;
    size_t missing;
    std::set<int> which;  // empty: any
  };
  const Case cases[] = {
      {"Reinvent the wheel", 4, {0, 1, 2, 3}},
      {"Hope you picked a FWD", 2, {1, 3}},
      {"Remove One Tire", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostAddr car = sim::CreateVehicle(90, {815, -935, 35.75f});
    CChaosEffect* run = Start(c.name);
    RunFrames(3);
    EXPECT_FALSE(run->IsShown()) << "held on foot";
    EXPECT_TRUE(MissingWheels(car).empty());
    sim::SetDriver(car, sim::PlayerPed());
    RunFrames(3);
    EXPECT_TRUE(run->IsShown());
    EXPECT_FALSE(run->HasTimerBar());
    const std::set<int> missing = MissingWheels(car);
    EXPECT_EQ(missing.size(), c.missing);
    if (!c.which.empty()) {
      EXPECT_EQ(missing, c.which);
    }
    EXPECT_NE(kit::BranchDestination(kWheelReadSite.addr), 0u) << "the wheel hook";
    RunOut(run);
    RunFrames(2);
    EXPECT_EQ(MissingWheels(car), missing) << "the wheels stay off";
    kVehicleDriver.Write(car, 0);
    kPedVehicle.Write(sim::PlayerPed(), 0);
    sim::RemoveEntity(car);
  }
  EXPECT_NE(kit::BranchDestination(kWheelReadSite.addr), 0u) << "the hook stays for the process";
}

// The host reads a removed wheel's NaN as a reading far beyond the wheel: without the hook that is a fault of the
// simulated host; the hook reads it as 0.
TEST_F(VehicleWheelsTest, TheWheelHookKeepsTheHostFromReadingTheNaN) {
  const HostAddr car = DriveCar();
  kit::Write<float>(kVehicleWheelDistances.At(car, 2), std::bit_cast<float>(0xFFC00000u));
  RunFrames(1);
  EXPECT_GE(sim::Log().wheelFaults, 1) << "the NaN wheel's reading";
  ExpectHostFaults();
  sim::ClearHostFaults();
  SetWheelState(car, 2, false);
  RunFrames(5);
  EXPECT_EQ(sim::Log().wheelFaults, 0);
}

// "Fix Car" puts every wheel back and repairs the car; "Random Tire Dropping" drops wheels now and then and ends
// with all four on.
TEST_F(VehicleWheelsTest, FixCarAndRandomTireDroppingPutWheelsBack) {
  const HostAddr car = DriveCar();
  SetWheelState(car, 0, false);
  SetWheelState(car, 3, false);
  kVehicleHealth.Write(car, 300.0f);
  Start("Fix Car");
  EXPECT_TRUE(MissingWheels(car).empty());
  EXPECT_EQ(sim::Log().vehicleFixes, std::vector<HostAddr>{car});
  EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);

  CChaosEffect* run = Start("Random Tire Dropping");
  bool dropped = false;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    dropped = dropped || !MissingWheels(car).empty();
  }
  EXPECT_TRUE(dropped);
  RunOut(run);
  EXPECT_TRUE(MissingWheels(car).empty()) << "all four on at the end";
  EXPECT_EQ(sim::Log().wheelFaults, 0);
}

// While a swap runs every traffic car the host makes is a bus (a taxi), loaded first; at its end the site has
// the host's bytes again and the host's own choice comes back.
TEST_F(VehicleWheelsTest, TrafficSwapsMakeEveryNewCarABusOrATaxi) {
  struct Case {
    const char* name;
    int model;
    const char* shown;
  };
  const Case cases[] = {{"Buses Everywhere", kBus, "Buses Everywhere"}, {"Taxi Bug (Taxis Everywhere)", kTaxi, "Taxi Bug"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(TrafficModels(4), std::vector<int>(4, c.model)) << "the host's own choice";
    CChaosEffect* run = Start(c.name);
    RunFrames(1);
    EXPECT_STREQ(run->m_szName, c.shown);
    EXPECT_TRUE(sim::IsModelLoaded(c.model));
    EXPECT_EQ(TrafficModels(4), std::vector<int>(4, c.model));
    RunOut(run);
    EXPECT_EQ(kit::BranchDestination(kRandomTrafficCarSite.addr), kAutomobileConstructor.addr) << "the host's call";
    EXPECT_EQ(g_pfnTrafficModelSwap, &KeepTrafficModel);
    EXPECT_NE(TrafficModels(4), std::vector<int>(4, c.model));
  }
}

// Only the host's random traffic changes: a car a script makes while a swap runs (here the module's own spawn,
// the script command every mission and the trainer use) comes out of the constructor as the model asked for.
TEST_F(VehicleWheelsTest, TrafficSwapsLeaveScriptCarsAlone) {
  CChaosEffect* run = Start("Buses Everywhere");
  RunFrames(1);
  const HostAddr scriptCar = SpawnVehicleAt(90, 820, -930, 35.75f, 0, true);
  ASSERT_NE(scriptCar, 0u);
  EXPECT_EQ(kEntityModelIndex.Read(scriptCar), 90);
  EXPECT_EQ(TrafficModels(2), std::vector<int>(2, kBus));
  const HostAddr laterScriptCar = SpawnVehicleAt(91, 825, -930, 35.75f, 0, true);
  ASSERT_NE(laterScriptCar, 0u);
  EXPECT_EQ(kEntityModelIndex.Read(laterScriptCar), 91);
  EXPECT_TRUE(InOrder(sim::Events(), {"site RandomTrafficCarSite", "worker RandomTrafficCarSite",
                                      "host AutomobileConstructor 121 1", "host AutomobileConstructor 91 2"}));
  RunOut(run);
}

}  // namespace
