// Score tables through the simulated host: rows ordered and ranked as drawn, hand-edited score files, the name
// typed as a player types it, the file a save writes and the record told to the achievements.
#include "minigames/score_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaos/achievements.h"
#include "chaos/scheduler.h"
#include "core/ini_file.h"
#include "core/keybinds.h"
#include "trainer/trainer_settings_globals.h"
#include "kit/virtual_keys.h"
#include "menu/onscreen_keyboard.h"
#include "sim/draw_log.h"
#include "sim/sim.h"
#include "tests/support/routine_stand_in.h"
#include "tests/support/screen.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::Shows;

constexpr const char* kFile = "Velmora/TestScores.ini";

int g_nClosed = 0;
void CountClose() { ++g_nClosed; }

// The table the HUD step shows this frame, with the result Update is given.
CScoreTable* g_pShown = nullptr;
int32_t g_nShownPoints = 0;
void UpdateShownTable() {
  if (g_pShown != nullptr) g_pShown->Update(g_nShownPoints, 0, false);
}
void DrawShownTable() {
  if (g_pShown != nullptr) g_pShown->Draw();
}

std::vector<std::string> Names(const CScoreTable& table) {
  std::vector<std::string> names;
  for (const CScoreEntry& row : table.entries) names.push_back(row.name);
  return names;
}

class ScoreTableTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::Configure({1280, 720, 30});
    g_nClosed = 0;
    g_pShown = &table_;
    RunFrames(1);
  }
  void TearDown() override {
    g_pShown = nullptr;
    SimTest::TearDown();
  }
  // Types a text as a player does, one key a frame.
  void Type(const std::string& letters) {
    for (char c : letters) PressKey(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  // A key pressed in one frame is read in the next; the frame after shows what it did.
  void Enter() {
    PressKey(kVkReturn);
    RunFrames(2);
  }

  CScoreTable table_{&CountClose, kFile, "POINTS"};
  testing_support::RoutineStandIn<void()> game_{"UpdatePong", &UpdateShownTable};
};

// The ranks as drawn: dense over SameScore, handicap below everything, hardcore Pong's negative hits shown whole.
TEST_F(ScoreTableTest, RowsAreOrderedAndRankedAsDrawn) {
  struct Case {
    const char* what;
    std::vector<CScoreSeed> rows;
    int32_t maxPoints;
    std::vector<std::string> shown;  // "rank: name" then the first column, row by row
  } const cases[] = {
      {"ties share a rank", {{"c", 20}, {"a", 30}, {"b", 30}}, 0, {"1: a", "30", "1: b", "30", "2: c", "20"}},
      {"points2 breaks a tie", {{"a", 30, 1}, {"b", 30, 5}}, 0, {"1: b", "30", "2: a", "30"}},
      {"handicap ranks last", {{"h", 500, 0, 1}, {"n", 1}}, 0, {"1: n", "1", "2: h", "500"}},
      {"fewer hits first", {{"slow", -12}, {"fast", -3}}, 0, {"1: fast", "3", "2: slow", "12"}},
      {"out of the maximum", {{"x", 97}}, 120, {"1: x", "97/120"}},
  };
  testing_support::RoutineStandIn<void()> drawOnly{"UpdatePong", &DrawShownTable};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table_.entries.clear();
    table_.maxPoints = c.maxPoints;
    table_.AddSeedRows(c.rows);
    RunFrames(1);
    std::vector<std::string> texts = sim::DrawnTexts();
    const auto header = std::find(texts.begin(), texts.end(), "POINTS");
    ASSERT_NE(header, texts.end());
    EXPECT_EQ(std::vector<std::string>(header + 1, header + 1 + c.shown.size()), c.shown);
  }
}

