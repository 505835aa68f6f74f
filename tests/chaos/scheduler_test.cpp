// The scheduler through the simulated host: the interval by game time, the draws, the synced schedule, the
// switch, the difficulty rules and the gate. UTC and the frame rate are injected; frames run as in the game.
#include "chaos/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chaos/chaos_settings.h"
#include "chaos/chat_bridge.h"
#include "chaos/effect_lists.h"
#include "chaos/running_effects.h"
#include "core/runtime_random.h"
#include "core/uniform_int.h"
#include "kit/host_vars.h"
#include "minigames/minigame_flags.h"
#include "minigames/snake/snake.h"
#include "sim/draw_log.h"
#include "sim/world.h"
#include "tests/support/chaos_gate_double.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kVkAdd = 0x6B;

// A uniform integer over 0..size, drawn again while it is size: an index below size.
size_t DrawBelow(std::mt19937& engine, size_t size) {
  int32_t drawn;
  do drawn = DrawUniformInt(engine, 0, static_cast<int32_t>(size));
  while (drawn == static_cast<int32_t>(size));
  return static_cast<size_t>(drawn);
}

// The weighted draw worked out by hand: a ticket for each unit of weight of each pickable record, in list order.
CChaosEffect* TicketDraw(std::mt19937& engine) {
  std::vector<CChaosEffect*> tickets;
  for (CChaosEffect* e : g_ChaosEffects)
    if (e->IsPickable()) tickets.insert(tickets.end(), static_cast<size_t>(std::max(e->m_nWeight, 1)), e);
  return tickets.empty() ? nullptr : tickets[DrawBelow(engine, tickets.size())];
}

class SchedulerTest : public testing_support::SimTest {
 protected:
  // The first frame fills the lists and seeds the generator from the UTC clock as it stands then.
  void Start(int fps = 30) {
    sim::Configure({640, 480, fps});
    RunFrames(1);
  }

  // "HH:MM:SS name" of each start in the effect log, in order.
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    std::istringstream lines(ReadGameFile("PandrelEffectLog.log"));
    for (std::string line; std::getline(lines, line);) {
      const auto at = line.find("] Starting effect ");
      if (at != std::string::npos) out.push_back(line.substr(1, at - 1) + " " + line.substr(at + 18));
    }
    return out;
  }
  size_t StartCount() const { return Starts().size(); }

  // The key is seen by the game-logic step of the frame after it went down (the input snapshot comes last).
  void TapTriggerKey() {
    PressKey(kVkAdd);
    RunFrames(1);
  }

  // Frames until the interval restarts, at most `limit`; the count including the frame of the restart, or 0.
  static int FramesUntilTrigger(int limit) {
    for (int n = 1; n <= limit; ++n) {
      const float before = g_fChaosTimer;
      sim::RunFrames(1);
      if (g_fChaosTimer < before) return n;
    }
    return 0;
  }

  // A main list of the test's own records (game phase, no callbacks) instead of the registry's, whose callbacks
  // act on the world once the effects are built: these tests are about the schedule.
  std::vector<CChaosEffect>& UseOwnEffects(std::initializer_list<const char*> names, int32_t durationMs) {
    own_.clear();
    own_.reserve(names.size());
    for (const char* name : names) own_.emplace_back(durationMs, nullptr, nullptr, name, EFFECT_PHASE_PROCESS, 0);
    g_ChaosEffects.clear();
    for (CChaosEffect& record : own_) g_ChaosEffects.push_back(&record);
    NoteEffectListsChanged();
    return own_;
  }

 private:
  std::vector<CChaosEffect> own_;
};

TEST_F(SchedulerTest, OneFrameRunsTheSixPhasesFromTheirHostSteps) {
  Start();
  std::vector<int> phases;
  const testing_support::ChaosGateDouble gate(true, [&](int phase) { phases.push_back(phase); });
  sim::ShowHudTextLine(true);
  RunFrames(1);
  // Game logic, camera, post-render, then the 2D pass: the HUD step in the frame work, one text phase per print of
  // the game's HUD after it, then the radar zoom.
  EXPECT_EQ(phases, (std::vector<int>{0, 2, 3, 1, 5, 5, 5, 4}));
}

