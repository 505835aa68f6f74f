// A whole lawn-defence game through the simulated host: the start functions and what a launcher sets, the set-up
// countdown, the tutorial and the pause, the pool level's seed selection, the waves and the difficulty by play time,
// viewers' chat lines, and the end: the table and the results with chaos on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_votes.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/lawn/lawn_game.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/rhythm_play.h"
#include "minigames/score_table.h"
#include "movement/quake_movement.h"
#include "tests/minigames/lawn/lawn_fixture.h"
#include "tests/support/screen.h"
#include "tools/chat-peers/chat_peers.h"

namespace {

using testing_support::LawnTest;
using testing_support::Shows;

class LawnGameTest : public LawnTest {
 protected:
  static bool Running(const char* name) {
    for (CActiveEffectSlot& slot : g_ActiveEffects)
      if (slot.IsUsed() && std::string(slot.GetSourceName()) == name) return true;
    return false;
  }
  static int CountType(int type) {
    int n = 0;
    for (const CLawnEnemy& enemy : g_Lawn.LawnEnemies) n += enemy.type == type;
    return n;
  }
};

// A new game holds the world, its HUD and the first-person movement, and counts 15 s down before play time runs.
TEST_F(LawnGameTest, AGameStartsWithTheCountdownOverTheHeldWorld) {
  sim::Configure({320, 180, 30});
  RunFrames(1);
  StartLawnDefence();
  EXPECT_EQ(g_Lawn.bLawnDefenceUnrewarded, 1) << "not started by a launcher";
  RunFrames(1);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  EXPECT_EQ(g_Quake.bQuakeMovementSuspended, 1);
  EXPECT_TRUE(Shows("15"));
  EXPECT_TRUE(Shows("Pro Tip: Press the I key at any time to view the tutorial!"));
  EXPECT_EQ(g_Lawn.LawnSeedBar.size(), 5u);
  // The game's timer may count its first frame as up to 1/15 s (the frame since it last ran).
  RunFrames(15 * 30 - 2);
  EXPECT_EQ(g_Lawn.dLawnPlaytime, 0.0);
  RunFrames(33);
  EXPECT_NEAR(g_Lawn.dLawnPlaytime, 1.0, 0.07);
  EXPECT_TRUE(Shows("Playtime: 1, Kills: 0"));
  StartLawnDefence();
  EXPECT_GT(g_Lawn.dLawnPlaytime, 0.9) << "a start while a game runs does nothing";
}

// The tutorial before the first plant keeps the countdown, the sky and the points where they started; the pause key
// does nothing while it is open, and the tutorial key nothing while paused.
TEST_F(LawnGameTest, TheTutorialAndThePauseHoldTheGame) {
  StartGame();
  g_Lawn.dLawnCountdown = 15.0;
  RunFrames(60);
  g_Lawn.nLawnPoints = 10;
  Tap('I');
  EXPECT_EQ(g_Lawn.bLawnTutorialOpen, 1);
  EXPECT_EQ(g_Lawn.dLawnCountdown, 15.0);
  EXPECT_EQ(g_Lawn.nLawnPoints, 100);
  EXPECT_TRUE(Shows("< 1 / 9 >"));
  Tap(kVkRight);
  EXPECT_TRUE(Shows("< 2 / 9 >"));
  EXPECT_TRUE(Shows("You can choose between them by pressing Q or E"));
  Tap(kVkEscape);
  EXPECT_EQ(g_Lawn.bLawnTutorialOpen, 0) << "the pause key closes it";
  EXPECT_EQ(g_Lawn.bLawnPaused, 0);
  Tap(kVkEscape);
  EXPECT_EQ(g_Lawn.bLawnPaused, 1);
  EXPECT_TRUE(Shows("PAUSED"));
  const double countdown = g_Lawn.dLawnCountdown;
  Tap('I');
  RunFrames(30);
  EXPECT_EQ(g_Lawn.bLawnTutorialOpen, 0);
  EXPECT_EQ(g_Lawn.dLawnCountdown, countdown) << "everything stands";
  Tap(kVkEscape);
  RunFrames(1);
  EXPECT_LT(g_Lawn.dLawnCountdown, countdown);
}

// On the pool level the player picks 8 seeds, an OMEGALUL among them, before the game goes on.
TEST_F(LawnGameTest, ThePoolLevelWantsEightSeedsWithAPad) {
  sim::Configure({320, 180, 30});
  RunFrames(1);
  StartLawnDefencePool();
  EXPECT_EQ(g_Lawn.nLawnLanes, 6);
  ASSERT_EQ(g_Lawn.LawnSeedChoices.size(), 17u);
  EXPECT_EQ(g_Lawn.LawnSeedChoices[5], 10);
  EXPECT_EQ(g_Lawn.LawnSeedChoices[6], 13);
  RunFrames(1);
  EXPECT_TRUE(Shows("Pick your seeds!"));
  // The first six choices, then the eighth and ninth: eight seeds, but no OMEGALUL (the seventh).
  for (int choice = 0; choice < 9; ++choice) {
    if (choice != 6) Tap(kVkReturn);
    Tap(kVkRight);
  }
  EXPECT_EQ(g_Lawn.LawnSeedBar.size(), 8u);
  EXPECT_TRUE(Shows("An OMEGALUL is required for this level!"));
  Tap(kVkReturn);
  EXPECT_EQ(g_Lawn.bLawnSeedSelectionPending, 1);
  Tap(kVkBackspace);
  EXPECT_EQ(g_Lawn.LawnSeedBar.size(), 7u);
  for (int i = 0; i < 3; ++i) Tap(kVkLeft);
  Tap(kVkReturn);
  EXPECT_EQ(g_Lawn.LawnSeedBar.back().plant, 13);
  RunFrames(1);
  EXPECT_TRUE(Shows("Press ENTER to continue."));
  Tap(kVkReturn);
  EXPECT_EQ(g_Lawn.bLawnSeedSelectionPending, 0);
  EXPECT_GT(g_Lawn.dLawnCountdown, 14.9) << "the countdown starts after the selection";
}

// The pacing by play time: the waves' interval and size, the Jesus waves, and the pool level's lanes and unlocks.
TEST_F(LawnGameTest, TheDifficultyFollowsThePlayTime) {
  struct Case {
    bool pool;
    double playtime, sinceJesus;
    int maxSeconds, maxEnemies;
    bool jesusDue, waterOpen;
    std::vector<int> spawnable;
  } const cases[] = {
      {false, 0, 0, 20, 1, false, true, {0}},
      {false, 61, 0, 10, 3, false, true, {0, 1}},
      {false, 320, 30, 5, 10, false, true, {0, 1, 2}},
      {false, 360, 60, 1, 10, true, true, {0, 1, 2}},
      {false, 501, 11, 1, 10, true, true, {0, 1, 2}},
      {true, 50, 0, 15, 2, false, false, {0}},
      {true, 161, 0, 2, 5, false, true, {0, 1, 2, 3, 4, 5, 6, 7}},
      {true, 301, 0, 5, 10, false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playtime);
    g_Lawn = {};  // the case before's game gone
    c.pool ? StartLawnDefencePool() : StartLawnDefence();
    g_Lawn.dLawnPlaytime = c.playtime;
    g_Lawn.dLawnSinceJesusWave = c.sinceJesus;
    UpdateLawnSpawnPacing();
    UnlockLawnEnemyTypes();
    EXPECT_EQ(g_Lawn.LawnSpawnPacing.maxSecondsBetweenWaves, c.maxSeconds);
    EXPECT_EQ(g_Lawn.LawnSpawnPacing.maxEnemiesPerWave, c.maxEnemies);
    EXPECT_EQ(g_Lawn.LawnSpawnPacing.jesusWaveDue, c.jesusDue);
    EXPECT_EQ(g_Lawn.LawnSpawnPacing.laneOpen[2] != 0, c.waterOpen);
    EXPECT_EQ(ListSpawnableLawnTypes(), c.spawnable);
  }
  // An unconverted Griefer Jesus on the lawn keeps the waves at most 10 s apart.
  g_Lawn.bLawnJesusOnField = 1;
  g_Lawn.dLawnPlaytime = 10;
  UpdateLawnSpawnPacing();
  EXPECT_EQ(g_Lawn.LawnSpawnPacing.maxSecondsBetweenWaves, 10);
  // Diving enemies come only into the water lanes; two dancers alive keep a third away.
  EXPECT_FALSE(CanLawnTypeSpawnInLane(kLawnDiving, 1));
  EXPECT_TRUE(CanLawnTypeSpawnInLane(kLawnDiving, 2));
  g_Lawn.dLawnPlaytime = 170;
  UnlockLawnEnemyTypes();
  SpawnLawnEnemyAt(20, 0, kLawnDancing, false, nullptr);
  SpawnLawnEnemyAt(20, 1, kLawnDancing, false, nullptr);
  const auto list = ListSpawnableLawnTypes();
  EXPECT_EQ(std::count(list.begin(), list.end(), kLawnDancing), 0);
}

// The first wave comes 5 s of the game's timer after the countdown, at 30 and at 60 fps: one xdd off the screen's
// right edge; the next within 20 s. A bungee with no plant anywhere does not come; with one, it drops on it.
TEST_F(LawnGameTest, WavesComeByTheGameTimer) {
  for (int fps : {30, 60}) {
    SCOPED_TRACE(fps);
    StartGame(fps, true);
    RunFrames(5 * fps - 6);
    EXPECT_TRUE(g_Lawn.LawnEnemies.empty());
    RunFrames(8);
    ASSERT_EQ(g_Lawn.LawnEnemies.size(), 1u);
    EXPECT_EQ(g_Lawn.LawnEnemies[0].type, kLawnXdd);
    EXPECT_GE(g_Lawn.LawnEnemies[0].x, 13.9);
    EXPECT_GT(g_Lawn.dLawnWaveTimer, 0.0);
    EXPECT_LT(g_Lawn.dLawnWaveTimer, 20.0);
  }
  g_Lawn.LawnEnemies.clear();
  EXPECT_FALSE(SpawnLawnEnemy(0, kLawnBungee, nullptr));
  Plant(5, 3, kLawnWallPlant);
  ASSERT_TRUE(SpawnLawnEnemy(0, kLawnBungee, nullptr));
  EXPECT_EQ(g_Lawn.LawnEnemies[0].lane, 3);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].x, 5.0);
  RunFrames(2 * Fps() + 3);
  EXPECT_FALSE(g_Lawn.LawnGrid[5][3].HasPlant()) << "carried off";
}

