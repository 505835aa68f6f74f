// Votes, chat cheats, subscription events and the voting effects, with chat lines handed out by a stand-in for
// the chat library's two drains; the frames run as in the game. The real library and its peers are
// chat_session_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/chat_cheats.h"
#include "chaos/chat_library.h"
#include "chaos/chat_lines.h"
#include "chaos/chat_votes.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/runtime_random.h"
#include "sim/draw_log.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"

namespace {

std::deque<std::pair<std::string, std::string>> g_Lines;
struct Sub {
  std::string first, second;
  uint8_t flags;
};
std::deque<Sub> g_Subs;

void FakeLastMessage(char* user, char* text, uint8_t*) {
  if (g_Lines.empty()) return;
  std::strcpy(user, g_Lines.front().first.c_str());
  std::strcpy(text, g_Lines.front().second.c_str());
  g_Lines.pop_front();
}

void FakeLastSub(char* first, char* second, uint8_t* record) {
  if (g_Subs.empty()) return;
  std::strcpy(first, g_Subs.front().first.c_str());
  std::strcpy(second, g_Subs.front().second.c_str());
  record[2] = g_Subs.front().flags;
  g_Subs.pop_front();
}

class ChatVotesTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);  // the first frame fills the effect lists
    g_pfnChatLastMessage = FakeLastMessage;
    g_pfnChatLastSub = FakeLastSub;
    g_nChatLibMajor = 1;
    g_bChatConnected = true;
    g_bVotingEnabled = 1;
    g_bVotingWindow = 0;  // its redraws take g_bVotesChanged; vote_displays_test.cpp has it
  }

  // Lines said in chat, then a second of game time so that one drain takes them.
  void Say(std::initializer_list<std::pair<std::string, std::string>> lines) {
    for (const auto& l : lines) g_Lines.push_back(l);
    RunFrames(31);
  }

  // Options of the test's own effects: `votes` gives each slot's count (set by hand, as the menu's votes).
  std::vector<CChaosEffect>& Offer(std::vector<int> votes) {
    own_.clear();
    own_.reserve(votes.size());
    for (size_t i = 0; i < votes.size(); ++i)
      own_.emplace_back(30000, nullptr, nullptr, names_[i], EFFECT_PHASE_PROCESS, 0);
    g_nVotingNumEffectsPerVote = static_cast<int32_t>(votes.size());
    for (int slot = 0; slot < kMaxVoteOptions; ++slot) {
      delete g_apVoteOptions[slot];
      g_apVoteOptions[slot] = nullptr;
    }
    for (size_t i = 0; i < votes.size(); ++i) g_apVoteOptions[i] = new CVoteOption{votes[i], {}, &own_[i]};
    return own_;
  }

  static int Votes(int slot) { return g_apVoteOptions[slot] ? g_apVoteOptions[slot]->votes : -1; }
  static int Slot(const CVoteOption* option) {
    for (int slot = 0; slot < kMaxVoteOptions; ++slot)
      if (g_apVoteOptions[slot] == option && option != nullptr) return slot;
    return -1;
  }

  std::vector<CChaosEffect> own_;
  const char* names_[9] = {"Option A", "Option B", "Option C", "Option D", "Option E",
                           "Option F", "Option G", "Option H", "Option I"};
};

TEST_F(ChatVotesTest, EachUserHoldsOneVoteARound) {
  Offer({0, 0, 0, 0});
  Say({{"viewer", "2"}, {"other", "2"}});
  EXPECT_EQ(Votes(1), 2);
  g_bVotesChanged = false;
  Say({{"viewer", "1"}});  // moves the vote
  EXPECT_EQ(Votes(0), 1);
  EXPECT_EQ(Votes(1), 1);
  EXPECT_EQ(g_apVoteOptions[1]->voters, std::vector<std::string>{"other"});
  EXPECT_EQ(g_apVoteOptions[0]->voters, std::vector<std::string>{"viewer"});
  EXPECT_TRUE(g_bVotesChanged);
  Say({{"viewer", "1"}, {"viewer", "1"}});  // the same vote again leaves the counts
  EXPECT_EQ(Votes(0), 1);
  EXPECT_EQ(GetTotalVotes(), 2);
  // A new round forgets every vote.
  ResetVoteRound();
  Offer({0, 0, 0, 0});
  Say({{"viewer", "3"}});
  EXPECT_EQ(GetTotalVotes(), 1);
  EXPECT_EQ(Votes(2), 1);
}

