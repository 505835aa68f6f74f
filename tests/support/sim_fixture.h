#pragma once
// The fixture every host-facing test stands on: a fresh temporary game folder as the current directory,
// the simulated host booted with the module already loaded (statically linked), frames and input at hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/host_records.h"
#include "sim/sim.h"
#include "sim/world.h"

namespace testing_support {

// A word of pad 0 (by its offset in the record) the game's process holds from the next pad update on, every frame,
// before the module's step, as its scripts or another plug-in would write it; the fixture lets them all go after
// each test.
void HoldPadWord(uint32_t offset, int16_t value);
void ReleasePadWords();
// Pad 0's Start (the pad connected) opens the game's pause menu, under which the module's frame does not run: the
// player's next Start shuts it, and that press is the one the module sees. A press and a release that open it.
void OpenPauseMenuWithStart();

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void RunFrames(int n) { sim::RunFrames(n); }
  // Runs frames while `holds` answers true, at most `atMost` of them; whether it stopped holding. A fault that
  // keeps it holding fails the test instead of hanging the suite.
  template <class Condition>
  bool RunFramesWhile(Condition holds, int atMost) {
    for (int frame = 0; frame < atMost && holds(); ++frame) sim::RunFrames(1);
    return !holds();
  }
  // Holds a key for `frames` frames, then releases it.
  void PressKey(int vk, int frames = 1) {
    sim::KeyDown(vk);
    sim::RunFrames(frames);
    sim::KeyUp(vk);
  }
  // Pad 0's buttons seen as newly pressed in the next frame, and that frame run. Connect the pad before the
  // first frame: a pad that did not answer is polled again only a second later.
  void TapPad(uint16_t buttons) {
    sim::SetPadState(0, kit::XInputGamepad{buttons, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
    sim::SetPadState(0, kit::XInputGamepad{});
    RunFrames(1);
  }
  // One press of pad 0's buttons, connected for it (the game sees the press, then the release), then unplugged.
  void PressPadButtons(uint16_t buttons) {
    kit::XInputGamepad pressed{};
    pressed.buttons = buttons;
    sim::SetPadConnected(0, true);
    sim::SetPadState(0, pressed);
    sim::RunFrames(1);
    sim::SetPadState(0, kit::XInputGamepad{});
    sim::RunFrames(1);
    sim::SetPadConnected(0, false);
  }
  // Starts a mission as the trainer's loader does, then runs the frames the game takes to end the old one (at its
  // scripts' next run) and load the new one.
  void StartMissionAndWait(int32_t mission);
  // No mission runs or waits to load and no fail is pending: the running mission is failed and the scripts run to
  // end it, the deals game (which fails every mission) is switched off first; the script calls and the shown
  // messages so far are forgotten.
  void SettleMissions();
  // The test makes the simulated host count calls the game would crash on (sim::HostFaults) on purpose; without
  // this, a test that leaves a counter above 0 fails.
  void ExpectHostFaults() { hostFaultsExpected_ = true; }
  const std::filesystem::path& GameDir() const { return gameDir_; }
  // Writes a file into the game folder, creating its folders.
  void WriteGameFile(const std::string& relative, const std::string& contents);
  std::string ReadGameFile(const std::string& relative) const;

 private:
  std::filesystem::path gameDir_;
  std::filesystem::path previousDir_;
  bool hostFaultsExpected_ = false;
};

// The whole frames the fixture runs in that much of the game's time.
inline int FramesFor(float ms) {
  return static_cast<int>(ms * static_cast<float>(sim::CurrentOptions().fps) / 1000.0f);
}

// The game's ped state of getting out of a car: neither driving nor dead. (The module names only the states it uses.)
inline constexpr int32_t kPedStateExitCar = 54;

// Runs frames until the vehicle stands still, at most `atMost` of them. The deals game's van comes at the game's own
// street height, above the simulated island's ground: its intro holds it there, and once it lets go the van falls.
inline void RunFramesUntilStill(HostAddr vehicle, int atMost) {
  const auto still = [&] {
    const sim::Vec3 speed = kit::Read<sim::Vec3>(kEntityMoveSpeed.Addr(vehicle));
    return speed.x == 0.0f && speed.y == 0.0f && speed.z == 0.0f;
  };
  sim::RunFrames(1);
  for (int frame = 1; frame < atMost && !still(); ++frame) sim::RunFrames(1);
}

}  // namespace testing_support
