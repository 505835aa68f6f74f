// The rhythm game's song list as players write and download it: songs.ini read in key order, incomplete and
// hostile entries skipped, the list drawn with its highlight and description, moved by the arrow keys and d-pad.
#include "minigames/rhythm/song_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/queues.h"
#include "kit/virtual_keys.h"
#include "minigames/rhythm/chart.h"
#include "sim/sim.h"
#include "tests/support/routine_stand_in.h"
#include "tests/support/sim_fixture.h"

namespace {

std::string Song(int i, const std::string& name, const std::string& chart, const std::string& file,
                 const std::string& description = "") {
  const std::string key = "Song" + std::to_string(i);
  std::string lines;
  if (!name.empty()) lines += key + "Name=" + name + "\r\n";
  if (!chart.empty()) lines += key + "Chart=" + chart + "\r\n";
  if (!file.empty()) lines += key + "File=" + file + "\r\n";
  if (!description.empty()) lines += key + "Desc=" + description + "\r\n";
  return lines;
}

std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  for (const CSongEntry& e : g_vSongList) names.push_back(e.name);
  return names;
}

struct DrawnText {
  std::string text;
  float x, y, scale;
  int grey;
  bool centred;
};

std::vector<DrawnText> QueuedTexts() {
  std::vector<DrawnText> out;
  for (int i = 0; i < g_nQueuedTexts; ++i) {
    const CQueuedText& t = g_aQueuedTexts[i];
    out.push_back({t.text, t.x, t.y, t.scaleY, t.colour.red, t.centre != 0});
  }
  return out;
}

class SongListTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::SetPadConnected(1, true);  // answering from the first frame, before the module's retry timer starts
    RunFrames(1);
    // As the process starts (ctest runs each test in its own; this keeps a run of the whole program honest too).
    g_vSongList.clear();
    g_bSongListPending = 1;
    g_nSelectedSong = 0;
  }
  void WriteSongList(const std::string& songs) { WriteGameFile(kSongListFile, "[SongList]\r\n" + songs); }
  struct SongCase {
    const char* chart;
    const char* file;
    bool listed;
  };
  // A list of one song a case: the listed cases alone come out, each other one skipped with `reason` in the log.
  template <size_t N>
  void ExpectListedOrSkipped(const SongCase (&cases)[N], const std::string& reason) {
    std::string songs;
    std::vector<std::string> listed;
    for (size_t i = 0; i < N; ++i) {
      songs += Song(static_cast<int>(i), "Song " + std::to_string(i), cases[i].chart, cases[i].file);
      if (cases[i].listed) listed.push_back("Song " + std::to_string(i));
    }
    WriteSongList(songs);
    LoadSongList();
    EXPECT_EQ(ListedNames(), listed);
    const std::string log = ReadGameFile("VelmoraLog.txt");
    for (size_t i = 0; i < N; ++i) {
      const std::string line = "VelmoraAssets/gh/songs.ini: Song" + std::to_string(i) + " skipped: " + reason + "\n";
      EXPECT_EQ(log.find(line) == std::string::npos, cases[i].listed) << cases[i].chart << " " << cases[i].file;
    }
  }
  // One frame of the list on an empty text queue; `key` is pressed for it, and released in the next frame.
  std::vector<DrawnText> DrawWith(int key = 0) {
    if (key) sim::KeyDown(key);
    RunFrames(1);
    ClearQueuedTexts();
    DrawSongList();
    const std::vector<DrawnText> texts = QueuedTexts();
    if (key) {
      sim::KeyUp(key);
      RunFrames(1);
    }
    return texts;
  }
};

TEST_F(SongListTest, SongsAreListedInKeyOrderAndIncompleteEntriesSkipped) {
  WriteSongList(Song(2, "Second", "b.chart", "b.ogg", "The second song") + Song(0, "First", "a.chart", "a.wav") +
                Song(3, "No chart", "", "c.ogg") + Song(4, "", "d.chart", "d.ogg") + Song(5, "No file", "e.chart", "") +
                "Song01Name=Leading zero\r\nSong01Chart=f.chart\r\nSong01File=f.ogg\r\n" +
                Song(511, "Last", "songs/z.chart", "z.ogg") + Song(512, "Beyond", "y.chart", "y.ogg") +
                "[Other]\r\n" + Song(1, "Other section", "x.chart", "x.ogg"));
  ASSERT_EQ(g_bSongListPending, 1);
  LoadSongList();
  EXPECT_EQ(g_bSongListPending, 0);
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"First", "Second", "Last"}));
  EXPECT_EQ(g_vSongList[0].chartPath, "VelmoraAssets/gh/a.chart");
  EXPECT_EQ(g_vSongList[0].file, "a.wav");
  EXPECT_EQ(g_vSongList[0].description, "");
  EXPECT_EQ(g_vSongList[1].description, "The second song");
  EXPECT_EQ(g_vSongList[2].chartPath, "VelmoraAssets/gh/songs/z.chart");

  // The list is read once per process.
  WriteSongList(Song(0, "Edited", "a.chart", "a.wav"));
  LoadSongList();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"First", "Second", "Last"}));
}

