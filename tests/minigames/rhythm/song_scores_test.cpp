// The rhythm game's song score tables: one per loaded song under Velmora, named after its audio file, holding the
// rows saved there and the fixed rows of the songs that ship them, replaced when the next song loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "minigames/minigame_steps.h"
#include "minigames/rhythm/chart.h"
#include "minigames/rhythm/song_list.h"
#include "minigames/score_table.h"
#include "tests/support/sim_fixture.h"

namespace {

struct Row {
  std::string name;
  int32_t points;
  bool saved;
  bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const CScoreTable& table) {
  std::vector<Row> rows;
  for (const CScoreEntry& e : table.entries) rows.push_back({e.name, e.points, e.saved != 0});
  return rows;
}

class SongScoresTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    std::filesystem::copy(std::string(TRENNIC_SOURCE_DIR) + "/assets/game/VelmoraAssets",
                          GameDir() / "VelmoraAssets", std::filesystem::copy_options::recursive);
  }
  // The load a song's start makes, then the fixed rows added after its trim.
  void Load(const std::string& chart, const std::string& file) {
    g_sChartPath = std::string(kSongFolder) + chart;
    g_sSelectedSongFile = file;
    LoadSongChart();
    AddBuiltInSongScores(g_RhythmChart);
  }
};

TEST_F(SongScoresTest, ASongsTableIsNamedAfterItsAudioAndHoldsItsSavedRows) {
  WriteGameFile("Velmora/velmora_sunrise.wav.Scores.ini",
                "[Score0]\r\nName=Mira\r\nPoints=31\r\nPoints2=20\r\nHandicap=0\r\n");
  Load("velmora_sunrise.chart", "velmora_sunrise.wav");
  ASSERT_NE(g_RhythmChart.scores, nullptr);
  const CScoreTable& table = *g_RhythmChart.scores;
  EXPECT_EQ(table.file, "Velmora/velmora_sunrise.wav.Scores.ini");
  EXPECT_EQ(table.column1, "NOTES");
  EXPECT_EQ(table.column2, "STREAK");
  EXPECT_EQ(table.column3, "TAPS");
  EXPECT_EQ(table.maxPoints, static_cast<int32_t>(g_RhythmChart.notes.size()));
  EXPECT_EQ(table.onClose, &OnSongScoresClosed);
  EXPECT_EQ(Rows(table), (std::vector<Row>{{"Sunny", 32, false}, {"Mira", 31, true}, {"Marlo", 30, false},
                                           {"Pick", 27, false}, {"Tapper", 32, false}}));

  // Another song replaces the table; the fixed rows are never written into the song's file.
  Load("trennic_drive.chart", "trennic_drive.ogg");
  EXPECT_EQ(g_RhythmChart.scores->file, "Velmora/trennic_drive.ogg.Scores.ini");
  g_RhythmChart.scores->AddEntry("Kit", 150, 40, false, true);
  g_RhythmChart.scores->Save();
  EXPECT_EQ(ReadGameFile("Velmora/trennic_drive.ogg.Scores.ini"),
            "[Score0]\r\nHandicap=0\r\nName=Kit\r\nPoints=150\r\nPoints2=40\r\n");
}

// A song whose audio sits in a sub-folder keeps its scores in the same sub-folder under Velmora, made when the
// first row is saved, whichever separator the list wrote; the next load reads them back.
TEST_F(SongScoresTest, ASongInASubFolderSavesItsScores) {
  const struct {
    const char* folder;  // as the song list names it
    const char* onDisk;
  } cases[] = {{"pack/deep/", "pack/deep/"}, {"other\\deep\\", "other/deep/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::filesystem::create_directories(GameDir() / "VelmoraAssets/gh" / c.onDisk);
    std::filesystem::copy(GameDir() / "VelmoraAssets/gh/trennic_drive.chart",
                          GameDir() / "VelmoraAssets/gh" / c.onDisk / "drive.chart");
    const std::string chart = std::string(c.folder) + "drive.chart", song = std::string(c.folder) + "drive.ogg";
    Load(chart, song);
    ASSERT_NE(g_RhythmChart.scores, nullptr);
    EXPECT_EQ(g_RhythmChart.scores->file, "Velmora/" + song + ".Scores.ini");
    g_RhythmChart.scores->AddEntry("Kit", 150, 40, false, true);
    g_RhythmChart.scores->Save();
    EXPECT_EQ(ReadGameFile("Velmora/" + std::string(c.onDisk) + "drive.ogg.Scores.ini"),
              "[Score0]\r\nHandicap=0\r\nName=Kit\r\nPoints=150\r\nPoints2=40\r\n");
    Load("trennic_drive.chart", "trennic_drive.ogg");
    Load(chart, song);
    EXPECT_EQ(Rows(*g_RhythmChart.scores), (std::vector<Row>{{"Kit", 150, true}}));
  }
}

TEST_F(SongScoresTest, FixedRowsGoByTheExactSongFile) {
  const struct {
    const char* chart;
    const char* file;
    size_t fixedRows;
  } cases[] = {
      {"velmora_sunrise.chart", "velmora_sunrise.wav", 4},
      {"velmora_sunrise.chart", "Velmora_Sunrise.wav", 0},  // compared case-sensitively
      {"velmora_sunrise.chart", "my_own_song.ogg", 0},
      {"trennic_drive.chart", "trennic_drive.ogg", 4},
      {"lanes_of_glass.chart", "lanes_of_glass.ogg", 6},  // its own chart: 912 notes
      {"trennic_drive.chart", "lanes_of_glass.ogg", 0},   // another chart under its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chart) + " " + c.file);
    Load(c.chart, c.file);
    size_t fixed = 0;
    for (const CScoreEntry& e : g_RhythmChart.scores->entries) fixed += e.saved == 0;
    EXPECT_EQ(fixed, c.fixedRows);
  }
}

}  // namespace