// Chat lines: "Z", a lane 1 to 6 and a chat name; the rest of a line after a character other than a letter, digit
// or space is cut. Nothing else of a line reaches the game.
TEST_F(LawnGameTest, ChatLinesQueueOnlyTheirOwnForm) {
  struct Case {
    const char* line;
    int lane, type;  // -1: ignored
  } const cases[] = {
      {"Z 1 xdd", 0, kLawnXdd},
      {"Z 6 xdd", 5, kLawnXdd},
      {"Z 3 XDD", 2, kLawnXdd},
      {"Z 7 xdd", -1, 0},
      {"Z 0 xdd", -1, 0},
      {"z 1 xdd", -1, 0},
      {"Z 1 Extreme Jesus!", 0, kLawnExtremeJesus},
      {"Z 2 FAST; rm -rf /", 1, kLawnFast},
      {"Z 1 ../../Velmora/PVZScores", -1, 0},
      {"Z 1 xdd\x01", 0, kLawnXdd},
      {"Z 1 x\xC3\xA9" "dd", -1, 0},
      {"Z 1 ", -1, 0},
      {"Z 3  xdd", -1, 0},
      {"Z 1 xddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxddxdd", -1, 0},
      {"Z 1 %s%n%x", -1, 0},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    g_Lawn.LawnChatQueue.clear();
    OnLawnDefenceChatLine("viewer", c.line);
    if (c.lane < 0) {
      EXPECT_TRUE(g_Lawn.LawnChatQueue.empty());
      continue;
    }
    ASSERT_EQ(g_Lawn.LawnChatQueue.size(), 1u);
    EXPECT_EQ(g_Lawn.LawnChatQueue[0].lane, c.lane);
    EXPECT_EQ(g_Lawn.LawnChatQueue[0].type, c.type);
    EXPECT_EQ(g_Lawn.LawnChatQueue[0].user, "viewer");
  }
  g_Lawn.bLawnDefenceRunning = 0;
  g_Lawn.LawnChatQueue.clear();
  OnLawnDefenceChatLine("viewer", "Z 1 xdd");
  EXPECT_TRUE(g_Lawn.LawnChatQueue.empty()) << "only while the game runs";
}