// The library hands over the display name, whose letter case the viewer chooses and which may be empty (the
// login then): one account, one vote, shown under the name it last voted with.
TEST_F(ChatVotesTest, OneAccountHoldsOneVoteWhateverTheCaseOfItsName) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> lines;
    int total, slot;    // the votes counted, the slot of the last line's vote
    const char* voter;  // as the last line gave it
  } const cases[] = {
      {{{"viewer", "1"}, {"Viewer", "2"}}, 1, 1, "Viewer"},          // the display name set after an empty one
      {{{"Viewer", "1"}, {"VIEWER", "1"}}, 1, 0, "VIEWER"},          // the display name's case changed
      {{{"viewer", "2"}, {"vIeWeR", "3"}, {"VIEWER", "3"}}, 1, 2, "VIEWER"},
      {{{"ann", "1"}, {"Annie", "1"}}, 2, 0, "Annie"},               // two accounts
  };
  for (const Case& c : cases) {
    ResetVoteRound();
    Offer({0, 0, 0, 0});
    for (const auto& line : c.lines) g_Lines.push_back(line);
    RunFrames(31);
    EXPECT_EQ(GetTotalVotes(), c.total) << c.voter;
    EXPECT_EQ(Votes(c.slot), c.total == 1 ? 1 : 2) << c.voter;
    const auto& voters = g_apVoteOptions[c.slot]->voters;
    EXPECT_NE(std::find(voters.begin(), voters.end(), c.voter), voters.end()) << c.voter;
  }
}

// A hand-edited file with more than four options per vote and alternating commands: the voting page's rule
// applies at the load as well, so every option can be voted for in every round.
TEST_F(ChatVotesTest, AHandEditedFileLeavesNoOptionUnvotable) {
  WriteGameFile("Velmora/Velmora_Chaos.ini",
                "[ChaosSettings]\r\nVotingEnabled=1\r\nVoteCommandAlternating=1\r\nVotingNumEffectsPerVote=9\r\n"
                "g_bVotingWindow=0\r\n");
  LoadChaosSettings();
  EXPECT_EQ(g_bVoteCommandAlternating, 0);
  for (int round = 0; round < 2; ++round) {
    ResetVoteRound();
    std::vector<std::pair<std::string, std::string>> lines;
    for (int option = 1; option <= 9; ++option) {
      std::string label;
      GetVoteLabel(label, option - 1);
      EXPECT_EQ(label, std::to_string(option)) << "round " << round;
      lines.push_back({"viewer" + std::to_string(option), std::to_string(option)});
    }
    for (const auto& line : lines) g_Lines.push_back(line);
    RunFrames(31);
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(Votes(slot), 1) << "round " << round << " slot " << slot;
  }
}

TEST_F(ChatVotesTest, WhatCountsAsAVote) {
  struct Case {
    bool cCommand, alternating, oddRound;
    const char* text;
    int slot;  // -1: no vote
  } const cases[] = {
      {false, false, false, "3", 2},  {false, false, false, "c3", -1}, {false, false, false, "0", -1},
      {false, false, false, "10", -1}, {false, false, false, "3 ", -1}, {false, false, false, "5", -1},
      {true, false, false, "c3", 2},  {true, false, false, "3", -1},   {true, false, false, "C3", -1},
      {true, false, false, "c0", -1}, {false, true, true, "5", 0},     {false, true, true, "1", -1},
      {false, true, false, "1", 0},   {false, true, false, "5", -1},   {true, true, true, "c8", 3},
  };
  for (const Case& c : cases) {
    g_bAlternateVoteCommand = c.cCommand;
    g_bVoteCommandAlternating = c.alternating;
    g_bVoteRoundOdd = c.oddRound;
    Offer({0, 0, 0, 0});
    Say({{"viewer", c.text}});
    int slot = -1;
    for (int i = 0; i < 4; ++i)
      if (Votes(i) == 1) slot = i;
    EXPECT_EQ(slot, c.slot) << c.text << " c:" << c.cCommand << " alternating:" << c.alternating << " odd:" << c.oddRound;
  }
  std::string label;
  g_bAlternateVoteCommand = 1;
  GetVoteLabel(label, 2);
  EXPECT_EQ(label, "c7");
  g_bVoteCommandAlternating = 0;
  GetVoteLabel(label, 2);
  EXPECT_EQ(label, "c3");
}

