#include "menu/custom_hotkeys.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/ini_file.h"
#include "core/input.h"
#include "core/settings.h"

CCustomHotkey g_aCustomHotkeys[kCustomHotkeyCount];

namespace {
constexpr char kCustomHotkeysFile[] = "Velmora/CustomHotkeys.ini";
}  // namespace

namespace {

struct KeyName {
  int code;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {0, "Unbound"},
    {1, "Left Mouse Button (LMB)"},
    {2, "Right Mouse Button (RMB)"},
    {4, "Middle Mouse Button (MMB)"},
    {5, "Mouse Button 4"},
    {6, "Mouse Button 5"},
    {8, "Backspace"},
    {9, "Tab"},
    {13, "Enter"},
    {19, "Pause"},
    {20, "Caps Lock"},
    {27, "Esc"},
    {32, "Space"},
    {33, "Pgup"},
    {34, "Pgdn"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {44, "Print Screen"},
    {45, "Insert"},
    {46, "Delete"},
    {91, "Windows"},
    {106, "Numpad *"},
    {107, "Numpad +"},
    {109, "Numpad -"},
    {110, "Numpad ."},
    {111, "Numpad /"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {160, "LShift"},
    {161, "RShift"},
    {162, "LCtrl"},
    {163, "RCtrl"},
    {164, "Left Alt"},
    {165, "Right Alt"},
    {186, ";"},
    {188, ","},
    {190, "."},
    {191, "/"},
    {192, "Tilde"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "'"},
    {510, "Wheel Up"},
    {511, "Wheel Dn"},
    {513, "Controller A"},
    {514, "Controller B"},
    {515, "Controller X"},
    {516, "Controller Y"},
    {517, "Controller LB"},
    {518, "Controller RB"},
    {519, "Controller LT"},
    {520, "Controller RT"},
    {521, "Controller Select"},
    {522, "Controller Start"},
    {523, "Controller L3"},
    {524, "Controller R3"},
    {525, "Controller DPad Down"},
    {526, "Controller DPad Right"},
    {527, "Controller DPad Left"},
    {528, "Controller DPad Up"},
};

// Names built by rule: letters, digits, numpad digits and function keys.
const char* RuleKeyName(int code) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kNumpad[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                        "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
  static const char* const kFunction[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                          "F7", "F8", "F9", "F10", "F11", "F12"};
  if (code >= 65 && code <= 90) return kLetters[code - 65];
  if (code >= 48 && code <= 57) return kDigits[code - 48];
  if (code >= 96 && code <= 105) return kNumpad[code - 96];
  if (code >= 112 && code <= 123) return kFunction[code - 112];
  return nullptr;
}

}  // namespace

int FindFreeCustomHotkey() {
  for (int slot = 0; slot < kCustomHotkeyCount; ++slot)
    if (!g_aCustomHotkeys[slot].IsValid()) return slot;
  return -1;
}

void SaveCustomHotkey(int slot) {
  if (slot < 0 || slot >= kCustomHotkeyCount) return;
  const CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
  CIniFile file(kCustomHotkeysFile, true);
  file.SelectSection("CustomHotkeys");
  const std::string prefix = "Hotkey" + std::to_string(slot + 1);
  file.SetBoolStdKey(prefix + "UsesMultiple", hotkey.UsesMultiple != 0);
  file.SetBoolStdKey(prefix + "UseSubtitle", hotkey.UseSubtitle != 0 && hotkey.Subtitle[0] != '\0');
  file.SetValue(prefix + "Subtitle", hotkey.Subtitle);
  file.SetIntStdKey(prefix + "Key1", hotkey.Key1);
  file.SetIntStdKey(prefix + "Key2", hotkey.Key2);
  file.SetIntStdKey(prefix + "MenuAmount", hotkey.MenuAmount);
  for (int i = 0; i < kCustomHotkeyMenuLevels; ++i)
    file.SetIntStdKey(prefix + "Menu" + std::to_string(i + 1), hotkey.Menu[i]);
  file.Save();
}

namespace {

constexpr char kCustomHotkeysSection[] = "CustomHotkeys";

// One key of the file as the profile-string service gives it: at most 255 characters.
struct HotkeyValue {
  char text[256];
};

HotkeyValue ReadHotkeyValue(const std::string& path, const std::string& key, const char* defaultText) {
  HotkeyValue value;
  ReadProfileValue(path, kCustomHotkeysSection, key.c_str(), defaultText, value.text, sizeof value.text);
  return value;
}

// Leading blanks, a sign and decimal digits; what follows is ignored. A text that starts with no number reads
// as 0, as a missing key does; numbers past the int range stop at its ends.
int32_t ReadHotkeyNumber(const std::string& path, const std::string& key) {
  const HotkeyValue value = ReadHotkeyValue(path, key, "0");
  const long long parsed = std::strtoll(value.text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(parsed, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void LoadCustomHotkeys() {
  const std::string path = MakeGamePath(kCustomHotkeysFile);
  if (!SettingsFileExists(path)) return;
  for (int slot = 0; slot < kCustomHotkeyCount; ++slot) {
    CCustomHotkey& hotkey = g_aCustomHotkeys[slot];
    const std::string prefix = "Hotkey" + std::to_string(slot + 1);
    // Both flags are only ever raised by the file, so a record used before keeps them.
    if (ReadHotkeyNumber(path, prefix + "UsesMultiple") != 0) hotkey.UsesMultiple = 1;
    if (ReadHotkeyNumber(path, prefix + "UseSubtitle") != 0) hotkey.UseSubtitle = 1;
    const HotkeyValue subtitle = ReadHotkeyValue(path, prefix + "Subtitle", "");
    if (subtitle.text[0] != '\0') {
      // A longer text is cut to what the record holds.
      const size_t length = std::min(std::strlen(subtitle.text), sizeof hotkey.Subtitle - 1);
      std::memcpy(hotkey.Subtitle, subtitle.text, length);
      hotkey.Subtitle[length] = '\0';
    }
    hotkey.Key1 = ReadHotkeyNumber(path, prefix + "Key1");
    hotkey.Key2 = ReadHotkeyNumber(path, prefix + "Key2");
    // The replay makes the path's length the menu depth: a hand-edited file must not take it past the levels
    // the menu has. A row index needs no bound: the menu matches it against its rows and nothing else.
    hotkey.MenuAmount = std::clamp(ReadHotkeyNumber(path, prefix + "MenuAmount"), 0, kCustomHotkeyMenuLevels);
    for (int level = 0; level < kCustomHotkeyMenuLevels; ++level)
      hotkey.Menu[level] = ReadHotkeyNumber(path, prefix + "Menu" + std::to_string(level + 1));
  }
}

const char* GetKeyName(int code) {
  if (const char* name = RuleKeyName(code)) return name;
  for (const KeyName& entry : kKeyNames)
    if (entry.code == code) return entry.name;
  return "Unknown";
}

namespace {

// The input frame of the last capture call, and of the first call of the capture running now.
uint32_t g_nCaptureLastFrame = UINT32_MAX - 1;
uint32_t g_nCaptureStartFrame = 0;

}  // namespace

bool CaptureKeyPress(int* out) {
  // A capture that did not run in the previous frame starts now. The press that started it (Enter or pad A
  // on the row, or the key that reopened the menu on it) is still new in this frame and is not the key to bind.
  const uint32_t frame = g_nInputFrame;
  if (frame != g_nCaptureLastFrame && frame != g_nCaptureLastFrame + 1) g_nCaptureStartFrame = frame;
  g_nCaptureLastFrame = frame;
  if (frame == g_nCaptureStartFrame) return false;
  for (int button = 0; button <= 16; ++button) {
    if (button == 10) continue;  // Start
    if (IsPadButtonJustPressed(button)) {
      *out = kKeyPadBase + button;
      return true;
    }
  }
  for (int key = 0; key < 255; ++key) {
    // Enter, Shift, Ctrl, Alt, Esc and the menu's own Enter key would bind the key that opened the capture.
    if (key == 13 || key == 16 || key == 17 || key == 18 || key == 27 || key == 101) continue;
    if (IsKeyJustPressed(key, true)) {
      *out = key;
      return true;
    }
  }
  return false;
}
