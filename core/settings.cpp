#include "core/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

#include "chaos/achievements.h"
#include "core/ini_file.h"
#include "core/input.h"
#include "core/plugin.h"
#include "kit/files.h"
#include "kit/profile_string.h"
#include "menu/menu_engine.h"
#include "menu/trainer_settings_globals.h"

int32_t g_anWeaponSlotKeys[kWeaponSlotCount] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 0, 0, 0, 0};
char g_szTrafficMultiplier[64] = "1";

namespace {

constexpr const char* kTrainerSettingsFile = "Velmora/TrainerSettings.ini";
constexpr const char* kTrainerSection = "TrainerSettings";

// The profile-string service fills a 256-character buffer, so values are cut at 255 characters.
struct ProfileText {
  char text[256];
  bool empty() const { return text[0] == '\0'; }
};

// The files read by the running scopes, by path; none while no scope runs.
std::unordered_map<std::string, std::unique_ptr<kit::ProfileSnapshot>> g_ReadFiles;
int g_nReadScopes = 0;

ProfileText ReadProfileText(const std::string& path, const char* section, const char* key) {
  ProfileText value;
  ReadProfileValue(path, section, key, "", value.text, sizeof value.text);
  return value;
}

void ReadInt(const std::string& path, const char* section, const char* key, int32_t& target) {
  const ProfileText value = ReadProfileText(path, section, key);
  if (!value.empty()) ParseInt(value.text, target);
}

void ReadBool(const std::string& path, const char* section, const char* key, uint8_t& target) {
  const ProfileText value = ReadProfileText(path, section, key);
  int32_t number = 0;
  if (!value.empty() && ParseInt(value.text, number)) target = number != 0;
}

void ReadFloat(const std::string& path, const char* section, const char* key, float& target) {
  const ProfileText value = ReadProfileText(path, section, key);
  if (!value.empty()) ParseFloat(value.text, target);
}

void ReadDouble(const std::string& path, const char* section, const char* key, double& target) {
  const ProfileText value = ReadProfileText(path, section, key);
  if (!value.empty()) ParseDouble(value.text, target);
}

std::string IntText(int32_t value) {
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string BoolText(uint8_t value) { return value ? "1" : "0"; }

}  // namespace

bool ParseInt(const char* text, int32_t& value) {
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  if (end == text) return false;
  constexpr long long kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  value = static_cast<int32_t>(parsed < kMin ? kMin : parsed > kMax ? kMax : parsed);
  return true;
}

SettingsReadScope::SettingsReadScope() { ++g_nReadScopes; }

SettingsReadScope::~SettingsReadScope() {
  if (--g_nReadScopes == 0) g_ReadFiles.clear();
}

uint32_t ReadProfileValue(const std::string& path, const char* section, const char* key, const char* defaultText,
                          char* buffer, uint32_t size) {
  if (g_nReadScopes == 0) return kit::GetPrivateProfileString(section, key, defaultText, buffer, size, path.c_str());
  auto& file = g_ReadFiles[path];
  if (!file) file = std::make_unique<kit::ProfileSnapshot>(path.c_str());
  return file->GetString(section, key, defaultText, buffer, size);
}

bool ParseFloat(const char* text, float& value) {
  char* end = nullptr;
  const float parsed = std::strtof(text, &end);
  if (end == text) return false;
  value = parsed;
  return true;
}

bool ParseDouble(const char* text, double& value) {
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  if (end == text) return false;
  value = parsed;
  return true;
}

std::string FixedText(double value) {
  char buffer[400];  // a double's largest value has 309 digits before the point
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr);
}

std::string GetGameDirectory() { return std::string(g_szGameDirectory) + "\\"; }

std::string MakeGamePath(const std::string& name) { return GetGameDirectory() + name; }

bool SettingsFileExists(const std::string& path) { return kit::FileExists(path) || kit::DirectoryExists(path); }

void IniReadOptionBool(const std::string& path, const char* key, uint8_t& target) {
  ReadBool(path, "Options", key, target);
}

void IniReadOptionInt(const std::string& path, const char* key, int32_t& target) {
  ReadInt(path, "Options", key, target);
}

void IniReadOptionFloat(const std::string& path, const char* key, float& target) {
  ReadFloat(path, "Options", key, target);
}

void IniReadOptionCall(const std::string& path, const char* key, void (*toggle)()) {
  uint8_t on = 0;
  ReadBool(path, "Options", key, on);
  if (on && toggle) toggle();
}

const char* IniReadOptionString(const std::string& path, const char* section, const char* key) {
  static ProfileText holder;
  holder = ReadProfileText(path, section, key);
  return holder.empty() ? nullptr : holder.text;
}

void IniReadKeybind(const std::string& path, const char* key, int32_t& target) {
  ReadInt(path, "Keybinds", key, target);
}

void ReadIniIntIfPresent(const std::string& path, const char* key, int32_t& target, const char* section) {
  ReadInt(path, section, key, target);
}

void IniReadTrainerInt(const std::string& path, const char* key, int32_t& target) {
  ReadInt(path, kTrainerSection, key, target);
}

void IniReadTrainerBool(const std::string& path, const char* key, uint8_t& target) {
  ReadBool(path, kTrainerSection, key, target);
}

void IniReadTrainerFloat(const std::string& path, const char* key, float& target) {
  ReadFloat(path, kTrainerSection, key, target);
}

void IniReadTrainerDouble(const std::string& path, const char* key, double& target) {
  ReadDouble(path, kTrainerSection, key, target);
}

namespace {
constexpr int32_t kMenuHeightLoadMin = -1;  // -1 shows no rows, as any negative height does
constexpr int32_t kMenuHeightLoadMax = 1000;
}  // namespace

int32_t BoundLoadedMenuHeight(int32_t height) { return std::clamp(height, kMenuHeightLoadMin, kMenuHeightLoadMax); }

void LoadTrainerSettings() {
  const std::string path = MakeGamePath(kTrainerSettingsFile);
  if (!SettingsFileExists(path)) return;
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
  IniReadTrainerBool(path, "Achievements", g_bAchievementsOn);
}

void SaveTrainerSettings() {
  kit::CreateDirectory("Velmora");  // an existing folder or a failure shows in the save
  CIniFile ini(kTrainerSettingsFile, true);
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
  ini.Save();
}

void SaveNumberWeaponSelect() {
  CIniFile ini("NumberWeaponSelect.ini", true);
  ini.SelectSection("NumberWeaponSelect");
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    ini.SetString(("weaponSlot" + std::to_string(slot)).c_str(), IntText(g_anWeaponSlotKeys[slot - 1]));
  }
  ini.Save();
}

std::u16string WidenText(const char* text) {
  std::u16string wide;
  for (const char* p = text; p && *p; ++p) wide += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return wide;
}

std::string NarrowFromWide(const char16_t* text) {
  std::string narrow;
  for (const char16_t* p = text; p && *p; ++p) narrow += static_cast<char>(*p & 0xFF);
  return narrow;
}
