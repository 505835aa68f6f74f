#pragma once
// The alternative keyboard-and-mouse control scheme.
#include <cstdint>

#include "kit/host_memory.h"

struct CIVControlsSettings {
  uint8_t Enabled = 0;
  uint8_t CycleWeapon = 1;
  uint8_t FullDriveby = 0;
  uint8_t Walk = 1;
  uint8_t VehicleWepSwitch = 0;
  uint8_t reserved[3] = {};
  uint8_t LookBehind = 1;
  uint8_t IVWeakHeliControls = 0;
  int32_t Keys[86] = {};
  // The timed radar zoom-out its radar key starts: non-zero while it runs, and the zoom it applies.
  float RadarZoomActive = 0.0f;
  float RadarZoomValue = 0.0f;
};

extern CIVControlsSettings g_IVControls;

namespace IVControls {
// Replacements of the host pad queries at their call sites; the pad record is the method's object.
int16_t KIT_THISCALL HydraulicsFrontBackAxis(HostAddr pad);
int16_t KIT_THISCALL HydraulicsLeftRightAxis(HostAddr pad);
int16_t KIT_THISCALL RadioDownButton(HostAddr pad);
int16_t KIT_THISCALL HornButton(HostAddr pad);
void Process(CIVControlsSettings* settings);
// Reads the scheme's key bindings from the section "IVControls" of the main settings file (absolute path).
void LoadKeys(const char* path);
// The submenu row "IV Style Controls" at the level and, entered, its page one level deeper; false while the
// row is not entered.
bool BuildMenuPage(int level, int flag);
// Writes the scheme's key bindings into the section "IVControls" of the settings file and saves it.
void SaveKeys(CIVControlsSettings* settings, const char* fileName);
// Puts the player's weapon of a slot (0-12; one round beyond either end wraps) in his hands, unless he aims
// or has no usable weapon there.
void SelectWeaponSlot(CIVControlsSettings* settings, int32_t slot);
}  // namespace IVControls
