// The lawn's field through the simulated host: enemies walking by the game's own timer, eating, the vault, the
// dancers, the defenders, projectiles and their hits, damage and kills, and the pictures of a known field.
#include <gtest/gtest.h>

#include <cmath>

#include "core/host_helpers.h"
#include "kit/host_vars.h"
#include "minigames/score_table.h"
#include "sim/draw_log.h"
#include "tests/minigames/lawn/lawn_fixture.h"

namespace {

using testing_support::LawnTest;

class LawnFieldTest : public LawnTest {};

// An xdd walks 0.5 columns a second of the game's timer at any frame rate; slowed 0.25 whatever the level's speed
// factor; stunned it stands. Below 15 fps the game slows down: a frame counts 1/15 s at most.
TEST_F(LawnFieldTest, EnemiesWalkByTheGameTimerAtAnyFrameRate) {
  struct Case {
    int fps;
    float speedFactor;
    double slow, stun;
    double columnsPerSecond;  // of real time
  } const cases[] = {
      {30, 1.0f, 0, 0, 0.5}, {60, 1.0f, 0, 0, 0.5}, {60, 2.0f, 0, 0, 1.0}, {30, 2.0f, 99, 0, 0.25},
      {60, 1.0f, 99, 99, 0.0}, {10, 1.0f, 0, 0, 0.5 * 10 / 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    StartGame(c.fps);
    g_LawnDefenceLevel.speedFactor = c.speedFactor;
    CLawnEnemy& enemy = Spawn(8.0, 1);
    enemy.slow = c.slow;
    enemy.stun = c.stun;
    RunFrames(2 * c.fps);
    EXPECT_NEAR(g_Lawn.LawnEnemies.at(0).x, 8.0 - 2 * c.columnsPerSecond, 0.02);
    g_LawnDefenceLevel.speedFactor = 1.0f;
  }
}

// 25 health a second: a plant of 100 lasts 4 s under one xdd, 8 s under a slowed one; the xdd stands while it eats.
TEST_F(LawnFieldTest, EatingTakesAPlantsHealthByTheSecond) {
  for (double slow : {0.0, 99.0}) {
    SCOPED_TRACE(slow);
    StartGame();
    CLawnPlant& plant = Plant(3, 2, kLawnWallPlant);
    plant.health = 100.0f;
    CLawnEnemy& enemy = Spawn(3.2, 2);
    enemy.slow = slow;
    const double lasts = slow > 0 ? 8.0 : 4.0;
    RunFrames(static_cast<int>(lasts * 30) - 3);
    ASSERT_TRUE(g_Lawn.LawnGrid[3][2].HasPlant());
    EXPECT_NEAR(g_Lawn.LawnEnemies[0].x, 3.2, 1e-9) << "stands while eating";
    RunFrames(6);
    EXPECT_FALSE(g_Lawn.LawnGrid[3][2].HasPlant());
  }
}

// A permanent plant stops an enemy without harm; a monkaChrist turns it (a kill), and it then walks right.
TEST_F(LawnFieldTest, PermanentPlantsStopAndTheConverterTurnsEnemies) {
  StartGame();
  Plant(2, 0, 27);
  Spawn(2.3, 0);
  Plant(5, 1, kLawnConverterPlant);
  Spawn(5.3, 1);
  RunFrames(60);
  EXPECT_NEAR(g_Lawn.LawnEnemies[0].x, 2.3, 1e-9);
  EXPECT_GT(g_Lawn.LawnGrid[2][0].stack.at(0).health, 1e7f);
  EXPECT_EQ(g_Lawn.LawnEnemies[1].converted, 1);
  EXPECT_GT(g_Lawn.LawnEnemies[1].x, 5.3);
  EXPECT_FALSE(g_Lawn.LawnGrid[5][1].HasPlant());
  EXPECT_EQ(g_Lawn.nLawnKills, 1);
}

// A vaulter over a peepoFat: the jump takes 4/3 s and it walks on as a plain xdd; at a peepoFatTall it turns into an
// xdd at once and eats.
TEST_F(LawnFieldTest, VaultersJumpAWallButNotATallOne) {
  StartGame();
  Plant(4, 0, kLawnWallPlant);
  Spawn(4.4, 0, kLawnVaulting);
  Plant(4, 1, kLawnTallWallPlant);
  Spawn(4.4, 1, kLawnVaulting);
  RunFrames(20);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].type, kLawnVaulting);
  EXPECT_LT(g_Lawn.LawnEnemies[0].offsetY, -0.3f);
  EXPECT_EQ(g_Lawn.LawnEnemies[1].type, kLawnXdd);
  RunFrames(30);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].type, kLawnXdd);
  EXPECT_LT(g_Lawn.LawnEnemies[0].x, 3.4) << "over the wall";
  EXPECT_EQ(g_Lawn.LawnEnemies[0].offsetY, 0.0f);
  EXPECT_LT(g_Lawn.LawnGrid[4][1].stack[0].health, 2000.0f);
  EXPECT_FLOAT_EQ(g_Lawn.LawnGrid[4][0].stack[0].health, 1000.0f - 25.0f / 30.0f);
}

