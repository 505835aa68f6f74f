#include "chaos/chaos_menu_rows.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "menu/menu_engine.h"

namespace {

constexpr int kSettingTextSize = 128;

// The typed text of each numeric setting, by the setting's address: the same setting shown on two pages (the
// wizard and the configuration tree) is only ever entered on one of them at a time.
char* SettingText(const void* setting) {
  static std::unordered_map<const void*, std::array<char, kSettingTextSize>> texts;
  return texts[setting].data();
}

}  // namespace

void FloatSettingRow(int level, const char* label, float& value) {
  char text[160];
  FormatMenuLabel(text, sizeof text, "%s: %g%s", label, static_cast<double>(value), GetBlinkingEllipsis());
  char* typed = SettingText(&value);
  if (MenuSubmenuRow(level, text, nullptr))
    MenuFloatInputRow(level + 1, typed, kSettingTextSize, &value);
  else
    std::snprintf(typed, kSettingTextSize, "%g", static_cast<double>(value));
}

void IntSettingRow(int level, const char* label, int32_t& value) {
  char text[160];
  FormatMenuLabel(text, sizeof text, "%s: %d%s", label, value, GetBlinkingEllipsis());
  char* typed = SettingText(&value);
  if (MenuSubmenuRow(level, text, nullptr))
    MenuIntInputRow(level + 1, typed, kSettingTextSize, &value);
  else
    std::snprintf(typed, kSettingTextSize, "%d", value);
}

bool MenuChoiceRow(int level, const char* text, const char* hint) {
  if (!MenuSubmenuRow(level, text, hint)) return false;
  g_nMenuDepth -= 1;
  return true;
}

void BoolToggleRow(int level, const char* text, bool& value, const char* hint) {
  if (!MenuFlagToggleRow(level, text, value, hint)) return;
  value = !value;
  g_nMenuDepth = level;
}

void TextLines(int level, std::initializer_list<const char*> lines) {
  for (const char* line : lines) MenuActionRow(level, line, nullptr, nullptr);
}

bool ContinueLines(int level, std::initializer_list<const char*> lines) {
  for (const char* line : lines)
    if (MenuSubmenuRow(level, line, nullptr)) return true;
  return false;
}
