// Running effects through the simulated host's frames: starts, ticks by phase, ends, queries and the effect log.
#include "chaos/running_effects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chaos/effect_lists.h"
#include "chaos/scheduler.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "minigames/minigame_flags.h"
#include "minigames/snake/snake.h"
#include "minigames/minigame_services.h"
#include "sim/audio.h"
#include "sim/world.h"
#include "tests/support/sim_fixture.h"

namespace {

struct Tick {
  const CChaosEffect* record;
  uint64_t frame;
  bool running;
  double elapsed;
};
std::vector<Tick> g_ticks;
int g_starts = 0;
bool g_hold = false;

void CountStart(CChaosEffect*) { ++g_starts; }
void RecordTick(CChaosEffect* run) { g_ticks.push_back({run->m_pSource, sim::FrameCount(), run->IsRunning(), run->m_dElapsed}); }
// Applies only while the test lets it: its clock stands still meanwhile.
void HoldingTick(CChaosEffect* run) {
  run->SetClockRunning(!g_hold);
  RecordTick(run);
}

std::vector<Tick> TicksOf(const CChaosEffect& record) {
  std::vector<Tick> out;
  for (const Tick& t : g_ticks)
    if (t.record == &record) out.push_back(t);
  return out;
}

class RunningEffectsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, 32});  // 1/32 s a frame: the clocks add up exactly
    RunFrames(1);                    // the first frame knows the game folder and fills the lists
    g_bChaosEnabled = true;
    g_bNoTimer = true;  // no effect starts by time here
    g_ticks.clear();
    g_starts = 0;
  }

  std::string EffectLog() const { return ReadGameFile("PandrelEffectLog.log"); }
  // The log's lines without their time stamps.
  std::vector<std::string> LogMessages() const {
    std::vector<std::string> out;
    std::istringstream lines(EffectLog());
    for (std::string line; std::getline(lines, line);) out.push_back(line.substr(line.find("] ") + 2));
    return out;
  }
  static int Occupied() { return CountActiveEffects(true, false, false); }
};

TEST_F(RunningEffectsTest, ARunStartsOnceTicksInItsPhaseAndOnceMoreAfterItsEnd) {
  // 500 ms is 16 frames; the host's HUD prints three texts a frame with its text line shown. The clocks advance in the HUD step, at the start
  // of the 2D pass: a run of its phase, or of one after it in the frame (the game's HUD prints, its radar), sees its
  // end in the frame its clock gets there, the others in the next frame.
  struct Case {
    int phase;
    size_t ticks;
    uint64_t lastFrame;
  } const cases[] = {{EFFECT_PHASE_PROCESS, 17, 17}, {EFFECT_PHASE_HUD, 16, 16},   {EFFECT_PHASE_CAMERA, 17, 17},
                     {EFFECT_PHASE_FILTER, 17, 17},  {EFFECT_PHASE_RADAR, 16, 16}, {EFFECT_PHASE_TEXT, 46, 16}};
  std::vector<CChaosEffect> records;
  records.reserve(6);
  sim::ShowHudTextLine(true);
  for (const Case& c : cases) records.emplace_back(500, CountStart, RecordTick, "Phased", c.phase, 0);
  for (CChaosEffect& record : records) ASSERT_NE(StartEffect(&record), nullptr);
  EXPECT_EQ(g_starts, 6);

  RunFrames(20);
  EXPECT_EQ(g_starts, 6);
  EXPECT_EQ(Occupied(), 0);
  for (size_t i = 0; i < records.size(); ++i) {
    const auto ticks = TicksOf(records[i]);
    ASSERT_EQ(ticks.size(), cases[i].ticks) << "phase " << cases[i].phase;  // the text phase runs at each host print
    for (size_t t = 0; t + 1 < ticks.size(); ++t) EXPECT_TRUE(ticks[t].running) << "phase " << cases[i].phase;
    EXPECT_FALSE(ticks.back().running) << "phase " << cases[i].phase;
    EXPECT_EQ(ticks.back().frame, cases[i].lastFrame) << "phase " << cases[i].phase;
    EXPECT_DOUBLE_EQ(ticks.back().elapsed, 0.5) << "a natural end ticks with the clock it reached";
  }
  const auto lines = LogMessages();
  ASSERT_EQ(lines.size(), 12u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i], "Starting effect Phased");
  for (int i = 6; i < 12; ++i) EXPECT_EQ(lines[i], "Ending effect Phased");
}