// After 3 s on screen a dancer calls four xdd around it, through the spawn queue; those outside the lanes are not made.
TEST_F(LawnFieldTest, DancersCallFourBackupsInsideTheLanes) {
  StartGame();
  Spawn(6.0, 0, kLawnDancing);
  RunFrames(3 * 30 + 2);
  ASSERT_EQ(g_Lawn.LawnEnemies.size(), 4u) << "the one above lane 0 is dropped";
  EXPECT_TRUE(g_Lawn.LawnSpawnQueue.empty());
  EXPECT_EQ(g_Lawn.LawnEnemies[1].lane, 1);
  EXPECT_EQ(g_Lawn.LawnEnemies[2].lane, 0);
  EXPECT_NEAR(g_Lawn.LawnEnemies[2].x, g_Lawn.LawnEnemies[0].x - 1.0, 0.001);
  RunFrames(4 * 30);
  EXPECT_EQ(g_Lawn.LawnEnemies.size(), 4u) << "no second call";
}

// An enemy past column -1 starts its lane's defender, which clears the ground enemies behind its front without
// counting kills and moves 4 columns a second; an enemy whose screen x goes below 0 ends the game.
TEST_F(LawnFieldTest, TheDefenderClearsItsLaneAndTheHouseEndsTheGame) {
  StartGame();
  Spawn(-0.95, 3);
  Spawn(0.5, 3);
  CLawnEnemy& balloon = Spawn(0.5, 3, kLawnBalloon);
  balloon.x = 0.5;
  RunFrames(4);
  EXPECT_EQ(g_Lawn.bLawnDefenderReady[3], 0);
  RunFrames(15);
  ASSERT_EQ(g_Lawn.LawnEnemies.size(), 1u) << "the balloon flies over";
  EXPECT_EQ(g_Lawn.LawnEnemies[0].type, kLawnBalloon);
  EXPECT_EQ(g_Lawn.nLawnKills, 0);
  EXPECT_GT(g_Lawn.dLawnDefenderX[3], 0.8) << "4 columns a second from -1";
  EXPECT_LT(g_Lawn.dLawnDefenderX[3], 1.4);
  EXPECT_EQ(g_Lawn.bLawnDefenderReady[2], 1);
  g_Lawn.LawnEnemies.clear();
  Spawn(-1.3, 4).health = 1e9;
  g_Lawn.bLawnDefenderReady[4] = 0;
  g_Lawn.dLawnDefenderX[4] = 9999.0;
  RunFrames(4 * 30);
  EXPECT_EQ(g_PVZScores.shown, 1) << "the house was reached: the table";
}

// A straight projectile hits the first enemy of its lane in list order and is gone; one 0.4 lanes off misses.
TEST_F(LawnFieldTest, AProjectileHitsOnlyTheFirstEnemyInItsLane) {
  StartGame();
  Spawn(5.0, 1).health = 100;
  Spawn(5.1, 1).health = 100;
  Spawn(5.0, 2).health = 100;
  CLawnProjectile shot;
  shot.x = 4.7;
  shot.lane = 1;
  shot.vx = 2.0;
  shot.damage = 50.01f;
  AddLawnProjectile(shot);
  shot.lane = 1.6;  // 0.4 from lane 2
  AddLawnProjectile(shot);
  RunFrames(1);
  EXPECT_NEAR(g_Lawn.LawnEnemies[0].health, 49.99, 1e-3);
  EXPECT_EQ(g_Lawn.LawnEnemies[1].health, 100.0);
  EXPECT_EQ(g_Lawn.LawnEnemies[2].health, 100.0);
  EXPECT_EQ(g_Lawn.LawnProjectiles.size(), 1u);
  EXPECT_GT(g_Lawn.LawnProjectiles[0].x, 4.7);
}

// Health at 0.001 or below is death and counts a kill where the damage was dealt; two blasts in one frame that
// both reach it each count one.
TEST_F(LawnFieldTest, DamageKillsAtOrBelowAThousandth) {
  struct Case {
    double health;
    float damage;
    bool dies;
  } const cases[] = {{100.0, 50.01f, false}, {100.0, 100.0f, true}, {50.0, 49.998f, false}, {50.0, 49.999f, true}};
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    g_Lawn.LawnEnemies.clear();
    g_Lawn.nLawnKills = 0;
    Spawn(3.0, 0).health = c.health;
    ASSERT_NE(HitLawnEnemyAt(3.2f, 0.0f, c.damage, kLawnStraight, false), nullptr);
    EXPECT_EQ(g_Lawn.nLawnKills, c.dies ? 1 : 0);
    EXPECT_EQ(g_Lawn.LawnEnemies[0].IsAlive(), !c.dies);
  }
  g_Lawn.LawnEnemies.clear();
  g_Lawn.nLawnKills = 0;
  Spawn(3.0, 0).health = 100;
  DamageLawnArea(3.0f, 0.0f, 1.0f, 1.0f, 500.0f, false);
  DamageLawnArea(3.0f, 0.0f, 1.0f, 1.0f, 500.0f, false);
  EXPECT_EQ(g_Lawn.nLawnKills, 2);
}

