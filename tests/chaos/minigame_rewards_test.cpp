// The minigame reward picker through the simulated host: an offer made, keys pressed as a player would, frames
// run, then the picker on screen, the host's pause byte and the running effects looked at.
#include "chaos/minigame_rewards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "kit/host_vars.h"
#include "sim/draw_log.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyEnter = 13;
constexpr int kFramesPastTheDelay = 32;  // a little more than a second at 30 fps

class RewardPickerTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, 30});
    RunFrames(1);
    g_bChaosEnabled = true;
    RunFrames(1);
  }

  // The picker's rows as drawn this frame, and the one drawn bright (the selection).
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const sim::DrawEntry& e : sim::DrawLog()) {
      if (e.kind == sim::DrawKind::kText && e.colour.red == e.colour.green && (e.colour.red == 255 || e.colour.red == 127))
        rows.emplace_back(e.text.begin(), e.text.end());
    }
    return rows;
  }
  static std::string Selected() {
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kText && e.colour.red == 255 && e.colour.green == 255) return {e.text.begin(), e.text.end()};
    return "";
  }
  // A key pressed once; the picker reads it in the next frame and draws what it did in the one after.
  void Tap(int key) {
    PressKey(key, 1);
    RunFrames(2);
  }
  // Moves the selection to the row of that text with the arrow keys, one press at a time.
  void Select(const std::string& row) {
    for (int presses = 0; presses < 8 && Selected() != row; ++presses) Tap(kKeyDown);
    ASSERT_EQ(Selected(), row);
  }
  static const CChaosEffect* Running(const std::string& name) {
    for (CActiveEffectSlot& slot : g_ActiveEffects)
      if (slot.IsUsed() && name == slot.m_Effect.m_szName) return &slot.m_Effect;
    return nullptr;
  }
};

TEST_F(RewardPickerTest, AnOfferHoldsTheGameAndShowsThePickerOverBlack) {
  OfferMinigameReward(12345, "Pong");
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_TRUE(IsAnyMinigameActive());
  const std::vector<std::string> expected{"Please select a reward below:", "12 seconds of No Chaos",
                                          "12 seconds of Godmode",         "12 seconds of Car Godmode",
                                          "12 seconds of Never Wanted",    "No Reward"};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(Selected(), "Please select a reward below:") << "the title row is selected at the first offer";
  bool blackScreen = false;
  for (const sim::DrawEntry& e : sim::DrawLog()) {
    blackScreen |= e.kind == sim::DrawKind::kRect && e.colour.red == 0 && e.colour.green == 0 && e.colour.blue == 0 &&
                   e.colour.alpha == 255 && e.left <= 0.0f && e.right >= 639.0f;
  }
  EXPECT_TRUE(blackScreen);
  EXPECT_EQ(kShowHud.Read(), 0) << "the game draws its HUD after the picker: hidden, or it stands over the rows";

  // Amounts below a second offer nothing.
  CloseRewardMenu();
  EXPECT_EQ(kShowHud.Read(), 1);
  OfferMinigameReward(999, "Pong");
  RunFrames(1);
  EXPECT_FALSE(g_bRewardPending);
  EXPECT_TRUE(Rows().empty());
}

// Synced Effects mode leaves "No Chaos" out; moving up from the title wraps round to "No Reward" either way.
// The rows stand 0.04 of the screen apart at scale 2: the host font's lines fit that pitch at every screen size.
TEST_F(RewardPickerTest, TheRowsDoNotOverlap) {
  const struct {
    int width, height;
  } screens[] = {{640, 480}, {1280, 720}, {1920, 1080}};
  OfferMinigameReward(30000, "Pong");
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.width);
    sim::Configure({screen.width, screen.height, 30});
    RunFrames(1);
    std::vector<sim::DrawEntry> rows;
    for (const sim::DrawEntry& e : sim::DrawLog())
      if (e.kind == sim::DrawKind::kText && e.top >= 0.3f * screen.height && e.top < 0.6f * screen.height) rows.push_back(e);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].bottom, rows[i].top) << i;
    for (const sim::DrawEntry& row : rows) EXPECT_LT(row.right - row.left, 0.5f * screen.width);
  }
}

TEST_F(RewardPickerTest, TheRowsFollowSyncedEffects) {
  struct Case {
    bool synced;
    size_t rows;
    const char* second;
  } const cases[] = {{false, 6, "3 seconds of No Chaos"}, {true, 5, "3 seconds of Godmode"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.synced ? "synced" : "not synced");
    g_bSyncedEffects = c.synced;
    g_nRewardSelection = 0;
    OfferMinigameReward(3000, "Snake");
    RunFrames(1);
    ASSERT_EQ(Rows().size(), c.rows);
    EXPECT_EQ(Rows()[1], c.second);
    Tap(kKeyUp);
    EXPECT_EQ(Selected(), "No Reward");
    Tap(kKeyDown);
    EXPECT_EQ(Selected(), "Please select a reward below:");
    CloseRewardMenu();
  }
  g_bSyncedEffects = false;
}

// A row takes the confirm key only after a second of real time, and only a press made after it.
TEST_F(RewardPickerTest, ConfirmingWorksOnlyAfterOneSecond) {
  sim::KeyDown(kKeyEnter);  // held as the game ends
  OfferMinigameReward(20000, "Tetris");
  RunFrames(1);
  Select("20 seconds of Godmode");
  RunFrames(kFramesPastTheDelay);
  EXPECT_TRUE(g_bRewardPending) << "a key held since before the offer chooses nothing";
  sim::KeyUp(kKeyEnter);
  RunFrames(1);

  OfferMinigameReward(20000, "Tetris");  // a new offer starts its own second
  RunFrames(5);
  Tap(kKeyEnter);
  EXPECT_TRUE(g_bRewardPending) << "pressed within the first second";
  EXPECT_EQ(Running("Godmode (Tetris)"), nullptr);
  RunFrames(kFramesPastTheDelay);
  Tap(kKeyEnter);
  EXPECT_FALSE(g_bRewardPending);
  EXPECT_NE(Running("Godmode (Tetris)"), nullptr);
}

