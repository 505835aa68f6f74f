// The effect registry against the catalogue's own figures, and the lists the first frame builds from it.
#include "effects/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "tests/support/sim_fixture.h"

namespace {

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// Every figure the catalogue states about itself, counted from the records as built.
std::map<std::string, int> CountFigures() {
  std::map<std::string, int> figures;
  figures["main records"] = static_cast<int>(g_EffectRegistry.size());
  figures["chat-only records"] = static_cast<int>(g_CheatOnlyEffectRecords.size());
  auto count = [&figures](const char* list, const CChaosEffect& e) {
    const char* kind = e.m_pStart && e.m_pTick ? "both" : e.m_pStart ? "start only" : e.m_pTick ? "tick only" : "neither";
    ++figures[std::string(list) + ": " + kind];
    ++figures[std::string(list) + " phase " + std::to_string(e.m_nPhase)];
    if (e.m_szChatCode != nullptr) ++figures[std::string(list) + " chat-code overrides"];
    // Registered durations of a second or more are stored 250 ms longer.
    const int registered = e.m_nDefaultDuration < 1000 ? e.m_nDefaultDuration : e.m_nDefaultDuration - 250;
    ++figures["duration " + std::to_string(registered)];
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
      if (e.m_nFlags & bit) ++figures["flag " + Hex(bit)];
  };
  for (const CChaosEffect& e : g_EffectRegistry) count("main", e);
  for (const CChaosEffect& e : g_CheatOnlyEffectRecords) count("chat-only", e);
  return figures;
}

TEST(EffectRegistry, MatchesEveryFigureOfTheCatalogue) {
  const std::map<std::string, int> expected = {
      {"main records", 455}, {"chat-only records", 3},
      // "Trigger Replay" asks at its start and plays in its tick, in the game step: one "start only" row of the
      // catalogue is a "both" here.
      {"main: start only", 126}, {"main: tick only", 298}, {"main: both", 24}, {"main: neither", 7},
      {"chat-only: tick only", 3}, {"chat-only phase 0", 3},
      {"main phase 0", 413}, {"main phase 1", 22}, {"main phase 2", 9}, {"main phase 3", 6}, {"main phase 4", 2},
      {"main phase 5", 3}, {"main chat-code overrides", 2},
      // Durations over all 458 records.
      {"duration 200", 1}, {"duration 400", 1}, {"duration 749", 1}, {"duration 5000", 5}, {"duration 10000", 11},
      {"duration 14000", 1}, {"duration 15000", 7}, {"duration 20000", 7}, {"duration 30000", 237},
      {"duration 45000", 5}, {"duration 60000", 123}, {"duration 90000", 11}, {"duration 100000", 1},
      {"duration 120000", 34}, {"duration 240000", 11}, {"duration 480000", 1}, {"duration 1200000", 1},
      // Rows carrying each flag bit; no row carries any other bit.
      {"flag 0x1", 20}, {"flag 0x2", 8}, {"flag 0x4", 6}, {"flag 0x10", 9}, {"flag 0x20", 3}, {"flag 0x100", 68},
      {"flag 0x200", 13}, {"flag 0x800", 52}, {"flag 0x1000", 3}, {"flag 0x4000", 7}, {"flag 0x10000", 36},
      {"flag 0x20000", 8}, {"flag 0x40000", 2}, {"flag 0x100000", 7}, {"flag 0x400000", 11}, {"flag 0x800000", 80},
  };
  const std::map<std::string, int> actual = CountFigures();
  for (const auto& [figure, count] : expected) EXPECT_EQ(actual.count(figure) ? actual.at(figure) : 0, count) << figure;
  for (const auto& [figure, count] : actual) EXPECT_TRUE(expected.count(figure)) << "unexpected: " << figure << " " << count;
}

TEST(EffectRegistry, TellingRowsAndPositions) {
  struct Row {
    int position;  // 1-based in the main registry; 0 for the chat-only records
    const char* name;
    int registeredMs;
    int phase;
    uint32_t flags;
  };
  const Row rows[] = {
      {0, "Guitar Hero", 30000, 0, 0x4011},
      {0, "Plants vs Zombies", 30000, 0, 0x104011},
      {0, "Hardcore Plants vs Zombies", 30000, 0, 0x4011},
      {1, "Portrait Mode", 30000, 1, 0x900},
      {13, "Combo Time", 10000, 0, 0x100},
      {15, "Double Subs", 240000, 0, 0x4202},
      {19, "Add One More Voting Option", 30000, 0, 0x4002},
      {20, "30 Second Timer", 240000, 0, 0x4202},
      {21, "Cheat Code Voting", 30000, 1, 0x4300},
      {85, "Steer Bias", 30000, 0, 0},
      {86, "Steer Bias", 30000, 0, 0},
      {158, "Spawn Rhino?", 400, 0, 0x810000},
      {163, "Standstill", 200, 0, 0x900},
      {188, "Paper Mario", 60000, 0, 0},
      {202, "Hover Cars", 60000, 0, 0},
      {308, "Sprocketjaw", 480000, 0, 0},
      {332, "Hover Cars", 60000, 0, 0},
      {361, "W I D E T E X T", 120000, 5, 0},
      {369, "Start Random Mission", 30000, 0, 0x10914},
      {391, "[Not shown to streamer] 16 Minute Fadeout", 749, 1, 0x20901},
      {399, "Quake/Half-Life Movement", 120000, 1, 0},
      {413, "Forced Geoguessr", 1200000, 1, 0x820000},
      {440, "Reset Effect Cycle", 30000, 0, 0x40000},
      {442, "Create Large Radar Blip... somewhere", 30000, 0, 0x30},
      {443, "Create 5 Large Radar Blips... somewhere", 30000, 0, 0x30},
      {449, "Taxi Bug (Taxis Everywhere)", 120000, 0, 0x904},
      {454, "Forced Distribution", 30000, 0, 0x41900},
      {455, "Creepypasta Mode", 60000, 3, 0x900},
  };
  int chatOnly = 0;
  for (const Row& row : rows) {
    const CChaosEffect& e = row.position == 0 ? g_CheatOnlyEffectRecords[chatOnly++] : g_EffectRegistry[row.position - 1];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(e.m_szName, row.name);
    EXPECT_EQ(e.m_szRegisteredName, e.m_szName);
    const int stored = row.registeredMs < 1000 ? row.registeredMs : row.registeredMs + 250;
    EXPECT_EQ(e.m_nDuration, stored);
    EXPECT_EQ(e.m_nDefaultDuration, stored);
    EXPECT_EQ(e.m_nPhase, row.phase);
    EXPECT_EQ(e.m_nFlags, row.flags);
    EXPECT_EQ(e.m_nUserValue, 0);
    EXPECT_EQ(e.m_dElapsed, -1.0);
  }
  // The two different records behind each doubled name.
  EXPECT_NE(g_EffectRegistry[84].m_pTick, g_EffectRegistry[85].m_pTick);
  EXPECT_NE(g_EffectRegistry[201].m_pTick, g_EffectRegistry[331].m_pTick);
  EXPECT_STREQ(g_EffectRegistry[398].m_szChatCode, "QuakeMovement");
  EXPECT_STREQ(g_EffectRegistry[448].m_szChatCode, "TaxiBug");
  // "Taxi Bug" also carries 0x100, which wins over its override: no chat line names it.
  EXPECT_EQ(g_EffectRegistry[448].GetChatCode(), nullptr);
  EXPECT_TRUE(g_EffectRegistry[398].MatchesChatCode("QUAKEMOVEMENT"));
  // "GTA 2" and "GTA -2" derive one chat code; a chat line finds the first.
  EXPECT_STREQ(g_EffectRegistry[295].GetChatCodeLower(), "gta2");
  EXPECT_TRUE(g_EffectRegistry[296].MatchesChatCode("gta2"));
}

TEST(EffectRegistry, OnlyTheDoubledNamesShareASettingsKey) {
  // The chaos settings file names every record by its key; a clash would make two effects share a setting.
  std::map<std::string, int> keys;
  for (const CChaosEffect& e : g_EffectRegistry) ++keys[e.GetIniKey()];
  for (const CChaosEffect& e : g_CheatOnlyEffectRecords) ++keys[std::string("ChatCheat_") + e.GetIniKey()];
  std::set<std::string> shared;
  for (const auto& [key, count] : keys)
    if (count > 1) shared.insert(key);
  EXPECT_EQ(shared, (std::set<std::string>{"Hover_Cars", "Steer_Bias"}));
}

class EffectListsTest : public testing_support::SimTest {};

TEST_F(EffectListsTest, TheFirstFrameFillsTheListsInRegistryOrder) {
  RunFrames(1);
  ASSERT_EQ(g_ChaosEffects.size(), kRegistryEffectCount);
  for (size_t i = 0; i < kRegistryEffectCount; ++i) EXPECT_EQ(g_ChaosEffects[i], &g_EffectRegistry[i]) << i;
  ASSERT_EQ(g_CheatOnlyEffects.size(), kCheatOnlyEffectCount);
  for (size_t i = 0; i < kCheatOnlyEffectCount; ++i) EXPECT_EQ(g_CheatOnlyEffects[i], &g_CheatOnlyEffectRecords[i]);
}

TEST_F(EffectListsTest, LookupsByNameFindTheFirstRecordAndFollowRenames) {
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("Steer Bias"), &g_EffectRegistry[84]);
  EXPECT_EQ(FindEffectByName("Hover Cars"), &g_EffectRegistry[201]);
  EXPECT_EQ(FindEffectByName("Guitar Hero"), &g_CheatOnlyEffectRecords[0]);
  EXPECT_EQ(FindEffectByName("Portrait Mode"), &g_EffectRegistry[0]);
  EXPECT_EQ(FindEffectByName("Creepypasta Mode"), &g_EffectRegistry[454]);
  for (const char* missing : {"steer bias", "Steer Bias ", "", "In 5 days, God is coming"})
    EXPECT_EQ(FindEffectByName(missing), nullptr) << missing;
  EXPECT_EQ(FindEffectByName(nullptr), nullptr);

