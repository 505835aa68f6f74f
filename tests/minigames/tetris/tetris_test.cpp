// Tetris through the simulated host: games started as a launcher starts them, keys pressed as a player presses
// them, frames run at 30 fps, then the board, the lines, the host's pause bytes, the table and the results looked at.
#include "minigames/tetris/tetris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/runtime_random.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_flags.h"
#include "minigames/score_table.h"
#include "minigames/tetris/tetris_board.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

using testing_support::Shows;

constexpr int kFps = 30;

class TetrisTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, kFps});
    RunFrames(1);
  }
  // A game as a launcher starts it, past its countdown, its piece at the top in the middle.
  void Start(int level, bool chat, int pieceType = 0) {
    RuntimeSrand(7);
    if (chat) StartChatTetris("1 Extreme Jesus");
    else StartTetris(level);
    g_Tetris.dTetrisCountdown = 0.0;
    Place(pieceType, 0, 3, 0);
  }
  static void Place(int type, int rotation, int x, int y) {
    g_TetrisPiece.type = type;
    g_TetrisPiece.maxRotation = TetrisMaxRotation(type);
    g_TetrisPiece.rotation = rotation;
    g_TetrisPiece.x = x;
    g_TetrisPiece.y = y;
    g_TetrisPiece.fallTimer = 0.0;
  }
  // Rows from the bottom of the board up, '#' filled.
  static void FillBottom(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < kTetrisColumns; ++c)
        if (rows[r][c] == '#') g_TetrisBoard[c][kTetrisRows - 1 - static_cast<int>(r)] = {200, 0, 0, kTetrisFilled};
  }
  static int FilledCells() {
    int filled = 0;
    for (const auto& column : g_TetrisBoard)
      for (const CTetrisCell& cell : column) filled += cell.filled != 0;
    return filled;
  }
  // A key is read in the frame after it goes down.
  void Tap(int key) {
    PressKey(key);
    RunFrames(1);
  }
  void DoubleTapDown() {
    PressKey(kVkDown);
    RunFrames(2);
    Tap(kVkDown);
  }
};

TEST_F(TetrisTest, AGameHoldsTheWorldCountsDownAndDrawsItsBoard) {
  StartTetris(1);
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  EXPECT_TRUE(Shows("3"));
  EXPECT_TRUE(Shows("LINES - 0"));
  EXPECT_TRUE(Shows("NEXT"));
  EXPECT_TRUE(Shows("LEVEL 1"));
  int border = 0;
  for (const sim::DrawEntry& e : sim::DrawLog())
    border += e.kind == sim::DrawKind::kRect && e.colour.red == 255 && e.colour.green == 255 && e.colour.blue == 255;
  EXPECT_EQ(border, 2 * kTetrisColumns + 2 * kTetrisRows);
  RunFrames(3 * kFps + 1);
  EXPECT_FALSE(Shows("1")) << "the countdown is over";
  StopTetris();
  EXPECT_EQ(kCodePause.Read(), 0);
  EXPECT_EQ(kShowHud.Read(), 1);
}