TEST_F(SchedulerTest, TheIntervalFiresAtTheFrameThatPassesIt) {
  // A 6-second interval: the switch sets the timer to 3000 ms. The timer is a float of milliseconds that grows
  // by each frame's game time; at 30 fps the float sum of 90 frames (2999.99993 ms of game time) already passes
  // 3000. At 32 fps the 96th frame reaches the interval exactly, which is not past it.
  struct Case {
    int fps;
    float speed;
    int first, next;
  } const cases[] = {{30, 1.0f, 90, 180}, {60, 1.0f, 181, 361}, {30, 0.5f, 181, 361}, {32, 1.0f, 97, 193}};
  for (const Case& c : cases) {
    Start(c.fps);
    UseOwnEffects({"Tick"}, 0)[0].m_bRepeatable = 1;
    kTimeStep.Write(kTimeStep.Read() * c.speed);
    g_nTimeBetweenEffects = 6000;
    ToggleChaos();
    EXPECT_EQ(g_fChaosTimer, 3000.0f);
    EXPECT_EQ(FramesUntilTrigger(5000), c.first) << c.fps << " fps at " << c.speed;
    EXPECT_EQ(FramesUntilTrigger(5000), c.next) << c.fps << " fps at " << c.speed;
    ToggleChaos();
    EXPECT_EQ(StartCount(), 2u * (&c - cases + 1)) << "one effect at each restart";
  }
}

TEST_F(SchedulerTest, TheSwitchEndsEveryRunAndTheStopActionRestartsTheInterval) {
  Start();
  ToggleChaos();
  std::vector<CChaosEffect>& own = UseOwnEffects({"A", "B", "C", "D"}, 60000);
  for (int i = 0; i < 3; ++i) StartEffect(&own[i]);
  ASSERT_EQ(CountActiveEffects(false, false, false), 3);
  RunFrames(30);
  ClearAllEffects();
  EXPECT_EQ(g_fChaosTimer, 0.0f);
  EXPECT_EQ(CountActiveEffects(true, false, false), 0);
  StartEffect(&own[3]);
  ToggleChaos();
  EXPECT_FALSE(g_bChaosEnabled);
  EXPECT_EQ(CountActiveEffects(true, false, false), 0);
  const std::string log = ReadGameFile("PandrelEffectLog.log");
  EXPECT_NE(log.find("] Clearing all effects\n"), std::string::npos);
  const auto off = log.find("] Chaos toggled, clearing all effects\n");
  ASSERT_NE(off, std::string::npos);
  EXPECT_NE(log.find("Ending effect", off), std::string::npos) << "the switch logs before it ends the runs";
  // Off: no phase runs, the timer keeps its value.
  g_fChaosTimer = 1234.0f;
  RunFrames(60);
  EXPECT_EQ(g_fChaosTimer, 1234.0f);
}

TEST_F(SchedulerTest, AClosedGateStopsTheTimerTheClocksAndTheTriggerKey) {
  Start();
  ToggleChaos();
  g_bUseTriggerEffectKeybind = true;
  std::vector<CChaosEffect>& own = UseOwnEffects({"Long", "For The Key"}, 60000);
  CActiveEffectSlot* slot = StartEffect(&own[0]);
  RunFrames(10);
  const float timer = g_fChaosTimer;
  const double elapsed = slot->m_Effect.m_dElapsed;
  const double banner = g_dChaosBannerSeconds;
  sim::SetCameraBusy(true);
  const size_t starts = StartCount();
  TapTriggerKey();
  RunFrames(900);  // 30 s: past the interval
  EXPECT_EQ(g_fChaosTimer, timer);
  EXPECT_EQ(slot->m_Effect.m_dElapsed, elapsed);
  EXPECT_EQ(g_dChaosBannerSeconds, banner);
  EXPECT_EQ(StartCount(), starts);
  sim::SetCameraBusy(false);
  RunFrames(1);
  EXPECT_GT(g_fChaosTimer, timer);
  EXPECT_GT(slot->m_Effect.m_dElapsed, elapsed);
}

