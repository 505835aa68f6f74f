// Key names shown in menus: the groups built by rule, the named keys and pad buttons, and the codes without
// a name; the hotkey file read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/virtual_keys.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"
#include "tests/support/sim_fixture.h"

namespace {

TEST(KeyNames, EveryGroupAndItsEdges) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0, "Unbound"},         {1, "Left Mouse Button (LMB)"}, {3, "Unknown"},      {6, "Mouse Button 5"},
      {7, "Unknown"},         {13, "Enter"},                  {47, "Unknown"},     {48, "0"},
      {57, "9"},              {58, "Unknown"},                {64, "Unknown"},     {65, "A"},
      {90, "Z"},              {91, "Windows"},                {95, "Unknown"},     {96, "Numpad 0"},
      {105, "Numpad 9"},      {106, "Numpad *"},              {108, "Unknown"},    {111, "Numpad /"},
      {112, "F1"},            {123, "F12"},                   {124, "Unknown"},    {160, "LShift"},
      {165, "Right Alt"},     {192, "Tilde"},                 {220, "\\"},         {222, "'"},
      {254, "Unknown"},       {509, "Unknown"},               {510, "Wheel Up"},   {511, "Wheel Dn"},
      {512, "Unknown"},       {513, "Controller A"},          {521, "Controller Select"},
      {522, "Controller Start"}, {528, "Controller DPad Up"}, {529, "Unknown"},    {-1, "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(GetKeyName(c.code)), c.name) << c.code;
}

}  // namespace

