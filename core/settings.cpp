/*
 * Turns the text of settings files into numbers, flags and strings, and values back into text for
 * saving. The numeric option, keybind and trainer readers fix a section and pass through one typed
 * helper, which fetches the text with ReadProfileValue and lets a parser write the target only on
 * success. Defaults must therefore stand in the target before a read. While a SettingsReadScope
 * lives, the text comes from a snapshot per path instead of a fresh profile call.
 */
#include "core/settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

#include "core/ini_file.h"
#include "core/input.h"
#include "core/module.h"
#include "kit/files.h"
#include "kit/profile_string.h"

// Codes 49 to 57 are the digit keys 1 to 9, so slots 1 to 9 start bound and slots 10 to 13 start
// with no key.
int32_t g_anWeaponSlotKeys[kWeaponSlotCount] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 0, 0, 0, 0};
char g_szTrafficMultiplier[64] = "1";

namespace {

constexpr const char* kTrainerSection = "TrainerSettings";

// The profile-string service fills a 256-character buffer, so values are cut at 255 characters.
struct ProfileText {
  char text[256];
  bool empty() const { return text[0] == '\0'; }
};

// The files read by the running scopes, by path; none while no scope runs.
std::unordered_map<std::string, std::unique_ptr<kit::ProfileSnapshot>> g_ReadFiles;
// Depth of nested scopes: the snapshots go when it falls back to 0, so an inner scope's end keeps
// those the outer one still uses.
int g_nReadScopes = 0;

ProfileText ReadProfileText(const std::string& path, const char* section, const char* key) {
  ProfileText value;
  // The empty default makes a missing key and an empty value look alike, and both then leave the
  // caller's target alone.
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
  // Parsed as an integer first: "2" stores 1, while "true" has no leading digits and keeps the
  // target.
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


}  // namespace

std::string IntText(int32_t value) {
  // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
  // the string is built from the start and end pointers.
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string BoolText(uint8_t value) { return value ? "1" : "0"; }

bool ParseInt(const char* text, int32_t& value) {
  char* end = nullptr;
  // Parsed in 64 bits so that the clamp below sees the real size: "3000000000" gives 2147483647,
  // and "12abc" gives 12. Beyond 64 bits strtoll stops at its own limits, which clamp the same
  // way.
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
  // The first request for a path inserts a null pointer here, which the next line fills; later
  // keys find the snapshot, so a change to the file during the scope is not seen.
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
  // Starts at 0, so a missing or unreadable key runs nothing.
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
  // Unlike the option readers, a number beyond the int range is no number at all here: the default stays.
  const ProfileText value = ReadProfileText(path, section, key);
  if (value.empty()) return;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(value.text, &end, 10);
  if (end == value.text || errno == ERANGE || parsed < std::numeric_limits<int32_t>::min() ||
      parsed > std::numeric_limits<int32_t>::max())
    return;
  target = static_cast<int32_t>(parsed);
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

void SaveNumberWeaponSelect() {
  CIniFile ini("NumberWeaponSelect.ini", true);
  ini.SelectSection("NumberWeaponSelect");
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    // Keys count from 1 and the array from 0: weaponSlot1 takes element 0, weaponSlot13 element
    // 12.
    ini.SetString(("weaponSlot" + std::to_string(slot)).c_str(), IntText(g_anWeaponSlotKeys[slot - 1]));
  }
  ini.Save();
}

std::u16string WidenText(const char* text) {
  std::u16string wide;
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9, where a
  // signed char would widen to 0xFFE9. A null text gives an empty string.
  for (const char* p = text; p && *p; ++p) wide += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return wide;
}

std::string NarrowFromWide(const char16_t* text) {
  std::string narrow;
  // Undoes WidenText exactly; a unit above 0xFF loses its high byte, so 0x0141 comes back as 0x41.
  for (const char16_t* p = text; p && *p; ++p) narrow += static_cast<char>(*p & 0xFF);
  return narrow;
}
