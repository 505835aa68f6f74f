// Key-binding rows: a line with the bound key's name that, entered, takes the next key pressed.
#include "core/input.h"
#include "menu/custom_hotkeys.h"
#include "menu/menu_engine.h"

namespace {

// Shift, Control and Alt stand for both their keys; keypad 5 is the menu's own Enter.
bool Capturable(int vk) { return vk != 16 && vk != 17 && vk != 18 && vk != 101; }
constexpr int kWheelUp = 510, kWheelDown = 511;

// The first key newly pressed this frame, or 0.
int PressedKey() {
  for (int vk = 0; vk <= 254; ++vk)
    if (Capturable(vk) && IsKeyJustPressed(vk, true)) return vk;
  for (int wheel : {kWheelUp, kWheelDown})
    if (IsKeyJustPressed(wheel, true)) return wheel;
  return 0;
}

}  // namespace

void AddKeyBindRow(int level, const char* label, int32_t* key) {
  char line[128];
  FormatMenuLabel(line, sizeof line, "%s: %s", label, GetKeyName(*key));
  if (!MenuSubmenuRow(level, line, nullptr)) {
    MenuActionRow(level + 1, line, nullptr, nullptr);
    return;
  }
  if (const int pressed = PressedKey()) {
    *key = pressed;
    g_nMenuDepth = level;
    return;
  }
  FormatMenuLabel(line, sizeof line, "%s: ???", label);
  MenuActionRow(level + 1, line, nullptr, nullptr);
}

void AddKeyBindHeading(int level, const char* text) {
  for (int at : {level, level + 1}) {
    MenuActionRow(at, " ", nullptr, nullptr);
    MenuActionRow(at, text, nullptr, nullptr);
  }
}