TEST_F(RunningEffectsTest, EachPhaseTicksOnlyItsOwnRuns) {
  std::vector<CChaosEffect> records;
  records.reserve(kEffectPhaseCount);
  for (int phase = 0; phase < kEffectPhaseCount; ++phase) records.emplace_back(30000, nullptr, RecordTick, "P", phase, 0);
  for (CChaosEffect& record : records) StartEffect(&record);
  for (int phase = 0; phase < kEffectPhaseCount; ++phase) {
    g_ticks.clear();
    ProcessChaosPhase(phase);
    ASSERT_EQ(g_ticks.size(), 1u) << phase;
    EXPECT_EQ(g_ticks[0].record, &records[phase]);
  }
}

TEST_F(RunningEffectsTest, ARunOfNoDurationStartsAndEndsInTheFirstFrameOfItsPhase) {
  CChaosEffect instant(0, CountStart, RecordTick, "Instant", EFFECT_PHASE_PROCESS, 0);
  StartEffect(&instant);
  EXPECT_EQ(g_starts, 1);
  RunFrames(2);
  ASSERT_EQ(g_ticks.size(), 1u);
  EXPECT_FALSE(g_ticks[0].running);
  EXPECT_EQ(Occupied(), 0);
  EXPECT_EQ(LogMessages(), (std::vector<std::string>{"Starting effect Instant", "Ending effect Instant"}));
}

TEST_F(RunningEffectsTest, Slots512AndBeyond) {
  CChaosEffect record(30000, CountStart, RecordTick, "Many", EFFECT_PHASE_PROCESS, 0);
  // The same record twice: two slots, two clocks.
  CActiveEffectSlot* first = StartEffect(&record);
  RunFrames(3);
  CActiveEffectSlot* second = StartEffect(&record);
  ASSERT_EQ(first, &g_ActiveEffects[0]);
  ASSERT_EQ(second, &g_ActiveEffects[1]);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(first->m_Effect.m_dElapsed, 4 / 32.0);
  EXPECT_DOUBLE_EQ(second->m_Effect.m_dElapsed, 1 / 32.0);
  EXPECT_EQ(CountActiveEffectsByName("Many", false, false, false), 2);
  EXPECT_TRUE(record.IsActive());

  for (int i = 2; i < kMaxActiveEffects; ++i) ASSERT_NE(StartEffect(&record), nullptr) << i;
  const size_t linesWhenFull = LogMessages().size();
  EXPECT_EQ(linesWhenFull, 512u);
  EXPECT_EQ(StartEffect(&record), nullptr);
  EXPECT_EQ(StartEffect(nullptr), nullptr);
  EXPECT_EQ(g_starts, 512);
  EXPECT_EQ(LogMessages().size(), linesWhenFull) << "a start that finds no slot is not logged";
  EXPECT_EQ(Occupied(), 512);
  g_ticks.clear();
  RunFrames(1);
  EXPECT_EQ(g_ticks.size(), 512u) << "every running copy still runs";

  // A freed slot is the next one taken.
  g_ActiveEffects[7].EndEffect();
  EXPECT_EQ(StartEffect(&record), &g_ActiveEffects[7]);
}

