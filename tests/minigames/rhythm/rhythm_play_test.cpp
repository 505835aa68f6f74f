// The rhythm game's play through the simulated host: notes judged at the edges of their windows with the song
// clock set by hand, whole songs played by a scripted player through the keyboard, the results, and the highway
// queued for a known moment.
#include "minigames/rhythm/rhythm_play.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "chaos/minigame_rewards.h"
#include "chaos/running_effects.h"
#include "chaos/scheduler.h"
#include "core/queues.h"
#include "kit/audio.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/virtual_keys.h"
#include "minigames/minigame_effects.h"
#include "minigames/minigame_flags.h"
#include "minigames/rhythm/highway.h"
#include "minigames/rhythm/rhythm_menus.h"
#include "minigames/rhythm/rhythm_settings.h"
#include "minigames/rhythm/song_list.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/sim_fixture.h"

namespace {

constexpr int kFps = 30;
// Frets G R Y B O on A S D F G; two strum keys, so a strum can follow one in the frame before.
constexpr int kFretKeys[5] = {'A', 'S', 'D', 'F', 'G'};
constexpr int kStrumKeys[2] = {'J', 'K'};

// A note of the chart's frets ("GY", "O", or "open" for an open note) at `seconds`.
CChartNote Note(double seconds, const std::string& frets, bool hopo = false, bool tap = false) {
  CChartNote note;
  note.time = seconds;
  if (frets == "open") {
    note.open = 1;
  } else {
    for (char f : frets) note.fret[4 - std::string("GRYBO").find(f)] = 1;
    note.chord = frets.size() > 1;
  }
  note.hopo = hopo;
  note.tap = tap;
  return note;
}

class RhythmPlayTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({640, 480, kFps});
    std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
                          std::filesystem::copy_options::recursive);
    RunFrames(1);
    for (int i = 0; i < 5; ++i) g_anRhythmBinds[i] = kFretKeys[i];
    g_anRhythmBinds[5] = kStrumKeys[0];
    g_anRhythmBinds[6] = kStrumKeys[1];
    g_anRhythmBinds[7] = 0;
    g_bLeftyFlip = 0;
    g_bTapNotesOnly = 0;
    g_dHyperspeed = 1.0;
    g_Rhythm = {};
  }
  // A chart of these notes with one tempo event, as the reader leaves it.
  static void SetNotes(std::vector<CChartNote> notes) {
    g_RhythmChart.secondsPerBeat = 1.0;
    g_RhythmChart.notes = std::move(notes);
    g_RhythmChart.tempos = {CTempoEvent{}};
  }
  // The columns held now and in the frame before (bit c: column c).
  static void Hold(unsigned now, unsigned before) {
    for (int c = 0; c < 5; ++c) {
      g_Rhythm.abBindHeld[c] = (now >> c) & 1;
      g_Rhythm.abPrevBindHeld[c] = (before >> c) & 1;
    }
  }
  // One frame's judging at the song time, as the frame runs it.
  static void Judge(double songTime) {
    g_Rhythm.dSongTime = songTime;
    g_Rhythm.pJudgedNote = nullptr;
    for (CChartNote& note : g_RhythmChart.notes) note.Update();
  }

  // The game as its launcher starts it, then the song select's choice of `chart` with the audio `file`.
  void StartSong(const std::string& chart, const std::string& file) {
    StartRhythmGame(255);
    RunFrames(1);
    g_sChartPath = std::string(kSongFolder) + chart;
    g_sSelectedSongFile = file;
    BeginSong();
  }
  // Plays the song as a player who hits its first `hits` notes on time, each with its frets and a strum, and
  // lets the rest go by; stops when the score table shows. The game reads the keys of the frame before (the host
  // takes its key snapshot at the end of the frame), so a press is made a frame ahead, once per note.
  void PlayScripted(size_t hits) {
    int strum = 0;
    size_t pressedFor = SIZE_MAX;
    for (int frame = 0; frame < 60 * kFps && g_Rhythm.bRhythmGameRunning && !g_RhythmChart.scores->shown; ++frame) {
      const double seenAt = g_Rhythm.dSongTime + 2.0 / kFps;  // the clock of the frame that sees the press
      size_t index = 0;
      while (index < g_RhythmChart.notes.size() &&
             (g_RhythmChart.notes[index].hit || g_RhythmChart.notes[index].missed || index == pressedFor))
        ++index;
      for (int key : kStrumKeys) sim::KeyUp(key);
      if (index < hits && index < g_RhythmChart.notes.size() &&
          BeatsToSeconds(g_RhythmChart.notes[index].time) - seenAt < 0.5 / kFps) {
        const CChartNote& next = g_RhythmChart.notes[index];
        for (int lane = 0; lane < 5; ++lane) {
          if (next.fret[lane]) sim::KeyDown(kFretKeys[4 - lane]);
          else sim::KeyUp(kFretKeys[4 - lane]);
        }
        sim::KeyDown(kStrumKeys[strum]);
        strum = 1 - strum;
        pressedFor = index;
      }
      RunFrames(1);
    }
    for (int key : kFretKeys) sim::KeyUp(key);
    for (int key : kStrumKeys) sim::KeyUp(key);
  }
  static bool Running(const char* name) {
    for (CActiveEffectSlot& slot : g_ActiveEffects)
      if (slot.IsUsed() && std::string(slot.GetSourceName()) == name) return true;
    return false;
  }
};