TEST_F(ScoreTableTest, TheTableCoversTheScreenInBlackWithItsColumns) {
  CScoreTable rhythm(&CountClose, kFile, "NOTES", "STREAK", "TAPS");
  rhythm.AddEntry("player", 97, -4, true, true);
  g_pShown = &rhythm;
  testing_support::RoutineStandIn<void()> drawOnly{"UpdatePong", &DrawShownTable};
  RunFrames(1);
  bool black = false;
  for (const sim::DrawEntry& e : sim::DrawLog())
    black |= e.kind == sim::DrawKind::kRect && e.colour.red == 0 && e.colour.green == 0 && e.colour.blue == 0 &&
             e.colour.alpha == 255 && e.left <= 0.0f && e.right >= 1279.0f;
  EXPECT_TRUE(black);
  for (const char* text : {"NAME", "NOTES", "STREAK", "TAPS", "1: player", "97", "-4", "Yes"}) EXPECT_TRUE(Shows(text)) << text;
  // The right-most column is pulled in so that it stays on screen.
  for (const sim::DrawEntry& e : sim::DrawLog()) {
    if (e.kind == sim::DrawKind::kText) {
      EXPECT_LE(e.right, 1280.0f) << std::string(e.text.begin(), e.text.end());
    }
  }
}

TEST_F(ScoreTableTest, TwelveRowsScrollOnceAndUpStopsAtTheTop) {
  for (int i = 1; i <= 12; ++i) table_.AddEntry("row" + std::to_string(i), 100 - i, 0, false, true);
  testing_support::RoutineStandIn<void()> drawOnly{"UpdatePong", &DrawShownTable};
  RunFrames(1);
  EXPECT_TRUE(Shows("1: row1"));
  EXPECT_FALSE(Shows("12: row12"));
  for (int press = 0; press < 3; ++press) PressKey(kVkDown);
  RunFrames(1);
  EXPECT_EQ(table_.scroll, 1);
  EXPECT_FALSE(Shows("1: row1"));
  EXPECT_TRUE(Shows("2: row2"));
  EXPECT_TRUE(Shows("12: row12"));
  for (int press = 0; press < 3; ++press) PressKey(kVkUp);
  EXPECT_EQ(table_.scroll, 0);
}

// A name typed by keyboard, at most 15 characters, Enter to add it, Enter again to close.
TEST_F(ScoreTableTest, ANameIsTypedSubmittedSavedAndTheTableCloses) {
  g_nShownPoints = 42;
  table_.shown = 1;
  RunFrames(1);
  EXPECT_TRUE(Shows("Enter your name:")) << "the host drops a trailing space";
  Enter();
  EXPECT_EQ(table_.nameSubmitted, 0) << "an empty name does nothing";
  EXPECT_TRUE(table_.entries.empty());

  Type("abcdefghijklmnopqrst");
  RunFrames(1);
  EXPECT_STREQ(table_.name, "abcdefghijklmno");
  EXPECT_TRUE(Shows("Enter your name: abcdefghijklmno"));
  Enter();
  ASSERT_EQ(Names(table_), std::vector<std::string>{"abcdefghijklmno"});
  EXPECT_EQ(table_.nameSubmitted, 1);
  EXPECT_TRUE(Shows("Press ENTER to continue."));
  EXPECT_EQ(ReadGameFile(kFile), "[Score0]\r\nHandicap=0\r\nName=abcdefghijklmno\r\nPoints=42\r\nPoints2=0\r\n");
  EXPECT_EQ(g_nClosed, 0);

  Enter();
  EXPECT_EQ(table_.shown, 0);
  EXPECT_EQ(g_nClosed, 1);
  EXPECT_FALSE(Shows("NAME")) << "a hidden table draws nothing";

  // The next entry starts with the name typed last.
  table_.shown = 1;
  RunFrames(1);
  EXPECT_TRUE(Shows("Enter your name: abcdefghijklmno"));
}

