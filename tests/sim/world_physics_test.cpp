// The simulated host's world at work: gravity and contact, the player walking and driving from his pad and his
// keyboard, peds walking where their objective sends them, and the pause that freezes it all.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "kit/host_entities.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/platform.h"
#include "kit/script_commands.h"
#include "sim/draw_log.h"
#include "sim/geometry.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "tests/support/sim_fixture.h"

namespace {

// Open sea floor far from the island, and the player's start on it.
constexpr sim::Vec3 kOpen{2000, 2000, 1};
constexpr int kVkW = 'W', kVkSpace = 0x20;

class WorldPhysicsTest : public testing_support::SimTest {
 protected:
  static HostAddr Player() { return sim::PlayerPed(); }
  static sim::Vec3 At(HostAddr entity) { return sim::EntityPosition(entity); }
  // Holds pad 0's left stick (x right, y up, -1..1) and buttons for some frames, then lets go.
  void Stick(float x, float y, int frames, uint16_t buttons = 0) {
    sim::SetPadConnected(0, true);
    kit::XInputGamepad pad{};
    pad.buttons = buttons;
    pad.thumbLX = static_cast<int16_t>(x * 32767);
    pad.thumbLY = static_cast<int16_t>(y * 32767);
    sim::SetPadState(0, pad);
    RunFrames(frames);
    sim::SetPadState(0, {});
    RunFrames(1);
  }
};

TEST_F(WorldPhysicsTest, APedDroppedFromTenUnitsLandsOnABoxAtItsTop) {
  sim::AddBox({kOpen.x - 2, kOpen.y - 2, 0}, {kOpen.x + 2, kOpen.y + 2, 3.5f});
  const HostAddr ped = sim::CreatePed(5, {kOpen.x, kOpen.y, 3.5f + 10 + 1});
  RunFrames(10);
  EXPECT_LT(At(ped).z, 14.5f) << "falling";
  EXPECT_NE(kPedStateFlags155.Read(ped) & kPedInAir, 0);
  RunFrames(60);
  EXPECT_EQ(At(ped).z, 4.5f) << "his feet on the box's top";
  EXPECT_EQ(kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(ped)).z, 0.0f);
  EXPECT_EQ(kPedStateFlags155.Read(ped) & kPedInAir, 0);
  // A car dropped beside it lands on the sea floor; one the module keeps up stays up while it does.
  const HostAddr car = sim::CreateVehicle(90, {kOpen.x + 10, kOpen.y, 6});
  const HostAddr held = sim::CreateVehicle(90, {kOpen.x + 20, kOpen.y, 6});
  for (int i = 0; i < 60; ++i) {
    sim::MoveEntity(held, {kOpen.x + 20, kOpen.y, 6});
    kit::Write(kEntityMoveSpeed.Addr(held), sim::Vec3{0, 0, 0});
    RunFrames(1);
  }
  EXPECT_EQ(At(car).z, 1.0f);
  EXPECT_NEAR(At(held).z, 6.0f, 0.05f);
  RunFrames(60);
  EXPECT_EQ(At(held).z, 1.0f);
}

TEST_F(WorldPhysicsTest, TheSticksWalkThePlayerAlongHisOwnAxes) {
  struct Case {
    const char* name;
    float heading;  // degrees, 0 facing +y
    float x, y;     // the stick
    sim::Vec3 direction;
  } const cases[] = {
      {"up: forward", 0, 0, 1, {0, 1, 0}},
      {"down: back", 0, 0, -1, {0, -1, 0}},
      {"right: to his right", 0, 1, 0, {1, 0, 0}},
      {"left: to his left", 0, -1, 0, {-1, 0, 0}},
      {"up, facing -x", 90, 0, 1, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::MoveEntity(Player(), kOpen);
    sim::SetEntityHeading(Player(), c.heading);
    Stick(c.x, c.y, 30);
    const sim::Vec3 p = At(Player());
    const float dx = p.x - kOpen.x, dy = p.y - kOpen.y, moved = std::sqrt(dx * dx + dy * dy);
    // A second at the walking speed, whatever the direction; his feet stay on the ground.
    EXPECT_NEAR(moved, sim::kWalkSpeed, 0.05f);
    EXPECT_NEAR(dx / moved, c.direction.x, 1e-3f);
    EXPECT_NEAR(dy / moved, c.direction.y, 1e-3f);
    EXPECT_EQ(p.z, kOpen.z);
  }
  // The sprint button (A, the cross word), and the keyboard's W (the same stick, as the game maps it).
  sim::MoveEntity(Player(), kOpen);
  sim::SetEntityHeading(Player(), 0);
  Stick(0, 1, 30, sim::kPadA);
  EXPECT_NEAR(At(Player()).y - kOpen.y, sim::kSprintSpeed, 0.05f);
  sim::SetPadConnected(0, false);
  sim::MoveEntity(Player(), kOpen);
  PressKey(kVkW, 30);
  RunFrames(1);
  EXPECT_NEAR(At(Player()).y - kOpen.y, sim::kWalkSpeed, 0.05f);
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardStandardKeys.At(kKeyboardState, 'W')), 0) << "let go";
}