struct JudgeCase {
  const char* what;
  CChartNote note;  // at 10 s
  int streak;
  unsigned held, heldBefore;
  double strumAt;  // the song time of a strum, or < 0 for none
  double songTime;
  bool lefty;
  bool hit;
};

TEST_F(RhythmPlayTest, NotesAreHitWithinTheirWindows) {
  constexpr unsigned G = 1, R = 2, Y = 4, O = 16;
  const JudgeCase cases[] = {
      {"0.149 s from the strum: hit", Note(10, "G"), 0, G, G, 9.851, 9.9, false, true},
      {"0.15 s from the strum: no hit", Note(10, "G"), 0, G, G, 9.85, 9.9, false, false},
      {"a strum 0.12 s before the note, judged 0.07 s later: hit", Note(10, "G"), 0, G, G, 9.88, 9.95, false, true},
      {"late by 0.149 s at the strum: hit", Note(10, "G"), 3, G, G, 10.149, 10.149, false, true},
      {"a strum 0.11 s old: no hit", Note(10, "G"), 0, G, G, 9.89, 10.0, false, false},
      {"no strum: no hit", Note(10, "G"), 0, G, 0, -1, 10.0, false, false},
      {"green and yellow held hit a yellow note", Note(10, "Y"), 0, G | Y, G | Y, 10.0, 10.0, false, true},
      {"green and yellow held do not hit a green note", Note(10, "G"), 0, G | Y, G | Y, 10.0, 10.0, false, false},
      {"a chord with exactly its keys", Note(10, "GR"), 0, G | R, G | R, 10.0, 10.0, false, true},
      {"a chord with a key more", Note(10, "GR"), 0, G | R | Y, G | R | Y, 10.0, 10.0, false, false},
      {"a chord with a key less", Note(10, "GR"), 0, G, G, 10.0, 10.0, false, false},
      {"an open note with no fret held", Note(10, "open"), 0, 0, 0, 10.0, 10.0, false, true},
      {"an open note with a fret held", Note(10, "open"), 0, G, G, 10.0, 10.0, false, false},
      {"a hopo at streak 0 needs a strum", Note(10, "R", true), 0, R, 0, -1, 10.0, false, false},
      {"a hopo at streak 1 by the fret alone", Note(10, "R", true), 1, R, 0, -1, 10.0, false, true},
      {"a hopo at streak 1 with the fret held from before", Note(10, "R", true), 1, R, R, -1, 10.0, false, false},
      {"a tap note by the fret alone", Note(10, "Y", false, true), 0, Y, 0, -1, 10.0, false, true},
      {"lefty flip: the leftmost key plays orange", Note(10, "O"), 0, G, G, 10.0, 10.0, true, true},
      {"lefty flip: the rightmost key does not", Note(10, "O"), 0, O, O, 10.0, 10.0, true, false},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetNotes({c.note});
    g_bLeftyFlip = c.lefty;
    g_Rhythm.nStreak = c.streak;
    Hold(c.held, c.heldBefore);
    g_Rhythm.dSinceStrum = c.strumAt < 0 ? kUsedStrum : c.songTime - c.strumAt;
    g_Rhythm.dStrumSongTime = c.strumAt;
    Judge(c.songTime);
    EXPECT_EQ(g_RhythmChart.notes[0].hit != 0, c.hit);
    if (c.hit) {
      EXPECT_EQ(g_Rhythm.nStreak, c.streak + 1);
      EXPECT_EQ(g_Rhythm.dSinceStrum, kUsedStrum) << "the strum is used up";
    }
  }
}