// With voting on, the switch that turns chaos on begins a round of its own: fresh options, no votes carried over.
TEST_F(ChatVotesTest, SwitchingChaosOnBeginsAVoteRound) {
  Offer({4, 0, 1, 0});
  g_bChaosEnabled = 0;
  ToggleChaos();
  const int offered = std::max(g_nVotingNumEffectsPerVote, 1);
  for (int slot = 0; slot < offered; ++slot) {
    ASSERT_NE(g_apVoteOptions[slot], nullptr) << slot;
    EXPECT_NE(g_apVoteOptions[slot]->effect, &own_[0]) << "the round's own options";
  }
  EXPECT_EQ(GetTotalVotes(), 0);
  ToggleChaos();
}

TEST_F(ChatVotesTest, TheWinnerRules) {
  Offer({3, 5, 5, 0});
  EXPECT_EQ(Slot(GetVoteWinner()), 1) << "most votes, the first of a tie";
  Offer({3, 0, 2, 0});
  CChaosEffect least(30000, nullptr, nullptr, "Least Voted Effect Wins", EFFECT_PHASE_PROCESS, 0);
  {
    testing_support::ChaosGateDouble open(true);
    StartEffect(&least);
    EXPECT_EQ(Slot(GetVoteWinner()), 1) << "least votes";
    g_bVotingProportional = 1;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Slot(GetVoteWinner()), 1) << "least votes, never a proportional draw";
    g_bVotingProportional = 0;
    g_ActiveEffects[0].EndEffect();
  }
  Offer({0, 0, 0, 0});
  EXPECT_EQ(FindMostVotedOption(false), nullptr) << "the most voted needs a vote";

  // Proportional: prefix sums 0 2 2 3; a draw of 1 or 2 is slot 1, 3 is slot 3.
  const int sums[9] = {0, 2, 2, 3, 3, 3, 3, 3, 3};
  EXPECT_EQ(LowerBoundIndex(sums, 1, 0, 8), 1);
  EXPECT_EQ(LowerBoundIndex(sums, 2, 0, 8), 1);
  EXPECT_EQ(LowerBoundIndex(sums, 3, 0, 8), 3);
  EXPECT_EQ(LowerBoundIndex(sums, 4, 0, 8), -1);
  const int weights[9] = {0, 2, 0, 1, 0, 0, 0, 0, 0};
  int wins[9] = {};
  for (int i = 0; i < 3000; ++i) ++wins[PickWeightedIndex(weights)];
  EXPECT_EQ(wins[0] + wins[2], 0) << "no votes, no win";
  EXPECT_NEAR(wins[1], 2000, 150);
  EXPECT_NEAR(wins[3], 1000, 150);
  const int none[9] = {};
  EXPECT_EQ(PickWeightedIndex(none), -1);

  // An effect that wins outright wins as the top option even in proportional mode; lower down it is nothing.
  g_bVotingProportional = 1;
  auto& effects = Offer({1, 50, 0, 0});
  effects[1].m_nFlags |= EFFECT_FLAG_WINS_VOTE;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Slot(GetVoteWinner()), 1);
  effects[1].m_nFlags = 0;
  effects[0].m_nFlags |= EFFECT_FLAG_WINS_VOTE;
  Offer({0, 1000, 0, 0});
  EXPECT_EQ(Slot(GetVoteWinner()), 1);
}

TEST_F(ChatVotesTest, TheVotingModeEffectInvertsTheSettingUnderEitherName) {
  CChaosEffect* mode = FindEffectByName("Proportional Voting");
  ASSERT_NE(mode, nullptr);
  g_bVotingProportional = 1;
  RunFrames(1);
  EXPECT_STREQ(mode->m_szName, "Majority Voting");
  EXPECT_EQ(FindEffectByName("Proportional Voting"), nullptr);
  // Proportional by the setting: slot 0 with 1 vote of 1000 wins now and then. Majority while the effect runs.
  testing_support::ChaosGateDouble open(true);
  Offer({1, 999, 0, 0});
  StartEffect(mode);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(Slot(GetVoteWinner()), 1);
  g_ActiveEffects[0].EndEffect();
  int slotZero = 0;
  for (int i = 0; i < 20000; ++i) slotZero += Slot(GetVoteWinner()) == 0;
  EXPECT_GT(slotZero, 0);
  g_bVotingProportional = 0;
  RunFrames(1);
  EXPECT_STREQ(mode->m_szName, "Proportional Voting");
}

