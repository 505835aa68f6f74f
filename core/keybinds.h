#pragma once
// Key codes of the trainer's fixed keys (section Keybinds of the main settings file), each in a global named after
// its key, and their readers. Codes follow the module's key-code convention (virtual keys 1..254, 510/511 wheel).
#include <cstdint>
#include <string>

extern int32_t g_nKeyFreeCamUp, g_nKeyFreeCamDn, g_nKeyFreeCamForward, g_nKeyFreeCamBack, g_nKeyFreeCamLeft,
    g_nKeyFreeCamRight;
extern int32_t g_nKeyAirbreakUp, g_nKeyAirbreakDn, g_nKeyAirbreakForward, g_nKeyAirbreakBack, g_nKeyAirbreakLeft,
    g_nKeyAirbreakRight;
extern int32_t g_nKeyMenuUp, g_nKeyMenuDn, g_nKeyMenuLeft, g_nKeyMenuRight, g_nKeyMenuEnter, g_nKeyMenuBack,
    g_nKeyMenuToggle;
extern int32_t g_nKeyAirbreakToggle, g_nKeyMiddleMouseButton;

// The free camera's six keys from the settings file at `path`.
void ReadFreeCameraKeybinds(const std::string& path);
// Every other fixed key from the settings file at `path`.
void ReadOtherKeybinds(const std::string& path);
// Reads the Keybinds section of the main settings file again, all but the free camera's keys ("Load hotkeys
// from .ini" and the start-up load).
void LoadKeybinds();