// 0.75 x 0.9 to the power of the level: 0.675 s at level 1, 0.6075 s at level 2, about 0.26 s at level 10.
TEST_F(TetrisTest, APieceFallsARowEachIntervalOfItsLevel) {
  struct Case {
    int level;
    int frames;  // the first frame past the interval at 30 fps
  } const cases[] = {{1, 21}, {2, 19}, {10, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Start(c.level, false);
    RunFrames(c.frames - 1);
    EXPECT_EQ(g_TetrisPiece.y, 0);
    RunFrames(1);
    EXPECT_EQ(g_TetrisPiece.y, 1);
    EXPECT_NEAR(g_Tetris.dTetrisFallInterval, 0.75 * std::pow(0.9, c.level), 1e-9);
    StopTetris();
  }
}

TEST_F(TetrisTest, TwoTapsOfDownWithinAQuarterSecondDropAndLock) {
  Start(1, false, 1);  // a square at columns 3 and 4
  DoubleTapDown();
  EXPECT_EQ(FilledCells(), 4);
  EXPECT_TRUE(g_TetrisBoard[3][18].filled && g_TetrisBoard[4][17].filled);
  EXPECT_EQ(g_TetrisPiece.y, 0) << "the next piece is at the top";

  // 0.3 s between the taps: the second only starts a soft drop.
  ClearTetrisBoard();
  Place(1, 0, 3, 0);
  PressKey(kVkDown);
  RunFrames(9);
  Tap(kVkDown);
  EXPECT_EQ(FilledCells(), 0);
  EXPECT_LT(g_TetrisPiece.y, 5);
}

TEST_F(TetrisTest, KeysMoveAndTurnThePieceAndHeldKeysRepeat) {
  Start(1, false, 2);
  Tap(kVkLeft);
  EXPECT_EQ(g_TetrisPiece.x, 2);
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(g_TetrisPiece.x, 4);
  Tap(kVkSpace);
  EXPECT_EQ(g_TetrisPiece.rotation, 1);
  // Held for a second: one move at once, then, past 0.2 s held, one each 0.333 of the interval (0.225 s at
  // level 1), the first of them once that time has run down: at 0.4, 0.63 and 0.85 s. Right as Left.
  const struct {
    int key;
    int x;
  } holds[] = {{kVkLeft, 0}, {kVkRight, 4}};
  for (const auto& hold : holds) {
    SCOPED_TRACE(hold.key);
    sim::KeyDown(hold.key);
    RunFrames(kFps + 1);
    sim::KeyUp(hold.key);
    EXPECT_EQ(g_TetrisPiece.x, hold.x);
    RunFrames(1);
  }
}

// The lines score: three rows at once count three, the tenth line raises the level.
TEST_F(TetrisTest, ClearedRowsCountAsLinesAndTenLinesRaiseTheLevel) {
  Start(1, false);
  FillBottom({"#########.", "#########.", "#########.", "##.######."});
  Place(0, 1, 8, 10);  // a bar standing over the gap at column 9
  DoubleTapDown();
  RunFrames(1);
  EXPECT_EQ(g_Tetris.nTetrisLines, 3);
  EXPECT_EQ(g_TetrisBoard[2][18].filled, 0) << "the fourth row fell to the bottom";
  EXPECT_EQ(g_TetrisBoard[9][18].filled, kTetrisFilled);
  EXPECT_TRUE(Shows("LINES - 3"));

  g_Tetris.nTetrisLines = 9;
  FillBottom({"##########"});
  RunFrames(2);
  EXPECT_EQ(g_Tetris.nTetrisLines, 10);
  EXPECT_EQ(g_Tetris.nTetrisLevel, 2);
  EXPECT_NEAR(g_Tetris.dTetrisFallInterval, 0.6075, 1e-9);
}

TEST_F(TetrisTest, ATopOutOpensTheTableAndClosingItGrantsTheLevels) {
  struct Case {
    bool synced;
    bool reward;
  } const cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.synced);
    g_bChaosEnabled = true;
    g_bAchievementsOn = 1;
    g_bSyncedEffects = c.synced;
    FindAchievement("play_minigame")->done = false;
    g_TetrisScoresHard.name[0] = '\0';  // the table keeps the name typed last
    Start(10, false);
    g_Tetris.nTetrisLevel = 12;  // three levels reached
    g_Tetris.nTetrisLines = 21;
    for (int row = 0; row < kTetrisRows; ++row) g_TetrisBoard[5][row] = {255, 0, 0, kTetrisFilled};
    Place(1, 0, 3, 0);
    DoubleTapDown();  // the square locks where it is, and the next piece has no room
    RunFrames(1);
    ASSERT_EQ(g_Tetris.pTetrisScoreTable, &g_TetrisScoresHard);
    EXPECT_EQ(g_TetrisScoresHard.shown, 1);
    EXPECT_TRUE(Shows("Enter your name:"));
    EXPECT_EQ(kCodePause.Read(), 1);
    for (int key : {'A', 'C', 'E'}) PressKey(key);
    Tap(kVkReturn);
    Tap(kVkReturn);
    RunFrames(1);
    EXPECT_FALSE(g_Tetris.bTetrisRunning);
    EXPECT_EQ(g_Tetris.nTetrisLevel, 3);
    EXPECT_TRUE(FindAchievement("play_minigame")->done);
    EXPECT_EQ(g_bRewardPending != 0, c.reward);
    if (c.reward) {
      EXPECT_EQ(g_nRewardMs, 60000);
      EXPECT_EQ(g_RewardGameName, "Tetris Level 3");
    }
    bool saved = false;
    for (const CScoreEntry& row : g_TetrisScoresHard.entries) saved |= row.name == "ace" && row.points == 21;
    EXPECT_TRUE(saved);
    CloseRewardMenu();
  }
}