TEST_F(SongListTest, WithoutTheFileOrItsSectionTheListStaysEmpty) {
  LoadSongList();
  EXPECT_EQ(g_bSongListPending, 0);
  EXPECT_TRUE(g_vSongList.empty());
  EXPECT_TRUE(DrawWith(kVkDown).empty());
  EXPECT_EQ(g_nSelectedSong, 0);
}

TEST_F(SongListTest, AListWithoutItsSectionIsNotRead) {
  WriteGameFile(kSongListFile, "[Songs]\r\n" + Song(0, "First", "a.chart", "a.wav"));
  LoadSongList();
  EXPECT_TRUE(g_vSongList.empty());
}

// Names of downloaded lists are joined into the paths the game reads (the chart) and writes (the score file).
TEST_F(SongListTest, ChartsAndFilesOutsideTheSongFolderAreSkippedWithALogLine) {
  const SongCase cases[] = {
      {"good.chart", "good.ogg", true},
      {"sub/folder/song.chart", "sub\\song.ogg", true},
      {"a..b.chart", "..song.ogg", true},
      {"../../Trennic.ini", "x.ogg", false},
      {"x.chart", "../../Trennic.ini", false},
      {"sub\\..\\..\\x.chart", "x.ogg", false},
      {"x.chart", "sub/../../../x", false},
      {"/etc/passwd", "x.ogg", false},
      {"x.chart", "\\Windows\\x.ogg", false},
      {"C:\\Windows\\win.ini", "x.ogg", false},
      {"x.chart", "C:song.ogg", false},
      {"x.chart", "song.ogg:stream", false},
      {"... /x.chart", "x.ogg", false},
      {"x.chart", "sub/.. /x.ogg", false},
      {"x.chart", "..", false},
  };
  ExpectListedOrSkipped(cases, "its chart or file leaves the song folder");
}

// A chart or song file named after a Windows device would open the device, and the song's score file beside it too:
// such a song is skipped with a log line.
TEST_F(SongListTest, ChartsAndFilesNamingAWindowsDeviceAreSkippedWithALogLine) {
  const SongCase cases[] = {
      {"good.chart", "good.ogg", true},
      {"console.chart", "com10.ogg", true},
      {"x.chart", "sub/nulled.ogg", true},
      {"x.chart", "NUL", false},
      {"x.chart", "nul.ogg", false},
      {"CON.chart", "x.ogg", false},
      {"x.chart", "sub/Com1.ogg", false},
      {"lpt9 .chart", "x.ogg", false},
      {"x.chart", "aux/x.ogg", false},
      {"prn", "x.ogg", false},
      {"x.chart", "sub/CONIN$.ogg", false},
      {"conout$.chart", "x.ogg", false},
  };
  ExpectListedOrSkipped(cases, "its chart or file names a Windows device");
}

