// The rhythm game's settings file Pandrel/GH.ini as the game writes it and as a player edits it.
#include "minigames/rhythm/rhythm_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/sim_fixture.h"

namespace {

// Checks how the rhythm settings travel between their globals and the ini file, in both
// directions. A test writes file text and loads it, or sets the globals and saves them, then
// compares the globals or the exact file text. The globals are first moved off their defaults
// where a test must tell a kept value from a reset one, or a loaded value from a leftover.
class RhythmSettingsTest : public testing_support::SimTest {
 protected:
  // Values other than every default, as a player's menu leaves them.
  static void ChangeEverySetting() {
    g_bLeftyFlip = 1;
    g_dMusicVolume = 0.5;
    g_dHyperspeed = 2.0;
    std::fill(std::begin(g_anRhythmBinds), std::end(g_anRhythmBinds), 77);
  }
  static bool SettingsAreChanged() {
    // Exact comparison of the doubles works because 0.5 and 2.0 have exact binary forms.
    return g_bLeftyFlip == 1 && g_dMusicVolume == 0.5 && g_dHyperspeed == 2.0 &&
           std::all_of(std::begin(g_anRhythmBinds), std::end(g_anRhythmBinds), [](int32_t b) { return b == 77; });
  }
};

TEST_F(RhythmSettingsTest, WithoutTheFileOrItsSectionEverySettingKeepsItsValue) {
  ChangeEverySetting();
  LoadRhythmSettings();
  EXPECT_TRUE(SettingsAreChanged());
  // The volume stands under another section; were it read, 0.1 would replace the 0.5 checked
  // below.
  WriteGameFile(kRhythmSettingsFile, "[Other]\r\nVolume=0.1\r\n");
  LoadRhythmSettings();
  EXPECT_TRUE(SettingsAreChanged());
}

TEST_F(RhythmSettingsTest, APresentSectionWithAKeyMissingResetsThatSetting) {
  ChangeEverySetting();
  WriteGameFile(kRhythmSettingsFile, "[Settings]\r\nBind1=65\r\n");
  LoadRhythmSettings();
  EXPECT_EQ(g_bLeftyFlip, 0);
  EXPECT_EQ(g_dMusicVolume, 1.0);
  EXPECT_EQ(g_dHyperspeed, 1.0);
  EXPECT_EQ(g_anRhythmBinds[0], 65);
  for (int i = 1; i < kRhythmBindCount; ++i) EXPECT_EQ(g_anRhythmBinds[i], 0) << "Bind" << i + 1;
}

TEST_F(RhythmSettingsTest, HandEditedValuesReadAsNumbersDo) {
  WriteGameFile(kRhythmSettingsFile,
                "[Settings]\r\nLeftyFlip=0.5\r\nVolume=loud\r\nHyperspeed= 2.5x\r\nBind1=99999999999\r\n"
                "Bind2=-99999999999\r\nBind3=-7\r\nBind4=0x41\r\nBind5= 513\r\nBind6=66.9\r\nBind7=\r\n");
  LoadRhythmSettings();
  EXPECT_EQ(g_bLeftyFlip, 1) << "any number but 0 is on";
  // The text reads as 0, which is a volume the load accepts, so it does not fall back to 1.
  EXPECT_EQ(g_dMusicVolume, 0.0) << "not a number";
  EXPECT_EQ(g_dHyperspeed, 2.5);
  // A number is read up to the first character that does not fit: 66.9 gives 66 and 0x41 stops at
  // the x, giving 0. Values beyond 32 bits clamp to the nearest limit. The empty Bind7 and the
  // absent Bind8 both give 0.
  const int32_t expected[kRhythmBindCount] = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                              -7, 0, 513, 66, 0, 0};
  for (int i = 0; i < kRhythmBindCount; ++i) EXPECT_EQ(g_anRhythmBinds[i], expected[i]) << "Bind" << i + 1;
}

