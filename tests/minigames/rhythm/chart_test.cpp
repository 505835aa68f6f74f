// The rhythm game's charts as a player downloads them: .chart files in the game folder loaded for the selected
// song, their notes, chords, hammer-ons, taps and open notes, the tempo map, and lines that do not scan.
#include "minigames/rhythm/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/audio.h"
#include "minigames/rhythm/song_list.h"
#include "tests/support/sim_fixture.h"

namespace {

// The path is relative to the game folder. The test of the overlong tempo map expects this same
// path in its log message, so change both together.
constexpr const char* kChartFile = "VelmoraAssets/gh/test.chart";

// A chart at resolution 192 and 120 beats a minute (384 ticks a second) with these note lines.
std::string Chart(const std::string& noteLines, const std::string& syncTrack = "  0 = TS 4\r\n  0 = B 120000\r\n",
                  const std::string& song = "  Resolution = 192\r\n  Offset = 0\r\n") {
  // The resolution and the tempo map stand ahead of the notes, because the reader needs both by
  // the time it meets a note line. The HardSingle note is a decoy: at 384 ticks a second, tick 96
  // would read "0.25s Y", which no expected list holds, so a reader that took more than
  // ExpertSingle would fail the comparisons.
  return "[Song]\r\n{\r\n  Name = \"Test\"\r\n" + song + "}\r\n[SyncTrack]\r\n{\r\n" + syncTrack +
         "}\r\n[Events]\r\n{\r\n  0 = E \"section Intro\"\r\n}\r\n[ExpertSingle]\r\n{\r\n" + noteLines +
         "}\r\n[HardSingle]\r\n{\r\n  96 = N 2 0\r\n}\r\n";
}

// "1s GR chord hopo": the time, the chart's frets (G R Y B O, lane 4 - fret) and the kind flags.
std::string Describe(const CChartNote& note) {
  char time[32];
  // %g keeps six significant digits, which is how the expected texts are rounded: tick 389 is 389
  // / 384 = 1.0130208 s and reads "1.01302s".
  std::snprintf(time, sizeof time, "%gs ", BeatsToSeconds(note.time));
  std::string text = time;
  // Letters come out in fret order, whatever order the note lines had. Green sits on lane 4 and
  // orange on lane 0, hence the reversed index.
  for (int fret = 0; fret < 5; ++fret)
    if (note.fret[4 - fret]) text += "GRYBO"[fret];
  // The expected texts rely on this fixed order of open, chord, hopo, tap. An open note has no
  // fret letters, so its word follows the time directly: "1s open".
  if (note.open) text += "open";
  if (note.chord) text += " chord";
  if (note.hopo) text += " hopo";
  if (note.tap) text += " tap";
  return text;
}

// The notes are listed as the chart stores them, without sorting here, so comparing the lists also
// checks the order the load leaves.
std::vector<std::string> Notes() {
  std::vector<std::string> out;
  for (const CChartNote& note : g_RhythmChart.notes) out.push_back(Describe(note));
  return out;
}

// The charts under test are real files in the simulated game folder and reach the reader through
// the same globals the game uses. Results are read back from g_RhythmChart, which each load fills
// anew.
class ChartTest : public testing_support::SimTest {
 protected:
  // The song list's selection, then the load the song's start makes.
  void Load(const std::string& chart) {
    // LoadSongChart takes no arguments, so the file and both globals must be in place before the
    // call. No test.ogg is written here: the load only needs its name.
    WriteGameFile(kChartFile, chart);
    g_sChartPath = kChartFile;
    g_sSelectedSongFile = "test.ogg";
    LoadSongChart();
  }
};

// One chart's note lines, and the texts Describe must give for them in stored order.
struct NoteCase {
  const char* what;
  const char* lines;
  std::vector<std::string> notes;
};

TEST_F(ChartTest, NoteLinesGiveTheirNotes) {
  // Times are tick / 384, so tick 448 gives 1.16667 s. In the lines that do not scan, 4294967296
  // is 2^32: cut to 32 bits it would become fret 0 and add a false "1s G". The checks after the
  // loop read the chart of the last case, so a case added at the end must also have blue as its
  // second note.
  const NoteCase cases[] = {
      {"one note", "  384 = N 0 0\r\n", {"1s G"}},
      {"fret f lies on lane 4 - f; the sustain is not used",
       "  384 = N 0 0\r\n  768 = N 1 100\r\n  1152 = N 2 0\r\n  1536 = N 3 0\r\n  1920 = N 4 0\r\n",
       {"1s G", "2s R", "3s Y", "4s B", "5s O"}},
      {"3 ticks apart: one chord on the first tick", "  384 = N 0 0\r\n  387 = N 1 0\r\n", {"1s GR chord"}},
      {"5 ticks apart: two notes", "  384 = N 0 0\r\n  389 = N 1 0\r\n", {"1s G", "1.01302s R hopo"}},
      {"64 ticks after on another lane: hopo", "  384 = N 0 0\r\n  448 = N 1 0\r\n", {"1s G", "1.16667s R hopo"}},
      {"65 ticks after: no hopo", "  384 = N 0 0\r\n  449 = N 1 0\r\n", {"1s G", "1.16927s R"}},
      {"never an automatic hopo on the same lane", "  384 = N 0 0\r\n  400 = N 0 0\r\n", {"1s G", "1.04167s G"}},
      {"a chord is never an automatic hopo", "  384 = N 0 0\r\n  400 = N 1 0\r\n  400 = N 2 0\r\n",
       {"1s G", "1.04167s RY chord"}},
      {"a forced marker after a chord's frets makes a hopo chord",
       "  384 = N 0 0\r\n  384 = N 1 0\r\n  384 = N 5 0\r\n", {"1s GR chord hopo"}},
      {"a forced marker turns a hopo off", "  384 = N 0 0\r\n  400 = N 1 0\r\n  400 = N 5 0\r\n", {"1s G", "1.04167s R"}},
      {"a tap marker makes a tap note and clears its hopo",
       "  384 = N 0 0\r\n  384 = N 1 0\r\n  384 = N 5 0\r\n  384 = N 6 0\r\n", {"1s GR chord tap"}},
      {"markers on a tick without a note change nothing", "  384 = N 0 0\r\n  768 = N 5 0\r\n  1152 = N 6 0\r\n",
       {"1s G"}},
      {"a marker before its tick's frets does nothing", "  384 = N 0 0\r\n  768 = N 6 0\r\n  768 = N 1 0\r\n",
       {"1s G", "2s R"}},
      {"an open note", "  384 = N 7 0\r\n", {"1s open"}},
      {"an open note on a tick with a note is dropped, and the next note compares with lane 7",
       "  384 = N 4 0\r\n  384 = N 7 0\r\n  400 = N 4 0\r\n", {"1s O", "1.04167s O hopo"}},
      {"the first note on tick 0 is kept", "  0 = N 2 0\r\n  2 = N 3 0\r\n", {"0s YB chord"}},
      {"notes out of order in the file are sorted", "  768 = N 1 0\r\n  384 = N 0 0\r\n", {"1s G", "2s R"}},
      {"a note before the first tempo event lies before it", "  -384 = N 0 0\r\n", {"-1s G"}},
      {"lines that do not scan are skipped one by one",
       "  384 = N\r\n  x = N 0 0\r\n  384 N 0 0\r\n  384 = E solo\r\n  384 = S 2 100\r\n  384 = N 9 0\r\n"
       "  384 = N -1 0\r\n  99999999999 = N 0 0\r\n  384 = N 4294967296 0\r\n\r\n  768 = N 2 0\r\n",
       {"2s Y"}},
      {"blanks as an editor leaves them", "\t768\t=\tN   2\t0\r\n1152=N 3 0\n", {"2s Y", "3s B"}},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Chart(c.lines));
    EXPECT_EQ(Notes(), c.notes);
  }
  // Still the chart of the last case, whose second note is the blue one at tick 1152.
  EXPECT_EQ(g_RhythmChart.notes[1].fret[1], 1) << "blue (fret 3) is lane 1";
  // This stays 1.0 although a beat at 120 a minute lasts 0.5 s; the tempo does not show up in this
  // value.
  EXPECT_EQ(g_RhythmChart.secondsPerBeat, 1.0);
  EXPECT_EQ(g_RhythmChart.songFile, "test.ogg");
}