// On a level that spawns from chat: the lines of a frame spawn where the waves could; the cap of 30 is looked at
// once a frame, so a flood in one frame all comes; in the next frame, at the cap, the queue is dropped. A flood
// longer than the queue's bound is cut there. The built-in levels never spawn from chat.
TEST_F(LawnGameTest, ChatSpawnsOnAChatLevelWithItsCap) {
  // The sessions set the switches by their place in the record.
  const auto at = [](const void* field) {
    return static_cast<const char*>(field) - reinterpret_cast<const char*>(&g_LawnDefenceLevel);
  };
  EXPECT_EQ(at(&g_LawnDefenceLevel.chatSpawns), 1);
  EXPECT_EQ(at(&g_LawnDefenceLevel.chatUnrestricted), 2);
  EXPECT_EQ(at(&g_LawnDefenceLevel.chatCap), 4);
  EXPECT_EQ(at(&g_LawnDefenceLevel.showChatNames), 8);

  StartGame(30, true);
  g_bChatConnected = true;
  OnLawnDefenceChatLine("viewer", "Z 1 xdd");
  RunFrames(2);
  EXPECT_TRUE(g_Lawn.LawnEnemies.empty()) << "the default level's enemies come from waves only";
  EXPECT_EQ(g_Lawn.LawnChatQueue.size(), 1u) << "and its queue waits for the next start";

  g_LawnDefenceLevel.chatSpawns = 1;
  g_Lawn.LawnChatQueue.clear();
  OnLawnDefenceChatLine("a", "Z 1 xdd");
  OnLawnDefenceChatLine("b", "Z 2 fast");  // not yet allowed by the waves
  OnLawnDefenceChatLine("c", "Z 6 xdd");   // no lane 6 on this level
  RunFrames(1);
  ASSERT_EQ(g_Lawn.LawnEnemies.size(), 1u);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].user, "a");
  EXPECT_TRUE(Shows("Available enemy types: xdd"));
  EXPECT_TRUE(g_Lawn.LawnChatQueue.empty());

  for (int i = 0; i < 1000; ++i) OnLawnDefenceChatLine("flood", "Z 3 xdd");
  EXPECT_EQ(g_Lawn.LawnChatQueue.size(), kLawnChatQueueLimit);
  RunFrames(1);
  EXPECT_EQ(g_Lawn.LawnEnemies.size(), 1u + kLawnChatQueueLimit)
      << "past the cap: checked once, before the frame's lines";
  OnLawnDefenceChatLine("late", "Z 4 xdd");
  RunFrames(1);
  EXPECT_EQ(g_Lawn.LawnEnemies.size(), 1u + kLawnChatQueueLimit);
  EXPECT_TRUE(g_Lawn.LawnChatQueue.empty()) << "dropped at the cap";

  g_Lawn.LawnEnemies.clear();
  g_LawnDefenceLevel.chatUnrestricted = 1;
  OnLawnDefenceChatLine("boss", "Z 1 Extreme Jesus!");
  RunFrames(1);
  ASSERT_EQ(g_Lawn.LawnEnemies.size(), 1u);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].type, kLawnExtremeJesus);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].lane, 0);
}