TEST_F(RunningEffectsTest, ARunOnHoldKeepsItsClockAndItsSoundUntilItApplies) {
  std::filesystem::create_directories(GameDir() / "VelmoraAssets/CustomEffectSounds");
  std::filesystem::copy_file(std::filesystem::path(TRENNIC_SOURCE_DIR) / "assets/game/VelmoraAssets/turbo.wav",
                             GameDir() / "VelmoraAssets/CustomEffectSounds/Waiting.wav");
  CChaosEffect waiting(1000, nullptr, HoldingTick, "Waiting", EFFECT_PHASE_PROCESS, EFFECT_FLAG_ON_HOLD);
  g_hold = true;
  CActiveEffectSlot* slot = StartEffect(&waiting);
  // The HUD step adds each frame's time; the next tick on hold takes it back.
  RunFrames(64);
  ASSERT_EQ(g_ticks.size(), 64u);
  for (const Tick& t : g_ticks) EXPECT_EQ(t.elapsed, 0.0) << "frame " << t.frame;
  EXPECT_FALSE(slot->m_Effect.IsShown());
  EXPECT_EQ(sim::LiveAudioStreams(), 0);
  EXPECT_EQ(slot->m_Effect.m_bSoundPending, 1);

  g_hold = false;
  RunFrames(1);
  EXPECT_TRUE(slot->m_Effect.IsShown());
  EXPECT_EQ(sim::LiveAudioStreams(), 1) << "the sound plays when the effect starts to apply";
  RunFrames(20);
  EXPECT_DOUBLE_EQ(g_ticks.back().elapsed, 21 / 32.0);

  g_hold = true;
  g_ticks.clear();
  RunFrames(100);
  for (const Tick& t : g_ticks) EXPECT_DOUBLE_EQ(t.elapsed, 21 / 32.0) << "frame " << t.frame;
  EXPECT_TRUE(slot->IsUsed());
}

TEST_F(RunningEffectsTest, ADifficultyOrAnAlwaysEnabledFlagSetsTheLength) {
  struct Case {
    int difficulty;
    uint32_t flags;
    int32_t duration;
  } const cases[] = {{3, 0, 5000}, {4, 0, 30250}, {0, EFFECT_FLAG_ALWAYS_ENABLED, 30250}, {3, EFFECT_FLAG_ALWAYS_ENABLED, 30250}};
  for (const Case& c : cases) {
    CChaosEffect record(30000, nullptr, nullptr, "Shortened", EFFECT_PHASE_PROCESS, c.flags);
    record.m_nDuration = 5000;  // as the settings file may set it
    g_nDifficulty = c.difficulty;
    CActiveEffectSlot* slot = StartEffect(&record);
    EXPECT_EQ(slot->m_Effect.m_nDuration, c.duration) << c.difficulty << " " << c.flags;
    EXPECT_EQ(record.m_nDuration, 5000) << "the record keeps its setting";
    slot->EndEffect();
  }
  // Longer than the default is left alone.
  g_nDifficulty = 3;
  CChaosEffect longer(30000, nullptr, nullptr, "Longer", EFFECT_PHASE_PROCESS, EFFECT_FLAG_ALWAYS_ENABLED);
  longer.m_nDuration = 60000;
  EXPECT_EQ(StartEffect(&longer)->m_Effect.m_nDuration, 60000);
}

TEST_F(RunningEffectsTest, AForcedEndTicksOnceWhateverThePhaseAndFreesTheSlot) {
  CChaosEffect camera(30000, nullptr, RecordTick, "Camera Thing", EFFECT_PHASE_CAMERA, 0);
  CActiveEffectSlot* slot = StartEffect(&camera);
  RunFrames(2);
  g_ticks.clear();
  slot->EndEffect();
  ASSERT_EQ(g_ticks.size(), 1u);
  EXPECT_EQ(g_ticks[0].elapsed, kForcedEndElapsed);
  EXPECT_FALSE(slot->IsUsed());
  EXPECT_EQ(slot->GetEffect(), nullptr);
  EXPECT_EQ(slot->GetSourceName(), nullptr);
  slot->EndEffect();  // a free slot: nothing
  EXPECT_EQ(g_ticks.size(), 1u);
  EXPECT_EQ(LogMessages().back(), "Ending effect Camera Thing");
}

