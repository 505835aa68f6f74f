#include "minigames/rhythm/rhythm_settings.h"

#include <cmath>
#include <string>

#include "core/ini_file.h"
#include "core/settings.h"
#include "kit/files.h"

uint8_t g_bLeftyFlip = 0;
double g_dMusicVolume = 1.0;
double g_dHyperspeed = 1.0;
int32_t g_anRhythmBinds[kRhythmBindCount] = {};

namespace {

constexpr const char* kSection = "Settings";

std::string BindKey(int index) { return "Bind" + std::to_string(index + 1); }

// atof's reading: text that is not a number reads as 0.
double ReadNumber(const CIniFile& ini, const std::string& key, const char* defaultText) {
  double value = 0;
  ParseDouble(ini.GetStringStdKey(key, defaultText).c_str(), value);
  return value;
}

// A base-10 integer, 0 when it does not parse, held to 32 bits when it does not fit.
// A value the menu could not have made (nan, infinite, out of its range) reads as the default: it could not be mended
// from the menu, and with a hyperspeed of nan or 0 no note shows where it should.
double ReadSetting(const CIniFile& ini, const std::string& key, double defaultValue, double lowest, double highest) {
  const double value = ReadNumber(ini, key, "1");
  return std::isfinite(value) && value >= lowest && value <= highest ? value : defaultValue;
}

int32_t ReadInteger(const CIniFile& ini, const std::string& key, const char* defaultText) {
  int32_t value = 0;
  ParseInt(ini.GetStringStdKey(key, defaultText).c_str(), value);
  return value;
}

}  // namespace

void LoadRhythmSettings() {
  CIniFile ini(kRhythmSettingsFile, true);
  if (!ini.HasSection(kSection)) return;
  g_bLeftyFlip = ReadNumber(ini, "LeftyFlip", "0") != 0;
  g_dMusicVolume = ReadSetting(ini, "Volume", 1.0, 0.0, kRhythmMaxVolume);
  g_dHyperspeed = ReadSetting(ini, "Hyperspeed", 1.0, kRhythmMinHyperspeed, kRhythmMaxHyperspeed);
  for (int i = 0; i < kRhythmBindCount; ++i) g_anRhythmBinds[i] = ReadInteger(ini, BindKey(i), "0");
}

void SaveRhythmSettings() {
  kit::CreateDirectory("Pandrel");  // an existing folder or a failure shows in the save, which is silent
  CIniFile ini(kRhythmSettingsFile, false);
  ini.SelectSection(kSection);
  ini.SetString("LeftyFlip", BoolText(g_bLeftyFlip));
  ini.SetDouble("Volume", g_dMusicVolume);
  for (int i = 0; i < kRhythmBindCount; ++i) ini.SetIntStdKey(BindKey(i), g_anRhythmBinds[i]);
  ini.SetDouble("Hyperspeed", g_dHyperspeed);
  ini.Save();
}