TEST_F(ChatVotesTest, TheVotingEffectsFollowTheConnectionEveryFrame) {
  g_nTimeBetweenEffects = 30000;
  struct Row {
    const char* name;
    int32_t duration;  // -1: as registered
  } const rows[] = {
      {"Proportional Voting", 93000},  {"No Voting", 63000}, {"Least Voted Effect Wins", 93000},
      {"Cheat Code Voting", 30000},    {"Chat Controls Tetris", -1}, {"Add One More Voting Option", 93000},
  };
  RunFrames(1);
  for (const Row& r : rows) {
    CChaosEffect* e = FindEffectByName(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->m_bAvailable, 1) << r.name;
    if (r.duration >= 0) {
      EXPECT_EQ(e->m_nDuration, r.duration) << r.name;
    }
  }
  EXPECT_EQ(FindEffectByName("Double Subs")->m_bAvailable, 0) << "subscription effects are off";
  g_bSubEffects = 1;
  g_bVoteCommandAlternating = 1;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("Double Subs")->m_bAvailable, 1);
  EXPECT_EQ(FindEffectByName("Add One More Voting Option")->m_bAvailable, 0) << "not while rounds alternate";
  g_bVotingEnabled = 0;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("No Voting")->m_bAvailable, 0);
  EXPECT_EQ(FindEffectByName("Chat Controls Tetris")->m_bAvailable, 1) << "the chat alone";
  g_bChatConnected = false;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("Chat Controls Tetris")->m_bAvailable, 0);
  EXPECT_EQ(FindEffectByName("Double Subs")->m_bAvailable, 0);
}

// The scheduler clamps the interval only while chaos runs; the voting effects take theirs every frame.
TEST_F(ChatVotesTest, AHandEditedIntervalGivesTheVotingEffectsTheLongestLengthThereIs) {
  WriteGameFile("Velmora/Velmora_Chaos.ini",
                "[ChaosSettings]\r\nm_nTimeBetweenEffects=-1\r\nVotingEnabled=1\r\ng_bVotingWindow=0\r\n");
  LoadChaosSettings();
  ASSERT_FALSE(g_bChaosEnabled);
  RunFrames(1);
  for (const char* name : {"Proportional Voting", "No Voting", "Least Voted Effect Wins", "Cheat Code Voting",
                           "Add One More Voting Option"}) {
    EXPECT_EQ(FindEffectByName(name)->m_nDuration, INT32_MAX) << name;
  }
}

TEST_F(ChatVotesTest, OptionCountAndTrimming) {
  testing_support::ChaosGateDouble open(true);
  CChaosEffect* more = FindEffectByName("Add One More Voting Option");
  g_nVotingNumEffectsPerVote = 9;
  StartEffect(more);
  StartEffect(more);
  EXPECT_EQ(GetVoteOptionCount(), 9);
  g_nVotingNumEffectsPerVote = INT32_MAX;  // as a hand-edited settings file may give it
  EXPECT_EQ(GetVoteOptionCount(), 9);
  g_nVotingNumEffectsPerVote = 1;
  EXPECT_EQ(GetVoteOptionCount(), 3);
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.IsUsed()) slot.EndEffect();
  EXPECT_EQ(GetVoteOptionCount(), 2);

  // Five options with votes; one more option's end deletes the highest with its votes at the next fill.
  g_nVotingNumEffectsPerVote = 4;
  StartEffect(more);
  ResetVoteRound();
  ASSERT_NE(g_apVoteOptions[4], nullptr);
  Say({{"late", "5"}, {"early", "1"}});
  EXPECT_EQ(GetTotalVotes(), 2);
  g_ActiveEffects[0].EndEffect();
  FillVoteOptions();
  EXPECT_EQ(g_apVoteOptions[4], nullptr);
  EXPECT_EQ(GetTotalVotes(), 1);
  // Distinct effects in every slot while there are enough to draw from.
  for (int slot = 0; slot < 4; ++slot)
    for (int other = slot + 1; other < 4; ++other) EXPECT_NE(g_apVoteOptions[slot]->effect, g_apVoteOptions[other]->effect);
}