// The number of stored events is checked apart from the times, since two events on one tick are
// both kept while only the later one sets the speed.
struct TempoCase {
  const char* what;
  const char* syncTrack;
  const char* notes;
  std::vector<std::string> expected;
  size_t tempoEvents;
};

TEST_F(ChartTest, TheTempoMapTimesTheNotes) {
  // B values are thousandths of a beat per minute. In the first case 384 ticks at 120 take 1 s and
  // the next 192 at 60, which is 192 ticks a second, take another, so tick 576 lies at 2 s. In the
  // last case tick 192 is 0 s, tick 576 is 1 s, and 192 more ticks at 60 end at 2 s.
  const TempoCase cases[] = {
      {"a tempo change", "  0 = B 120000\r\n  384 = B 60000\r\n", "  576 = N 0 0\r\n", {"2s G"}, 2},
      {"events out of order are sorted", "  384 = B 60000\r\n  0 = B 120000\r\n", "  576 = N 0 0\r\n", {"2s G"}, 2},
      {"time signatures and anchors add no event", "  0 = TS 4\r\n  0 = TS 3 3\r\n  0 = A 500000\r\n  0 = B 240000\r\n",
       "  384 = N 0 0\r\n", {"0.5s G"}, 1},
      {"a tempo of zero or less is left out", "  0 = B 120000\r\n  192 = B 0\r\n  288 = B -60000\r\n",
       "  576 = N 0 0\r\n", {"1.5s G"}, 1},
      {"the later of two events on one tick wins", "  0 = B 60000\r\n  0 = B 120000\r\n", "  384 = N 0 0\r\n", {"1s G"}, 2},
      {"a first event after tick 0 starts at 0 s", "  192 = B 120000\r\n  576 = B 60000\r\n", "  768 = N 0 0\r\n",
       {"2s G"}, 2},
  };
  for (const TempoCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Chart(c.notes, c.syncTrack));
    EXPECT_EQ(Notes(), c.expected);
    EXPECT_EQ(g_RhythmChart.tempos.size(), c.tempoEvents);
  }
  // A map of three events as the load leaves it.
  Load(Chart("  576 = N 0 0\r\n", "  0 = B 120000\r\n  384 = B 60000\r\n  768 = B 240000\r\n"));
  // An assertion that ends the test, because the lines below index the events.
  ASSERT_EQ(g_RhythmChart.tempos.size(), 3u);
  EXPECT_EQ(g_RhythmChart.tempos[1].bpm, 60.0);
  EXPECT_EQ(g_RhythmChart.tempos[1].startSeconds, 1.0);
  // The second event starts at 1 s and its 384 ticks at 60 beats a minute last 2 s, so the third
  // starts at 3 s.
  EXPECT_EQ(g_RhythmChart.tempos[2].startSeconds, 3.0);
  // 960 - 768 = 192 ticks at 240 beats a minute, or 768 ticks a second, add 0.25 s to the third
  // event's 3 s.
  EXPECT_EQ(TickToSeconds(960), 3.25f);
  EXPECT_EQ(FindTempoIndex(383), 0);
  // An event governs its own tick: 383 still belongs to the first, 384 to the second.
  EXPECT_EQ(FindTempoIndex(384), 1);
  EXPECT_EQ(FindTempoIndex(100000), 2);
  // A tick before the first event gives index 0 and not -1, so the result can index the map.
  EXPECT_EQ(FindTempoIndex(-5), 0);
}

