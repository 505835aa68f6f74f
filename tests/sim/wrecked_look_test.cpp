// What the simulated host shows where it used to be kinder than the game: the wrecked look's routine only sets
// statuses (its engine then drains the car and sets it burning), the world is not drawn under the front-end menu or
// a full fade, and the HUD's help-text line shows only when asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"

namespace {

// The damage record's bytes (+0x288 of the vehicle): engine, four wheels, six doors, lights, panels.
constexpr uint32_t kEngine = 0x04, kWheels = 0x05, kDoors = 0x09, kLights = 0x10, kPanels = 0x14;
constexpr int16_t kCarModel = 90;
constexpr uint8_t kWrecked = 5;

class WreckedLookTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);
  }
  static uint8_t DamageByte(HostAddr car, uint32_t at) { return kit::Read<uint8_t>(kVehicleDamage.Addr(car) + at); }
};

TEST_F(WreckedLookTest, TheRoutineSetsTheStatusesAndDrawsNothing) {
  const HostAddr car = sim::CreateVehicle(kCarModel, {815, -930, 35.75f});
  kit::Write<uint32_t>(kVehicleDamage.Addr(car) + kLights, 0x55);  // four lights broken
  kit::Write<uint32_t>(kVehicleDamage.Addr(car) + kPanels, 0x3333);
  const size_t drawnBefore = sim::DrawLog().size();
  kDamageAllParts(kVehicleDamage.Addr(car));
  EXPECT_EQ(sim::DrawLog().size(), drawnBefore) << "nothing drawn by the routine";
  EXPECT_EQ(DamageByte(car, kEngine), 250);
  EXPECT_EQ(DamageByte(car, kWheels), 2) << "the first wheel missing";
  for (uint32_t wheel = 1; wheel < 4; ++wheel) EXPECT_EQ(DamageByte(car, kWheels + wheel), 0) << wheel;
  for (uint32_t door = 0; door < 6; ++door) EXPECT_EQ(DamageByte(car, kDoors + door), 3) << door;
  EXPECT_EQ(kit::Read<uint32_t>(kVehicleDamage.Addr(car) + kLights), 0u);
  EXPECT_EQ(kit::Read<uint32_t>(kVehicleDamage.Addr(car) + kPanels), 0u);
}

// An engine past 225 drains a live car 2 health a frame, down to 250; a live car below 250 burns.
TEST_F(WreckedLookTest, AWreckedEngineDrainsALiveCarAndSetsItBurningBelow) {
  struct Case {
    const char* name;
    float health;
    uint8_t engine;
    bool wrecked;
    float after;  // health after 10 frames
    bool burns;
  } const cases[] = {
      {"full health", 1000.0f, 250, false, 980.0f, false},
      {"near the floor", 254.0f, 250, false, 250.0f, false},
      {"below it", 240.0f, 250, false, 240.0f, true},
      {"an engine of 225", 1000.0f, 225, false, 1000.0f, false},
      {"a wreck", 1000.0f, 250, true, 1000.0f, false},
  };
  std::vector<HostAddr> cars;
  float x = 800.0f;
  for (const Case& c : cases) {
    const HostAddr car = sim::CreateVehicle(kCarModel, {x += 8.0f, -930, 35.75f});
    kVehicleHealth.Write(car, c.health);
    kit::Write<uint8_t>(kVehicleDamage.Addr(car) + kEngine, c.engine);
    if (c.wrecked) sim::SetEntityStatus(car, kWrecked);
    cars.push_back(car);
  }
  RunFrames(10);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_FLOAT_EQ(kVehicleHealth.Read(cars[i]), cases[i].after);
    EXPECT_EQ(sim::EngineBurns(cars[i]), cases[i].burns);
  }
  // The drain stands while the game is paused.
  const HostAddr car = sim::CreateVehicle(kCarModel, {780, -930, 35.75f});
  kit::Write<uint8_t>(kVehicleDamage.Addr(car) + kEngine, 250);
  kUserPause.Write(1);
  RunFrames(5);
  EXPECT_FLOAT_EQ(kVehicleHealth.Read(car), 1000.0f);
  kUserPause.Write(0);
}

// Under the front-end menu or a full fade no world is drawn: the menu's backdrop or black, whatever the sky.
TEST_F(WreckedLookTest, TheWorldIsNotDrawnUnderTheMenuOrAFullFade) {
  const uint32_t sky = sim::FramePixel(320, 40);
  struct Case {
    const char* name;
    std::function<void(bool)> hide;
    uint32_t pixel;
  } const cases[] = {
      {"the front-end menu", [](bool on) { kFrontEndMenuOpen.Write(kFrontEndMenu, on ? 1 : 0); }, 0xFF202838u},
      {"a full fade", [](bool on) { sim::SetScreenFullyFaded(on); }, 0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(true);
    RunFrames(1);
    EXPECT_EQ(sim::FramePixel(320, 40), c.pixel);
    c.hide(false);
    RunFrames(1);
    EXPECT_EQ(sim::FramePixel(320, 40), sky);
  }
  kFrontEndMenuOpen.Write(kFrontEndMenu, 1);
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("Resume")) << "the menu's own entries";
  kFrontEndMenuOpen.Write(kFrontEndMenu, 0);
}

// The text the HUD looks up every frame is printed only when asked for.
TEST_F(WreckedLookTest, TheHudsTextLineShowsOnlyWhenAskedFor) {
  EXPECT_EQ(sim::Log().lastLookedUpText, u"MOUSE SETTINGS");
  EXPECT_FALSE(testing_support::Shows("MOUSE SETTINGS"));
  sim::ShowHudTextLine(true);
  RunFrames(1);
  EXPECT_TRUE(testing_support::Shows("MOUSE SETTINGS"));
  sim::ShowHudTextLine(false);
  RunFrames(1);
  EXPECT_FALSE(testing_support::Shows("MOUSE SETTINGS"));
}

}  // namespace