TEST_F(RhythmPlayTest, StrumsMissesAndTheirStreaks) {
  // Two strums 0.05 s apart with no note between: the second breaks the streak.
  SetNotes({Note(20, "G")});
  g_Rhythm.nStreak = 5;
  g_Rhythm.dSongTime = 1.0;
  OnStrum();
  g_Rhythm.dSinceStrum = 0.05;
  OnStrum();
  EXPECT_EQ(g_Rhythm.nStreak, 0);

  // A strum no hit used breaks the streak once it expires, unless a note hit without a strum lies within 0.15 s.
  const struct {
    double excuseAt;  // the time of a note hit without a strum, < 0 for none
    bool tempos;
    int streak;
  } expiries[] = {{-1, true, 0}, {1.1, true, 5}, {1.2, true, 0}, {1.1, false, 0}};
  for (const auto& e : expiries) {
    SCOPED_TRACE(e.excuseAt);
    CChartNote excuse = Note(e.excuseAt < 0 ? 50 : e.excuseAt, "R", true);
    excuse.hit = excuse.hitWithoutStrum = e.excuseAt >= 0;
    SetNotes({excuse});
    if (!e.tempos) g_RhythmChart.tempos.clear();
    g_Rhythm.nStreak = 5;
    g_Rhythm.dSongTime = 1.0;
    g_Rhythm.dSinceStrum = kUsedStrum;
    OnStrum();
    g_Rhythm.dSinceStrum = 0.09;
    CheckExpiredStrum();
    EXPECT_EQ(g_Rhythm.nStreak, 5) << "still fresh";
    g_Rhythm.dSinceStrum = 0.11;
    CheckExpiredStrum();
    EXPECT_EQ(g_Rhythm.nStreak, e.streak);
  }

  // Late by more than 0.15 s: missed. For 0.25 s after a miss, while the streak is 0, 0.01 s late is enough.
  SetNotes({Note(10, "G"), Note(10.2, "R"), Note(11, "Y")});
  g_Rhythm.nStreak = 4;
  g_Rhythm.dSinceStrum = kUsedStrum;
  Hold(0, 0);
  Judge(10.149);
  EXPECT_FALSE(g_RhythmChart.notes[0].missed);
  Judge(10.151);
  EXPECT_TRUE(g_RhythmChart.notes[0].missed);
  EXPECT_EQ(g_Rhythm.nStreak, 0);
  EXPECT_EQ(g_Rhythm.dSinceMiss, 0.0);
  Judge(10.209);
  EXPECT_FALSE(g_RhythmChart.notes[1].missed);
  Judge(10.211);
  EXPECT_TRUE(g_RhythmChart.notes[1].missed);
  g_Rhythm.dSinceMiss = 0.25;
  Judge(11.011);
  EXPECT_FALSE(g_RhythmChart.notes[2].missed) << "the short window lasts 0.25 s";
}

