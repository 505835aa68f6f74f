// The control effects through the simulated host: each started as the scheduler starts it, the pad's words set
// in the game's process before the step, then read as the host reads them after the game-logic step; on foot and in a car.
#include "effects/control_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "chaos/chaos_effect.h"
#include "chaos/running_effects.h"
#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/host_input.h"
#include "kit/pools.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"
#include "trainer/entity_scaling.h"
#include "trainer/player_options.h"

namespace {

using Words = std::array<int16_t, kPadControlWordCount>;

// Every word a value of its own, the sticks and the d-pad's sideways words of both signs; start is not held (it
// would open the pause menu).
constexpr Words kInput = {-100, 80, 60, -40, 11, 255, 255, 255, 255, 255, -255, 255, 0, 14, 255, 0, 200, 0, 255, 0, 21};

class ControlEffectsTest : public testing_support::EffectTest {
 protected:
  static HostAddr Pad() { return GetLocalPlayerPad(); }
  // Written directly: the ticks' own call, or as the game's process writes them after its pad update (GivePad).
  static void WritePad(const Words& words) {
    for (uint32_t i = 0; i < words.size(); ++i) kit::Write<int16_t>(Pad() + 2 * i, words[i]);
  }
  // The game's process holds these words from the next frame's pad update on, before the module's step.
  static void GivePad(const Words& words) {
    sim::SetGamePadWriter([words] { WritePad(words); });
  }
  static Words ReadPad() {
    Words words{};
    for (uint32_t i = 0; i < words.size(); ++i) words[i] = kit::Read<int16_t>(Pad() + 2 * i);
    return words;
  }
  static HostAddr EnterCar() {
    const sim::Vec3 at{811.875f, -935.0f, 35.75f};
    const HostAddr car = sim::CreateVehicle(100, at);
    ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), car);
    return car;
  }
  // Starts "Simon Says" until it gives that order (drawn by the runtime's rand); the run.
  static CChaosEffect* GiveOrder(const std::string& order) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      CChaosEffect* run = Start("Simon Says");
      sim::RunFrames(1);
      const std::vector<std::string> shown = sim::DrawnTexts();
      if (std::find(shown.begin(), shown.end(), order) != shown.end()) return run;
      End(run);
      sim::RunFrames(2);
    }
    return nullptr;
  }
};

struct Case {
  const char* name;
  bool inVehicle;
  std::function<void(Words&)> change;  // what the tick makes of kInput
};

Words Changed(const Case& c) {
  Words w = kInput;
  c.change(w);
  return w;
}

const Case kCases[] = {
    {"No Control", false, [](Words& w) { w.fill(0); }},
    {"Exit Current Vehicle", true, [](Words& w) { w[15] = 255, w[16] = 0; }},
    {"Exit Current Vehicle", false, [](Words&) {}},
    {"Disable Left/Right Movement", false, [](Words& w) { w[0] = w[10] = w[11] = 0; }},
    {"Disable Forward/Backwards Movement", false, [](Words& w) { w[1] = w[8] = w[9] = 0; }},
    {"Disable Forward/Backwards Movement", true, [](Words& w) { w[1] = w[8] = w[9] = w[16] = w[14] = w[6] = 0; }},
    {"Pedal to the Metal", true, [](Words& w) { w[16] = 255, w[0] = w[10] = w[11] = 0; }},
    {"Pedal to the Metal", false, [](Words&) {}},
    {"Force Acceleration", true, [](Words& w) { w[16] = 255; }},
    {"No Sprinting", false, [](Words& w) { w[16] = 0; }},
    {"No Sprinting", true, [](Words&) {}},
    {"Forced Walk", false,
     [](Words& w) {
       w[14] = w[16] = 0;
       w[0] = -25, w[1] = 20, w[8] = w[9] = 63, w[10] = -63, w[11] = 63;
     }},
    {"Forced Shoot", false, [](Words& w) { w[17] = 255; }},
    {"Forced Shoot", true, [](Words&) {}},
    {"Forced Aim", false, [](Words& w) { w[6] = 255; }},
    {"Forced Look Behind", false,  // looking behind on foot, the game-logic step mirrors the left stick and d-pad
     [](Words& w) {
       w[19] = 255;
       w[0] = 100, w[1] = -80, w[10] = 255, w[11] = -255;
     }},
    {"Forced Look Behind", true, [](Words& w) { w[5] = w[7] = 255; }},
    {"Disable Look Behind", false, [](Words& w) { w[19] = 0; }},
    {"Disable Look Behind", true, [](Words& w) { w[5] = w[7] = 0; }},
    {"Disable Shooting", false, [](Words& w) { w[17] = 0; }},
    {"Disable Aiming", false, [](Words& w) { w[6] = 0; }},
    {"Disable Brakes", true, [](Words& w) { w[14] = w[6] = 0; }},
    {"Faulty Gas Pedal", false, [](Words& w) { w[16] = 100; }},
    {"Half Brakes", true, [](Words& w) { w[14] = 127; }},
    {"Handbrake", true, [](Words& w) { w[6] = 255; }},
    {"No Steering", true, [](Words& w) { w[0] = w[10] = w[11] = 0; }},
    {"Inverted Steering", true, [](Words& w) { w[0] = 100, w[10] = 255, w[11] = -255; }},
    {"Parnix Mode", true, [](Words& w) { w[0] = -34, w[10] = -86, w[11] = 86; }},
    {"Steer Bias", true, [](Words& w) { w[0] = -36, w[11] = 287; }},  // the right bias: the first of the two rows
    {"Lock Mouse & Right Stick", false, [](Words& w) { w[2] = w[3] = 0; }},
    {"Invert Mouse & Right Stick", false, [](Words& w) { w[2] = -60, w[3] = 40; }},
    {"Dravenholt Mode", true, [](Words& w) { w[5] = w[7] = 0; }},
};