// A tempo map over several sections, its events in order or not, gives the times one section gives.
TEST_F(ChartTest, ATempoMapSplitOverSectionsGivesTheSameTimes) {
  const std::string notes = "  200 = N 0 0\r\n  700 = N 1 0\r\n  1000 = N 2 0\r\n  1500 = N 3 0\r\n";
  Load(Chart(notes, "  0 = B 120000\r\n  300 = B 90000\r\n  600 = B 150000\r\n  900 = B 200000\r\n"));
  // Kept as texts, because the next load replaces the chart.
  const std::vector<std::string> oneSection = Notes();
  const std::string inOrder = "[SyncTrack]\r\n{\r\n  0 = B 120000\r\n  300 = B 90000\r\n}\r\n"
                              "[SyncTrack]\r\n{\r\n  600 = B 150000\r\n}\r\n[SyncTrack]\r\n{\r\n  900 = B 200000\r\n}\r\n";
  // Tick 300 arrives after 600 and belongs before it, so sorting each section by itself is not
  // enough. The later start times change too: tick 600 lies at 1.5625 s without that event, and at
  // about 1.823 s with it.
  const std::string outOfOrder = "[SyncTrack]\r\n{\r\n  600 = B 150000\r\n  0 = B 120000\r\n}\r\n"
                                 "[SyncTrack]\r\n{\r\n  900 = B 200000\r\n  300 = B 90000\r\n}\r\n";
  for (const std::string& sections : {inOrder, outOfOrder}) {
    Load("[Song]\r\n{\r\n  Resolution = 192\r\n}\r\n" + sections + "[ExpertSingle]\r\n{\r\n" + notes + "}\r\n");
    EXPECT_EQ(Notes(), oneSection);
  }
}