// The trainer menu stays shut while a reward is on offer (over the picker it could switch chaos off and the chosen
// reward would never run): the menu key does nothing, a menu already open closes; once chosen, the key opens it.
TEST_F(RewardPickerTest, TheMenuStaysShutWhileARewardIsOnOffer) {
  Tap(g_nKeyMenuToggle);
  ASSERT_EQ(g_bMenuOpen, 1) << "open before the offer";
  OfferMinigameReward(20000, "Snake");
  RunFrames(2);
  EXPECT_EQ(g_bMenuOpen, 0) << "closed by the offer";
  Tap(g_nKeyMenuToggle);
  EXPECT_EQ(g_bMenuOpen, 0) << "the key opens nothing";
  Select("20 seconds of Godmode");
  RunFrames(kFramesPastTheDelay);
  Tap(kKeyEnter);
  EXPECT_NE(Running("Godmode (Snake)"), nullptr) << "the choice stands";
  EXPECT_TRUE(g_bChaosEnabled);
  Tap(g_nKeyMenuToggle);
  EXPECT_EQ(g_bMenuOpen, 1);
}

// Each reward runs for the offered time under the game's name; the registry record keeps its own length.
TEST_F(RewardPickerTest, EachChoiceStartsItsEffectForTheOfferedTime) {
  struct Case {
    const char* row;
    const char* running;  // null: nothing starts
    const char* record;
  } const cases[] = {
      {"12 seconds of No Chaos", "No Chaos (Pong)", nullptr},
      {"12 seconds of Godmode", "Godmode (Pong)", "Godmode"},
      {"12 seconds of Car Godmode", "Car Godmode (Pong)", "Car Godmode"},
      {"12 seconds of Never Wanted", "Never Wanted (Pong)", "Never Wanted"},
      {"No Reward", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ClearAllEffects();
    OfferMinigameReward(12345, "Pong");
    RunFrames(1);
    Select(c.row);
    RunFrames(kFramesPastTheDelay);
    const int before = CountActiveEffects(true, false, false);
    Tap(kKeyEnter);
    EXPECT_FALSE(g_bRewardPending);
    EXPECT_EQ(kCodePause.Read(), 0);
    if (c.running == nullptr) {
      EXPECT_EQ(CountActiveEffects(true, false, false), before);
      continue;
    }
    const CChaosEffect* run = Running(c.running);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->m_nDuration, 12345);
    if (c.record != nullptr) {
      EXPECT_EQ(FindEffectByName(c.record)->m_nDuration, 60250);
    }
  }
}

// Two "No Chaos" rewards share one record, which takes the second game's name; each run keeps its own.
TEST_F(RewardPickerTest, NoChaosTwiceReusesItsRecordAndEachRunKeepsItsName) {
  g_nRewardMs = 5000;
  g_RewardGameName = "Pong";
  StartNoChaosReward();
  const CChaosEffect* first = Running("No Chaos (Pong)");
  ASSERT_NE(first, nullptr);
  g_RewardGameName = "Snake";
  StartNoChaosReward();
  const CChaosEffect* second = Running("No Chaos (Snake)");
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first->m_szName, "No Chaos (Pong)");
  EXPECT_EQ(second->m_pSource, first->m_pSource);
  EXPECT_STREQ(first->m_pSource->m_szName, "No Chaos (Snake)");
  EXPECT_EQ(first->m_pSource->m_bRepeatable, 1);
  EXPECT_EQ(CountActiveEffects(true, false, false), 2);
  ClearAllEffects();
  EXPECT_NE(ReadGameFile("PandrelEffectLog.log").find("] Ending effect No Chaos (Pong)\n"), std::string::npos);
}

// A later offer replaces the pending one; with every slot taken the choice starts nothing and the picker closes.
TEST_F(RewardPickerTest, ALaterOfferReplacesThePendingOneAndAFullSlotTableStartsNothing) {
  OfferMinigameReward(5000, "Pong");
  RunFrames(kFramesPastTheDelay);
  OfferMinigameReward(7000, "Snake");
  RunFrames(1);
  EXPECT_EQ(Rows()[2], "7 seconds of Godmode");
  Select("7 seconds of Godmode");

  CChaosEffect filler{600000, nullptr, nullptr, "Filler", EFFECT_PHASE_PROCESS, 0};
  while (StartEffect(&filler) != nullptr) {
  }
  RunFrames(kFramesPastTheDelay);
  Tap(kKeyEnter);
  EXPECT_FALSE(g_bRewardPending);
  EXPECT_EQ(Running("Godmode (Snake)"), nullptr);
  ClearAllEffects();
}

// Closing lets the game go once; a pause made afterwards (the player's own) is left alone.
TEST_F(RewardPickerTest, ThePauseIsReleasedExactlyOnce) {
  OfferMinigameReward(4000, "Pong");
  RunFrames(3);
  EXPECT_EQ(kCodePause.Read(), 1);
  Select("No Reward");
  RunFrames(kFramesPastTheDelay);
  EXPECT_EQ(kCodePause.Read(), 1);
  Tap(kKeyEnter);
  EXPECT_EQ(kCodePause.Read(), 0);
  kCodePause.Write(1);
  RunFrames(10);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