// Pausing at 10 s and resuming plays on from 8 s; pausing again at 9 s plays on from 8 s again.
TEST_F(RhythmPlayTest, AResumeRewindsTwoSecondsBeforeTheLaterPausePoint) {
  StartSong("lanes_of_glass.chart", "lanes_of_glass.ogg");
  const auto streamSeconds = [] {
    const SoundHandle song = g_Rhythm.hSongStream;
    return kit::BASS_ChannelBytes2Seconds(song, kit::BASS_ChannelGetPosition(song, kit::kAudioPosByte));
  };
  g_RhythmChart.notes[0].missed = 1;
  for (double pauseAt : {10.0, 9.0}) {
    SCOPED_TRACE(pauseAt);
    g_Rhythm.dSongTime = pauseAt;
    ToggleRhythmPause();
    EXPECT_TRUE(g_Rhythm.bRhythmPaused);
    EXPECT_EQ(g_Rhythm.dPausedSongTime, 10.0);
    EXPECT_TRUE(g_RhythmChart.notes[0].passed) << "a missed note is no longer drawn";
    ToggleRhythmPause();
    EXPECT_FALSE(g_Rhythm.bRhythmPaused);
    EXPECT_EQ(g_Rhythm.dSongTime, 8.0);
    EXPECT_NEAR(streamSeconds(), 8.0, 1e-3);
  }
}

// A next note 5.5 s ahead starts a countdown that shows 6, then 5 and so on down to 2, and is gone 1 s before it.
TEST_F(RhythmPlayTest, ALongGapIsCountedDown) {
  const struct {
    double gap;
    std::vector<std::string> shown;
  } cases[] = {{5.5, {"6", "5", "4", "3", "2"}}, {4.0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    WriteGameFile("VelmoraAssets/gh/gap.chart",
                  "[Song]\r\n{\r\n  Resolution = 192\r\n}\r\n[SyncTrack]\r\n{\r\n  0 = B 60000\r\n}\r\n"
                  "[ExpertSingle]\r\n{\r\n  " + std::to_string(static_cast<int>(c.gap * 192)) + " = N 0 0\r\n}\r\n");
    StartSong("gap.chart", "lanes_of_glass.ogg");
    std::vector<std::string> shown;
    for (int frame = 0; frame < 7 * kFps; ++frame) {
      RunFrames(1);
      for (const std::string& text : sim::DrawnTexts())
        if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0])) && (shown.empty() || shown.back() != text))
          shown.push_back(text);
    }
    EXPECT_EQ(shown, c.shown);
    EndRhythmGame(true);
  }
}

TEST_F(RhythmPlayTest, AScriptedPerfectRunScoresEveryNote) {
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  FindAchievement("guitarhero_fc")->done = false;
  FindAchievement("play_minigame")->done = false;
  kScreenFrameLimit.Write(kScreenRecord, 30);
  StartSong("velmora_sunrise.chart", "velmora_sunrise.wav");
  const size_t total = g_RhythmChart.notes.size();
  ASSERT_EQ(total, 32u);
  RunFrames(1);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 9999);
  EXPECT_EQ(kCodePause.Read(), 1);
  EXPECT_EQ(kShowHud.Read(), 0);
  PlayScripted(total);

  // The song's end shows its table with the result.
  ASSERT_TRUE(g_RhythmChart.scores->shown);
  EXPECT_EQ(CountHitNotes(), 32);
  EXPECT_EQ(g_Rhythm.nBestStreak, 32);
  EXPECT_TRUE(g_Rhythm.bRhythmGameRunning);
  std::snprintf(g_RhythmChart.scores->name, sizeof g_RhythmChart.scores->name, "Bot");
  PressKey(kVkReturn);
  RunFrames(1);
  EXPECT_NE(ReadGameFile("Velmora/velmora_sunrise.wav.Scores.ini").find("Name=Bot\r\nPoints=32\r\nPoints2=32"),
            std::string::npos);
  PressKey(kVkReturn);
  RunFrames(1);
  EXPECT_FALSE(g_Rhythm.bRhythmGameRunning);
  EXPECT_EQ(kScreenFrameLimit.Read(kScreenRecord), 30);
  EXPECT_TRUE(g_bRewardPending) << "the reward picker holds the world now";
  EXPECT_EQ(g_nRewardMs, 3200);
  EXPECT_EQ(g_RewardGameName, "Guitar Hero 32/32 Hit, 100% (100% score multiplier)");
  EXPECT_TRUE(FindAchievement("guitarhero_fc")->done);
  EXPECT_TRUE(FindAchievement("play_minigame")->done);
}