TEST_F(ChartTest, SongValuesAndChartsWithoutTempoOrResolution) {
  Load(Chart("  384 = N 0 0\r\n", "  0 = B 120000\r\n", "  Offset = 0.25\r\n  Resolution = 480\r\n"));
  EXPECT_EQ(g_RhythmChart.offset, 0.25);
  EXPECT_EQ(g_RhythmChart.resolution, 480);
  // 480 ticks a beat at 120 beats a minute are 960 a second, and 384 / 960 = 0.4. The offset of
  // 0.25 is kept in the chart but not added to the note's time.
  EXPECT_EQ(Notes(), std::vector<std::string>{"0.4s G"});

  // An offset that is no time, a resolution that divides nothing: not taken.
  Load(Chart("  384 = N 0 0\r\n", "  0 = B 120000\r\n",
             "  Resolution = 192\r\n  Offset = nan\r\n  Resolution = 0\r\n  Resolution = -5\r\n"));
  // The chart before left 0.25, so 0.0 also shows that a load does not inherit the last offset.
  EXPECT_EQ(g_RhythmChart.offset, 0.0);
  EXPECT_EQ(g_RhythmChart.resolution, 192);
  EXPECT_EQ(Notes(), std::vector<std::string>{"1s G"});

  // Without a tempo or a resolution before them the notes are not read; the song still plays.
  Load(Chart("  384 = N 0 0\r\n", ""));
  EXPECT_TRUE(g_RhythmChart.notes.empty());
  Load(Chart("  384 = N 0 0\r\n", "  0 = B 120000\r\n", "  Offset = 1\r\n"));
  EXPECT_TRUE(g_RhythmChart.notes.empty());
  EXPECT_EQ(g_RhythmChart.offset, 1.0);

  // A chart that is missing loads no notes.
  g_sChartPath = "VelmoraAssets/gh/missing.chart";
  // Called directly, since Load would write a chart and point the path back at it. The previous
  // chart left one tempo event and an offset of 1, and both must be gone.
  LoadSongChart();
  EXPECT_TRUE(g_RhythmChart.notes.empty());
  EXPECT_TRUE(g_RhythmChart.tempos.empty());
  EXPECT_EQ(g_RhythmChart.offset, 0.0);
}

TEST_F(ChartTest, NotesPastTheSongsEndAreTrimmed) {
  // This loads notes at 1, 2, 3 and 4 s; the open note shares tick 1152 with a fret and is
  // dropped.
  Load(Chart("  384 = N 0 0\r\n  768 = N 1 0\r\n  1152 = N 2 0\r\n  1152 = N 7 0\r\n  1536 = N 2 0\r\n"));
  g_RhythmChart.notes.push_back(g_RhythmChart.notes.back());  // two equal late notes
  g_dSongLength = 2.0;
  TrimNotesPastSongEnd();
  // The note at exactly 2 s, the song's length, stays; only later ones go.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"1s G", "2s R"}));
  g_dSongLength = -1;  // a song whose audio did not open
  TrimNotesPastSongEnd();
  EXPECT_TRUE(g_RhythmChart.notes.empty());
}

TEST_F(ChartTest, TapOnlyModeMakesEveryNoteButOpenOnesATapAndNoneAHopo) {
  Load(Chart("  384 = N 0 0\r\n  400 = N 1 0\r\n  768 = N 7 0\r\n"));
  ASSERT_EQ(Notes(), (std::vector<std::string>{"1s G", "1.04167s R hopo", "2s open"}));
  // A reference to the loaded notes: IsTap and IsHopo consult g_bTapNotesOnly when called, so the
  // same notes answer differently once it is set, without another load.
  const auto& n = g_RhythmChart.notes;
  EXPECT_FALSE(n[0].IsTap());
  EXPECT_TRUE(n[1].IsHopo());
  g_bTapNotesOnly = 1;
  EXPECT_TRUE(n[0].IsTap());
  EXPECT_TRUE(n[1].IsTap());
  EXPECT_FALSE(n[2].IsTap());
  EXPECT_FALSE(n[1].IsHopo());
  // The switch is a global, so it is put back once the checks are done.
  g_bTapNotesOnly = 0;
}