// The host's jump: the jump word (+0x1C) pressed while he stands lifts him once, about 0.9 units, as the pad's X
// (the square word) or the keyboard's SHIFT does; held, it does not lift him again when he lands.
TEST_F(WorldPhysicsTest, TheJumpWordPressedLiftsThePlayerOnceFromHisFeet) {
  const auto padX = [](bool down) {
    sim::SetPadConnected(0, true);
    kit::XInputGamepad pad{};
    pad.buttons = down ? sim::kPadX : 0;
    sim::SetPadState(0, pad);
  };
  const auto shift = [](bool down) { down ? sim::KeyDown(0x10) : sim::KeyUp(0x10); };
  struct Case {
    const char* name;
    std::function<void(bool)> press;
    int held;        // frames
    bool disabled;   // the pad's disabled-controls byte
    float water;     // a pool's level over the sea floor there, 0 for none
    float rise;      // how high his feet go
  } const cases[] = {
      {"the pad's X, a frame", padX, 1, false, 0, 0.9f},
      {"the keyboard's SHIFT, a frame", shift, 1, false, 0, 0.9f},
      {"held for two seconds: one jump", shift, 60, false, 0, 0.9f},
      {"his controls disabled", padX, 1, true, 0, 0},
      {"swimming", shift, 1, false, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sim::Vec3 start{kOpen.x, kOpen.y, c.water > 0 ? c.water - sim::kSwimDepth : kOpen.z};
    if (c.water > 0) sim::AddWater(kOpen.x - 10, kOpen.y - 10, kOpen.x + 10, kOpen.y + 10, c.water);
    sim::MoveEntity(Player(), start);
    RunFrames(2);
    kPadDisabledControls.Write(kPads.Addr(), c.disabled ? 1 : 0);
    float top = start.z;
    c.press(true);
    for (int frame = 0; frame < 60; ++frame) {
      if (frame == c.held) c.press(false);
      RunFrames(1);
      top = std::max(top, At(Player()).z);
    }
    c.press(false);
    RunFrames(1);
    kPadDisabledControls.Write(kPads.Addr(), 0);
    sim::ClearWater();
    EXPECT_NEAR(top - start.z, c.rise, 0.1f);
    EXPECT_EQ(At(Player()).z, start.z) << "back on his feet";
  }
}

// Water deeper than a ped stands in holds it at the surface, its position kSwimDepth under the level: a ped dropped
// in, and the player walking off a ledge into it, swim there and walk on; in shallower water they stand.
TEST_F(WorldPhysicsTest, PedsInDeepWaterSwimAtItsSurface) {
  constexpr float kLevel = 6;
  sim::AddWater(kOpen.x - 20, kOpen.y - 20, kOpen.x + 20, kOpen.y + 20, kLevel);
  const HostAddr ped = sim::CreatePed(5, {kOpen.x + 5, kOpen.y, kLevel + 10});
  RunFrames(90);
  EXPECT_EQ(At(ped).z, kLevel - sim::kSwimDepth);
  EXPECT_EQ(kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(ped)).z, 0.0f);
  EXPECT_EQ(kPedStateFlags155.Read(ped) & kPedInAir, 0);
  // From a ledge 5.5 high (the water shallower than him there) out into the deep.
  sim::AddBox({kOpen.x - 4, kOpen.y - 4, 0}, {kOpen.x + 4, kOpen.y + 4, 5.5f});
  sim::MoveEntity(Player(), {kOpen.x, kOpen.y, 6.5f});
  RunFrames(2);
  EXPECT_EQ(At(Player()).z, 6.5f) << "standing in the shallows";
  Stick(0, 1, 60);
  const sim::Vec3 p = At(Player());
  EXPECT_GT(p.y, kOpen.y + 4 + 3) << "he walked on, off the ledge";
  EXPECT_EQ(p.z, kLevel - sim::kSwimDepth);
  EXPECT_TRUE(sim::detail::Swimming(Player()));
}