TEST_F(RhythmPlayTest, AScriptedPoorRunIsPunished) {
  g_bChaosEnabled = true;
  StartSong("velmora_sunrise.chart", "velmora_sunrise.wav");
  PlayScripted(9);  // 9 of 32: 28 %
  ASSERT_TRUE(g_RhythmChart.scores->shown);
  EXPECT_EQ(CountHitNotes(), 9);
  std::snprintf(g_RhythmChart.scores->name, sizeof g_RhythmChart.scores->name, "Bot");
  PressKey(kVkReturn);
  RunFrames(1);
  PressKey(kVkReturn);
  RunFrames(1);
  EXPECT_FALSE(g_Rhythm.bRhythmGameRunning);
  EXPECT_FALSE(g_bRewardPending) << "900 ms is below a reward";
  EXPECT_TRUE(Running("Forced Geoguessr"));
}

TEST_F(RhythmPlayTest, ResultsByHitsModeAndQuit) {
  struct Case {
    int hits, total;
    bool tapOnly, quit;
    int rewardMs;  // 0: no reward
    const char* text;
    const char* achievement;  // unlocked, or null
    const char* punishment;   // started, or null
  } const cases[] = {
      {9, 9, false, false, 0, nullptr, "guitarhero_fc", nullptr},
      {10, 10, false, false, 1000, "Guitar Hero 10/10 Hit, 100% (100% score multiplier)", "guitarhero_fc", nullptr},
      {20, 20, true, false, 1000, "Guitar Hero 20/20 Hit, 100% (50% score multiplier)", "guitarhero_fc", nullptr},
      {399, 400, false, false, 39900, "Guitar Hero 399/400 Hit, 99% (100% score multiplier)", "guitarhero_minus1", nullptr},
      {29, 100, false, false, 2900, "Guitar Hero 29/100 Hit, 29% (100% score multiplier)", nullptr, "Forced Geoguessr"},
      {30, 100, false, false, 3000, "Guitar Hero 30/100 Hit, 30% (100% score multiplier)", nullptr, nullptr},
      {80, 100, false, true, 0, nullptr, nullptr, "Forced Geoguessr"},
      {0, 0, false, false, 0, nullptr, nullptr, nullptr},
  };
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hits) + "/" + std::to_string(c.total));
    for (const char* id : {"guitarhero_fc", "guitarhero_minus1", "play_minigame"}) FindAchievement(id)->done = false;
    std::vector<CChartNote> notes(c.total, Note(1, "G"));
    for (int i = 0; i < c.hits; ++i) notes[i].hit = 1;
    SetNotes(notes);
    g_RhythmChart.scores.reset();
    g_bTapNotesOnly = c.tapOnly;
    g_Rhythm = {.bRhythmGameRunning = 1, .bRhythmQuitByUser = c.quit};
    EndRhythmGame(false);
    EXPECT_EQ(FindAchievement("play_minigame")->done, !c.quit);
    EXPECT_EQ(g_bRewardPending != 0, c.rewardMs != 0);
    if (c.rewardMs != 0) {
      EXPECT_EQ(g_nRewardMs, c.rewardMs);
      EXPECT_EQ(g_RewardGameName, c.text);
    }
    for (const char* id : {"guitarhero_fc", "guitarhero_minus1"})
      EXPECT_EQ(FindAchievement(id)->done, c.achievement != nullptr && std::string(c.achievement) == id) << id;
    // "Kill Player" stands in when "Forced Geoguessr" cannot run (as right after the case before started it).
    EXPECT_EQ(Running("Forced Geoguessr") || Running("Kill Player"), c.punishment != nullptr);
    for (CActiveEffectSlot& slot : g_ActiveEffects) slot.EndEffect();
    CloseRewardMenu();
  }
}