// A made-up chart that closes an out-of-order tempo map again and again between its notes: the reader stops taking
// tempo changes once sorting them would cost the square of the chart, says so in the log, and reads the notes.
TEST_F(ChartTest, AChartSortingItsTempoMapAgainAndAgainStillLoads) {
  std::string chart = "[Song]\r\n{\r\n  Resolution = 192\r\n}\r\n[SyncTrack]\r\n{\r\n  0 = B 120000\r\n}\r\n";
  // Each round puts a tempo event ahead of all earlier ones (-1, -2, -3 and so on) and then a
  // note, so the map is out of order again whenever notes resume. Sorting it afresh in all 10000
  // rounds would touch some 50 million events.
  for (int i = 0; i < 10000; ++i)
    chart += "[SyncTrack]\r\n  -" + std::to_string(i + 1) + " = B 120000\r\n[ExpertSingle]\r\n  " +
             std::to_string(384 * (i + 1)) + " = N 0 0\r\n}\r\n";
  Load(chart);
  EXPECT_EQ(g_RhythmChart.notes.size(), 10000u);
  // The file holds 10001 tempo events, so a smaller count proves that some were refused, while the
  // note count above shows that no note was lost with them.
  EXPECT_LT(g_RhythmChart.tempos.size(), 10000u);
  EXPECT_NE(ReadGameFile("VelmoraLog.txt").find("Chart VelmoraAssets/gh/test.chart: too many tempo changes out of order"),
            std::string::npos);
}

// The shipped songs as the song select picks them: every chart loads with its tempo map, and every note lies
// within its song's audio, so the trim the song's start makes removes none.
TEST_F(ChartTest, TheSampleSongsLoadWithinTheirAudio) {
  std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets", GameDir() / "VelmoraAssets",
                        std::filesystem::copy_options::recursive);
  // The audio library must be initialised before the streams below can be opened.
  ASSERT_TRUE(kit::BASS_Init(-1, 44100, 0, nullptr, nullptr));
  LoadSongList();
  // The loop selects songs 0 to 2, so it needs exactly this list.
  ASSERT_EQ(g_vSongList.size(), 3u);
  // Rows follow the song list's order, which the name check in the loop confirms. A false flag is
  // checked as strictly as a true one: not one note of that song may have the kind.
  const struct {
    const char* name;
    size_t tempos;
    bool hopos, chords, taps, opens;
  } songs[] = {
      {"Velmora Sunrise", 1, false, true, false, false},
      {"Trennic Drive", 3, true, true, false, false},
      {"Lanes of Glass", 2, true, true, true, true},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(songs[i].name);
    g_nSelectedSong = i;
    // Drawing the list is what carries the selected index over into the chart's song data; the
    // load then works from that selection.
    DrawSongList();
    ASSERT_EQ(g_RhythmChart.songName, songs[i].name);
    LoadSongChart();
    EXPECT_EQ(g_RhythmChart.tempos.size(), songs[i].tempos);
    const auto& notes = g_RhythmChart.notes;
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end(), CompareNoteTimes));
    const auto any = [&](auto flag) { return std::any_of(notes.begin(), notes.end(), flag); };
    EXPECT_EQ(any([](const CChartNote& n) { return n.hopo != 0; }), songs[i].hopos);
    EXPECT_EQ(any([](const CChartNote& n) { return n.chord != 0; }), songs[i].chords);
    EXPECT_EQ(any([](const CChartNote& n) { return n.tap != 0; }), songs[i].taps);
    EXPECT_EQ(any([](const CChartNote& n) { return n.open != 0; }), songs[i].opens);

    const std::string audio = std::string(kSongFolder) + g_RhythmChart.songFile;
    const kit::AudioStream stream = kit::BASS_StreamCreateFile(false, audio.c_str(), 0, 0, 0);
    ASSERT_NE(stream, 0u) << audio;
    // The trim compares against this global, so it gets the real length of the opened audio,
    // converted from bytes to seconds.
    g_dSongLength = kit::BASS_ChannelBytes2Seconds(stream, kit::BASS_ChannelGetLength(stream, kit::kAudioPosByte));
    EXPECT_GT(g_dSongLength, BeatsToSeconds(notes.back().time));
    EXPECT_LT(g_dSongLength, BeatsToSeconds(notes.back().time) + 3.0) << "the song ends soon after its last note";
    // The count is taken before the trim, because notes refers to the chart's own vector and
    // shrinks with it.
    const size_t count = notes.size();
    TrimNotesPastSongEnd();
    EXPECT_EQ(notes.size(), count);
    kit::BASS_StreamFree(stream);
  }
}

}  // namespace