TEST_F(SchedulerTest, TheBannerShowsForFiveSecondsAfterTheSwitch) {
  Start();
  ToggleChaos();
  const auto shows = [](const std::string& text) {
    const auto texts = sim::DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  RunFrames(1);
  EXPECT_TRUE(shows("Pandrel 23.08.10.1"));
  EXPECT_TRUE(shows("Chaos Mode enabled!"));
  EXPECT_TRUE(shows("Difficulty: Extreme"));
  RunFrames(148);
  EXPECT_TRUE(shows("Difficulty: Extreme"));
  RunFrames(3);
  EXPECT_FALSE(shows("Difficulty: Extreme"));
  g_nDifficulty = 9;  // a hand-edited settings file: the banner names the nearest difficulty
  ToggleChaos();
  ToggleChaos();
  RunFrames(1);
  EXPECT_TRUE(shows("Difficulty: Ultra-Nightmare"));
}

TEST_F(SchedulerTest, ADrawNeverRepeatsWithinACycle) {
  Start();
  ToggleChaos();
  // The chat bot's own roll may bring it back whatever its mark: keep it out of this count.
  FindEffectByName("Sprocketjaw")->m_bAvailable = 0;
  const int pickable = CountPickableEffects();
  ASSERT_GT(pickable, 300);
  std::set<CChaosEffect*> drawn;
  for (int i = 0; i < pickable; ++i) {
    CChaosEffect* effect = PickRandomEffect(true);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(drawn.insert(effect).second) << effect->m_szName << " drawn twice in one cycle";
  }
  EXPECT_EQ(CountPickableEffects(), 0);
  // Nothing left: the next draw begins a new cycle.
  CChaosEffect* next = PickRandomEffect(true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(std::count_if(g_ChaosEffects.begin(), g_ChaosEffects.end(), [](CChaosEffect* e) { return e->m_bUsed; }), 1);
  EXPECT_EQ(CountPickableEffects(), pickable - 1);
}

// The chat bot's record comes back by a roll of its own: the runtime's next number, modulo 100, equal to 10.
TEST_F(SchedulerTest, SprocketjawComesOnceInAHundredRollsOfTheRuntimesNumbers) {
  Start();
  CChaosEffect* sprocketjaw = FindEffectByName("Sprocketjaw");
  ASSERT_NE(sprocketjaw, nullptr);
  int hits = 0;
  constexpr uint32_t kSeeds = 3000;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    RuntimeSrand(seed);
    const bool hit = RuntimeRand() % 100 == 10;
    RuntimeSrand(seed);
    EXPECT_EQ(RollSprocketjawEffect(), hit ? sprocketjaw : nullptr) << seed;
    hits += hit;
  }
  EXPECT_NEAR(hits, kSeeds / 100, 15);
  sprocketjaw->m_bAvailable = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    RuntimeSrand(seed);
    EXPECT_EQ(RollSprocketjawEffect(), nullptr) << "unavailable, " << seed;
  }
  sprocketjaw->m_bAvailable = 1;
}

TEST_F(SchedulerTest, WeightsAreTicketsInTheDraw) {
  Start();
  ToggleChaos();
  std::vector<CChaosEffect>& records = UseOwnEffects({"One", "Five", "Two", "Zero"}, 30000);
  const int weights[] = {1, 5, 2, 0};
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].m_nWeight = weights[i];
    records[i].m_bRepeatable = 1;
  }
  g_ChaosRandom.seed(20260101);
  std::map<std::string, int> counts;
  constexpr int kDraws = 9000;
  for (int i = 0; i < kDraws; ++i) ++counts[PickRandomEffect(true)->m_szName];
  EXPECT_EQ(records[3].m_nWeight, 1) << "a weight below 1 becomes 1 when a draw considers it";
  // Expected shares 1:5:2:1 of 9 tickets; a tolerance of four standard deviations.
  const std::pair<const char*, double> shares[] = {{"One", 1 / 9.0}, {"Five", 5 / 9.0}, {"Two", 2 / 9.0}, {"Zero", 1 / 9.0}};
  for (const auto& [name, share] : shares) {
    const double sigma = std::sqrt(kDraws * share * (1 - share));
    EXPECT_NEAR(counts[name], kDraws * share, 4 * sigma) << name;
  }
}