TEST_F(SongListTest, TheListIsDrawnCentredWithItsHighlightWhichIsTheSelection) {
  WriteSongList(Song(0, "First", "a.chart", "a.wav") + Song(1, "Second", "b.chart", "b.ogg", "The second song") +
                Song(2, "Third", "c.chart", "c.ogg"));
  LoadSongList();

  std::vector<DrawnText> texts = DrawWith();
  ASSERT_EQ(texts.size(), 3u) << "no description for a song without one";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].text, g_vSongList[i].name);
    EXPECT_FLOAT_EQ(texts[i].x, 0.5f);
    EXPECT_FLOAT_EQ(texts[i].y, 0.1f + 0.04f * i);
    EXPECT_FLOAT_EQ(texts[i].scale, 2.0f);
    EXPECT_TRUE(texts[i].centred);
    EXPECT_EQ(texts[i].grey, i == 0 ? 255 : 127);
  }
  EXPECT_EQ(g_sChartPath, "VelmoraAssets/gh/a.chart");
  EXPECT_EQ(g_sSelectedSongFile, "a.wav");
  EXPECT_EQ(g_RhythmChart.songName, "First");

  texts = DrawWith(kVkDown);
  EXPECT_EQ(g_nSelectedSong, 1);
  EXPECT_EQ(texts[0].grey, 127);
  EXPECT_EQ(texts[1].grey, 255);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[3].text, "The second song");
  EXPECT_FLOAT_EQ(texts[3].x, 0.5f);
  EXPECT_FLOAT_EQ(texts[3].y, 0.77f);
  EXPECT_FLOAT_EQ(texts[3].scale, 2.0f);
  EXPECT_EQ(texts[3].grey, 255);
  EXPECT_EQ(g_sChartPath, "VelmoraAssets/gh/b.chart");
  EXPECT_EQ(g_sSelectedSongFile, "b.ogg");
  EXPECT_EQ(g_RhythmChart.songName, "Second");

  // Held, the key moves once; up from the top wraps to the bottom, down from the bottom to the top.
  sim::KeyDown(kVkDown);
  RunFrames(1);
  DrawSongList();
  RunFrames(1);
  DrawSongList();
  sim::KeyUp(kVkDown);
  RunFrames(1);
  EXPECT_EQ(g_nSelectedSong, 2);
  DrawWith(kVkDown);
  EXPECT_EQ(g_nSelectedSong, 0);
  DrawWith(kVkUp);
  EXPECT_EQ(g_nSelectedSong, 2);
  EXPECT_EQ(g_sSelectedSongFile, "c.ogg");

  // The d-pad of any pad moves it too.
  sim::SetPadState(1, kit::XInputGamepad{sim::kPadUp, 0, 0, 0, 0, 0, 0});
  DrawWith();
  EXPECT_EQ(g_nSelectedSong, 1);
  sim::SetPadState(1, kit::XInputGamepad{sim::kPadDown, 0, 0, 0, 0, 0, 0});
  DrawWith();
  EXPECT_EQ(g_nSelectedSong, 2);
  DrawWith();
  EXPECT_EQ(g_nSelectedSong, 2) << "held, it moves once";
}

TEST_F(SongListTest, ALongListShrinksToEndAboveThreeQuartersOfTheScreen) {
  std::string songs;
  for (int i = 0; i < 20; ++i) songs += Song(i, "Song " + std::to_string(i), "s.chart", "s.ogg");
  WriteSongList(songs);
  LoadSongList();
  const float s = GetSongListScale();
  EXPECT_LT(s, 1.0f);
  EXPECT_LT(0.1f + 0.04f * 20 * s, 0.75f) << "the last row ends above 0.75";
  EXPECT_GE(0.1f + 0.04f * 20 * (s / 0.9f), 0.75f) << "and the scale is the largest step that does";
  const std::vector<DrawnText> texts = DrawWith();
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_FLOAT_EQ(texts[19].y, 0.1f + 0.04f * 19 * s);
  EXPECT_FLOAT_EQ(texts[19].scale, 2.0f * s);

  g_vSongList.resize(16);
  EXPECT_EQ(GetSongListScale(), 1.0f);
}

TEST_F(SongListTest, AListOf100000EntriesLoadsItsFirst512) {
  std::string songs;
  for (int i = 0; i < 100000; ++i) songs += Song(i, "Song " + std::to_string(i), "s.chart", "s.ogg", "A song");
  WriteSongList(songs);
  LoadSongList();
  ASSERT_EQ(g_vSongList.size(), 512u);
  EXPECT_EQ(g_vSongList.back().name, "Song 511");
  EXPECT_FALSE(DrawWith(kVkUp).empty());
  EXPECT_EQ(g_nSelectedSong, 511);
}

// The list as the song select screen shows it, drawn in the HUD step in the rhythm game's place, left in the shots
// folder beside the test program.
TEST_F(SongListTest, Screenshot) {
  sim::Configure({1280, 720, 30});
  WriteSongList(Song(0, "Velmora Sunrise", "velmora_sunrise.chart", "velmora_sunrise.wav") +
                Song(1, "Trennic Drive", "trennic_drive.chart", "trennic_drive.ogg", "Three tempos, and hammer-ons at speed") +
                Song(2, "Lanes of Glass", "lanes_of_glass.chart", "lanes_of_glass.ogg", "Chords, taps, open notes and forced strums"));
  LoadSongList();
  g_nSelectedSong = 1;
  const testing_support::RoutineStandIn<void()> songSelect("UpdateRhythmGame", &DrawSongList);
  RunFrames(1);
  const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "shots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(sim::SaveScreenshot((dir / "song_list.png").string()));
}

}  // namespace