TEST_F(ChatVotesTest, ListenersHearEveryLineOnceInOrder) {
  static std::vector<std::string> heard;
  heard.clear();
  ChatListener first = [](const char* user, const char* text) { heard.push_back(std::string("1:") + user + ":" + text); };
  ChatListener second = [](const char* user, const char* text) { heard.push_back(std::string("2:") + user + ":" + text); };
  AddChatListener(first);
  AddChatListener(second);
  AddChatListener(first);
  g_bVotingEnabled = 0;  // listeners hear the chat whether or not votes count
  Say({{"a", "L"}, {"b", "Rotate"}});
  EXPECT_EQ(heard, (std::vector<std::string>{"1:a:L", "2:a:L", "1:b:Rotate", "2:b:Rotate"}));
  heard.clear();
  g_Lines.push_back({"c", "D"});
  RunFrames(2);
  EXPECT_TRUE(heard.empty()) << "one drain a second of game time";
  RunFrames(30);
  EXPECT_EQ(heard.size(), 2u);
}

class ChatSubsTest : public ChatVotesTest {
 protected:
  int Running() { return CountActiveEffects(true, false, false); }
};

TEST_F(ChatSubsTest, SubscriptionsStartClampedCountsOfEffects) {
  ToggleChaos();
  g_bSubEffects = 1;
  // Records that change nothing in the world, so no effect drawn here (a teleport, a kill) closes the chaos gate
  // for the cases after it; "Double Subs" stays among them.
  CChaosEffect* doubler = FindEffectByName("Double Subs");
  std::deque<CChaosEffect> plain;
  const std::vector<CChaosEffect*> registry = g_ChaosEffects;
  g_ChaosEffects.assign({doubler});
  for (int i = 0; i < 80; ++i) {
    plain.emplace_back(30000, nullptr, nullptr, "Plain", EFFECT_PHASE_PROCESS, 0);
    g_ChaosEffects.push_back(&plain.back());
  }
  struct Case {
    int setting, doubleSubs, started, settingAfter;
  } const cases[] = {{60, 0, 50, 50}, {2, 1, 4, 2}, {2, 2, 8, 2}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    ClearAllEffects();
    g_nNumSubEffects = c.setting;
    for (int i = 0; i < c.doubleSubs; ++i) StartEffect(doubler);
    for (CChaosEffect* e : g_ChaosEffects) e->m_bUsed = 0;
    const int before = Running();
    g_Subs.push_back({"fan", "", 0});
    g_Subs.push_back({"rich", "", 1});  // announcement of gifts that arrive one by one: starts nothing
    RunFrames(31);
    EXPECT_EQ(Running() - before, c.started) << c.setting << " " << c.doubleSubs;
    EXPECT_EQ(g_nNumSubEffects, c.settingAfter);
  }
  ClearAllEffects();
  g_ChaosEffects = registry;
}

TEST_F(ChatSubsTest, EventsWaitWhileChaosCannotRunAndChatFlowsOn) {
  ToggleChaos();
  g_bSubEffects = 1;
  Offer({0, 0, 0, 0});
  const int before = Running();
  {
    testing_support::ChaosGateDouble closed(false);
    g_Subs.push_back({"fan", "", 0});
    g_Subs.push_back({"giver", "lucky", 0});
    Say({{"voter", "2"}});
    RunFrames(300);
    EXPECT_EQ(Running(), before);
    EXPECT_EQ(Votes(1), 1);
    EXPECT_EQ(g_Subs.size(), 2u) << "still queued in the library";
  }
  RunFrames(1);
  EXPECT_TRUE(g_Subs.empty());
  EXPECT_EQ(Running() - before, 2);
}

