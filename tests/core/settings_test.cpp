/*
 * Checks how the settings code parses INI values, loads and saves the trainer's settings, writes
 * weapon keys and converts host text. Most tests write a small file into the simulated game
 * folder, call a reader or LoadTrainerSettings, and compare variables that were preset to a known
 * fallback. The fixture runs a frame before each test because the paths depend on the game folder
 * taken there. The settings themselves are globals, so each assignment in a test is also the input
 * of its next save or load.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/input.h"
#include "kit/virtual_keys.h"
#include "menu/menu_engine.h"
#include "plugin/plugin.h"
#include "tests/support/sim_fixture.h"
#include "trainer/trainer_settings_globals.h"

namespace {

class SettingsTest : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    RunFrames(1);  // the first frame takes the game folder
  }
  // Adds the section header and one closing line break; a body with several keys must bring its
  // own \r\n between them.
  std::string Settings(const std::string& body) { return "[Options]\r\n" + body + "\r\n"; }
};

// The callback takes no arguments, so its count has to live outside it. The test that uses it sets
// it to zero first.
int g_nToggleCalls = 0;
void CountToggle() { ++g_nToggleCalls; }

TEST_F(SettingsTest, PathsAreBuiltFromTheGameFolder) {
  // GetGameDirectory ends in a backslash while g_szGameDirectory does not. MakeGamePath appends
  // the relative name unchanged, so a forward slash inside it stays.
  EXPECT_EQ(GetGameDirectory(), std::string(g_szGameDirectory) + "\\");
  EXPECT_EQ(MakeGamePath("Velmora/TrainerSettings.ini"), std::string(g_szGameDirectory) + "\\Velmora/TrainerSettings.ini");
  // An empty file still counts as existing.
  WriteGameFile("Velmora/TrainerSettings.ini", "");
  EXPECT_TRUE(SettingsFileExists(MakeGamePath("Velmora/TrainerSettings.ini")));
  EXPECT_FALSE(SettingsFileExists(MakeGamePath("Velmora/Missing.ini")));
}

TEST_F(SettingsTest, NumbersAreReadFromTheStartOfTheText) {
  struct Case {
    const char* text;
    int32_t asInt;     // from 7
    // Any nonzero integer becomes 1, so 2 and -1 both give 1. The text 0x10 gives 0, because the
    // integer parse ends after the leading 0.
    uint8_t asBool;    // from 1
    float asFloat;     // from 0.25
  } cases[] = {
      {"12abc", 12, 1, 12.0f},
      {"  -5", -5, 1, -5.0f},
      {"+3", 3, 1, 3.0f},
      {"0x10", 0, 0, 16.0f},  // strtof reads hexadecimal, strtol in base 10 stops at the x
      {"0x1", 0, 0, 1.0f},
      {"2", 2, 1, 2.0f},
      {"-1", -1, 1, -1.0f},
      {"0", 0, 0, 0.0f},
      {"1.75", 1, 1, 1.75f},
      {"1e3", 1, 1, 1000.0f},
      {"99999999999", 2147483647, 1, 1e11f},
      {"-99999999999", -2147483647 - 1, 1, -1e11f},
      {"abc", 7, 1, 0.25f},  // no number: the setting stays
      {"true", 7, 1, 0.25f},
      {"", 7, 1, 0.25f},
  };
  for (const auto& c : cases) {
    WriteGameFile("Trennic.ini", Settings(std::string("Value=") + c.text));
    const std::string path = MakeGamePath("Trennic.ini");
    // The fallbacks are set again for each row, since a text without a number must leave them
    // alone: abc ends with 7, 1 and 0.25.
    int32_t number = 7;
    uint8_t flag = 1;
    float real = 0.25f;
    double precise = 0.25;
    IniReadOptionInt(path, "Value", number);
    IniReadOptionBool(path, "Value", flag);
    IniReadOptionFloat(path, "Value", real);
    EXPECT_EQ(number, c.asInt) << c.text;
    EXPECT_EQ(flag, c.asBool) << c.text;
    EXPECT_FLOAT_EQ(real, c.asFloat) << c.text;
    // The same file is written again with the other section, because that is where the double
    // reader looks.
    WriteGameFile("Trennic.ini", std::string("[TrainerSettings]\r\nValue=") + c.text + "\r\n");
    IniReadTrainerDouble(path, "Value", precise);
    // An asFloat of 0.25 marks a row where nothing was parsed, so no row may hold 0.25 as a real
    // number. The others are compared with strtod, as a widened float would differ: 1e11f is
    // 99999997952, not 99999999999.
    EXPECT_DOUBLE_EQ(precise, c.asFloat == 0.25f ? 0.25 : std::strtod(c.text, nullptr)) << c.text;
  }

  // strtof also accepts the words inf and nan, and the reader passes them on. Code that uses these
  // settings cannot assume a finite number.
  WriteGameFile("Trennic.ini", Settings("Big=inf\r\nNot=nan"));
  float big = 0, notANumber = 0;
  IniReadOptionFloat(MakeGamePath("Trennic.ini"), "Big", big);
  IniReadOptionFloat(MakeGamePath("Trennic.ini"), "Not", notANumber);
  EXPECT_TRUE(std::isinf(big));
  EXPECT_TRUE(std::isnan(notANumber));
}

TEST_F(SettingsTest, EachReaderUsesItsSection) {
  // Name stands in two sections with different values and Height in only one, so a reader that
  // looked in the wrong section would be noticed.
  WriteGameFile("Trennic.ini",
                "[Options]\r\nOn=1\r\nZero=0\r\nName=Heli Line\r\n[Keybinds]\r\nMenuToggle=118\r\n"
                "[TrainerSettings]\r\nHeight=4\r\n[IVControls]\r\nName=Other\r\n");
  const std::string path = MakeGamePath("Trennic.ini");

  // Three reads must add up to one call: On=1 runs the callback, while 0 and a missing key do not.
  g_nToggleCalls = 0;
  IniReadOptionCall(path, "On", CountToggle);
  IniReadOptionCall(path, "Zero", CountToggle);
  IniReadOptionCall(path, "Missing", CountToggle);
  EXPECT_EQ(g_nToggleCalls, 1);

  int32_t key = 0;
  IniReadKeybind(path, "MenuToggle", key);
  EXPECT_EQ(key, 118);
  int32_t height = 9;
  IniReadOptionInt(path, "Height", height);  // not in Options
  EXPECT_EQ(height, 9);
  IniReadTrainerInt(path, "Height", height);
  EXPECT_EQ(height, 4);

  // This reader takes its section as an argument and has no fallback: a missing key or a missing
  // file gives null, which callers must check.
  const char* line = IniReadOptionString(path, "Options", "Name");
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "Heli Line");
  EXPECT_STREQ(IniReadOptionString(path, "IVControls", "Name"), "Other");
  EXPECT_EQ(IniReadOptionString(path, "Options", "Missing"), nullptr);
  EXPECT_EQ(IniReadOptionString(MakeGamePath("Nowhere.ini"), "Options", "Name"), nullptr);
}

TEST_F(SettingsTest, TrainerSettingsLoadKeyByKey) {
  WriteGameFile("Velmora/TrainerSettings.ini",
                "[TrainerSettings]\r\nHeight=12abc\r\nKeybinds=2\r\nCustomKeybinds=0x1\r\nWidth=\r\n"
                "XPos=0.5\r\nScrollInterval=0.1\r\nOnScreenKeyboardWithoutController=1\r\n");
  LoadTrainerSettings();
  // The number rules also hold here: 12abc gives 12, 2 becomes 1 as a flag, and 0x1 becomes 0.
  EXPECT_EQ(g_nMenuHeight, 12);
  EXPECT_EQ(g_bKeybinds, 1);
  EXPECT_EQ(g_bCustomKeybinds, 0);
  EXPECT_FLOAT_EQ(g_fMenuWidth, 0.239f);  // empty keeps the value
  EXPECT_FLOAT_EQ(g_fMenuX, 0.5f);
  EXPECT_DOUBLE_EQ(g_dScrollInterval, 0.1);
  EXPECT_EQ(g_bOnScreenKeyboardWithoutController, 1);
  EXPECT_EQ(g_nAirbreakSpeed, 200);  // absent keeps the value

  // Without the file nothing changes.
  std::filesystem::remove(GameDir() / "Velmora/TrainerSettings.ini");
  // 5 is neither the default 9 nor the 12 loaded above, so a load that reset the value or
  // remembered the old one would fail.
  g_nMenuHeight = 5;
  LoadTrainerSettings();
  EXPECT_EQ(g_nMenuHeight, 5);
}

TEST_F(SettingsTest, AnExtremeMenuHeightIsBoundedSoTheMenuStillDraws) {
  struct Case {
    const char* text;
    int32_t height;
  } cases[] = {{"2147483647", 1000}, {"-2147483648", -1}, {"1000", 1000}, {"-1", -1}, {"30", 30}};
  // Heights are held between -1 and 1000. The bounds themselves and 30 pass unchanged, while the
  // largest and smallest 32-bit values move to the nearer bound.
  for (const auto& c : cases) {
    WriteGameFile("Velmora/TrainerSettings.ini", std::string("[TrainerSettings]\r\nHeight=") + c.text + "\r\n");
    LoadTrainerSettings();
    EXPECT_EQ(g_nMenuHeight, c.height) << c.text;
  }
  // The last row of the loop left a height of 30, so the extreme value has to be loaded again
  // before the menu opens.
  WriteGameFile("Velmora/TrainerSettings.ini", "[TrainerSettings]\r\nHeight=2147483647\r\n");
  LoadTrainerSettings();
  PressKey(kVkF7);  // the menu key: the open menu draws its rows
  RunFrames(2);
  EXPECT_EQ(g_bMenuOpen, 1);
}

TEST_F(SettingsTest, TrainerSettingsSaveAndLoadBack) {
  WriteGameFile("Velmora/TrainerSettings.ini", "[Keep]\r\nme=1\r\n[TrainerSettings]\r\nOld=1\r\n");
  SaveTrainerSettings();
  // Saving merges into the file: the foreign section and the unknown key Old survive. Keys come
  // out in alphabetical order, with Old between MMBSpeed and OnScreenKeyboard, and real numbers
  // have six decimals.
  EXPECT_EQ(ReadGameFile("Velmora/TrainerSettings.ini"),
            "[Keep]\r\nme=1\r\n"
            "[TrainerSettings]\r\n"
            "AffectRemoteCars=1\r\nAirbreakSpeed=200\r\nCheckMenuKeysFocus=1\r\nControllerSupport=1\r\n"
            "CustomKeybinds=1\r\nHeight=9\r\nHints=1\r\nKeybinds=1\r\nMMB=1\r\nMMBSpeed=10\r\nOld=1\r\n"
            "OnScreenKeyboard=1\r\nOnScreenKeyboardWithoutController=0\r\nRainbowSpeed=1\r\n"
            "ScrollInterval=0.025000\r\nTextSize=0.970000\r\nTrainerAspectOverride=0\r\n"
            "TrainerAspectValue=1.000000\r\nWidth=0.239000\r\nXPos=0.032000\r\nYPos=0.032000\r\n");

  // Change every setting, save, put the defaults back, load: the changes return.
  g_nMenuHeight = 14;
  g_fMenuWidth = 0.3f;
  g_fMenuX = 0.1f;
  g_fMenuY = 0.2f;
  g_nMMBSpeed = 25;
  // A negative speed survives saving and loading; it is not raised to zero.
  g_nAirbreakSpeed = -40;
  g_nRainbowSpeed = 3;
  g_bKeybinds = 0;
  g_bCustomKeybinds = 0;
  g_bMMB = 0;
  g_bAffectRemoteCars = 0;
  g_fTextSize = 1.25f;
  g_bCheckMenuKeysFocus = 0;
  g_bTrainerAspectOverride = 1;
  g_fTrainerAspectValue = 1.777f;
  g_bControllerSupport = 0;
  g_dScrollInterval = 0.05;
  g_bHints = 0;
  g_bOnScreenKeyboard = 0;
  g_bOnScreenKeyboardWithoutController = 1;
  SaveTrainerSettings();
  // 1.777 has no exact float, but six decimals round it to 1.777000, and parsing that text gives
  // the same float again.
  EXPECT_NE(ReadGameFile("Velmora/TrainerSettings.ini").find("TrainerAspectValue=1.777000\r\n"), std::string::npos);

  // Every default differs from the value just saved, so a key that the save or the load skipped
  // would show below.
  g_nMenuHeight = 9, g_fMenuWidth = 0.239f, g_fMenuX = g_fMenuY = 0.032f, g_nMMBSpeed = 10, g_nAirbreakSpeed = 200;
  g_nRainbowSpeed = 1, g_bKeybinds = g_bCustomKeybinds = g_bMMB = g_bAffectRemoteCars = 1, g_fTextSize = 0.97f;
  g_bCheckMenuKeysFocus = 1, g_bTrainerAspectOverride = 0, g_fTrainerAspectValue = 1.0f, g_bControllerSupport = 1;
  g_dScrollInterval = 0.025, g_bHints = g_bOnScreenKeyboard = 1, g_bOnScreenKeyboardWithoutController = 0;
  LoadTrainerSettings();
  EXPECT_EQ(g_nMenuHeight, 14);
  EXPECT_FLOAT_EQ(g_fMenuWidth, 0.3f);
  EXPECT_FLOAT_EQ(g_fMenuX, 0.1f);
  EXPECT_FLOAT_EQ(g_fMenuY, 0.2f);
  EXPECT_EQ(g_nMMBSpeed, 25);
  EXPECT_EQ(g_nAirbreakSpeed, -40);
  EXPECT_EQ(g_nRainbowSpeed, 3);
  // The flags are stored as 0 or 1, so the sum is 0 only when all five are 0.
  EXPECT_EQ(g_bKeybinds + g_bCustomKeybinds + g_bMMB + g_bAffectRemoteCars + g_bCheckMenuKeysFocus, 0);
  EXPECT_FLOAT_EQ(g_fTextSize, 1.25f);
  EXPECT_EQ(g_bTrainerAspectOverride, 1);
  EXPECT_FLOAT_EQ(g_fTrainerAspectValue, 1.777f);
  EXPECT_EQ(g_bControllerSupport, 0);
  EXPECT_DOUBLE_EQ(g_dScrollInterval, 0.05);
  EXPECT_EQ(g_bHints, 0);
  EXPECT_EQ(g_bOnScreenKeyboard, 0);
  EXPECT_EQ(g_bOnScreenKeyboardWithoutController, 1);
}

TEST_F(SettingsTest, ASettingsFolderThatCannotBeCreatedLosesNothing) {
  std::filesystem::remove_all(GameDir() / "Velmora");  // the first frame made it
  // A plain file now holds the folder's name, so the save has nowhere to put its settings and must
  // not overwrite that file.
  WriteGameFile("Velmora", "a file where the folder should be");
  g_nMenuHeight = 3;
  SaveTrainerSettings();
  EXPECT_EQ(ReadGameFile("Velmora"), "a file where the folder should be");
  // Set away from 3, so a load that found the failed save anywhere would bring the 3 back.
  g_nMenuHeight = 9;
  LoadTrainerSettings();
  EXPECT_EQ(g_nMenuHeight, 9);
}

TEST_F(SettingsTest, WeaponKeysAreWrittenSlotBySlot) {
  WriteGameFile("NumberWeaponSelect.ini", "[Other]\r\nx=1\r\n");
  SaveNumberWeaponSelect();
  // Keys are sorted as text, so weaponSlot10 to weaponSlot13 come before weaponSlot2. The new
  // section is likewise placed before [Other], which is kept.
  EXPECT_EQ(ReadGameFile("NumberWeaponSelect.ini"),
            "[NumberWeaponSelect]\r\n"
            "weaponSlot1=49\r\nweaponSlot10=0\r\nweaponSlot11=0\r\nweaponSlot12=0\r\nweaponSlot13=0\r\n"
            "weaponSlot2=50\r\nweaponSlot3=51\r\nweaponSlot4=52\r\nweaponSlot5=53\r\nweaponSlot6=54\r\n"
            "weaponSlot7=55\r\nweaponSlot8=56\r\nweaponSlot9=57\r\n"
            "[Other]\r\nx=1\r\n");
}

TEST_F(SettingsTest, HostTextConversions) {
  // Each byte becomes the 16-bit character of the same value, so byte E9 turns into U+00E9. A null
  // pointer is treated as empty text.
  EXPECT_EQ(WidenText("Abc \xE9\xFF"), std::u16string(u"Abc \u00E9\u00FF"));
  EXPECT_EQ(WidenText(""), u"");
  EXPECT_EQ(WidenText(nullptr), u"");
  // Narrowing keeps the low byte of each character: U+263A becomes 3A, which is a colon.
  EXPECT_EQ(NarrowFromWide(u"Score \u263A!"), "Score :!");
  EXPECT_EQ(NarrowFromWide(u"\u00E9"), "\xE9");
  EXPECT_EQ(NarrowFromWide(nullptr), "");
  EXPECT_STREQ(g_szTrafficMultiplier, "1");
}

}  // namespace