// The words as the host reads them after the step, one frame after the effect started.
TEST_F(ControlEffectsTest, PadWordsAfterTheGameLogicStep) {
  const HostAddr car = EnterCar();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + (c.inVehicle ? " in a car" : " on foot"));
    if (c.inVehicle != IsPlayerInVehicle()) {
      if (c.inVehicle) ScriptWarpPedIntoVehicle(GetLocalPlayerPed(), car);
      else ScriptSetEntityCoords(GetLocalPlayerPed(), 811.875f, -939.9375f, 35.75f);
    }
    ASSERT_EQ(IsPlayerInVehicle(), c.inVehicle);
    CChaosEffect* run = Start(c.name);
    ASSERT_NE(run, nullptr);
    GivePad(kInput);
    RunFrames(1);
    EXPECT_EQ(ReadPad(), Changed(c));
    sim::SetGamePadWriter({});
    End(run);
    RunFrames(1);
  }
}

// The steer bias to the left: the same two words, pushed the other way.
TEST_F(ControlEffectsTest, SteerBiasLeftPushesTheSameWordsTheOtherWay) {
  EnterCar();
  CChaosEffect left(30000, nullptr, SteerBiasLeftTick, "Steer Bias", EFFECT_PHASE_PROCESS, 0);
  left.m_dElapsed = 1.0;
  WritePad(kInput);
  SteerBiasLeftTick(&left);
  const Words w = ReadPad();
  EXPECT_EQ(w[0], -164);
  EXPECT_EQ(w[11], 223);
  EXPECT_EQ(w[10], -255) << "the left d-pad word stays";
}

// The mouse: locked to no movement, or turned around.
TEST_F(ControlEffectsTest, MouseMovementLockedOrInverted) {
  CChaosEffect* lock = Start("Lock Mouse & Right Stick");
  sim::MoveMouse(12.0f, -7.0f);
  RunFrames(1);
  EXPECT_EQ(kMouseMoveX.Read(kMouseRecord), 0.0f);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 0.0f);
  End(lock);
  RunFrames(1);
  Start("Invert Mouse & Right Stick");
  sim::MoveMouse(12.0f, -7.0f);
  RunFrames(1);
  EXPECT_EQ(kMouseMoveX.Read(kMouseRecord), -12.0f);
  EXPECT_EQ(kMouseMoveY.Read(kMouseRecord), 7.0f);
}

// Ticks that run only while the player is in a car keep their clock for the car.
TEST_F(ControlEffectsTest, InVehicleClocksStandOnFoot) {
  CChaosEffect* handbrake = Start("Handbrake");
  RunFrames(2);
  const double held = handbrake->GetElapsed();
  RunFrames(5);
  EXPECT_EQ(handbrake->GetElapsed(), held);
  EnterCar();
  RunFrames(5);
  EXPECT_GT(handbrake->GetElapsed(), held);
}