// A is the pad's alias of the menu's Enter key: it confirms when that key is Enter. With the on-screen keyboard on, a
// pad user types the name there and A presses its keys.
TEST_F(ScoreTableTest, ThePadsAConfirmsWhenTheMenusEnterKeyIsEnter) {
  const int32_t menuEnter = g_nKeyMenuEnter;
  g_nKeyMenuEnter = kVkReturn;
  g_bOnScreenKeyboard = 0;
  sim::SetPadConnected(0, true);
  RunFrames(31);  // a pad that did not answer is asked again after a second
  table_.shown = 1;
  Type("pad");
  const auto pressA = [&] {
    sim::SetPadState(0, {sim::kPadA, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
    sim::SetPadState(0, {});
    RunFrames(1);
  };
  pressA();
  EXPECT_EQ(table_.nameSubmitted, 1);
  pressA();
  EXPECT_EQ(g_nClosed, 1);
  g_bOnScreenKeyboard = 1;
  g_nKeyMenuEnter = menuEnter;
}

// A player with only a pad, the menu's Enter key left at its default: Start, or A while the on-screen keyboard is
// hidden, confirms the name and then closes the table; Back leaves it without a row when no name can be typed.
TEST_F(ScoreTableTest, APadAloneConfirmsTheNameAndLeavesTheTable) {
  struct Case {
    const char* what;
    bool keyboardOn;       // the on-screen keyboard setting (shown for a pad)
    const char* typed;     // the name typed before the first press
    uint16_t first;        // the first press
    bool submitted;        // the row added by it
    uint16_t second;       // the press that closes the table
    size_t rows;           // rows after it
  } const cases[] = {
      {"A, keyboard off", false, "pad", sim::kPadA, true, sim::kPadA, 1},
      {"Start, keyboard off", false, "pad", sim::kPadStart, true, sim::kPadStart, 1},
      {"Start, keyboard shown", true, "pad", sim::kPadStart, true, sim::kPadA, 1},
      {"A, keyboard shown: a key of the keyboard", true, "pad", sim::kPadA, false, sim::kPadStart, 1},
      {"Back with no name", false, "", sim::kPadBack, false, 0, 0},
  };
  sim::SetPadConnected(0, true);
  RunFrames(31);  // a pad that did not answer is asked again after a second
  const auto press = [&](uint16_t buttons) {
    // Start opens the game's pause menu first; the Start that shuts it reaches the table.
    if (buttons == sim::kPadStart) testing_support::OpenPauseMenuWithStart();
    sim::SetPadState(0, {buttons, 0, 0, 0, 0, 0, 0});
    RunFrames(1);
    sim::SetPadState(0, {});
    RunFrames(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_nClosed = 0;
    table_.entries.clear();
    table_.name[0] = '\0';
    g_bOnScreenKeyboard = c.keyboardOn;
    table_.shown = 1;
    Type(c.typed);
    RunFrames(1);
    press(c.first);
    EXPECT_EQ(table_.nameSubmitted, c.submitted ? 1 : 0);
    if (c.second != 0) {
      if (!c.submitted) press(c.second);  // the name confirmed now
      press(c.second);
    }
    EXPECT_EQ(g_nClosed, 1) << "the table left";
    EXPECT_EQ(table_.shown, 0);
    EXPECT_EQ(table_.entries.size(), c.rows);
  }
}

// "minigame_record" only when the player's row (or an older saved one) holds rank 1.
TEST_F(ScoreTableTest, ARecordReachesTheAchievements) {
  g_bChaosEnabled = true;
  g_bAchievementsOn = 1;
  struct Case {
    const char* what;
    std::vector<CScoreSeed> seeds;
    int32_t points;
    bool record;
  } const cases[] = {
      {"above every seed", {{"seed", 10}}, 11, true},
      {"tied with the best seed", {{"seed", 10}}, 10, true},
      {"below a seed", {{"seed", 10}}, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindAchievement("minigame_record")->done = false;
    table_.entries.clear();
    table_.AddSeedRows(c.seeds);
    g_nShownPoints = c.points;
    table_.shown = 1;
    Type("me");
    Enter();
    Enter();
    EXPECT_EQ(FindAchievement("minigame_record")->done, c.record);
  }
  // An older saved row at rank 1 makes any later entry a record.
  FindAchievement("minigame_record")->done = false;
  table_.entries.clear();
  table_.AddSeedRows(std::vector<CScoreSeed>{{"seed", 10}});
  table_.AddEntry("old", 50, 0, false, true);
  g_nShownPoints = 1;
  table_.shown = 1;
  Enter();
  EXPECT_TRUE(FindAchievement("minigame_record")->done);
}

// Hand-edited files: what the loader keeps, and what the next save writes.
TEST_F(ScoreTableTest, AHandEditedFileLoadsWhatItCanAndASaveRenumbersIt) {
  // The INI document reads a line of 255 characters at most: what it gives of the name stays whole.
  const std::string longName(250, 'n');
  const std::string tooLong(10000, 'n');
  WriteGameFile(kFile,
                "junk line\r\n=5\r\n[Score0]\r\nName=ann\r\nPoints=30\r\nPoints=35\r\n"  // the last of two keys
                "[Score2]\r\nName=" + tooLong + "\r\nPoints=99999999999\r\nPoints2=-7\r\nHandicap=2\r\n"
                "[Score3]\r\nName=\xC3\x28\xFF\r\nPoints=-4\r\n"
                "[Score4]\r\nName=zero\r\nPoints=0\r\n"
                "[Score5]\r\nPoints=8\r\n"
                "[Score6]\r\nName=text\r\nPoints=lots\r\n"
                "[Score254]\r\nName=last\r\nPoints=1\r\n"
                "[Score255]\r\nName=past\r\nPoints=1\r\n"
                "[Score300]\r\nName=far\r\nPoints=1\r\n");
  table_.AddSeedRows(std::vector<CScoreSeed>{{"seed", 20}});
  table_.Load();
  EXPECT_TRUE(Names(table_) == (std::vector<std::string>{"ann", "seed", "last", "\xC3\x28\xFF", longName}));
  EXPECT_EQ(table_.entries[4].points, INT32_MAX);
  EXPECT_EQ(table_.entries[4].points2, -7);
  EXPECT_EQ(table_.entries[4].handicap, 1);

  table_.Save();
  CIniFile saved(kFile, true);
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(saved.HasSection("Score" + std::to_string(n))) << n;
  EXPECT_FALSE(saved.HasSection("Score4"));
  EXPECT_FALSE(saved.HasSection("Score254"));
  ASSERT_TRUE(saved.HasSection("Score3"));
  EXPECT_TRUE(saved.GetString("Name", "") == longName) << "a long name stays whole in the file";
  EXPECT_EQ(saved.GetString("Points", ""), "2147483647");
  EXPECT_EQ(saved.GetString("Handicap", ""), "1");

  // The long name is drawn cut to what the editor can type.
  testing_support::RoutineStandIn<void()> drawOnly{"UpdatePong", &DrawShownTable};
  RunFrames(1);
  EXPECT_TRUE(Shows("5: nnnnnnnnnnnnnnn"));

  // A second run reads back exactly the saved rows.
  CScoreTable again(&CountClose, kFile, "POINTS");
  again.Load();
  EXPECT_TRUE(Names(again) == (std::vector<std::string>{"ann", "last", "\xC3\x28\xFF", longName}));
}

// Twelve saved rows, the last typed by the player, come back whole in the next run: every row, in its order, with
// its points, second value and handicap.
TEST_F(ScoreTableTest, TwelveSavedRowsComeBackInTheNextRun) {
  for (int i = 0; i < 11; ++i)
    table_.AddEntry("row" + std::to_string(i), 100 - i, i, i % 3 == 0, true);
  g_nShownPoints = 5;
  table_.shown = 1;
  Type("last");
  Enter();
  ASSERT_EQ(table_.entries.size(), 12u);
  CScoreTable again(&CountClose, kFile, "POINTS");
  again.Load();
  ASSERT_EQ(again.entries.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.entries[i].name, table_.entries[i].name);
    EXPECT_EQ(again.entries[i].points, table_.entries[i].points);
    EXPECT_EQ(again.entries[i].points2, table_.entries[i].points2);
    EXPECT_EQ(again.entries[i].handicap, table_.entries[i].handicap);
    EXPECT_EQ(again.entries[i].saved, 1);
  }
}

// A row of 0 points can be entered and is written, but the next run's load skips it.
TEST_F(ScoreTableTest, AZeroPointRowIsWrittenButDoesNotComeBack) {
  g_nShownPoints = 0;
  table_.shown = 1;
  Type("nil");
  Enter();
  EXPECT_EQ(Names(table_), std::vector<std::string>{"nil"});
  EXPECT_NE(ReadGameFile(kFile).find("Points=0"), std::string::npos);
  CScoreTable again(&CountClose, kFile, "POINTS");
  again.Load();
  EXPECT_TRUE(again.entries.empty());
}

TEST_F(ScoreTableTest, SeedRowsAreNeverWritten) {
  table_.AddSeedRows(std::vector<CScoreSeed>{{"seed", 100}, {"seed2", 1}});
  g_nShownPoints = 50;
  table_.shown = 1;
  Type("me");
  Enter();
  EXPECT_EQ(ReadGameFile(kFile), "[Score0]\r\nHandicap=0\r\nName=me\r\nPoints=50\r\nPoints2=0\r\n");
  EXPECT_EQ(table_.GetBestSavedRank(), 2);
}

}  // namespace