// The levels reached decide the reward: one level (the start level only) pays nothing, two pay 30 s of no chaos.
TEST_F(TetrisTest, OneLevelReachedPaysNothingAndTwoPayTheReward) {
  struct Case {
    int startLevel, endLevel;
    int levels;
    int32_t rewardMs;  // 0: no offer
  } const cases[] = {{1, 1, 1, 0}, {1, 2, 2, 30000}, {10, 10, 1, 0}, {10, 11, 2, 30000}};
  g_bChaosEnabled = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.startLevel << " to " << c.endLevel);
    Start(c.startLevel, false);
    g_Tetris.nTetrisLevel = c.endLevel;
    g_Tetris.nTetrisLines = 3;
    EndTetris();
    EXPECT_EQ(g_Tetris.nTetrisLevel, c.levels);
    EXPECT_EQ(g_bRewardPending != 0, c.rewardMs != 0);
    if (c.rewardMs != 0) {
      EXPECT_EQ(g_nRewardMs, c.rewardMs);
      EXPECT_EQ(g_RewardGameName, "Tetris Level 2");
    }
    CloseRewardMenu();
  }
}

// Chat mode: the world runs, the board stands at the right, votes apply in the next frame in their order.
TEST_F(TetrisTest, ChatVotesSteerThePieceOverTheRunningWorld) {
  Start(1, true, 2);
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 0);
  EXPECT_EQ(kShowHud.Read(), 1);
  EXPECT_TRUE(Shows("Type L, R or Flip in chat!"));
  EXPECT_FALSE(Shows("NEXT"));
  for (const sim::DrawEntry& e : sim::DrawLog())
    EXPECT_FALSE(e.kind == sim::DrawKind::kRect && e.colour.red == 0 && e.colour.alpha == 255 && e.right >= 639.0f)
        << "no black backdrop";

  for (const char* line : {"L", "left", "R", "flip", "Down", "down", "LEFT", "L please"}) OnTetrisChatLine("viewer", line);
  const int y = g_TetrisPiece.y;
  RunFrames(1);
  EXPECT_EQ(g_TetrisPiece.x, 2) << "two left and one right";
  EXPECT_EQ(g_TetrisPiece.rotation, 1);
  EXPECT_EQ(g_TetrisPiece.y, y) << "Down is no vote";
  EXPECT_EQ(g_Tetris.Votes.left, 0);
}

// A flood of votes ends where the same votes one by one would.
TEST_F(TetrisTest, AFloodOfVotesEndsWhereEachVoteWouldHave) {
  Start(1, true);
  Place(0, 1, 8, 5);  // a standing bar against the wall: each turn kicks it
  CTetrisPiece expected = g_TetrisPiece;
  constexpr int kVotes = 1'500'001;
  for (int i = 0; i < kVotes; ++i) {
    OnTetrisChatLine("viewer", "Rotate");
    expected.Rotate();
  }
  for (int i = 0; i < 100; ++i) OnTetrisChatLine("viewer", "R");
  for (int i = 0; i < 100; ++i) expected.MoveRight();
  RunFrames(1);
  EXPECT_EQ(g_TetrisPiece.x, expected.x);
  EXPECT_EQ(g_TetrisPiece.rotation, expected.rotation);
}

TEST_F(TetrisTest, ALineClearedInChatStartsTheExtremeGrieferJesus) {
  g_bChaosEnabled = true;
  Start(1, true);
  FillBottom({"##########"});
  RunFrames(1);
  EXPECT_EQ(g_Tetris.nTetrisLines, 1);
  bool started = false;
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    started |= slot.IsUsed() && std::string(slot.GetSourceName()) == "Spawn Extreme Griefer Jesus";
  EXPECT_TRUE(started);
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
}

TEST_F(TetrisTest, AChatGameThatTopsOutEndsWithoutATable) {
  Start(1, true);
  for (int row = 0; row < kTetrisRows; ++row) g_TetrisBoard[5][row] = {255, 0, 0, kTetrisFilled};
  Place(1, 0, 3, 17);
  g_TetrisPiece.fallTimer = 100.0;
  RunFrames(1);
  EXPECT_FALSE(g_Tetris.bTetrisRunning);
  EXPECT_FALSE(g_Tetris.bTetrisChatMode);
  EXPECT_EQ(g_TetrisScoresChat.shown, 0);
}

}  // namespace