TEST_F(ControlEffectsTest, MirroredControlsFollowsTheRun) {
  CChaosEffect* run = Start("Mirrored Controls");
  RunFrames(1);
  EXPECT_EQ(g_bMirrorControls, 1);
  RunOut(run);
  EXPECT_EQ(g_bMirrorControls, 0);
}

// While it runs the mouse turns him the other way: its x movement (+0x08 of the mouse record) is negated as the
// sticks' are.
TEST_F(ControlEffectsTest, MirroredControlsTurnsTheMouseTheOtherWay) {
  const HostAddr player = GetLocalPlayerPed();
  const auto turnByMouse = [&] {
    const float before = kPedHeading.Read(player);
    sim::MoveMouse(10.0f, 0.0f);
    RunFrames(1);
    return kPedHeading.Read(player) - before;
  };
  const float plain = turnByMouse();
  ASSERT_NE(plain, 0.0f);
  CChaosEffect* run = Start("Mirrored Controls");
  RunFrames(1);
  EXPECT_NEAR(turnByMouse(), -plain, 1e-5f);
  RunOut(run);
  EXPECT_NEAR(turnByMouse(), plain, 1e-5f);
}

// The comedy bit on the car he drives while it runs; cleared on every car as it ends.
TEST_F(ControlEffectsTest, VehicleComedyControls) {
  const HostAddr other = sim::CreateVehicle(101, {830.0f, -930.0f, 35.75f});
  kVehicleFlags1F6.Write(other, 0x10);
  const HostAddr car = EnterCar();
  CChaosEffect* run = Start("Vehicle Comedy Controls");
  RunFrames(2);
  EXPECT_EQ(kVehicleFlags1F6.Read(car) & 0x10, 0x10);
  RunOut(run);
  EXPECT_EQ(kVehicleFlags1F6.Read(car) & 0x10, 0);
  EXPECT_EQ(kVehicleFlags1F6.Read(other) & 0x10, 0);
}

// ---- input delay ----

// The words, mouse and keys of input `n`: the left stick's x (word 0) at n, the mouse moved n units, K held on odd n.
void GiveInput(int n) {
  kit::XInputGamepad pad{};
  pad.thumbLX = static_cast<int16_t>(n * 256);
  sim::SetPadState(0, pad);
  sim::MoveMouse(static_cast<float>(n), 0.0f);
  if (n % 2) sim::KeyDown('K');
  else sim::KeyUp('K');
}

// The input the host reads after the step, as its number n.
struct SeenInput {
  int pad, mouse, keyHeld;
};
SeenInput SeeInput() {
  return {kit::Read<int16_t>(GetLocalPlayerPad()), static_cast<int>(kMouseMoveX.Read(kMouseRecord)),
          kKeyboardStandardKeys.Read(kKeyboardState + 2 * 'K') == 255};
}

// "Stadia Mode" with "Delayed Controls": 1.5 s. The first frames pass the live input until the oldest record is
// that old; then each frame replays the pad, mouse and keyboard of exactly that many frames before. The host's
// time step is single precision (a frame at 30 fps lasts a little less than 1/30 s), so 1.5 s takes 46 frames at
// 30 fps and 91 at 60.
TEST_F(ControlEffectsTest, DelayReplaysTheInputOfTheSummedTimeBefore) {
  sim::SetPadConnected(0, true);
  for (const auto& [fps, lag] : {std::pair{30, 46}, std::pair{60, 91}}) {
    SCOPED_TRACE(fps);
    sim::Configure({640, 480, fps});
    RunFrames(1);
    CChaosEffect* stadia = Start("Stadia Mode");
    CChaosEffect* delayed = Start("Delayed Controls");
    GiveInput(0);
    RunFrames(1);  // the ticks switch the recorder on
    ASSERT_TRUE(g_bInputDelay);
    ASSERT_EQ(g_dInputDelaySeconds, 1.5f);
    EXPECT_EQ(lag, static_cast<int>(std::ceil(g_dInputDelaySeconds / GetFrameSeconds())));
    for (int n = 1; n <= lag + 20; ++n) {
      GiveInput(n);
      RunFrames(1);
      const int from = n <= lag ? n : n - lag;
      const SeenInput seen = SeeInput();
      ASSERT_EQ(seen.pad, from) << "frame " << n;
      ASSERT_EQ(seen.mouse, from) << "frame " << n;
      ASSERT_EQ(seen.keyHeld, from % 2) << "frame " << n;
    }
    EXPECT_EQ(g_InputDelayRecords.size(), static_cast<size_t>(lag + 1)) << "trimmed to the delay";
    End(stadia);
    End(delayed);
    RunFrames(2);
    EXPECT_FALSE(g_bInputDelay);
    EXPECT_TRUE(g_InputDelayRecords.empty());
  }
  sim::KeyUp('K');
}