TEST_F(SchedulerTest, NothingToDrawGivesNoEffect) {
  Start();
  ToggleChaos();
  g_bChaosNoUnfairEffects = 0;
  g_bChaosNonControversialOnly = 0;
  for (CChaosEffect* e : g_ChaosEffects) e->m_bEnabled = 0;
  RunFrames(1);  // the phases mark "Trans Rights" as always enabled
  // At Extreme only records the enabled byte cannot switch off are left ("Trans Rights" among them).
  std::set<std::string> drawn;
  for (int i = 0; i < 50; ++i) {
    CChaosEffect* effect = PickRandomEffect(true);
    if (effect == nullptr) break;
    EXPECT_FALSE(effect->CanBeDisabled()) << effect->m_szName;
    effect->m_bAvailable = 0;  // out of the draw from now on, whatever the cycle
    drawn.insert(effect->m_szName);
  }
  EXPECT_TRUE(drawn.count("Trans Rights"));
  EXPECT_EQ(PickRandomEffect(true), nullptr);
  const size_t starts = StartCount();
  EXPECT_EQ(StartEffect(PickRandomEffect(true)), nullptr);
  EXPECT_EQ(StartCount(), starts);
  // At Ultra-Nightmare the disabled records are drawn as if enabled.
  g_nDifficulty = 4;
  EXPECT_NE(PickRandomEffect(true), nullptr);
}

TEST_F(SchedulerTest, TheTriggerKeyStartsAnExtraEffectEligibleForIt) {
  Start();
  ToggleChaos();
  std::vector<CChaosEffect>& records = UseOwnEffects({"Not For Subs", "Subs Off", "For Subs"}, 30000);
  records[0].m_nFlags = EFFECT_FLAG_NO_SUB_TRIGGER;
  records[1].m_bSubEnabled = 0;
  g_bUseTriggerEffectKeybind = true;
  RunFrames(5);
  const float timer = g_fChaosTimer;
  TapTriggerKey();
  EXPECT_EQ(Starts().size(), 1u);
  EXPECT_NE(Starts().back().find("For Subs"), std::string::npos);
  EXPECT_NE(g_fChaosTimer, 0.0f) << "the interval is left alone";
  EXPECT_GT(g_fChaosTimer, timer);
  TapTriggerKey();  // the only eligible record runs: nothing else may be drawn
  EXPECT_EQ(Starts().size(), 1u);
  g_bUseTriggerEffectKeybind = false;
  records[2].m_nFlags = 0;
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  TapTriggerKey();
  EXPECT_EQ(Starts().size(), 1u) << "the key is off";
}

TEST_F(SchedulerTest, NoTimerStopsTheIntervalButNotTheRunsNorTheKey) {
  Start();
  ToggleChaos();
  g_bNoTimer = true;
  g_bUseTriggerEffectKeybind = true;
  std::vector<CChaosEffect>& own = UseOwnEffects({"Long", "For The Key"}, 60000);
  CActiveEffectSlot* slot = StartEffect(&own[0]);
  RunFrames(900);
  EXPECT_EQ(g_fChaosTimer, 15000.0f);
  EXPECT_EQ(StartCount(), 1u);
  EXPECT_NEAR(slot->m_Effect.m_dElapsed, 30.0, 1e-3);
  TapTriggerKey();
  EXPECT_EQ(StartCount(), 2u);
}

