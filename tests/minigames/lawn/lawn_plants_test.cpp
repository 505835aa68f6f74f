// The lawn's plants through the simulated host: each kind placed next to an enemy (or none), frames run, and what
// it did to the enemies, the projectiles or the points; where plants may stand; the seed bar's keys, recharges and
// gift packets.
#include <gtest/gtest.h>

#include <functional>

#include <cstring>

#include "kit/virtual_keys.h"
#include "minigames/minigame_flags.h"
#include "tests/minigames/lawn/lawn_fixture.h"

namespace {

using testing_support::LawnTest;

class LawnPlantsTest : public LawnTest {};

// Reads a float out of the plant's raw state; memcpy avoids the alignment and aliasing trouble of
// a pointer cast.
float TimerOf(const CLawnPlant& plant, int offset) {
  float value;
  std::memcpy(&value, plant.state + offset, sizeof value);
  return value;
}

// Each row gets a fresh game with its plant at column 3 of lane 1, so an enemy at 7.0 stands four
// columns to the right and one at 0.5 stands behind the plant.
TEST_F(LawnPlantsTest, EachKindActsOnTheLawn) {
  struct Case {
    int plant;
    double enemyX;  // lane 1; below 0: no enemy
    int enemyType;
    // Counted at 30 fps: 32 frames are just over 1 s and 47 just over 1.5 s, while the two
    // producer rows stop 2 frames either side of 3 s.
    int frames;
    std::function<void(const CLawnCell&)> check;
  } const cases[] = {
      {0, 7.0, kLawnXdd, 32, [](const CLawnCell&) { EXPECT_EQ(g_Lawn.LawnProjectiles.at(0).damage, 50.01f); }},
      {7, 7.0, kLawnXdd, 32, [](const CLawnCell&) { EXPECT_EQ(g_Lawn.LawnProjectiles.at(0).damage, 25.01f); }},
      {0, -1, kLawnXdd, 60, [](const CLawnCell&) { EXPECT_TRUE(g_Lawn.LawnProjectiles.empty()) << "no target"; }},
      {17, 0.5, kLawnXdd, 32, [](const CLawnCell&) { EXPECT_EQ(g_Lawn.LawnProjectiles.at(0).vx, -2.0); }},
      {14, 7.0, kLawnXdd, 42,
       [](const CLawnCell&) {
         ASSERT_EQ(g_Lawn.LawnProjectiles.size(), 2u);
         // At 2.0 columns a second, shots 0.33 s apart are 0.66 columns apart. The tolerance is
         // just over one frame's travel, 2.0 / 30 = 0.067.
         EXPECT_NEAR(g_Lawn.LawnProjectiles[0].x - g_Lawn.LawnProjectiles[1].x, 2.0 * 0.33, 0.07);
       }},
      {26, 7.0, kLawnXdd, 32,
       [](const CLawnCell&) {
         ASSERT_EQ(g_Lawn.LawnProjectiles.size(), 3u);
         EXPECT_EQ(g_Lawn.LawnProjectiles[0].lane, 0.0);
         EXPECT_EQ(g_Lawn.LawnProjectiles[2].lane, 2.0);
       }},
      {20, 4.0, kLawnBalloon, 45, [](const CLawnCell&) { EXPECT_EQ(g_Lawn.LawnEnemies.at(0).flying, 0) << "popped"; }},
      {9, 4.0, kLawnXdd, 2, [](const CLawnCell& cell) { EXPECT_EQ(cell.stack.at(0).scaleY, 0.25f) << "hides"; }},
      {1, -1, kLawnXdd, 3 * 30 + 2, [](const CLawnCell&) { EXPECT_GE(g_Lawn.nLawnPoints, 100 + 25); }},
      {1, -1, kLawnXdd, 3 * 30 - 2, [](const CLawnCell&) { EXPECT_EQ(g_Lawn.nLawnPoints, 100) << "3 s first"; }},
      {2, 3.2, kLawnXdd, 2,
       [](const CLawnCell& cell) {
         EXPECT_TRUE(g_Lawn.LawnEnemies.empty());
         EXPECT_FALSE(cell.HasPlant()) << "spent";
         EXPECT_EQ(g_Lawn.nLawnKills, 1);
       }},
      {3, 5.5, kLawnHeavy, 47,
       [](const CLawnCell& cell) {
         EXPECT_TRUE(g_Lawn.LawnEnemies.empty());
         EXPECT_FALSE(cell.HasPlant());
       }},
      {25, 8.5, kLawnHeavy, 47, [](const CLawnCell&) { EXPECT_TRUE(g_Lawn.LawnEnemies.empty()) << "the whole lane"; }},
      {21, 8.0, kLawnXdd, 47,
       [](const CLawnCell&) {
         // The tolerance of 0.15 s allows for about four frames of countdown between the effect
         // and the end of the run.
         EXPECT_NEAR(g_Lawn.LawnEnemies.at(0).stun, 5.0, 0.15);
         EXPECT_NEAR(g_Lawn.LawnEnemies.at(0).slow, 15.0, 0.15);
       }},
      {6, -1, kLawnXdd, 1,
       [](const CLawnCell& cell) {
         EXPECT_EQ(g_Lawn.LawnProjectiles.at(0).kind, kLawnRolling);
         EXPECT_FALSE(cell.HasPlant()) << "it rolls away";
       }},
      {16, 4.4, kLawnXdd, 2,
       [](const CLawnCell& cell) {
         EXPECT_TRUE(g_Lawn.LawnEnemies.empty());
         EXPECT_EQ(cell.stack.at(0).frame, 1) << "chewing";
         // The bite sets the timer to 30 s and one frame has counted down since, which leaves
         // 29.967.
         EXPECT_NEAR(TimerOf(cell.stack[0], 0), 30.0f - 1 / 30.0f, 1e-3);
       }},
      {16, 4.4, kLawnExtremeJesus, 2,
       [](const CLawnCell& cell) {
         // This enemy survives the bite: 15000 less 500.01 leaves 14499.99, and the plant gets a
         // timer of 1 s instead of 30.
         EXPECT_NEAR(g_Lawn.LawnEnemies.at(0).health, 15000 - 500.01, 0.5);
         EXPECT_NEAR(TimerOf(cell.stack.at(0), 0), 1.0f - 1 / 30.0f, 1e-3) << "bites again a second later";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    StartGame();
    // A stun of 99 s outlasts the longest row, 92 frames, so enemies other than xdd stay stunned
    // throughout. An xdd starts with none, which lets the stun row measure the plant's own effect.
    if (c.enemyX >= 0) Spawn(c.enemyX, 1, c.enemyType).stun = c.enemyType == kLawnXdd ? 0 : 99;
    Plant(3, 1, c.plant);
    RunFrames(c.frames);
    c.check(g_Lawn.LawnGrid[3][1]);
  }
}

TEST_F(LawnPlantsTest, AGrowingProducerBecomesAProducerAfterNinetySeconds) {
  StartGame();
  CLawnPlant& plant = Plant(2, 2, kLawnGrowingProducerPlant);
  RunFrames(1);
  // Three frames at 30 fps add 0.1 s, so 89.95 passes 90 within the run.
  const float grown = 89.95f;
  std::memcpy(plant.state + 12, &grown, sizeof grown);
  RunFrames(3);
  // The plant is looked up in its cell again, so the check holds whether it was changed in place
  // or replaced.
  EXPECT_EQ(g_Lawn.LawnGrid[2][2].stack.at(0).type, kLawnProducerPlant);
}

// The producer's next interval is rand % 20 whole seconds, which may be 0: it then produces on the next frame.
TEST_F(LawnPlantsTest, AProducersIntervalOfZeroProducesOnTheNextFrame) {
  StartGame();
  CLawnPlant& plant = Plant(2, 2, kLawnProducerPlant);
  RunFrames(1);
  const float zero = 0.0f, due = 5.0f;
  // The interval lies at offset 4 of the state.
  std::memcpy(plant.state + 4, &zero, sizeof zero);
  RunFrames(1);
  EXPECT_EQ(g_Lawn.nLawnPoints, 125);
  // The first production may have drawn a new interval of up to 19 s, so it is forced back to 0.
  // This time the float at offset 0 is set as well, and production must still come on the next
  // frame.
  std::memcpy(plant.state + 4, &zero, sizeof zero);
  std::memcpy(plant.state, &due, sizeof due);
  RunFrames(1);
  EXPECT_EQ(g_Lawn.nLawnPoints, 150);
}

TEST_F(LawnPlantsTest, WherePlantsMayStand) {
  struct Case {
    const char* what;
    // Plants already in the cell, from the bottom of the stack up.
    std::vector<int> onCell;
    int plant;
    bool pool;
    int lane;
    bool ok;
  } const cases[] = {
      {"empty", {}, 0, false, 0, true},
      {"occupied", {4}, 0, false, 0, false},
      {"the same kind under a cover", {0, 19}, 0, false, 0, false},
      {"a cover over a plant", {0}, 19, false, 0, true},
      {"a second cover", {0, 19}, 19, false, 0, false},
      {"a cover on an empty cell", {}, 19, false, 0, true},
      {"a pad on a plant", {4}, 13, true, 2, false},
      {"a pad on water", {}, 13, true, 2, true},
      {"a pad on land", {}, 13, true, 0, false},
      {"a land plant on open water", {}, 0, true, 3, false},
      {"a land plant on a pad", {13}, 0, true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Lawn = {};  // the case before's game gone
    // A start does nothing while a game runs, so the record has to be cleared before this or the
    // old lawn would stay.
    if (c.pool)
      StartLawnDefencePool();
    else
      StartLawnDefence();
    // With the bar emptied, the gift packet is the only one and has index 0.
    g_Lawn.LawnSeedBar.clear();
    AddLawnGiftPacket(c.plant);  // usable whatever the points
    g_Lawn.nLawnSelectedPacket = 0;
    g_Lawn.nLawnCursorColumn = 4;
    g_Lawn.nLawnCursorLane = c.lane;
    // These go straight into the cell without passing the placement rules; only the call below is
    // tested against them.
    for (int id : c.onCell) Plant(4, c.lane, id);
    const size_t before = g_Lawn.LawnGrid[4][c.lane].stack.size();
    EXPECT_EQ(PlaceLawnPlant(), c.ok);
    // A refused plant must leave the stack untouched: a cover over {0} takes it from 1 to 2, while
    // a second cover leaves it at 2.
    EXPECT_EQ(g_Lawn.LawnGrid[4][c.lane].stack.size(), before + (c.ok ? 1 : 0));
  }
}

// Placing through the keys: the cursor, the seed keys, Enter. The packet recharges by the game's seconds at any
// frame rate; with too few points it is grey and places nothing; a gift packet places anyway, below 0 points.
TEST_F(LawnPlantsTest, SeedsArePlacedWithTheKeysAndRecharge) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    StartGame(fps);
    Tap(kVkRight);
    Tap(kVkDown);
    // Three steps take the selection from packet 0 to packet 3; the later Q goes back to packet 2,
    // the one whose recharge is read below.
    Tap('E');
    Tap('E');
    Tap('E');
    Tap(kVkReturn);  // peepoHYPERDEMAND costs 150 of the 100 points: nothing
    EXPECT_FALSE(g_Lawn.LawnGrid[1][1].HasPlant());
    Tap('Q');
    Tap(kVkReturn);  // Clueless, 25
    ASSERT_TRUE(g_Lawn.LawnGrid[1][1].HasPlant());
    EXPECT_EQ(g_Lawn.LawnGrid[1][1].stack[0].type, kLawnMinePlant);
    EXPECT_EQ(g_Lawn.nLawnPoints, 75);
    Tap(kVkDown);
    RunFrames(3 * fps - 3);
    Tap(kVkReturn);
    EXPECT_FALSE(g_Lawn.LawnGrid[1][2].HasPlant()) << "30 s of recharge";
    // The elapsed time is 3 s and two frames: 92 / 30 = 3.067 leaves 26.933 at 30 fps, and 182 /
    // 60 = 3.033 leaves 26.967 at 60. The tolerance is shorter than a frame at either rate, so one
    // frame too many or too few fails.
    EXPECT_NEAR(g_Lawn.LawnSeedBar[2].rechargeLeft, 30.0 - (3.0 * fps + 2) / fps, 0.005) << "a second a second";
    // Less than one frame at either rate, so the next frame ends the recharge without waiting out
    // the 30 s.
    g_Lawn.LawnSeedBar[2].rechargeLeft = 0.01;
    RunFrames(1);
    Tap(kVkReturn);
    EXPECT_TRUE(g_Lawn.LawnGrid[1][2].HasPlant());
    Tap(kVkDelete);
    EXPECT_FALSE(g_Lawn.LawnGrid[1][2].HasPlant()) << "removed";
  }
  g_Lawn.nLawnPoints = 40;
  AddLawnGiftPacket(kLawnWallPlant);
  // A gift packet is appended, so it is the last one in the bar. Its cost of 50 takes the 40
  // points to -10.
  g_Lawn.nLawnSelectedPacket = static_cast<int32_t>(g_Lawn.LawnSeedBar.size()) - 1;
  Tap(kVkDown);
  Tap(kVkReturn);
  EXPECT_EQ(g_Lawn.nLawnPoints, -10);
  EXPECT_EQ(FindLawnSeedPacket(kLawnWallPlant)->singleUse, 0) << "the gift packet is gone, the bar's own stays";
}

// A gift box: the green one always hands out a single-use packet; the other, with a full bar, mostly an enemy.
TEST_F(LawnPlantsTest, GiftBoxesGivePacketsOrEnemies) {
  StartGame();
  Plant(2, 0, kLawnGreenGiftBoxPlant);
  g_Lawn.nLawnCursorColumn = 2;
  g_Lawn.nLawnCursorLane = 0;
  // Removing the box is what opens it; the packet joins the five already in the bar.
  ASSERT_TRUE(RemoveLawnPlantAtCursor());
  ASSERT_EQ(g_Lawn.LawnSeedBar.size(), 6u);
  EXPECT_EQ(g_Lawn.LawnSeedBar.back().singleUse, 1);
  int enemies = 0;
  for (int i = 0; i < 40; ++i) {
    // Drops the packet won in the round before, so each round starts with five.
    g_Lawn.LawnSeedBar.resize(5);
    Plant(2, 0, kLawnGiftBoxPlant);
    RemoveLawnPlantAtCursor();
    // A bar still at five means that no packet came, which is counted as an enemy and checked
    // against the lawn after the loop. No frames run here, so the spawned enemies stay in the
    // list.
    enemies += g_Lawn.LawnSeedBar.size() == 5u;
  }
  EXPECT_EQ(static_cast<int>(g_Lawn.LawnEnemies.size()), enemies);
  // The outcome is random, so only bounds are checked: more than half of the 40 boxes give
  // enemies, but not all.
  EXPECT_GT(enemies, 20);
  EXPECT_LT(enemies, 40);
}

}  // namespace