// A rolling projectile hits once per 0.33 s and turns lanes after each hit: down from the top lane.
TEST_F(LawnFieldTest, RollingProjectilesTurnAfterAHit) {
  StartGame();
  Spawn(3.0, 0).health = 1e6;
  CLawnProjectile roll;
  roll.x = 2.6;
  roll.lane = 0;
  roll.vx = 2.0;
  roll.kind = kLawnRolling;
  roll.damage = 100.01f;
  AddLawnProjectile(roll);
  RunFrames(1);
  EXPECT_NEAR(g_Lawn.LawnEnemies[0].health, 1e6 - 100.01, 1e-2);
  EXPECT_EQ(g_Lawn.LawnProjectiles[0].vy, 1.5);
  RunFrames(5);
  EXPECT_NEAR(g_Lawn.LawnEnemies[0].health, 1e6 - 100.01, 1e-2) << "at most one hit per 0.33 s";
}

// A balloon is hit only from high: the first hit pops it and deals the damage.
TEST_F(LawnFieldTest, OnlyHighShotsPopBalloons) {
  StartGame();
  Spawn(3.0, 0, kLawnBalloon);
  EXPECT_EQ(HitLawnEnemyAt(3.0f, 0.0f, 10.0f, kLawnStraight, false), nullptr);
  ASSERT_NE(HitLawnEnemyAt(3.0f, 0.0f, 10.0f, kLawnStraight, true), nullptr);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].flying, 0);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].frame, 1);
  EXPECT_NEAR(g_Lawn.LawnEnemies[0].health, 90.0, 1e-9);
}

// A lob aimed at a walking xdd lands where it will be two seconds later, at an eating one where it stands.
TEST_F(LawnFieldTest, LobsLeadWalkingTargets) {
  StartGame();
  Plant(0, 0, 24);
  Spawn(6.0, 0);
  Plant(0, 1, 24);
  Plant(4, 1, kLawnWallPlant);
  Spawn(4.2, 1);
  RunFrames(32);
  ASSERT_EQ(g_Lawn.LawnProjectiles.size(), 2u);
  EXPECT_NEAR(g_Lawn.LawnProjectiles[0].lobTargetX, 6.0 - 31 / 60.0 - 1.0, 0.05);
  EXPECT_NEAR(g_Lawn.LawnProjectiles[1].lobTargetX, 4.2, 1e-4);
}

// One xdd at column 4 of lane 2 on a 320 by 180 screen: its picture where the geometry puts it, 0.15 x 9/16 of
// the screen wide and 0.1 high; the five defenders (one draw: the overlay joins pictures drawn in a row) at
// column -1 from lane 0 to lane 4; the background across the screen.
TEST_F(LawnFieldTest, AKnownFieldIsDrawnWhereTheGeometrySaysIt) {
  StartGame();
  Spawn(4.0, 2).stun = 99;  // stands
  RunFrames(1);
  const auto xdd = DrawnPictures("xdd");
  ASSERT_EQ(xdd.size(), 1u);
  const float inv = static_cast<float>(GetInverseAspectRatio());  // 9/16 unless a setting overrides it
  const float cx = ((-0.2f + 0.14f * 4 - 0.5f) * inv + 0.5f) * 320, cy = (0.23f + 0.16f * 2) * 180;
  const float w = 0.1f * 1.5f * inv * 320, h = 0.1f * 180;
  EXPECT_NEAR(std::min(xdd[0].left, xdd[0].right), cx - w / 2, 1.5f);
  EXPECT_NEAR(std::max(xdd[0].left, xdd[0].right), cx + w / 2, 1.5f);
  EXPECT_NEAR(std::min(xdd[0].top, xdd[0].bottom), cy - h / 2, 1.5f);
  const auto defenders = DrawnPictures("Widega");
  ASSERT_EQ(defenders.size(), 1u);
  EXPECT_NEAR(std::min(defenders[0].top, defenders[0].bottom), (0.23f + 0.01f - 0.025f) * 180, 1.5f);
  EXPECT_NEAR(std::max(defenders[0].top, defenders[0].bottom), (0.23f + 0.64f + 0.01f + 0.025f) * 180, 1.5f);
  EXPECT_NEAR(std::min(defenders[0].left, defenders[0].right), (((-0.34f - 0.5f) * inv + 0.5f) - 0.075f * inv) * 320, 1.5f);
  EXPECT_EQ(DrawnPictures("bg").size(), 1u);
  EXPECT_EQ(kCodePause.Read(), 1);
}

}  // namespace