TEST_F(SchedulerTest, DifficultyCapsAndNamedRecords) {
  Start();
  ToggleChaos();
  struct Interval {
    int difficulty;
    uint32_t set, kept;
  } const intervals[] = {{3, 500, 1000}, {3, 45000, 45000}, {3, 120000, 90000}, {4, 120000, 30000}, {4, 1000, 1000}};
  for (const Interval& c : intervals) {
    g_nDifficulty = c.difficulty;
    g_nTimeBetweenEffects = c.set;
    RunFrames(1);
    EXPECT_EQ(g_nTimeBetweenEffects, c.kept) << c.difficulty << " " << c.set;
  }

  struct Weights {
    int difficulty;
    int combo, doubleSubs;
  } const weights[] = {{4, 5, 3}, {3, 1, 1}, {0, 1, 1}};
  for (const Weights& c : weights) {
    g_nDifficulty = c.difficulty;
    RunFrames(1);
    for (const char* name : {"Combo Time", "OMEGA COMBO TIME", "3 Random Effects", "30 Second Timer"})
      EXPECT_EQ(FindEffectByName(name)->m_nWeight, c.combo) << name << " at " << c.difficulty;
    EXPECT_EQ(FindEffectByName("Double Subs")->m_nWeight, c.doubleSubs) << c.difficulty;
  }
  g_nDifficulty = 3;
  RunFrames(1);
  EXPECT_TRUE(FindEffectByName("Trans Rights")->m_nFlags & EFFECT_FLAG_ALWAYS_ENABLED);
  g_nTimeBetweenEffects = 34000;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("30 Second Timer")->m_bAvailable, 0);
  g_nTimeBetweenEffects = 35000;
  RunFrames(1);
  EXPECT_EQ(FindEffectByName("30 Second Timer")->m_bAvailable, 1);
  // Unavailable only while the list is separated and has its background.
  struct Display {
    uint8_t separated, background, available;
  } const displays[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  for (const Display& c : displays) {
    g_bSeparatedDisplay = c.separated;
    g_bDisplayBackgroundRect = c.background;
    RunFrames(1);
    EXPECT_EQ(FindEffectByName("Familiar Chaos UI")->m_bAvailable, c.available) << +c.separated << +c.background;
  }
  CChaosEffect* fadeout = FindEffectByName("[Not shown to streamer] 16 Minute Fadeout");
  EXPECT_EQ(fadeout->m_bAvailable, 0) << "no voting";
  g_bVotingEnabled = 1;
  g_bChatConnected = true;
  RunFrames(1);
  EXPECT_EQ(fadeout->m_bAvailable, 1);
}

TEST_F(SchedulerTest, TriggerADisabledEffectFollowsTheChannel) {
  Start();
  ToggleChaos();
  CChaosEffect* trigger = FindEffectByName("Trigger a Disabled Effect");
  struct Case {
    const char* channel;
    bool someDisabled;
    int difficulty;
    bool canRun;
  } const cases[] = {
      {"", true, 3, true},         {"", true, 2, false},         {"", true, 4, false},        {"", false, 3, false},
      {"dewmoth", true, 0, true},  {"dewmoth", true, 4, true},  {"Dewmoth", true, 0, false}, {"dewmoth", false, 1, false},
  };
  for (const Case& c : cases) {
    std::snprintf(g_szTwitchChannel, sizeof g_szTwitchChannel, "%s", c.channel);
    FindEffectByName("Godmode")->m_bEnabled = c.someDisabled ? 0 : 1;
    g_nDifficulty = c.difficulty;
    RunFrames(1);
    EXPECT_EQ(trigger->CanRun(true), c.canRun) << "'" << c.channel << "' " << c.someDisabled << " " << c.difficulty;
    if (std::strcmp(c.channel, "dewmoth") == 0) {
      EXPECT_EQ(trigger->m_nWeight, 2);
      EXPECT_TRUE(trigger->WinsVoteOutright());
    }
  }
}

TEST_F(SchedulerTest, WithoutVotesAVoteRoundFallsBackToARandomEffect) {
  Start();
  ToggleChaos();
  g_bVotingEnabled = 1;
  g_bChatConnected = true;
  UseOwnEffects({"Drawn A", "Drawn B"}, 60000);
  CChaosEffect noVoting(30000, nullptr, nullptr, "No Voting", EFFECT_PHASE_PROCESS, 0);
  TriggerNextEffect();
  ASSERT_EQ(StartCount(), 1u);
  ASSERT_FALSE(sim::ShownMessages().empty());
  EXPECT_EQ(sim::ShownMessages().back().text, u"No votes found, defaulting to random effect");
  EXPECT_EQ(sim::ShownMessages().back().ms, 1000u);
  StartEffect(&noVoting);
  const size_t shown = sim::ShownMessages().size();
  TriggerNextEffect();
  EXPECT_EQ(sim::ShownMessages().size(), shown) << "not while \"No Voting\" runs";
  EXPECT_EQ(StartCount(), 3u);
}