// A volume or hyperspeed the menu could not have made reads as its default, and the next save writes the default:
// with a hyperspeed of nan no note is drawn, with 0 every note piles on the strum line.
TEST_F(RhythmSettingsTest, ValuesTheMenuCannotMakeReadAsTheDefaults) {
  // The rows sit on both sides of the limits: hyperspeed 0.1 and 3 are kept while 0.05 and 3.5
  // become 1; volume 0 and 100 are kept while -0.5 and 1e300 become 1.
  struct Case {
    const char* volume;
    const char* hyperspeed;
    double volumeRead, hyperspeedRead;
  } const cases[] = {
      {"nan", "nan", 1.0, 1.0},        {"inf", "inf", 1.0, 1.0},   {"-inf", "-nan", 1.0, 1.0},
      {"-0.5", "0", 1.0, 1.0},         {"1e300", "3.5", 1.0, 1.0}, {"0", "0.1", 0.0, 0.1},
      {"2.5", "3", 2.5, 3.0},          {"100", "0.05", 100.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Volume=" << c.volume << " Hyperspeed=" << c.hyperspeed);
    ChangeEverySetting();
    WriteGameFile(kRhythmSettingsFile,
                  std::string("[Settings]\r\nVolume=") + c.volume + "\r\nHyperspeed=" + c.hyperspeed + "\r\n");
    LoadRhythmSettings();
    EXPECT_EQ(g_dMusicVolume, c.volumeRead);
    EXPECT_EQ(g_dHyperspeed, c.hyperspeedRead);
    SaveRhythmSettings();
    // No row expects 0.5 or 2.0, so the second load passes only if it takes both values from the
    // saved file.
    ChangeEverySetting();
    LoadRhythmSettings();
    EXPECT_EQ(g_dMusicVolume, c.volumeRead) << "written back as read";
    EXPECT_EQ(g_dHyperspeed, c.hyperspeedRead) << "written back as read";
  }
}

TEST_F(RhythmSettingsTest, TheSaveWritesANewFileThatReadsBackTheSame) {
  SaveRhythmSettings();  // the folder is made when missing
  EXPECT_EQ(ReadGameFile(kRhythmSettingsFile),
            "[Settings]\r\nBind1=0\r\nBind2=0\r\nBind3=0\r\nBind4=0\r\nBind5=0\r\nBind6=0\r\nBind7=0\r\nBind8=0\r\n"
            "Hyperspeed=1\r\nLeftyFlip=0\r\nVolume=1\r\n");

  // Neither the old key nor the other section survives the save, which replaces the whole file
  // instead of merging into it.
  WriteGameFile(kRhythmSettingsFile, "[Settings]\r\nOld=1\r\n[Other]\r\nKept=no\r\n");
  g_bLeftyFlip = 1;
  // More digits than the save writes: six significant ones remain, so 0.123457 is what loads back.
  g_dMusicVolume = 0.123456789;
  g_dHyperspeed = 2.5;
  // Each bind but the last gets its own value, 513 to 519, so binds written in the wrong order
  // would show.
  for (int i = 0; i < kRhythmBindCount; ++i) g_anRhythmBinds[i] = i == 7 ? 0 : 512 + i + 1;
  SaveRhythmSettings();
  EXPECT_EQ(ReadGameFile(kRhythmSettingsFile),
            "[Settings]\r\nBind1=513\r\nBind2=514\r\nBind3=515\r\nBind4=516\r\nBind5=517\r\nBind6=518\r\nBind7=519\r\n"
            "Bind8=0\r\nHyperspeed=2.5\r\nLeftyFlip=1\r\nVolume=0.123457\r\n");
  ChangeEverySetting();
  LoadRhythmSettings();
  EXPECT_EQ(g_bLeftyFlip, 1);
  EXPECT_EQ(g_dMusicVolume, 0.123457);
  EXPECT_EQ(g_dHyperspeed, 2.5);
  EXPECT_EQ(g_anRhythmBinds[0], 513);
  EXPECT_EQ(g_anRhythmBinds[7], 0);
}

}  // namespace
