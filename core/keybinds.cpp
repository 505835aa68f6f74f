/*
 * Holds the trainer's fixed key codes with their built-in defaults and overwrites them from a
 * settings file. Two tables pair each setting's name with the global it fills, and one loop hands
 * every pair to IniReadKeybind. The key queries look at these same globals, so a load changes what
 * the keys do without any further step.
 */
#include "core/keybinds.h"

#include "core/settings.h"
#include "kit/virtual_keys.h"

// Windows gives the letter keys the codes of their capital letters, so a character literal serves
// as a key code.
int32_t g_nKeyFreeCamUp = 'Q';
int32_t g_nKeyFreeCamDn = 'E';
int32_t g_nKeyFreeCamForward = 'W';
int32_t g_nKeyFreeCamBack = 'S';
int32_t g_nKeyFreeCamLeft = 'A';
int32_t g_nKeyFreeCamRight = 'D';

int32_t g_nKeyAirbreakUp = 'W';
int32_t g_nKeyAirbreakDn = 'S';
int32_t g_nKeyAirbreakForward = kVkNumpad8;
int32_t g_nKeyAirbreakBack = kVkNumpad2;
int32_t g_nKeyAirbreakLeft = kVkNumpad4;
int32_t g_nKeyAirbreakRight = kVkNumpad6;

// The four directions share their default keys with airbreak movement, so one code can belong to
// two settings.
int32_t g_nKeyMenuUp = kVkNumpad8;
int32_t g_nKeyMenuDn = kVkNumpad2;
int32_t g_nKeyMenuLeft = kVkNumpad4;
int32_t g_nKeyMenuRight = kVkNumpad6;
int32_t g_nKeyMenuEnter = kVkNumpad5;
int32_t g_nKeyMenuBack = kVkNumpad0;
int32_t g_nKeyMenuToggle = kVkF7;

int32_t g_nKeyAirbreakToggle = kVkF6;
int32_t g_nKeyMiddleMouseButton = kVkMiddleButton;

namespace {

struct KeybindKey {
  const char* key;
  // Points at the global itself, so reading a setting writes straight into it.
  int32_t* code;
};

// Section Keybinds: the free camera's six keys, then those LoadKeybinds reads again.
constexpr KeybindKey kFreeCameraKeys[] = {
    {"FreeCamUp", &g_nKeyFreeCamUp},     {"FreeCamDn", &g_nKeyFreeCamDn},     {"FreeCamForward", &g_nKeyFreeCamForward},
    {"FreeCamBack", &g_nKeyFreeCamBack}, {"FreeCamLeft", &g_nKeyFreeCamLeft}, {"FreeCamRight", &g_nKeyFreeCamRight},
};
// A setting listed in neither table is not read by these loaders and keeps its default.
constexpr KeybindKey kOtherKeys[] = {
    {"AirbreakUp", &g_nKeyAirbreakUp},
    {"AirbreakDn", &g_nKeyAirbreakDn},
    {"AirbreakForward", &g_nKeyAirbreakForward},
    {"AirbreakBack", &g_nKeyAirbreakBack},
    {"AirbreakLeft", &g_nKeyAirbreakLeft},
    {"AirbreakRight", &g_nKeyAirbreakRight},
    {"MenuUp", &g_nKeyMenuUp},
    {"MenuDn", &g_nKeyMenuDn},
    {"MenuLeft", &g_nKeyMenuLeft},
    {"MenuRight", &g_nKeyMenuRight},
    {"MenuEnter", &g_nKeyMenuEnter},
    {"MenuBack", &g_nKeyMenuBack},
    {"MenuToggle", &g_nKeyMenuToggle},
    {"AirbreakToggle", &g_nKeyAirbreakToggle},
    {"MiddleMouseButton", &g_nKeyMiddleMouseButton},
};

void ReadKeybinds(const std::string& path, const auto& keys) {
  for (const KeybindKey& key : keys) IniReadKeybind(path, key.key, *key.code);
}

}  // namespace

void ReadFreeCameraKeybinds(const std::string& path) { ReadKeybinds(path, kFreeCameraKeys); }

void ReadOtherKeybinds(const std::string& path) { ReadKeybinds(path, kOtherKeys); }

void LoadKeybinds() {
  const std::string path = MakeGamePath(kMainSettingsFile);
  // Without a settings file the codes keep whatever they hold now.
  if (SettingsFileExists(path)) ReadKeybinds(path, kOtherKeys);
}