class ChatCheatTest : public ChatVotesTest {
 protected:
  void SetUp() override {
    ChatVotesTest::SetUp();
    ToggleChaos();
    for (CChaosEffect* e : g_ChaosEffects) e->m_bCheatEnabled = 1;
  }
  // Lines said while "Cheat Code Voting" runs, then its end.
  void CheatRound(std::vector<std::pair<std::string, std::string>> lines) {
    CActiveEffectSlot* voting = StartEffect(FindEffectByName("Cheat Code Voting"));
    ASSERT_NE(voting, nullptr);
    for (const auto& l : lines) g_Lines.push_back(l);
    RunFrames(31);
    EXPECT_EQ(g_CheatCodeRequests.size(), lines.size());
    voting->EndEffect();
    EXPECT_TRUE(g_CheatCodeRequests.empty());
  }
  static int Runs(const char* name) { return CountActiveEffectsByName(name, true, false, false); }
  static int RunsNamed(const std::string& display) {
    int n = 0;
    for (CActiveEffectSlot& slot : g_ActiveEffects) n += slot.IsUsed() && slot.m_Effect.m_bStartedByCheat && display == slot.m_Effect.m_szName;
    return n;
  }
  static int RunsBy(const std::string& user) {
    int n = 0;
    for (CActiveEffectSlot& slot : g_ActiveEffects) {
      if (!slot.IsUsed() || !slot.m_Effect.m_bStartedByCheat) continue;
      const std::string name = slot.m_Effect.m_szName;
      n += name.size() > user.size() + 2 && name.compare(name.size() - user.size() - 2, user.size() + 2, "(" + user + ")") == 0;
    }
    return n;
  }
};

TEST_F(ChatCheatTest, AFewUsersGetTenCheatsEachManyUsersOne) {
  // Stacking effects, so that a user's many requests can all start.
  CChaosEffect* sprocketjaw = FindEffectByName("Sprocketjaw");
  std::vector<std::pair<std::string, std::string>> lines;
  for (int i = 0; i < 12; ++i)
    for (const char* user : {"ann", "bob", "cy"}) lines.push_back({user, "sprocketjaw"});
  lines.push_back({"bob", "UndoEffectCycle"});
  CheatRound(lines);
  EXPECT_EQ(Runs("Sprocketjaw"), 16) << "its own limit";
  EXPECT_EQ(RunsBy("ann"), 6);
  EXPECT_EQ(Runs("Reset Effect Cycle"), 1) << "the reset word does not count against bob";
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.IsUsed() && slot.m_pSource == sprocketjaw) slot.EndEffect();

  sprocketjaw->m_nFlags |= EFFECT_FLAG_CHEAT_STACKS;
  lines.clear();
  for (int i = 0; i < 12; ++i)
    for (const char* user : {"ann", "bob", "cy"}) lines.push_back({user, "Sprocketjaw"});
  CheatRound(lines);
  EXPECT_EQ(RunsBy("ann"), 10);
  EXPECT_EQ(RunsBy("bob"), 10);
  EXPECT_EQ(Runs("Sprocketjaw"), 30);
  for (CActiveEffectSlot& slot : g_ActiveEffects)
    if (slot.IsUsed() && slot.m_pSource == sprocketjaw) slot.EndEffect();

  lines.clear();
  for (int i = 0; i < 3; ++i)
    for (const char* user : {"u1", "u2", "u3", "u4", "u5"}) lines.push_back({user, "sprocketjaw"});
  CheatRound(lines);
  EXPECT_EQ(Runs("Sprocketjaw"), 5) << "five users: one each";
}

// The per-viewer limit counts accounts: the letter case of a display name makes no second viewer.
TEST_F(ChatCheatTest, OneAccountIsOneViewerWhateverTheCaseOfItsName) {
  FindEffectByName("Sprocketjaw")->m_nFlags |= EFFECT_FLAG_CHEAT_STACKS;
  const auto times = [](int n, const char* user) {
    return std::vector<std::pair<std::string, std::string>>(n, {user, "sprocketjaw"});
  };
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<std::string, std::string>>> parts;
    int runs;
  } const cases[] = {
      {"five accounts, one of them under three spellings: one run each",
       {times(1, "u1"), times(1, "u2"), times(1, "u3"), times(1, "u4"), times(1, "Ann"), times(1, "ann"),
        times(1, "ANN")},
       5},
      {"three accounts under five spellings: up to ten runs each",
       {times(4, "a"), times(4, "A"), times(4, "b"), times(4, "B"), times(4, "c")},
       20},
  };
  for (const Case& c : cases) {
    ClearAllEffects();
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& part : c.parts) lines.insert(lines.end(), part.begin(), part.end());
    CheatRound(lines);
    EXPECT_EQ(Runs("Sprocketjaw"), c.runs) << c.what;
  }
}