  // A record's display name is its identity: the registered name stays, the lookup moves.
  CChaosEffect& proportional = g_EffectRegistry[15];
  proportional.m_szName = "Majority Voting";
  EXPECT_EQ(FindEffectByName("Majority Voting"), &proportional);
  EXPECT_EQ(FindEffectByName("Proportional Voting"), nullptr);
  EXPECT_STREQ(proportional.m_szRegisteredName, "Proportional Voting");
  proportional.m_szName = proportional.m_szRegisteredName;
}

// The one-walk lookup of many names answers as the lookup of each name would.
TEST_F(EffectListsTest, ManyNamesInOneWalkFindWhatEachLookupFinds) {
  RunFrames(1);
  g_EffectRegistry[15].m_szName = "Majority Voting";
  const char* const names[] = {"Hover Cars", "Guitar Hero",   "Creepypasta Mode", "Proportional Voting",
                               "Majority Voting", "steer bias", "",                 nullptr,
                               "Hover Cars", "Portrait Mode"};
  CChaosEffect* found[std::size(names)];
  FindEffectsByName(names, found);
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(found[i], FindEffectByName(names[i])) << (names[i] ? names[i] : "(null)");
  EXPECT_EQ(found[0], &g_EffectRegistry[201]);
  EXPECT_EQ(found[4], &g_EffectRegistry[15]);
  g_EffectRegistry[15].m_szName = g_EffectRegistry[15].m_szRegisteredName;
}