// The queue of one frame's highway at song time 9.5: the fretboard, the five buttons (the held one pressed, the
// hit one flashing), then a green note 0.5 s ahead and a yellow hopo 0.8 s ahead, a tap note at half alpha.
TEST_F(RhythmPlayTest, TheHighwayIsQueuedInPerspective) {
  ASSERT_TRUE(LoadRhythmTextures());
  SetNotes({Note(10, "G"), Note(10.3, "Y", true), Note(10.5, "B", false, true), Note(20, "R")});
  g_Rhythm.bRhythmTitleMenu = 0;
  Hold(1, 1);
  g_Rhythm.adFretFlash[2] = 0.1 + GetRhythmFrameDelta();
  g_Rhythm.dSongTime = 9.5;
  ClearQueuedImages();
  DrawFretboard();
  DrawFretButtons();
  Judge(9.5);

  struct Image {
    eRhythmTexture texture;
    float cx, cy, width;
    int red, green, blue, alpha;
  };
  const float w = 4.0f / 3.0f;  // 16:9 laid out on a 4:3 screen
  const auto buttonX = [&](int c) { return 0.5f - w * 0.152f + w * 0.076f * c; };
  // At 0.5 s ahead: progress 0.3125; at 0.8 s: 0.104; at 1.0 s: 0.
  const auto at = [&](int column, float p) {
    const float s = 0.021f + 0.055f * p;
    return std::pair{0.5f + w * (column - 2) * s, 0.4f + 0.48f * p};
  };
  const float p1 = 0.3125f, p2 = 0.5f * 0.2f + 0.5f * 0.008f;
  std::vector<Image> want = {{kTexFretboard, 0.5f, 0.5f, 2 * w * 0.5f, 255, 255, 255, 255}};
  const int colours[5][3] = {{0, 138, 13}, {255, 0, 0}, {255, 252, 0}, {0, 0, 255}, {255, 120, 0}};
  for (int c = 0; c < 5; ++c) {
    const float bw = 4 * 0.03f * 0.75f;
    want.push_back({kTexButton, buttonX(c), 0.88f, bw, 255, 255, 255, 255});
    want.push_back({kTexButtonMask, buttonX(c), 0.88f, bw, colours[c][0], colours[c][1], colours[c][2], 255});
    want.push_back({kTexButtonPressed, buttonX(c), 0.88f, bw, colours[c][0], colours[c][1], colours[c][2], c == 0 ? 255 : 0});
    if (c == 2) want.push_back({kTexFlash, buttonX(c), 0.88f, bw, 255, 255, 255, 127});
  }
  const auto gem = [&](int column, float p, bool hopo, int alpha) {
    const auto [x, y] = at(column, p);
    const float size = 4 * (0.007f + 0.023f * p) * 0.75f;
    want.push_back({kTexGem, x, y, size, 255, 255, 255, alpha});
    want.push_back({kTexGemMask, x, y, size, colours[column][0], colours[column][1], colours[column][2], alpha});
    if (hopo) want.push_back({kTexHalo, x, y, size, 255, 255, 255, alpha});
  };
  gem(0, p1, false, 255);
  gem(2, p2, true, 255);
  // The tap note 1.0 s ahead stands at the horizon; the red one 10.5 s ahead is not on the highway yet.
  gem(3, 0.0f, false, 127);

  ASSERT_EQ(g_nQueuedImages, static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const CQueuedImage& got = g_aQueuedImages[i];
    EXPECT_EQ(got.texture, g_apRhythmTextures[want[i].texture]);
    EXPECT_NEAR((got.left + got.right) / 2, want[i].cx, 1e-4);
    EXPECT_NEAR(got.right - got.left, want[i].width, 1e-4);
    if (want[i].texture != kTexFretboard) {
      EXPECT_NEAR((got.top + got.bottom) / 2, want[i].cy, 1e-4);
    }
    EXPECT_EQ(got.red, want[i].red);
    EXPECT_EQ(got.green, want[i].green);
    EXPECT_EQ(got.blue, want[i].blue);
    EXPECT_NEAR(got.alpha, want[i].alpha, 1);
  }
}

}  // namespace
