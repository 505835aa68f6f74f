// The game's pause menu and its pads as the simulated host runs them: the menu opens only through its own process
// (the start-up request or the pause key) with the game paused, keeps keys and mouse from pad 0 while it is open
// and clears the input records when it shuts; every frame pad 0's words are made again from the devices and pad 1
// is zeroed, so a one-frame press counts only when written in the game step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/pad_presses.h"
#include "core/patches.h"
#include "kit/code_writer.h"
#include "kit/host_input.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "sim/saves.h"
#include "sim/sim.h"
#include "sim/world.h"
#include "tests/support/effect_fixture.h"

namespace {

using namespace pad_words;

class PauseMenuTest : public testing_support::EffectTest {
 protected:
  static HostAddr Pad(uint32_t index) { return kPads.Addr() + index * kPadSize; }
  static bool MenuOpen() { return kFrontEndMenuOpen.Read(kFrontEndMenu) != 0; }
  static bool Paused() { return kUserPause.Read() != 0; }
  static int CountEvents(const char* name) {
    int n = 0;
    for (const std::string& event : sim::Events()) n += event == name;
    return n;
  }
  // The pause key: pad 0's Start pressed for a frame, then let go (the controller stays connected).
  void PressPauseKey() {
    sim::SetPadState(0, kit::XInputGamepad{sim::kPadStart, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
    sim::SetPadState(0, kit::XInputGamepad{});
    RunFrames(1);
  }
};

// What opens the menu, and whether the game stops behind it.
TEST_F(PauseMenuTest, OnlyTheMenusOwnProcessOpensItWithTheGamePaused) {
  sim::SetPadConnected(0, true);
  RunFrames(1);
  struct Case {
    const char* name;
    std::function<void()> ask;
    bool open, paused;
  } const cases[] = {
      {"the start-up request", [] { kFrontEndStartUpRequested.Write(1); }, true, true},
      {"the pause key", [this] { PressPauseKey(); }, true, true},
      {"the menu byte written alone", [] { kFrontEndMenuOpen.Write(kFrontEndMenu, 1); }, true, false},
      {"the request with pausing blocked", [] { SetPauseBlocked(true); kFrontEndStartUpRequested.Write(1); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.ask();
    RunFrames(1);
    EXPECT_EQ(MenuOpen(), c.open);
    EXPECT_EQ(Paused(), c.paused);
    const uint32_t gameTime = kTimeInMilliseconds.Read();
    RunFrames(2);
    EXPECT_EQ(kTimeInMilliseconds.Read() == gameTime, c.paused) << "game time stands only with the pause";
    EXPECT_EQ(CountEvents("worker GameProcessSite"), c.paused ? 0 : 1);
    // Shut it again as the player would, or as the module's block of pausing leaves it.
    if (c.open) PressPauseKey();
    SetPauseBlocked(false);
    kFrontEndStartUpRequested.Write(0);
    RunFrames(1);
    ASSERT_FALSE(MenuOpen());
    ASSERT_FALSE(Paused());
  }
}

// A safehouse's save as the game makes it: its script asks the save menu, the menu's next process opens the save
// page with the game paused (even under a fade), the save is made from it and the script goes on once the menu is
// shut. With the menu's process returning at its entry, the script goes on at once without a save and its request
// stays, opening the page unasked once the entry runs again.
TEST_F(PauseMenuTest, TheSafehousesSaveGoesThroughTheMenusProcess) {
  struct Case {
    const char* name;
    std::function<void(bool)> hold;  // around the visit
    bool pageOpens;
  } const cases[] = {
      {"the menu's process runs", [](bool) {}, true},
      {"under a fade", [](bool on) { sim::SetCameraBusy(on); }, true},
      {"its entry returning", [](bool on) { kit::WriteBytes(kPauseEntry, {on ? uint8_t{0xC3} : kPauseEntryOwn[0]}); },
       false},
  };
  int32_t slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t visits = sim::Saves().safehouseVisits.size();
    c.hold(true);
    sim::WalkIntoSafehouse();
    RunFrames(3);
    EXPECT_EQ(sim::Saves().savePageOpen, c.pageOpens);
    EXPECT_EQ(Paused(), c.pageOpens);
    EXPECT_EQ(sim::Saves().safehouseVisits.size(), visits + (c.pageOpens ? 0 : 1)) << "waits for the page";
    sim::SaveFromMenu(++slot);
    RunFrames(2);
    ASSERT_EQ(sim::Saves().safehouseVisits.size(), visits + 1);
    EXPECT_EQ(sim::Saves().safehouseVisits.back().saved, c.pageOpens);
    EXPECT_FALSE(MenuOpen());
    c.hold(false);
    RunFrames(1);
    EXPECT_EQ(sim::Saves().savePagesOpenedLate, c.pageOpens ? 0 : 1) << "the request left behind";
    if (!c.pageOpens) {
      sim::SaveFromMenu(slot);  // taken on the page that opened, which shuts
      RunFrames(1);
    }
    ASSERT_FALSE(MenuOpen());
  }
}

// The menu's process returns at once while the screen is not faded in, and the game does not run it under the code
// pause: the start-up request waits through either and opens the menu, with the game paused, once it ends.
TEST_F(PauseMenuTest, TheRequestWaitsWhileTheScreenFadesOrTheCodePauseStands) {
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
  } const cases[] = {
      {"a fade under way", [](bool on) { sim::SetCameraBusy(on); }},
      {"the screen faded out", [](bool on) { sim::SetCameraState(on ? 2 : 0); }},
      {"a full fade", [](bool on) { sim::SetScreenFullyFaded(on); }},
      {"the code pause", [](bool on) { kCodePause.Write(on ? 1 : 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold(true);
    kFrontEndStartUpRequested.Write(1);
    RunFrames(3);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(kFrontEndStartUpRequested.Read(), 1) << "still asked";
    c.hold(false);
    RunFrames(1);
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(kFrontEndStartUpRequested.Read(), 0);
    kFrontEndMenuOpen.Write(kFrontEndMenu, 0);
    kUserPause.Write(0);
  }
}

// What the player chooses in the open menu that the game carries out between frames: a new game shuts the menu and
// ends the pause; another resolution leaves it open, drawn at the new size over the new device. The pause key opens
// and shuts it as before after either.
TEST_F(PauseMenuTest, ANewGameOrAnotherResolutionChosenInTheMenuLeavesItWorking) {
  sim::SetPadConnected(0, true);
  RunFrames(1);
  struct Case {
    const char* name;
    std::function<void()> choose;
    bool stillOpen;
    int newGames, width;
  } const cases[] = {
      {"a new game", [] { sim::NewGame(); }, false, 1, 640},
      {"another resolution", [] { ASSERT_TRUE(sim::ChangeResolution(1024, 768)); }, true, 0, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressPauseKey();
    ASSERT_TRUE(MenuOpen());
    const int newGames = sim::Log().newGames;
    c.choose();
    RunFrames(1);
    EXPECT_EQ(MenuOpen(), c.stillOpen);
    EXPECT_EQ(Paused(), c.stillOpen);
    EXPECT_EQ(sim::Log().newGames - newGames, c.newGames);
    EXPECT_EQ(sim::CurrentOptions().width, c.width);
    EXPECT_EQ(CountEvents("2D pass"), c.stillOpen ? 0 : 1) << "the world drawn only with the menu shut";
    if (c.stillOpen) PressPauseKey();
    ASSERT_FALSE(MenuOpen());
    // Open and shut again with the pause key; the game runs on behind a shut menu.
    PressPauseKey();
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(Paused());
    PressPauseKey();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(CountEvents("worker GameProcessSite"), 1);
  }
}

// While the menu is open the keyboard and the mouse do not reach pad 0 (the controller does); when it shuts both
// pads and the keyboard and mouse records are cleared, held keys and all, until the next frame makes them again.
TEST_F(PauseMenuTest, TheOpenMenuKeepsKeysFromThePadAndItsShutClearsTheRecords) {
  sim::SetPadConnected(0, true);
  RunFrames(1);
  kFrontEndStartUpRequested.Write(1);
  RunFrames(1);
  ASSERT_TRUE(MenuOpen());
  sim::KeyDown('W');
  sim::KeyDown(0x01);  // the left mouse button
  sim::SetPadState(0, kit::XInputGamepad{sim::kPadA, 0, 0, 0, 0, 0, 0});
  RunFrames(1);
  EXPECT_EQ(Word(Pad(0), kStickY), 0) << "W";
  EXPECT_EQ(Word(Pad(0), kFire), 0) << "the mouse button";
  EXPECT_EQ(Word(Pad(0), kGasOrSprint), kPressed) << "the controller's cross";
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardStandardKeys.At(kKeyboardState, 'W')), 255) << "the keyboard record itself";
  EXPECT_EQ(kMouseLeftButton.Read(kMouseRecord), 1);

  sim::SetPadState(0, kit::XInputGamepad{sim::kPadStart, 0, 0, 0, 0, 0, 0});
  RunFrames(1);
  ASSERT_FALSE(MenuOpen());
  for (uint32_t index = 0; index < kPadRecordCount; ++index)
    for (uint32_t word = 0; word < kPadControlWordCount; ++word) {
      EXPECT_EQ(Word(Pad(index), word), 0) << index << " " << word;
      EXPECT_EQ(PreviousWord(Pad(index), word), 0) << index << " " << word;
    }
  EXPECT_EQ(kit::Read<int16_t>(kKeyboardStandardKeys.At(kKeyboardState, 'W')), 0);
  EXPECT_EQ(kMouseLeftButton.Read(kMouseRecord), 0);
  EXPECT_EQ(kMouseLeftButton.Read(kMouseRecordPrev), 0);

  sim::SetPadState(0, kit::XInputGamepad{});
  RunFrames(1);
  EXPECT_EQ(Word(Pad(0), kStickY), -128) << "W, still held, drives the pad again";
  sim::KeyUp('W');
  sim::KeyUp(0x01);
}

// Each frame pad 0 is made from the devices and pad 1 zeroed: a word written between frames is last frame's then.
TEST_F(PauseMenuTest, ThePadsAreMadeAgainEveryFrame) {
  RunFrames(1);
  struct Case {
    const char* name;
    uint32_t pad;
    PadWord word;
    std::function<void()> device;  // what the player holds
    int16_t made;                  // the word after the next frame
  } const cases[] = {
      {"pad 0, nothing held", 0, kChangeCameraView, [] {}, 0},
      {"pad 0, a key held", 0, kStickY, [] { sim::KeyDown('W'); }, -128},
      {"pad 0, the controller", 0, kFire,
       [] {
         sim::SetPadConnected(0, true);
         sim::SetPadState(0, kit::XInputGamepad{sim::kPadB, 0, 0, 0, 0, 0, 0});
       },
       kPressed},
      {"pad 1, its controller too", 1, kFire,
       [] {
         sim::SetPadConnected(1, true);
         sim::SetPadState(1, kit::XInputGamepad{sim::kPadB, 0, 0, 0, 0, 0, 0});
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.device();
    SetWord(Pad(c.pad), c.word, 77);
    RunFrames(1);
    EXPECT_EQ(Word(Pad(c.pad), c.word), c.made);
    EXPECT_EQ(PreviousWord(Pad(c.pad), c.word), 77);
    sim::KeyUp('W');
    for (int pad = 0; pad < 2; ++pad) {
      sim::SetPadState(pad, kit::XInputGamepad{});
      sim::SetPadConnected(pad, false);
    }
    RunFrames(1);
  }
}

// The one-frame presses start between frames, as from the chaos timer in the 2D pass; the game step writes them,
// so the game's readers in the same frame take them as new presses, and the game's next pad update lets them go.
TEST_F(PauseMenuTest, OneFramePressesReachTheGameFromWhereverTheyStart) {
  sim::CameraFollowsPlayer();
  RunFrames(2);
  const HostAddr player = sim::PlayerPed();
  const auto cameraDistance = [player] {
    const CVector3 eye = kit::Read<CMatrix4>(GetCameraMatrix()).Axis(CMatrix4::kPosition);
    const CVector3 at = GetEntityPosition(player);
    return std::hypot(eye.x - at.x, eye.y - at.y);
  };
  struct Case {
    const char* name;
    PadWord word;
    std::function<bool()> seen;  // what the game did with the press in its frame
  } const cases[] = {
      {"Change Camera", kChangeCameraView, [&, before = cameraDistance()] { return cameraDistance() > before * 1.5f; }},
      {"Jump Forward", kBrakeOrJump, [player] { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(player)).z > 0.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Start(c.name), nullptr);
    EXPECT_EQ(Word(Pad(0), c.word), 0) << "nothing written outside the game step";
    RunFrames(1);
    EXPECT_EQ(Word(Pad(0), c.word), kPressed);
    EXPECT_EQ(PreviousWord(Pad(0), c.word), 0);
    EXPECT_TRUE(c.seen());
    RunFrames(1);
    EXPECT_EQ(Word(Pad(0), c.word), 0) << "released the frame after";
    RunFrames(30);
  }
}

// Two presses of one button in two frames: the second waits a frame, so that the game sees the button let go.
TEST_F(PauseMenuTest, ASecondPressWaitsForTheRelease) {
  RunFrames(1);
  QueuePadPress(kChangeCameraView);
  RunFrames(1);
  QueuePadPress(kChangeCameraView);
  RunFrames(1);
  EXPECT_EQ(Word(Pad(0), kChangeCameraView), 0);
  RunFrames(1);
  EXPECT_EQ(Word(Pad(0), kChangeCameraView), kPressed);
  EXPECT_EQ(PreviousWord(Pad(0), kChangeCameraView), 0);
  RunFrames(1);
  EXPECT_EQ(Word(Pad(0), kChangeCameraView), 0);
}

}  // namespace