TEST_F(EffectListsTest, RegisteringARunTimeRecord) {
  RunFrames(1);
  CChaosEffect god(30000, nullptr, nullptr, "In 5 days, God is coming", EFFECT_PHASE_PROCESS, 0x1200);
  RegisterEffect(&god);
  RegisterEffect(&god);
  RegisterEffect(nullptr);
  ASSERT_EQ(g_ChaosEffects.size(), kRegistryEffectCount + 1);
  EXPECT_EQ(g_ChaosEffects.back(), &god);
  EXPECT_EQ(FindEffectByName("In 5 days, God is coming"), &god);
  RegisterEffect(&g_EffectRegistry[7]);  // already there: nothing moves
  EXPECT_EQ(g_ChaosEffects.size(), kRegistryEffectCount + 1);

  UnregisterEffect(&god);
  UnregisterEffect(&god);
  UnregisterEffect(nullptr);
  EXPECT_EQ(g_ChaosEffects.size(), kRegistryEffectCount);
  EXPECT_EQ(FindEffectByName("In 5 days, God is coming"), nullptr);
}

TEST_F(EffectListsTest, QueriesOverTheMainList) {
  RunFrames(1);
  // As built, only the screen, unstable and difficulty filters find records to act on.
  EXPECT_TRUE(AnyEffectUnstable());
  EXPECT_FALSE(AnyEffectStreamUnstable());
  EXPECT_FALSE(AnyEffectControversial());
  EXPECT_FALSE(AnyDmcaMusicEffect());
  EXPECT_FALSE(AnyUnfairEffect());
  EXPECT_TRUE(AnyScreenEffect());
  EXPECT_TRUE(AnyDifficultyLimitedEffect());
  EXPECT_FALSE(AnyEffectDisabledForVersion());

  // Difficulty alone, as built: 36, 8 and 2 records need 1, 2 and 3; 6 main records are not for 4. Without a
  // chat session the seven voting and chat effects are not available, and the first frame's HUD step has taken
  // out what the game's state does not allow yet (no mission, death counter, autosave, deliveries, snails or lawn
  // game; "Forced Distribution" before its warm-up).
  const int pickableAt[] = {394, 430, 438, 439, 436};
  for (int difficulty = 0; difficulty <= 4; ++difficulty) {
    g_nDifficulty = difficulty;
    EXPECT_EQ(CountPickableEffects(), pickableAt[difficulty]) << difficulty;
  }
  g_nDifficulty = 3;

  EXPECT_EQ(CountDisabledEffects(), 0);
  g_EffectRegistry[3].m_bEnabled = 0;
  g_EffectRegistry[400].m_bEnabled = 0;
  EXPECT_EQ(CountDisabledEffects(), 2);
  // A chat-only record is not in the main list and never counts.
  g_CheatOnlyEffectRecords[1].m_bEnabled = 0;
  EXPECT_EQ(CountDisabledEffects(), 2);
}

}  // namespace