TEST_F(SchedulerTest, TheFirstFrameSeedsTheDrawFromTheUtcMinute) {
  sim::SetUtc({2026, 3, 0, 7, 21, 34, 56, 0});
  Start();
  // March is month 2.
  EXPECT_EQ(g_ChaosRandom, std::mt19937(2 + 7 * 256 + 21 * 65536 + 34 * 16777216u));
  EXPECT_TRUE(g_bRainbowCyclingAllowed);
  // The draws that follow take their numbers from that generator, a ticket for each unit of weight among the
  // pickable records in list order (the first frame's HUD step has set the weights that follow the game's state).
  ToggleChaos();
  FindEffectByName("Sprocketjaw")->m_bAvailable = 0;  // its roll takes no number from the generator
  for (int i = 0; i < 5; ++i) {
    std::mt19937 engine = g_ChaosRandom;
    CChaosEffect* expected = TicketDraw(engine);
    EXPECT_EQ(PickRandomEffect(true), expected) << i;
    EXPECT_EQ(g_ChaosRandom, engine) << "as many numbers taken, " << i;
    EXPECT_TRUE(expected->m_bUsed);
  }
}

TEST_F(SchedulerTest, NoRainbowBarInJune) {
  sim::SetUtc({2026, 6, 0, 30, 23, 59, 0, 0});
  Start();
  EXPECT_FALSE(g_bRainbowCyclingAllowed);
}

TEST_F(SchedulerTest, TheSyncedPickFollowsTheUtcMomentOnly) {
  Start();
  ToggleChaos();
  g_bSyncedEffects = true;
  RunFrames(1);  // the mode takes the combo effects out
  // Thursday 1 January 2026, 12:00:15 UTC: the seed is 15 + 0 + 12 + 4.
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 15, 0});
  // A fresh generator of that seed, over the records that can run and may be synced, in list order.
  std::vector<CChaosEffect*> candidates;
  for (CChaosEffect* e : g_ChaosEffects)
    if (e->CanRun(true) && e->m_bSyncable) candidates.push_back(e);
  std::mt19937 engine(15 + 0 + 12 + 4);
  CChaosEffect* pick = PickSyncedEffect();
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick, candidates[DrawBelow(engine, candidates.size())]);
  // Used marks, running effects and the general draw's state play no part.
  for (int i = 0; i < 40; ++i) PickRandomEffect(true);
  pick->m_bUsed = 1;
  EXPECT_EQ(PickSyncedEffect(), pick);
  // The same sum of second, minute, hour and weekday is the same pick.
  sim::SetUtc({2026, 1, 0, 1, 12, 1, 14, 0});
  EXPECT_EQ(PickSyncedEffect(), pick);
  g_bSyncedEffects = false;
  EXPECT_EQ(PickSyncedEffect(), nullptr);
}

TEST_F(SchedulerTest, SyncedIntervalsSnapToTheThreeAllowed) {
  const std::pair<uint32_t, uint32_t> cases[] = {{15000, 15000}, {30000, 30000}, {60000, 60000}, {61000, 60000},
                                                 {90000, 60000}, {31000, 60000}, {29000, 15000}, {16000, 30000},
                                                 {14000, 15000}, {59000, 30000}, {1000, 30000},  {45000, 30000}};
  for (const auto& [set, kept] : cases) {
    g_nTimeBetweenEffects = set;
    SnapSyncedInterval();
    EXPECT_EQ(g_nTimeBetweenEffects, kept) << set;
  }
}