// Water above a ped's position drowns him at 3 health a time-step unit, the player at a third of that (50 a second
// at any frame rate), a car's occupants when it sank, a ped standing in the sea; above the water, or dead, nothing
// more is taken.
TEST_F(WorldPhysicsTest, WaterAboveAPedsPositionDrownsHim) {
  constexpr float kLevel = 4;
  sim::AddWater(kOpen.x - 30, kOpen.y - 30, kOpen.x + 30, kOpen.y + 30, kLevel);
  sim::MoveEntity(Player(), {kOpen.x, kOpen.y, 1});
  const HostAddr driver = sim::CreatePed(5, {kOpen.x + 10, kOpen.y, 1});
  sim::SetDriver(sim::CreateVehicle(90, {kOpen.x + 10, kOpen.y, 1}), driver);
  const HostAddr dead = sim::CreatePed(5, {kOpen.x - 5, kOpen.y, 1});
  kPedHealth.Write(dead, 0.0f);
  sim::AddBox({kOpen.x + 18, kOpen.y - 2, 0}, {kOpen.x + 22, kOpen.y + 2, 3.5f});
  const struct Case {
    const char* who;
    HostAddr ped;
    float perStep;
  } cases[] = {
      {"a ped under the water", sim::CreatePed(5, {kOpen.x + 5, kOpen.y, 1}), 3.0f},
      {"a ped standing on the sea's floor", sim::CreatePed(5, {kOpen.x + 100, kOpen.y, 1}), 3.0f},
      {"the player", Player(), 1.0f},
      {"the driver of a sunk car", driver, 3.0f},
      {"a ped standing out of it", sim::CreatePed(5, {kOpen.x + 20, kOpen.y, 4.5f}), 0.0f},
      {"a dead ped", dead, 0.0f},
  };
  RunFrames(1);
  float before[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) before[i] = kPedHealth.Read(cases[i].ped);
  constexpr int kFrames = 10;
  RunFrames(kFrames);
  const float steps = kTimeStep.Read() * kFrames;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].who);
    EXPECT_NEAR(before[i] - kPedHealth.Read(cases[i].ped), cases[i].perStep * steps, 1e-3f);
  }
  EXPECT_NEAR(steps / kFrames * 30, 50.0f, 1e-3f) << "a step of 50 a second";
  RunFrames(90);
  EXPECT_EQ(kPedHealth.Read(cases[0].ped), 0.0f) << "drowned, and no further";
}

TEST_F(WorldPhysicsTest, TheKeyboardFillsTheHostsRecordAndThePlayersPad) {
  sim::KeyDown(0x61);  // numpad 1
  sim::KeyDown(kVkSpace);
  RunFrames(1);
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardNumpad1.Addr(kKeyboardState)), 255);
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardStandardKeys.At(kKeyboardState, ' ')), 255);
  const HostAddr pad = kGetPad(0);
  EXPECT_TRUE(kPadButtonK(pad)) << "on foot, space sprints";
  sim::KeyUp(0x61);
  sim::KeyUp(kVkSpace);
  RunFrames(1);
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardNumpad1.Addr(kKeyboardState)), 0);
  EXPECT_FALSE(kPadButtonK(pad));
  // In a car W is the gas: the car drives off along its forward row.
  sim::MoveEntity(Player(), kOpen);
  const HostAddr car = sim::CreateVehicle(90, kOpen);
  sim::SetDriver(car, Player());
  sim::KeyDown(kVkW);
  RunFrames(30);
  EXPECT_EQ(kPadAxisF(pad), 255);
  EXPECT_EQ(kVehicleGasPedal.Read(car), 1.0f);
  sim::KeyUp(kVkW);
  EXPECT_GT(At(car).y - kOpen.y, 3.0f);
  EXPECT_NEAR(At(car).x, kOpen.x, 1e-3f);
}

TEST_F(WorldPhysicsTest, WallsStopAWalkerAndRampsAndStairsLiftHim) {
  // A wall across his way: he stops in front of it, his body's half-width short.
  sim::AddBox({kOpen.x - 5, kOpen.y + 2, 0}, {kOpen.x + 5, kOpen.y + 3, 5});
  sim::MoveEntity(Player(), kOpen);
  Stick(0, 1, 30);
  EXPECT_NEAR(At(Player()).y, kOpen.y + 2 - 0.35f, 1e-3f);
  // Up a ramp rising 2 over 10: his feet follow its slope.
  sim::AddRamp({kOpen.x + 20, kOpen.y, 0}, {kOpen.x + 20, kOpen.y + 10, 2}, 4);
  sim::MoveEntity(Player(), {kOpen.x + 20, kOpen.y - 2, 1});
  Stick(0, 1, 45);
  const sim::Vec3 p = At(Player());
  EXPECT_GT(p.y, kOpen.y + 2);
  EXPECT_NEAR(p.z - 1, sim::GroundBelow(p.x, p.y, p.z), 1e-3f);
  EXPECT_GT(p.z, 1.5f);
}

