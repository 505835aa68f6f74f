// What the simulated host shows where it used to be kinder than the game: the wrecked look's routine only sets
// statuses (its engine then drains the car, sets it burning and blows it up with whoever sits in it), the world is
// not drawn under the front-end menu or a full fade, and the HUD's help-text line shows only when asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/script_commands.h"
#include "sim/device/device.h"
#include "sim/draw_log.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/sim.h"
#include "sim/traffic.h"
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
  static bool Wrecked(HostAddr car) { return sim::EntityStatus(car) == kWrecked; }
  static bool Scorched(HostAddr car) { return (kEntityFlagsB.Read(car) & sim::kVehicleRenderScorched) != 0; }
  // A car whose engine the game's routine has wrecked, at this health.
  static HostAddr WreckedEngineCar(float health, float x = 815.0f) {
    const HostAddr car = sim::CreateVehicle(kCarModel, {x, -930, 35.75f});
    kDamageAllParts(kVehicleDamage.Addr(car));
    kVehicleHealth.Write(car, health);
    return car;
  }
  // Frames the game's time steps take to sum to this many milliseconds, at the normal time scale.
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

// The game's repair resets the automobile's damage record: every part whole, and the engine drains the car no more.
TEST_F(WreckedLookTest, TheRepairMendsTheRecordAndTheDrainStops) {
  const HostAddr car = WreckedEngineCar(1000.0f);
  kSetLightStatus(kVehicleDamage.Addr(car), 2, 1);
  RunFrames(5);
  kVehicleFix(car);
  kVehicleHealth.Write(car, 1000.0f);
  EXPECT_EQ(DamageByte(car, kEngine), 0);
  for (uint32_t part = 0; part < 10; ++part) EXPECT_EQ(DamageByte(car, kWheels + part), 0) << "wheel or door " << part;
  EXPECT_EQ(kit::Read<uint32_t>(kVehicleDamage.Addr(car) + kLights), 0u);
  RunFrames(5);
  EXPECT_FLOAT_EQ(kVehicleHealth.Read(car), 1000.0f);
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
      {"odd near the floor", 251.0f, 250, false, 249.0f, true},
      {"a fraction above the floor", 250.5f, 250, false, 248.5f, true},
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

// The drain has no floor: only an even whole number (a new car's 1000 among them) stops on 250; any other health
// ends just below it, where the car burns, and 5000 ms of burning later the game blows it up: wrecked, no health,
// drawn scorched, with an explosion where it stood.
TEST_F(WreckedLookTest, ACarThatDrainsBelow250BurnsAndBlowsUp) {
  struct Case {
    const char* name;
    float health;
    float after;  // health once the drain has run its course
    bool blown;
  } const cases[] = {
      {"a new car's 1000", 1000.0f, 250.0f, false},
      {"even above 250", 602.0f, 250.0f, false},
      {"odd above 250", 601.0f, 0.0f, true},
      {"a fraction above 250", 600.5f, 0.0f, true},
      {"below 250", 240.0f, 0.0f, true},
  };
  std::vector<HostAddr> cars;
  float x = 800.0f;
  for (const Case& c : cases) cars.push_back(WreckedEngineCar(c.health, x += 4.0f));
  RunFrames(375 + testing_support::FramesFor(5000.0f) + 5);  // 1000 drains to 250 in 375 frames
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_FLOAT_EQ(kVehicleHealth.Read(cars[i]), cases[i].after);
    EXPECT_EQ(Wrecked(cars[i]), cases[i].blown);
    EXPECT_EQ(Scorched(cars[i]), cases[i].blown);
    EXPECT_FALSE(sim::EngineBurns(cars[i])) << "a wreck burns no more; 250 never burned";
    const sim::DrawEntry* drawn = sim::WorldDraw(cars[i]);
    ASSERT_NE(drawn, nullptr);
    const bool charred = drawn->colour.red == 0x2E && drawn->colour.green == 0x2A && drawn->colour.blue == 0x28;
    EXPECT_EQ(charred, cases[i].blown) << "a wreck is drawn burnt out";
  }
  EXPECT_EQ(sim::Log().carsBlownUp, 3);
  EXPECT_EQ(sim::Script().explosions.size(), 3u);
}

// The time burned is the game's time steps summed, and it stands while the game is paused; a car mended before it
// runs out starts from nothing when it burns again.
TEST_F(WreckedLookTest, TheFiveSecondsAreGameTimeAndStartAgainOnceMended) {
  const HostAddr car = WreckedEngineCar(240.0f);
  RunFrames(testing_support::FramesFor(4000.0f));
  kUserPause.Write(1);
  RunFrames(300);
  kUserPause.Write(0);
  EXPECT_FALSE(Wrecked(car)) << "the pause burned nothing";
  RunFrames(testing_support::FramesFor(1200.0f));
  EXPECT_TRUE(Wrecked(car));

  const HostAddr mended = WreckedEngineCar(240.0f, 830.0f);
  RunFrames(testing_support::FramesFor(4000.0f));
  kVehicleHealth.Write(mended, 301.0f);  // out of the fire, the engine still wrecked: it drains back down
  RunFrames(testing_support::FramesFor(2000.0f));
  ASSERT_TRUE(sim::EngineBurns(mended));
  EXPECT_FALSE(Wrecked(mended)) << "its time started again below 250";
  RunFrames(testing_support::FramesFor(4000.0f));
  EXPECT_TRUE(Wrecked(mended));
}