// The hotkey file as the game folder holds it: saved slots read back at the next start, the loader's rules,
// and a hand-edited file that must neither end the game nor take the menu outside its levels.
namespace {

using CustomHotkeyFileTest = testing_support::SimTest;

CCustomHotkey& Slot(int slot) { return g_aCustomHotkeys[slot]; }

TEST_F(CustomHotkeyFileTest, SavedSlotsComeBackAtTheNextStart) {
  CCustomHotkey& first = Slot(0);
  first.UsesMultiple = 1;
  first.Key1 = 162;
  first.Key2 = 514;
  first.MenuAmount = 3;
  first.Menu[0] = 1;
  first.Menu[1] = 4;
  first.Menu[2] = 7;
  first.Menu[15] = 9;
  std::strcpy(first.Subtitle, "Spawn a car");
  first.UseSubtitle = 1;
  Slot(41).Key1 = 'K';
  Slot(41).MenuAmount = 1;
  WriteGameFile("Velmora/.keep", "");
  SaveCustomHotkey(0);
  SaveCustomHotkey(41);
  const std::string file = ReadGameFile("Velmora/CustomHotkeys.ini");
  EXPECT_NE(file.find("Hotkey1Key2=514\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Hotkey42Key1=75\r\n"), std::string::npos) << file;

  // A new run: the table is empty until the first frame reads the file.
  for (CCustomHotkey& hotkey : g_aCustomHotkeys) hotkey = CCustomHotkey{};
  RunFrames(1);
  EXPECT_EQ(first.UsesMultiple, 1);
  EXPECT_EQ(first.Key1, 162);
  EXPECT_EQ(first.Key2, 514);
  EXPECT_EQ(first.MenuAmount, 3);
  EXPECT_EQ(first.Menu[2], 7);
  EXPECT_EQ(first.Menu[15], 9);
  EXPECT_STREQ(first.Subtitle, "Spawn a car");
  EXPECT_EQ(first.UseSubtitle, 1);
  EXPECT_TRUE(Slot(41).IsValid());
  EXPECT_EQ(Slot(41).UseSubtitle, 0);
  EXPECT_FALSE(Slot(1).IsValid());
  EXPECT_EQ(FindFreeCustomHotkey(), 1);
}

TEST_F(CustomHotkeyFileTest, LoadingRaisesFlagsButNeverClearsThem) {
  RunFrames(1);
  CCustomHotkey& hotkey = Slot(0);
  hotkey.UsesMultiple = 1;
  hotkey.UseSubtitle = 1;
  std::strcpy(hotkey.Subtitle, "Kept");
  hotkey.Key2 = 66;
  WriteGameFile("Velmora/CustomHotkeys.ini",
                "[CustomHotkeys]\nHotkey1UsesMultiple=0\nHotkey1UseSubtitle=0\nHotkey1Subtitle=\nHotkey1Key1=65\n"
                "Hotkey2UsesMultiple=1\n");
  LoadCustomHotkeys();
  EXPECT_EQ(hotkey.UsesMultiple, 1);
  EXPECT_EQ(hotkey.UseSubtitle, 1);
  EXPECT_STREQ(hotkey.Subtitle, "Kept");
  EXPECT_EQ(hotkey.Key1, 65);
  EXPECT_EQ(hotkey.Key2, 0) << "a missing number reads as 0";
  EXPECT_EQ(Slot(1).UsesMultiple, 1);

  // Without the file every record stays as it is.
  std::filesystem::remove(GameDir() / "Velmora/CustomHotkeys.ini");
  hotkey.Key1 = 90;
  LoadCustomHotkeys();
  EXPECT_EQ(hotkey.Key1, 90);
}

TEST_F(CustomHotkeyFileTest, AHandEditedFileIsReadWithinBounds) {
  const std::string longText(300, 'x');
  WriteGameFile("Velmora/CustomHotkeys.ini",
                "[customhotkeys]\n"
                "hotkey1key1 = 75 and more\n"
                "Hotkey1MenuAmount=2147483647\n"
                "Hotkey1Menu1=99999999999\n"
                "Hotkey1Menu2=-7\n"
                "Hotkey1Subtitle=" + longText + "\n"
                "Hotkey1UseSubtitle=yes\n"
                "Hotkey2Key1=0x41\n"
                "Hotkey2MenuAmount=-3\n"
                "Hotkey3Key1=  +66\n"
                "Hotkey3MenuAmount=16\n"
                "Hotkey3Key2=-99999999999\n"
                "Hotkey4Key1=\"76\"\n"
                "Hotkey4MenuAmount=17\n");
  RunFrames(1);
  const CCustomHotkey& first = Slot(0);
  EXPECT_EQ(first.Key1, 75) << "names are matched without regard to case; text after the digits is ignored";
  EXPECT_EQ(first.MenuAmount, 16) << "no deeper than the menu's levels";
  EXPECT_EQ(first.Menu[0], INT32_MAX);
  EXPECT_EQ(first.Menu[1], -7);
  EXPECT_EQ(std::string(first.Subtitle), std::string(127, 'x'));
  EXPECT_EQ(first.UseSubtitle, 0) << "not a number: reads as 0, which raises nothing";
  EXPECT_EQ(Slot(1).Key1, 0) << "decimal only";
  EXPECT_EQ(Slot(1).MenuAmount, 0);
  EXPECT_EQ(Slot(2).Key1, 66);
  EXPECT_EQ(Slot(2).MenuAmount, 16);
  EXPECT_EQ(Slot(2).Key2, INT32_MIN);
  EXPECT_EQ(Slot(3).Key1, 76) << "quotes around a value are the file format's";
  EXPECT_EQ(Slot(3).MenuAmount, 16);

  // Every one of them fires with the menu open and closed, and the game goes on.
  Slot(1).Key1 = 'Z';
  Slot(1).MenuAmount = 1;
  for (int key : {75, 66, 76, int{'Z'}}) {
    PressKey(key);
    RunFrames(1);
  }
  PressKey(kVkF7);  // the menu toggle
  for (int key : {75, 66, 76, int{'Z'}}) {
    PressKey(key);
    RunFrames(1);
  }
  EXPECT_GE(g_nMenuDepth, 0);
  EXPECT_LT(g_nMenuDepth, kMenuLevels);
}

}  // namespace