void GiveUp(CChaosEffect* run) { run->ReplaceWithRandom(); }

TEST_F(RunningEffectsTest, AStartThatCannotActGivesWayToARandomEffect) {
  CChaosEffect nothing(30000, GiveUp, RecordTick, "Nothing to Do", EFFECT_PHASE_PROCESS, 0);
  CChaosEffect instead(30000, nullptr, RecordTick, "Instead", EFFECT_PHASE_PROCESS, 0);
  g_ChaosEffects = {&instead};  // the draw's only record
  NoteEffectListsChanged();
  CActiveEffectSlot* slot = StartEffect(&nothing);
  EXPECT_EQ(slot->m_Effect.m_nUserValue, 1);
  EXPECT_EQ(g_ActiveEffects[1].m_pSource, &instead);
  RunFrames(1);
  ASSERT_EQ(TicksOf(nothing).size(), 1u) << "its next tick is its last";
  EXPECT_FALSE(TicksOf(nothing)[0].running);
  EXPECT_FALSE(slot->IsUsed());
  EXPECT_EQ(LogMessages(), (std::vector<std::string>{"Starting effect Nothing to Do", "Starting effect Instead",
                                                     "Ending effect Nothing to Do"}));
}

// What closes the gate: the host busy, the player without control, a camera sequence, a dead player, a minigame.
TEST_F(RunningEffectsTest, QueriesAnswerOnlyWhileChaosMayRunAndBlockedClocksStandStill) {
  CChaosEffect record(60000, nullptr, RecordTick, "Disable Chaos UI", EFFECT_PHASE_PROCESS, 0);
  CActiveEffectSlot* slot = StartEffect(&record);
  const HostAddr pad = kPads.Addr();
  struct Case {
    const char* what;
    void (*close)(HostAddr pad);
    void (*open)(HostAddr pad);
    int frames;
  } const cases[] = {
      {"host busy", [](HostAddr) { kHostBusyFlag.Write(1); }, [](HostAddr) { kHostBusyFlag.Write(0); }, 32},
      {"controls disabled", [](HostAddr p) { kPadDisabledControls.Write(p, 0x80); },
       [](HostAddr p) { kPadDisabledControls.Write(p, 0); }, 32},
      {"a minute of camera sequence", [](HostAddr) { sim::SetCameraBusy(true); },
       [](HostAddr) { sim::SetCameraBusy(false); }, 60 * 32},
      {"player dead", [](HostAddr) { kPedHealth.Write(sim::PlayerPed(), 0.0f); },
       [](HostAddr) { kPedHealth.Write(sim::PlayerPed(), 100.0f); }, 32},
      {"minigame", [](HostAddr) { g_Snake.bSnakeRunning = true; },
       [](HostAddr) {
         g_Snake.bSnakeRunning = false;
         ResumeGameAfterMinigame();  // as its end does: the world it held runs again
       },
       32},
      {"chaos off", [](HostAddr) { g_bChaosEnabled = false; }, [](HostAddr) { g_bChaosEnabled = true; }, 32},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(IsEffectActive("Disable Chaos UI", false, false, false)) << c.what;
    const double before = slot->m_Effect.m_dElapsed;
    c.close(pad);
    EXPECT_FALSE(CanChaosRunNow()) << c.what;
    EXPECT_FALSE(IsEffectActive("Disable Chaos UI", false, false, false)) << c.what;
    EXPECT_TRUE(IsEffectActive("Disable Chaos UI", true, false, false)) << c.what;
    EXPECT_FALSE(record.IsActive()) << c.what;
    EXPECT_EQ(CountActiveEffects(false, false, false), 0) << c.what;
    EXPECT_EQ(CountActiveEffects(true, false, false), 1) << c.what;
    g_ticks.clear();
    RunFrames(c.frames);
    EXPECT_TRUE(g_ticks.empty()) << c.what;
    EXPECT_EQ(slot->m_Effect.m_dElapsed, before) << c.what << ": no time lost while blocked";
    c.open(pad);
    RunFrames(1);
    EXPECT_DOUBLE_EQ(slot->m_Effect.m_dElapsed, before + 1 / 32.0) << c.what;
  }
}