// Through the real chat library: a viewer's line reaches a lawn game that takes chat spawns while the game holds
// the world in its code pause, where game time stands (the millisecond clock still, the time step 0): the chat is
// drained on real time, and a vote typed meanwhile counts in the round.
TEST_F(LawnGameTest, ChatReachesTheLawnGameWhileItHoldsTheWorld) {
  chat_peers::ScriptedServer peer;
  setenv("HALVEX_CHAT_HOST", "127.0.0.1", 1);
  setenv("HALVEX_CHAT_PORT", std::to_string(peer.Port()).c_str(), 1);
  std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "trennic");
  g_bVotingWindow = 0;
  ConnectToChat();
  chat_peers::PeerConnection library = peer.AcceptLogin();
  ASSERT_TRUE(library.IsOpen());
  g_bVotingEnabled = 1;
  ToggleChaos();  // a round begins
  ASSERT_NE(g_apVoteOptions[1], nullptr);

  StartGame(30, true);
  g_LawnDefenceLevel.chatSpawns = 1;  // with the chat up, enemies come from chat alone
  RunFrames(1);
  const uint32_t gameMs = kTimeInMilliseconds.Read();
  library.Send(":viewer!viewer@viewer.tmi.twitch.tv PRIVMSG #trennic :Z 1 xdd\r\n"
               ":voter!voter@voter.tmi.twitch.tv PRIVMSG #trennic :2\r\n"
               "PING :tmi.twitch.tv\r\n");
  ASSERT_TRUE(library.WaitFor("PONG :tmi.twitch.tv"));  // every line before it is queued
  RunFrames(31);  // a drain is at most a second away
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kTimeStep.Read(), 0.0f);
  EXPECT_EQ(kTimeInMilliseconds.Read(), gameMs);
  ASSERT_EQ(g_Lawn.LawnEnemies.size(), 1u);
  EXPECT_EQ(g_Lawn.LawnEnemies[0].user, "viewer");
  EXPECT_EQ(g_Lawn.LawnEnemies[0].lane, 0);
  EXPECT_EQ(g_apVoteOptions[1]->votes, 1) << "the round goes on";
  EXPECT_EQ(g_apVoteOptions[1]->voters, std::vector<std::string>{"voter"});
}