// A flood of the reset words starts one reset a round, not one 30-second run per line: the other requests
// still find free slots.
TEST_F(ChatCheatTest, AFloodOfResetWordsStartsOneResetARound) {
  std::vector<std::pair<std::string, std::string>> lines;
  const char* const words[] = {"ResetEffectCycle",   "reseteffectcycle", "RestartEffectCycle",
                               "restarteffectcycle", "UndoEffectCycle",  "undoeffectcycle"};
  for (int i = 0; i < 600; ++i) lines.push_back({"viewer" + std::to_string(i), words[i % 6]});
  lines.push_back({"late", "givealotofhealth"});
  CheatRound(lines);
  EXPECT_EQ(Runs("Reset Effect Cycle"), 1);
  EXPECT_EQ(Runs("Give A LOT of health"), 1);
  EXPECT_LT(CountActiveEffects(true, false, false), 10) << "slots stay free";
  CheatRound({{"viewer", "UndoEffectCycle"}});
  EXPECT_EQ(Runs("Reset Effect Cycle"), 2) << "the next round may reset again";
}

// A round keeps only lines a code could match: none longer than the longest code (or reset word).
TEST_F(ChatCheatTest, ARoundKeepsNoLineLongerThanEveryCode) {
  std::string longest = "RestartEffectCycle";
  for (const auto* list : {&g_ChaosEffects, &g_CheatOnlyEffects})
    for (const CChaosEffect* e : *list)
      if (const char* code = e->GetChatCode(); code != nullptr && std::strlen(code) > longest.size()) longest = code;
  CActiveEffectSlot* voting = StartEffect(FindEffectByName("Cheat Code Voting"));
  ASSERT_NE(voting, nullptr);
  Say({{"a", longest}, {"b", longest + "x"}, {"c", std::string(2000, 'w')}, {"d", "givealotofhealth"}});
  ASSERT_EQ(g_CheatCodeRequests.size(), 2u);
  EXPECT_EQ(g_CheatCodeRequests[0].user, "a");
  EXPECT_EQ(g_CheatCodeRequests[1].user, "d");
  voting->EndEffect();
}

// The codes are looked up in an index made once; a record that changes its code (another display name, its
// code switched off) is found by the new code only.
TEST_F(ChatCheatTest, ARecordThatChangesItsCodeIsFoundByTheNewOne) {
  CChaosEffect* health = FindEffectByName("Give A LOT of health");
  ASSERT_NE(FindChatCheatEffect("givealotofhealth"), nullptr);
  const char* const name = health->m_szName;
  health->m_szName = "Plenty Of Health";
  EXPECT_EQ(FindChatCheatEffect("givealotofhealth"), nullptr);
  EXPECT_EQ(FindChatCheatEffect("PlentyOfHealth"), health);
  health->m_szName = name;
  EXPECT_EQ(FindChatCheatEffect("givealotofhealth"), health);
  health->m_nFlags |= EFFECT_FLAG_NO_CHAT_CODE;
  EXPECT_EQ(FindChatCheatEffect("givealotofhealth"), nullptr);
  health->m_nFlags &= ~EFFECT_FLAG_NO_CHAT_CODE;
  EXPECT_EQ(FindChatCheatEffect("givealotofhealth"), health);
}

TEST_F(ChatCheatTest, InstanceLimitsAndTheStartedCopysName) {
  CheatRound({{"viewer", "givealotofhealth"}, {"other", "GiveALotOfHealth"}, {"third", "pepegatext"},
              {"fourth", "nosuchthing"}});
  EXPECT_EQ(Runs("Give A LOT of health"), 1) << "once: a second request is refused";
  EXPECT_EQ(RunsNamed("Give A LOT of health (viewer)"), 1);
  EXPECT_EQ(Runs("Pepega Text"), 1);
  const std::string log = ReadGameFile("PandrelEffectLog.log");
  EXPECT_NE(log.find("Executing Chat Cheat requests"), std::string::npos);
  // Pepega Text runs up to four times at once.
  CheatRound({{"a", "pepegatext"}, {"b", "pepegatext"}, {"c", "pepegatext"}, {"d", "pepegatext"}});
  EXPECT_EQ(Runs("Pepega Text"), 4);
}

}  // namespace