TEST_F(RunningEffectsTest, CountsLeaveOutEndingAndCheatRuns) {
  CChaosEffect longRun(60000, nullptr, nullptr, "Counted", EFFECT_PHASE_PROCESS, 0);
  CChaosEffect shortRun(5000, nullptr, nullptr, "Counted", EFFECT_PHASE_PROCESS, 0);
  CActiveEffectSlot* a = StartEffect(&longRun);
  CActiveEffectSlot* b = StartEffect(&shortRun);
  a->m_Effect.m_dElapsed = a->m_Effect.m_nDuration * 0.001 - 8.0;  // 8 s left of a long run: ending
  b->m_Effect.m_nDuration = 5000;
  b->m_Effect.m_dElapsed = 3.0;  // 2 s left of a 5 s run: not
  b->m_Effect.m_szName = "Counted (viewer)";  // a chat cheat's copy still counts under its record's name
  b->m_Effect.m_bStartedByCheat = 1;
  const struct {
    bool skipEnding, excludeCheat;
    int count;
  } byName[] = {{false, false, 2}, {true, false, 1}, {false, true, 1}, {true, true, 0}};
  for (const auto& c : byName)
    EXPECT_EQ(CountActiveEffectsByName("Counted", false, c.skipEnding, c.excludeCheat), c.count)
        << c.skipEnding << c.excludeCheat;
  EXPECT_EQ(CountActiveEffectsByName("counted", false, false, false), 0) << "names match exactly";
  EXPECT_EQ(CountActiveEffects(false, true, false), 0) << "neither has 10 s left";
  a->m_Effect.m_dElapsed = 0.0;
  EXPECT_EQ(CountActiveEffects(false, true, false), 1);
  EXPECT_EQ(CountActiveEffects(false, false, true), 1);
}

TEST_F(RunningEffectsTest, LogLinesCarryTheLocalTimeOfDay) {
  WriteGameFile("PandrelEffectLog.log", "left over from the last run\n");
  CChaosEffect record(2000, nullptr, nullptr, "Stamped", EFFECT_PHASE_PROCESS, 0);
  struct Case {
    kit::SystemTime utc;  // local time is an hour ahead
    const char* stamp;
  } const cases[] = {
      {{2026, 3, 0, 1, 8, 5, 3, 0}, "[9:05:03] "},
      {{2026, 3, 0, 1, 22, 59, 59, 0}, "[23:59:59] "},
      {{2026, 3, 0, 1, 23, 0, 0, 0}, "[0:00:00] "},
      {{2026, 3, 0, 1, 9, 10, 10, 0}, "[10:10:10] "},
  };
  for (const Case& c : cases) {
    sim::SetUtc(c.utc);
    StartEffect(&record);
    const std::string log = EffectLog();  // flushed at once: readable while the file stays open
    const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_EQ(last, std::string(c.stamp) + "Starting effect Stamped\n");
  }
  EXPECT_EQ(EffectLog().find("left over"), std::string::npos) << "the first line of a run empties the file";

  // An end after midnight is stamped with the new day's time.
  for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
  sim::SetUtc({2026, 3, 0, 1, 22, 59, 59, 0});
  StartEffect(&record);
  RunFrames(80);  // 2.25 s
  const std::string log = EffectLog();
  EXPECT_NE(log.find("[0:00:01] Ending effect Stamped\n"), std::string::npos) << log;
}

}  // namespace