// A lost game opens the table; the name and two Enters close it, and with chaos on a launcher's game gets
// "play_minigame" and its result: 250 ms of no chaos a kill, or a punishment for none; a start function's game
// gets nothing.
TEST_F(LawnGameTest, TheEndOfAGameGivesItsResults) {
  struct Case {
    int kills;
    bool launcher;
    bool geoguessrMayRun;
    bool reward;
    const char* punishment;
  } const cases[] = {
      {7, true, true, true, nullptr},
      {0, true, true, false, "Forced Geoguessr"},
      {0, true, false, false, "Kill Player"},
      {7, false, true, false, nullptr},
  };
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    StartGame();  // its first frame fills the effect lists
    FindAchievement("play_minigame")->done = false;
    kForcedGeoguessrEffect.Record()->m_bEnabled = c.geoguessrMayRun;
    if (c.launcher) g_Lawn.bLawnDefenceUnrewarded = 0;  // as the launcher effects clear it
    g_Lawn.nLawnKills = c.kills;
    Spawn(-1.3, 2).health = 1e9;
    g_Lawn.bLawnDefenderReady[2] = 0;  // used up
    g_Lawn.dLawnDefenderX[2] = 9999.0;
    RunFrames(30);
    ASSERT_EQ(g_PVZScores.shown, 1);
    for (int key : {int{'P'}, int{'V'}, int{'Z'}, kVkReturn}) Tap(key);
    Tap(kVkReturn);
    EXPECT_EQ(g_Lawn.bLawnDefenceRunning, 0);
    EXPECT_EQ(kCodePause.Read(), c.reward ? 1 : 0) << "the world runs again, unless the reward picker holds it";
    EXPECT_EQ(FindAchievement("play_minigame")->done, c.launcher);
    EXPECT_EQ(g_bRewardPending != 0, c.reward);
    if (c.reward) {  // 7 x 250 ms
      EXPECT_EQ(g_nRewardMs, 1750);
      EXPECT_EQ(g_RewardGameName, "Plants vs Zombies 7 Kills");
    }
    if (c.punishment != nullptr) {
      EXPECT_TRUE(Running(c.punishment));
    }
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
    CloseRewardMenu();
    kForcedGeoguessrEffect.Record()->m_bEnabled = 1;
  }
  EXPECT_NE(ReadGameFile("Velmora/PVZScores.ini").find("Name=pvz\r\nPoints=7"), std::string::npos)
      << ReadGameFile("Velmora/PVZScores.ini");
}

}  // namespace

// The runner sessions set and read the game records by the place of a field in them ("g_Lawn", "g_Rhythm").
TEST(MinigameRecordsTest, TheFieldsTheSessionsReadKeepTheirPlaces) {
  const auto at = [](const void* field, const void* record) {
    return static_cast<const char*>(field) - static_cast<const char*>(record);
  };
  struct Case {
    const char* session;
    std::ptrdiff_t place, expected;
  } const cases[] = {
      {"lawn_end", at(&g_Lawn.bLawnDefenceRunning, &g_Lawn), 0},
      {"lawn_end", at(&g_Lawn.bLawnDefenceUnrewarded, &g_Lawn), 1},
      {"lawn", at(&g_Lawn.nLawnPoints, &g_Lawn), 12},
      {"lawn_end", at(&g_Lawn.nLawnKills, &g_Lawn), 16},
      {"rhythm_menus", at(&g_Rhythm.bRhythmGameRunning, &g_Rhythm), 0},
      {"rhythm_menus", at(&g_Rhythm.bRhythmQuitByUser, &g_Rhythm), 1},
      {"minigame_launchers", at(&g_Rhythm.nRhythmBackdropAlpha, &g_Rhythm), 12},
      {"rhythm_play", at(&g_Rhythm.nStreak, &g_Rhythm), 16},
  };
  for (const Case& c : cases) EXPECT_EQ(c.place, c.expected) << c.session;
}
