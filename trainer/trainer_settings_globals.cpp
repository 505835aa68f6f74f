/*
 * Gives a few trainer settings their defaults and carries them, along with globals of the menu,
 * the host helpers and the on-screen keyboard, between memory and one ini section. Loading writes
 * straight into the live globals, so the menu layout is captured first and checked once the reads
 * are done. Saving turns the current globals into text under the same key names. Those names are
 * spelled out separately in the two functions, so a renamed key has to change in both.
 */
#include "trainer/trainer_settings_globals.h"

#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "kit/files.h"
#include "menu/menu_engine.h"
#include "menu/onscreen_keyboard.h"

// These defaults stand when there is no settings file, because LoadTrainerSettings then returns
// before its first read.
uint8_t g_bKeybinds = 1;
uint8_t g_bMMB = 1;
int32_t g_nMMBSpeed = 10;
int32_t g_nAirbreakSpeed = 200;
int32_t g_nRainbowSpeed = 1;
uint8_t g_bAchievementsOn = 0;

namespace {
constexpr const char* kTrainerSettingsFile = "Velmora/TrainerSettings.ini";
constexpr const char* kTrainerSection = "TrainerSettings";
}  // namespace

void LoadTrainerSettings() {
  const std::string path = MakeGamePath(kTrainerSettingsFile);
  if (!SettingsFileExists(path)) return;
  // Must come before the first read: the reads overwrite the layout globals, and
  // KeepSoundMenuLayout needs the values that were in use until now.
  const CMenuLayout before = GetMenuLayout();
  IniReadTrainerInt(path, "Height", g_nMenuHeight);
  // A hand-edited height must not make each menu frame walk billions of rows or overflow the scroll sums.
  g_nMenuHeight = BoundLoadedMenuHeight(g_nMenuHeight);
  IniReadTrainerFloat(path, "Width", g_fMenuWidth);
  IniReadTrainerFloat(path, "XPos", g_fMenuX);
  IniReadTrainerFloat(path, "YPos", g_fMenuY);
  IniReadTrainerInt(path, "MMBSpeed", g_nMMBSpeed);
  IniReadTrainerInt(path, "AirbreakSpeed", g_nAirbreakSpeed);
  IniReadTrainerInt(path, "RainbowSpeed", g_nRainbowSpeed);
  IniReadTrainerBool(path, "Keybinds", g_bKeybinds);
  IniReadTrainerBool(path, "CustomKeybinds", g_bCustomKeybinds);
  IniReadTrainerBool(path, "MMB", g_bMMB);
  IniReadTrainerBool(path, "AffectRemoteCars", g_bAffectRemoteCars);
  IniReadTrainerFloat(path, "TextSize", g_fTextSize);
  IniReadTrainerBool(path, "CheckMenuKeysFocus", g_bCheckMenuKeysFocus);
  IniReadTrainerBool(path, "TrainerAspectOverride", g_bTrainerAspectOverride);
  IniReadTrainerFloat(path, "TrainerAspectValue", g_fTrainerAspectValue);
  IniReadTrainerBool(path, "ControllerSupport", g_bControllerSupport);
  IniReadTrainerDouble(path, "ScrollInterval", g_dScrollInterval);
  IniReadTrainerBool(path, "Hints", g_bHints);
  IniReadTrainerBool(path, "OnScreenKeyboard", g_bOnScreenKeyboard);
  IniReadTrainerBool(path, "OnScreenKeyboardWithoutController", g_bOnScreenKeyboardWithoutController);
  // A key that is only read: SaveTrainerSettings does not write it.
  IniReadTrainerBool(path, "Achievements", g_bAchievementsOn);
  // A hand-edited value the menu's rows would never make is not taken.
  KeepSoundMenuLayout(before);
}

void SaveTrainerSettings() {
  kit::CreateDirectory("Velmora");  // an existing folder or a failure shows in the save
  CIniFile ini(kTrainerSettingsFile, true);
  // The calls below name only a key, so the section has to be chosen first.
  ini.SelectSection(kTrainerSection);
  ini.SetString("Height", IntText(g_nMenuHeight));
  ini.SetString("Width", FixedText(g_fMenuWidth));
  ini.SetString("XPos", FixedText(g_fMenuX));
  ini.SetString("YPos", FixedText(g_fMenuY));
  ini.SetString("MMBSpeed", IntText(g_nMMBSpeed));
  ini.SetString("AirbreakSpeed", IntText(g_nAirbreakSpeed));
  ini.SetString("RainbowSpeed", IntText(g_nRainbowSpeed));
  ini.SetString("Keybinds", BoolText(g_bKeybinds));
  ini.SetString("CustomKeybinds", BoolText(g_bCustomKeybinds));
  ini.SetString("MMB", BoolText(g_bMMB));
  ini.SetString("AffectRemoteCars", BoolText(g_bAffectRemoteCars));
  ini.SetString("TextSize", FixedText(g_fTextSize));
  ini.SetString("CheckMenuKeysFocus", BoolText(g_bCheckMenuKeysFocus));
  ini.SetString("TrainerAspectOverride", BoolText(g_bTrainerAspectOverride));
  ini.SetString("TrainerAspectValue", FixedText(g_fTrainerAspectValue));
  ini.SetString("ControllerSupport", BoolText(g_bControllerSupport));
  ini.SetString("ScrollInterval", FixedText(g_dScrollInterval));
  ini.SetString("Hints", BoolText(g_bHints));
  ini.SetString("OnScreenKeyboard", BoolText(g_bOnScreenKeyboard));
  ini.SetString("OnScreenKeyboardWithoutController", BoolText(g_bOnScreenKeyboardWithoutController));
  // The values set above reach the disk only with this call.
  ini.Save();
}