TEST_F(WorldPhysicsTest, PedsWalkWhereTheirObjectiveSendsThem) {
  const HostAddr walker = sim::CreatePed(5, kOpen);
  kPedSetObjective(walker, 21);  // "GOTO_AREA_ON_FOOT"
  sim::SetPedTargetPoint(walker, {kOpen.x + 6, kOpen.y + 8, kOpen.z});
  RunFrames(90);
  const sim::Vec3 p = At(walker);
  EXPECT_LE(std::hypot(p.x - kOpen.x - 6, p.y - kOpen.y - 8), sim::kPedStopAtPoint + 0.2f);
  EXPECT_EQ(kPedObjective.Read(walker), 0) << "the area reached";
  // Mission-script command 465 sends a ped to another: it comes up to him and waits there.
  sim::MoveEntity(Player(), {kOpen.x - 10, kOpen.y, kOpen.z});
  kScriptPedPairCmd(walker, Player());
  RunFrames(120);
  const sim::Vec3 w = At(walker), me = At(Player());
  const float apart = std::hypot(w.x - me.x, w.y - me.y);
  EXPECT_LE(apart, sim::kPedStopNearPed + 0.2f);
  EXPECT_GE(apart, sim::kPedStopNearPed - 0.2f);
}

// The game's clocks through a second of frames, unpaused and in either pause: game time (the millisecond clock and
// the time step) and the world stand while paused; the pause-mode clock, the frame counter, the performance counter
// and the module's frame work run on. A pause takes hold from the next frame's start.
TEST_F(WorldPhysicsTest, ThePauseStopsGameTimeAndTheWorldWhileTheOtherClocksRunOn) {
  const HostAddr car = sim::CreateVehicle(90, kOpen);
  kit::Write(kEntityMoveSpeed.Addr(car), sim::Vec3{0, 0.2f, 0});
  RunFrames(5);
  const struct {
    const char* name;
    uint8_t user, code;
  } cases[] = {{"running", 0, 0}, {"user pause", 1, 0}, {"code pause", 0, 1}, {"both", 1, 1}, {"running again", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool paused = c.user != 0 || c.code != 0;
    kUserPause.Write(c.user);
    kCodePause.Write(c.code);
    RunFrames(1);
    const sim::Vec3 carAt = At(car);
    const uint32_t ms = kTimeInMilliseconds.Read(), pauseModeMs = kTimeInMillisecondsPauseMode.Read();
    const uint32_t frames = kFrameCounter.Read();
    const uint8_t minutes = kClockMinutes.Read();
    const int64_t counter = kit::QueryPerformanceCounter();
    const int frameEnds = sim::Log().frameEnds;
    RunFrames(60);
    EXPECT_FLOAT_EQ(kTimeStep.Read(), paused ? 0.0f : 50.0f / 30.0f);
    EXPECT_NEAR(static_cast<double>(kTimeInMilliseconds.Read() - ms), paused ? 0.0 : 2000.0, 1.0);
    EXPECT_EQ(kClockMinutes.Read() == minutes, paused);
    EXPECT_EQ(At(car).y == carAt.y, paused);
    EXPECT_NEAR(static_cast<double>(kTimeInMillisecondsPauseMode.Read() - pauseModeMs), 2000.0, 1.0);
    EXPECT_EQ(kFrameCounter.Read() - frames, 60u);
    EXPECT_EQ((kit::QueryPerformanceCounter() - counter) / kit::QueryPerformanceFrequency(), 2);
    EXPECT_EQ(sim::Log().frameEnds, frameEnds + 60) << "the frame work goes on";
  }
}

TEST_F(WorldPhysicsTest, TheShowHudByteHidesTheHostsHud) {
  sim::ShowHudTextLine(true);
  RunFrames(1);
  const auto texts = [] { return sim::DrawnTexts().size(); };
  const size_t shown = texts();
  EXPECT_GE(shown, 3u);
  kShowHud.Write(0);
  RunFrames(1);
  EXPECT_EQ(texts(), shown - 3) << "the clock, the money and the help text";
  kShowHud.Write(1);
  RunFrames(1);
  EXPECT_EQ(texts(), shown);
}

}  // namespace
