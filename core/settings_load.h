#pragma once
// The start-up load of every trainer setting, once, on the first frame.
#include <cstdint>
#include <vector>

void LoadAllSettings();
// Reads the Keybinds section of the main settings file again, all but the free camera's keys ("Load hotkeys
// from .ini" and the start-up load).
void LoadKeybinds();
// The keys of the main settings file's Options section, in the order the start-up load reads them.
std::vector<const char*> OptionKeyNames();

// Key codes of the trainer's fixed keys (section Keybinds of the main settings file), each in a global
// named after its key. Codes follow the module's key-code convention (virtual keys 1..254, 510/511 wheel).
extern int32_t g_nKeyFreeCamUp, g_nKeyFreeCamDn, g_nKeyFreeCamForward, g_nKeyFreeCamBack, g_nKeyFreeCamLeft,
    g_nKeyFreeCamRight;
extern int32_t g_nKeyAirbreakUp, g_nKeyAirbreakDn, g_nKeyAirbreakForward, g_nKeyAirbreakBack, g_nKeyAirbreakLeft,
    g_nKeyAirbreakRight;
extern int32_t g_nKeyMenuUp, g_nKeyMenuDn, g_nKeyMenuLeft, g_nKeyMenuRight, g_nKeyMenuEnter, g_nKeyMenuBack,
    g_nKeyMenuToggle;
extern int32_t g_nKeyAirbreakToggle, g_nKeyMiddleMouseButton;