// Two delay effects overlap and the one in the later slot runs out: its last tick switches the recorder off after the
// other switched it on, so the next frame empties the list and the delay builds up anew, from live input.
TEST_F(ControlEffectsTest, OverlappingDelayEndingLaterInTheWalkStartsTheDelayAnew) {
  sim::SetPadConnected(0, true);
  CChaosEffect* stadia = Start("Stadia Mode");
  CChaosEffect* delayed = Start("Delayed Controls");
  const auto slot = [](const CChaosEffect* run) {
    return std::find_if(std::begin(g_ActiveEffects), std::end(g_ActiveEffects),
                        [run](CActiveEffectSlot& s) { return s.GetEffect() == run; }) - std::begin(g_ActiveEffects);
  };
  ASSERT_LT(slot(stadia), slot(delayed));
  for (int n = 0; n < 60; ++n) {
    GiveInput(n);
    RunFrames(1);
  }
  ASSERT_GT(g_InputDelayRecords.size(), 40u);
  delayed->SetElapsed(static_cast<float>(delayed->m_nDuration) / 1000.0f);  // its time is up
  GiveInput(60);
  RunFrames(1);  // the last tick of "Delayed Controls", in the walk after "Stadia Mode"
  EXPECT_FALSE(g_bInputDelay);
  GiveInput(61);
  RunFrames(1);
  EXPECT_TRUE(g_InputDelayRecords.empty());
  EXPECT_TRUE(g_bInputDelay);
  EXPECT_EQ(g_dInputDelaySeconds, 1.0f);
  EXPECT_EQ(SeeInput().pad, 61) << "live again";
  for (int n = 62; n < 62 + 30; ++n) {
    GiveInput(n);
    RunFrames(1);
    ASSERT_EQ(SeeInput().pad, n) << "a second of live input first";
  }
}

// The delay is the sum over the delay effects that run, each tick writing it.
TEST_F(ControlEffectsTest, DelayIsTheSumOfTheRunningDelayEffects) {
  struct Sum {
    std::vector<const char*> names;
    float seconds;
  };
  const Sum sums[] = {
      {{"Slightly Delayed Controls"}, 0.1f},
      {{"Delayed Controls"}, 0.5f},
      {{"Stadia Mode"}, 1.0f},
      {{"Stadia Mode", "Delayed Controls"}, 1.5f},
      {{"Slightly Delayed Controls", "Delayed Controls", "Stadia Mode"}, 1.6f},
  };
  for (const Sum& sum : sums) {
    std::vector<CChaosEffect*> runs;
    for (const char* name : sum.names) runs.push_back(Start(name));
    RunFrames(1);
    EXPECT_TRUE(g_bInputDelay);
    EXPECT_FLOAT_EQ(g_dInputDelaySeconds, sum.seconds) << sum.names.size() << " effects from " << sum.names[0];
    for (CChaosEffect* run : runs) End(run);
    RunFrames(2);
    EXPECT_FALSE(g_bInputDelay);
  }
}

// ---- steering by rule ----

