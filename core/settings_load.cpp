#include "core/settings_load.h"

#include "core/custom_hotkeys.h"
#include "kit/files.h"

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

void LoadAllSettings() {
  // The folder the trainer's own files are saved in; one that exists already, or cannot be made, shows when
  // a file is saved there.
  kit::CreateDirectory("Velmora");
  LoadCustomHotkeys();
}

void LoadKeybinds() {}
