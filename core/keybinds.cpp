#include "core/keybinds.h"

#include "core/settings.h"

int32_t g_nKeyFreeCamUp = 81;       // Q
int32_t g_nKeyFreeCamDn = 69;       // E
int32_t g_nKeyFreeCamForward = 87;  // W
int32_t g_nKeyFreeCamBack = 83;     // S
int32_t g_nKeyFreeCamLeft = 65;     // A
int32_t g_nKeyFreeCamRight = 68;    // D

int32_t g_nKeyAirbreakUp = 87;        // W
int32_t g_nKeyAirbreakDn = 83;        // S
int32_t g_nKeyAirbreakForward = 104;  // numeric keypad 8
int32_t g_nKeyAirbreakBack = 98;      // numeric keypad 2
int32_t g_nKeyAirbreakLeft = 100;     // numeric keypad 4
int32_t g_nKeyAirbreakRight = 102;    // numeric keypad 6

int32_t g_nKeyMenuUp = 104;      // numeric keypad 8
int32_t g_nKeyMenuDn = 98;       // numeric keypad 2
int32_t g_nKeyMenuLeft = 100;    // numeric keypad 4
int32_t g_nKeyMenuRight = 102;   // numeric keypad 6
int32_t g_nKeyMenuEnter = 101;   // numeric keypad 5
int32_t g_nKeyMenuBack = 96;     // numeric keypad 0
int32_t g_nKeyMenuToggle = 118;  // F7

int32_t g_nKeyAirbreakToggle = 117;   // F6
int32_t g_nKeyMiddleMouseButton = 4;  // middle mouse button

namespace {

struct KeybindKey {
  const char* key;
  int32_t* code;
};

// Section Keybinds: the free camera's six keys, then those LoadKeybinds reads again.
constexpr KeybindKey kFreeCameraKeys[] = {
    {"FreeCamUp", &g_nKeyFreeCamUp},     {"FreeCamDn", &g_nKeyFreeCamDn},     {"FreeCamForward", &g_nKeyFreeCamForward},
    {"FreeCamBack", &g_nKeyFreeCamBack}, {"FreeCamLeft", &g_nKeyFreeCamLeft}, {"FreeCamRight", &g_nKeyFreeCamRight},
};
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
  if (SettingsFileExists(path)) ReadKeybinds(path, kOtherKeys);
}