// Every 2 s a fresh draw: steering forced right, forced left, or the player's own; the words keep their size.
TEST_F(ControlEffectsTest, CrazySteeringForcesOneWayEveryTwoSeconds) {
  EnterCar();
  Start("Crazy Steering");
  using Steering = std::array<int16_t, 3>;  // words 0, 10, 11
  const Steering right{100, -255, 255}, left{-100, 255, -255}, own{-100, -255, 255};
  std::vector<Steering> seen;
  GivePad(kInput);
  for (int frame = 0; frame < 28 * 30; ++frame) {
    RunFrames(1);
    const Words w = ReadPad();
    const Steering now{w[0], w[10], w[11]};
    ASSERT_TRUE(now == right || now == left || now == own) << "frame " << frame;
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_GE(seen.size(), 3u) << "the draw changes the way";
  EXPECT_LE(seen.size(), 14u) << "at most one change every 2 s";
}

// Each push of the steering turns the car by 22.5 degrees, once, however long it is held.
TEST_F(ControlEffectsTest, EightBitSteeringTurnsByAStepAPush) {
  const HostAddr car = EnterCar();
  const HostAddr matrix = GetEntityMatrix(car);
  const auto heading = [matrix] {
    return std::atan2(-kit::Read<float>(matrix + kMatrixForward), kit::Read<float>(matrix + kMatrixForward + 4));
  };
  const double start = heading();
  Start("8 Bit Steering");
  const auto steer = [](float angle, int frames) {
    for (int i = 0; i < frames; ++i) {
      kVehicleSteering.Write(GetControlledVehicle(), angle);
      sim::RunFrames(1);
    }
  };
  steer(0.0f, 3);
  EXPECT_NEAR(heading(), start, 1e-4);
  steer(0.5f, 20);
  EXPECT_NEAR(heading(), start + std::numbers::pi / 8, 1e-4);
  steer(0.0f, 2);
  steer(0.5f, 2);
  EXPECT_NEAR(heading(), start + std::numbers::pi / 4, 1e-4);
  steer(-0.5f, 2);
  EXPECT_NEAR(heading(), start + std::numbers::pi / 4, 1e-4) << "straight into the other way: not a new push";
  steer(0.0f, 1);
  steer(-0.5f, 2);
  EXPECT_NEAR(heading(), start + std::numbers::pi / 8, 1e-4);
}

// Full gas for 4 s from 1.0 makes 3.0 (the pedal adds 1 a second, the pull back to 1 takes 0.5); the car is drawn
// at that size; the factor stays within [0.5, 4] and starts from 1 in the next run.
TEST_F(ControlEffectsTest, BalloonPedalsGrowTheCarWithTheGas) {
  EnterCar();
  CChaosEffect* run = Start("Balloon Pedals");
  const auto pedals = [](float gas, float brake, int frames) {
    for (int i = 0; i < frames; ++i) {
      kVehicleGasPedal.Write(GetControlledVehicle(), gas);
      kVehicleBrakePedal.Write(GetControlledVehicle(), brake);
      sim::RunFrames(1);
    }
  };
  pedals(1.0f, 0.0f, 120);
  EXPECT_EQ(g_bPlayerCarScale, 1);
  EXPECT_NEAR(g_vPlayerCarScale.x, 3.0f, 0.05f);
  EXPECT_NEAR(g_vPlayerCarScale.z, 3.0f, 0.05f);
  pedals(1.0f, 0.0f, 300);
  EXPECT_FLOAT_EQ(g_vPlayerCarScale.y, 4.0f);
  pedals(0.0f, 1.0f, 600);
  EXPECT_FLOAT_EQ(g_vPlayerCarScale.y, 0.5f);
  RunOut(run);
  EXPECT_EQ(g_bPlayerCarScale, 0);
  Start("Balloon Pedals");
  pedals(0.0f, 0.0f, 1);
  EXPECT_FLOAT_EQ(g_vPlayerCarScale.x, 1.0f);
}

// ---- "Simon Says" ----

struct Order {
  int order;
  bool inVehicle;
  std::function<void(HostAddr ped, HostAddr car)> situation;  // what the player does
  bool broken;
};

TEST_F(ControlEffectsTest, SimonSaysOrdersAndTheirChecks) {
  const auto leftOnFoot = [](HostAddr, HostAddr) { kit::Write<int16_t>(GetLocalPlayerPad() + kPadPreviousWords, -100); };
  const auto rightOnFoot = [](HostAddr, HostAddr) { kit::Write<int16_t>(GetLocalPlayerPad() + kPadPreviousWords + 22, 255); };
  const auto fast = [](HostAddr, HostAddr car) { kEntityMoveSpeed.Write(car, 0.6f); };  // 108 km/h
  const auto inAir = [](HostAddr ped, HostAddr) { kPedStateFlags155.Write(ped, kPedInAir); };
  const auto steer = [](float angle) { return [angle](HostAddr, HostAddr car) { kVehicleSteering.Write(car, angle); }; };
  const auto nothing = [](HostAddr, HostAddr) {};
  const Order orders[] = {
      {0, true, fast, true},
      {0, true, nothing, false},
      {0, false, [](HostAddr ped, HostAddr) { kEntityMoveSpeed.Write(ped, 1.0f); }, false},
      {1, false, leftOnFoot, true},
      {1, false, rightOnFoot, false},
      {1, true, steer(0.3f), true},
      {1, true, steer(-0.3f), false},
      {2, false, rightOnFoot, true},
      {2, true, steer(-0.3f), true},
      {2, true, steer(0.2f), false},
      {3, true, [](HostAddr, HostAddr car) { kVehicleBrakePedal.Write(car, 0.6f); }, true},
      {3, true, [](HostAddr, HostAddr car) { kVehicleFlags1F5.Write(car, 0x20); }, true},
      {3, false, nothing, false},
      {4, false, inAir, true},
      {4, true, inAir, false},
  };
  const HostAddr car = EnterCar();
  const HostAddr ped = GetLocalPlayerPed();
  for (const Order& o : orders) {
    SCOPED_TRACE(testing::Message() << "order " << o.order << (o.inVehicle ? " in a car" : " on foot"));
    if (o.inVehicle) ScriptWarpPedIntoVehicle(ped, car);
    else if (IsPlayerInVehicle()) ScriptSetEntityCoords(ped, 811.875f, -939.9375f, 35.75f);
    RunFrames(1);
    ASSERT_EQ(IsPlayerInVehicle(), o.inVehicle);
    o.situation(ped, car);
    EXPECT_EQ(IsSimonSaysOrderBroken(o.order), o.broken);
    // Put back what the situation changed.
    for (const HostAddr e : {ped, car}) kEntityMoveSpeed.Write(e, 0.0f);
    kPedStateFlags155.Write(ped, 0);
    kVehicleSteering.Write(car, 0.0f);
    kVehicleBrakePedal.Write(car, 0.0f);
    kVehicleFlags1F5.Write(car, 0);
    for (uint32_t word = 0; word < kPadControlWordCount; ++word)
      kit::Write<int16_t>(GetLocalPlayerPad() + kPadPreviousWords + 2 * word, 0);
  }
}

bool Shown(const std::string& text) {
  const std::vector<std::string> shown = sim::DrawnTexts();
  return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// The order stands with a four-second countdown, and is judged only after it: a jump during the countdown is
// free; kept, the effect runs on; broken, the player dies and the effect ends.
TEST_F(ControlEffectsTest, SimonSaysCountsDownThenJudges) {
  CChaosEffect* run = GiveOrder("Don't jump!");
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(Shown("in 4"));
  const HostAddr ped = GetLocalPlayerPed();
  const CVector3 at = GetEntityPosition(ped);
  ScriptSetEntityCoords(ped, at.x, at.y, at.z + 3.0f);
  RunFrames(4 * 30);
  EXPECT_TRUE(Shown("in 0")) << "the 121st frame at 30 fps: the host's frame is a little under 1/30 s";
  RunFrames(1);
  EXPECT_TRUE(Shown("Don't jump!"));
  EXPECT_FALSE(Shown("in 0"));
  EXPECT_TRUE(run->IsRunning());
  EXPECT_GT(kPedHealth.Read(ped), 0.0f);
  ScriptSetEntityCoords(ped, at.x, at.y, at.z + 10.0f);
  RunFrames(2);
  EXPECT_EQ(kPedHealth.Read(ped), 0.0f);
  EXPECT_FALSE(run->IsRunning());
}

// Order 0 on foot is never broken and shows the player's speed once the countdown is over.
TEST_F(ControlEffectsTest, SimonSaysSpeedOrderOnFootShowsTheSpeed) {
  CChaosEffect* run = GiveOrder("Stay below 100KM /H!");
  ASSERT_NE(run, nullptr);
  RunFrames(4 * 30 + 1);
  EXPECT_TRUE(Shown("0 KM /H"));
  EXPECT_TRUE(run->IsRunning());
}

}  // namespace

