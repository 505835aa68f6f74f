#pragma once
// Row shapes the chaos pages share, on top of the menu engine's widgets.
#include <cstdint>
#include <initializer_list>

// "<label>: <value><ellipsis>"; while entered, a typed number one level deeper whose "Set" stores the parsed
// value, unchecked. While not entered its text follows the setting. One text buffer per setting.
void FloatSettingRow(int level, const char* label, float& value);
void IntSettingRow(int level, const char* label, int32_t& value);
// A submenu row that applies its choice when entered and stays on the list: true in that frame.
bool MenuChoiceRow(int level, const char* text, const char* hint);
// A toggle over a bool setting.
void BoolToggleRow(int level, const char* text, bool& value, const char* hint);
// Plain text lines.
void TextLines(int level, std::initializer_list<const char*> lines);
// Text lines as submenu rows: true as soon as one is entered (the rows after it are not declared then).
bool ContinueLines(int level, std::initializer_list<const char*> lines);
