// The services every minigame shares: holding the host world and its HUD, and the key-and-pad predicates, each
// answering to its keyboard key and its pad button as a player presses them.
#include "minigames/minigame_services.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "core/keybinds.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

class MinigameServicesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::SetPadConnected(0, true);
    RunFrames(1);
  }
  // Snapshots are taken at the end of a frame: after it, the button counts as just pressed and held.
  void PressPad(uint16_t buttons) {
    sim::SetPadState(0, {buttons, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
  }
  void ReleasePad() {
    sim::SetPadState(0, {});
    RunFrames(1);
  }
};

TEST_F(MinigameServicesTest, PausingHoldsTheWorldAndHidesTheHud) {
  PauseGameForMinigame();
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  ResumeGameAfterMinigame();
  EXPECT_EQ(kCodePause.Read(), 0);
  EXPECT_EQ(kShowHud.Read(), 1);
}

TEST_F(MinigameServicesTest, EachPredicateAnswersItsKeyAndItsPadButton) {
  struct Case {
    const char* name;
    bool (*predicate)();
    int key;
    uint16_t button;
    bool held;  // held rather than just pressed
  } const cases[] = {
      {"IsUpArrowHeld", &IsUpArrowHeld, kVkUp, sim::kPadUp, true},
      {"IsDownArrowHeld", &IsDownArrowHeld, kVkDown, sim::kPadDown, true},
      {"IsLeftArrowHeld", &IsLeftArrowHeld, kVkLeft, sim::kPadLeft, true},
      {"IsRightArrowHeld", &IsRightArrowHeld, kVkRight, sim::kPadRight, true},
      {"IsSpaceOrAJustPressed", &IsSpaceOrAJustPressed, kVkSpace, sim::kPadA, false},
      {"IsLeftArrowJustPressed", &IsLeftArrowJustPressed, kVkLeft, sim::kPadLeft, false},
      {"IsRightArrowJustPressed", &IsRightArrowJustPressed, kVkRight, sim::kPadRight, false},
      {"IsMinigameLeftPressed", &IsMinigameLeftPressed, kVkLeft, sim::kPadLeft, false},
      {"IsMinigameRightPressed", &IsMinigameRightPressed, kVkRight, sim::kPadRight, false},
      {"IsMinigameUpPressed", &IsMinigameUpPressed, kVkUp, sim::kPadUp, false},
      {"IsMinigameDownPressed", &IsMinigameDownPressed, kVkDown, sim::kPadDown, false},
  };
  RunFrames(31);  // the pad answers once its retry time is over
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.predicate());
    sim::KeyDown(c.key);
    RunFrames(1);
    EXPECT_TRUE(c.predicate()) << "the key";
    RunFrames(1);
    EXPECT_EQ(c.predicate(), c.held) << "the key, a frame later";
    sim::KeyUp(c.key);
    RunFrames(1);
    PressPad(c.button);
    EXPECT_TRUE(c.predicate()) << "the pad";
    RunFrames(1);
    EXPECT_EQ(c.predicate(), c.held) << "the pad, a frame later";
    ReleasePad();
    EXPECT_FALSE(c.predicate());
  }
}

// The menu maps the d-pad to its arrow keys; a raw query hears the keyboard alone.
TEST_F(MinigameServicesTest, ARawKeyQueryIgnoresThePadsMenuAliases) {
  const int32_t menuLeft = g_nKeyMenuLeft;
  g_nKeyMenuLeft = kVkLeft;
  RunFrames(31);
  PressPad(sim::kPadLeft);
  EXPECT_TRUE(IsKeyJustPressed(kVkLeft, true));
  EXPECT_FALSE(IsRawKeyJustPressed(kVkLeft));
  EXPECT_EQ(g_bRawKeyQuery, 0);
  ReleasePad();
  sim::KeyDown(kVkLeft);
  RunFrames(1);
  EXPECT_TRUE(IsRawKeyJustPressed(kVkLeft));
  sim::KeyUp(kVkLeft);
  g_nKeyMenuLeft = menuLeft;
}

}  // namespace