// The game's BlowUpCar, reached by a burning car's time running out or by 523, kills everyone seated in the car past
// every immunity and proof: the player whom SET_PLAYER_CONTROL 0 made safe, a proofed passenger, who is gone at the
// next world step; a fire burns on the wreck. A ped standing beside it is not seated and lives.
TEST_F(WreckedLookTest, EveryoneSeatedDiesWhateverTheirImmunity) {
  struct Case {
    const char* what;
    float health;
    std::function<void(HostAddr car)> blowUp;
  } const cases[] = {
      {"a burning car's time runs out", 240.0f, [this](HostAddr) { RunFrames(testing_support::FramesFor(5000.0f) + 1); }},
      {"523", 1000.0f, [](HostAddr car) { kScriptExplodeVehicle(car); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HostAddr car = WreckedEngineCar(c.health);
    const HostAddr player = sim::PlayerPed();
    const HostAddr passenger = sim::CreatePed(5, {815, -930, 35.75f});
    const HostAddr bystander = sim::CreatePed(6, {819, -930, 35.75f});
    sim::SetDriver(car, player);
    sim::SetPassenger(car, 0, passenger);
    kPlayerCanBeDamaged.Write(player, 0);
    kEntityProofFlags.Write(passenger, kEntityOtherProofs);
    kEntityFlagsB.Write(passenger, static_cast<uint8_t>(kEntityFlagsB.Read(passenger) | kEntityExplosionProof));
    const int32_t passengerHandle = sim::ScriptHandle(passenger);
    c.blowUp(car);
    ASSERT_TRUE(Wrecked(car));
    EXPECT_EQ(kPedHealth.Read(player), 0.0f);
    EXPECT_EQ(kPedHealth.Read(passenger), 0.0f);
    EXPECT_TRUE(sim::OnFire(car)) << "the wreck burns";
    RunFrames(1);
    EXPECT_NE(sim::ScriptHandle(passenger), passengerHandle) << "flagged for removal, gone at the next world step";
    EXPECT_EQ(kit::Read<HostAddr>(kVehiclePassengers.At(car, 0)), 0u);
    EXPECT_EQ(sim::VehicleSatIn(player), car) << "the player stays, dead";
    EXPECT_EQ(kPedHealth.Read(bystander), 100.0f);
    sim::GetOutOfVehicle(player);
    kPedHealth.Write(player, 100.0f);
    sim::RemoveEntity(bystander);
  }
}

// SET_PLAYER_CONTROL 0 makes every car undamageable for a scene: a burning car goes on burning and does not blow
// up; 1 makes them all damageable again, and the car's time, long run out, blows it up at once.
TEST_F(WreckedLookTest, NoCarBlowsUpDuringAScene) {
  const HostAddr car = WreckedEngineCar(240.0f);
  kScriptPlayerSetFlag(0, 0);
  EXPECT_EQ(kVehicleFlags1F7.Read(car) & kVehicleCanBeDamaged, 0);
  RunFrames(testing_support::FramesFor(8000.0f));
  EXPECT_FALSE(Wrecked(car));
  EXPECT_TRUE(sim::EngineBurns(car));
  kScriptPlayerSetFlag(0, 1);
  RunFrames(1);
  EXPECT_TRUE(Wrecked(car));
}

// 523 runs the car's own BlowUpCar: a car that cannot be damaged (a scene's, god mode's) takes nothing, and whoever
// sits in it lives.
TEST_F(WreckedLookTest, FiveTwentyThreeLeavesACarThatCannotBeDamaged) {
  const HostAddr car = sim::CreateVehicle(kCarModel, {815.0f, -930, 35.75f});
  const HostAddr player = sim::PlayerPed();
  sim::SetDriver(car, player);
  kVehicleFlags1F7.Write(car, static_cast<uint8_t>(kVehicleFlags1F7.Read(car) & ~kVehicleCanBeDamaged));
  kScriptExplodeVehicle(car);
  RunFrames(1);
  EXPECT_FALSE(Wrecked(car));
  EXPECT_EQ(kVehicleHealth.Read(car), 1000.0f);
  EXPECT_EQ(kPedHealth.Read(player), 100.0f);
  EXPECT_FALSE(sim::OnFire(car));
  EXPECT_TRUE(sim::Script().explosions.empty());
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