TEST_F(SchedulerTest, SyncedEffectsStartAtTheWallClockBoundariesOnceEach) {
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 10, 0});
  Start(30);
  for (CChaosEffect& record : UseOwnEffects({"A", "B", "C", "D", "E"}, 0)) record.m_bRepeatable = 1;
  ToggleChaos();
  g_bSyncedEffects = true;
  g_bVotingEnabled = 1;
  g_nTimeBetweenEffects = 16000;  // snaps to 30000, then the test sets 15000
  RunFrames(1);
  EXPECT_EQ(g_nTimeBetweenEffects, 30000u);
  EXPECT_EQ(g_bVotingEnabled, 0) << "the mode never votes";
  g_nTimeBetweenEffects = 15000;
  RunFrames(30 * 25);  // to 12:00:35, thirty frames in each boundary's second
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].substr(0, 8), "13:00:15");  // local time is an hour ahead
  EXPECT_EQ(starts[1].substr(0, 8), "13:00:30");

  // A boundary passing while a minigame is on screen is picked at its moment and starts when chaos can run.
  g_Snake.bSnakeRunning = true;
  RunFrames(30 * 12);  // past 12:00:45 to 12:00:47
  EXPECT_EQ(Starts().size(), 2u);
  ASSERT_NE(g_pPendingSyncedEffect, nullptr);
  const std::string pending = g_pPendingSyncedEffect->m_szName;
  g_Snake.bSnakeRunning = false;
  RunFrames(1);
  ASSERT_EQ(Starts().size(), 3u);
  EXPECT_EQ(Starts().back(), "13:00:47 " + pending);
  EXPECT_EQ(g_pPendingSyncedEffect, nullptr);
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 45, 0});
  EXPECT_EQ(PickSyncedEffect()->m_szName, pending) << "the pick of 12:00:45";
}

// Blocked for exactly one interval, chaos comes back at the same position into the interval as it left: the
// timer is set from the clock again, not moved on from where the blocked frames left it.
TEST_F(SchedulerTest, AfterABoundaryPassedWhileBlockedTheTimerFollowsTheClockAgain) {
  sim::SetUtc({2026, 1, 0, 1, 12, 0, 44, 0});
  Start(30);
  for (CChaosEffect& record : UseOwnEffects({"A", "B", "C"}, 0)) record.m_bRepeatable = 1;
  ToggleChaos();
  g_bSyncedEffects = true;
  g_nTimeBetweenEffects = 15000;
  RunFrames(15);  // to 12:00:44.5, the timer moving with game time from 14000
  ASSERT_EQ(g_nTimeBetweenEffects, 15000u);
  EXPECT_GT(g_fChaosTimer, 14000.0f);
  g_Snake.bSnakeRunning = true;
  RunFrames(30 * 15);  // past the boundary at 12:00:45 to 12:00:59.5, 14000 into the interval again
  ASSERT_NE(g_pPendingSyncedEffect, nullptr);
  g_Snake.bSnakeRunning = false;
  RunFrames(1);
  EXPECT_EQ(g_pPendingSyncedEffect, nullptr);
  EXPECT_EQ(g_fChaosTimer, 14000.0f);
}

TEST_F(SchedulerTest, SyncedModeHidesTheComboEffects) {
  Start();
  ToggleChaos();
  for (bool synced : {true, false}) {
    g_bSyncedEffects = synced;
    RunFrames(1);
    for (const char* name : {"Combo Time", "OMEGA COMBO TIME", "3 Random Effects"})
      EXPECT_EQ(FindEffectByName(name)->m_bAvailable, synced ? 0 : 1) << name;
  }
}

TEST_F(SchedulerTest, TheWizardStopsThePhasesAfterTheLists) {
  Start();
  ToggleChaos();
  CActiveEffectSlot* slot = StartEffect(&UseOwnEffects({"Long"}, 60000)[0]);
  const float timer = g_fChaosTimer;
  for (int i = 0; i < 30; ++i) {
    g_bChaosWizardRunning = true;  // the wizard's page sets it every frame; the vote update clears it
    RunFrames(1);
  }
  EXPECT_EQ(g_fChaosTimer, timer);
  EXPECT_EQ(slot->m_Effect.m_dElapsed, 0.0);
}

}  // namespace
