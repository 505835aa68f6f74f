#pragma once
// The alternative keyboard-and-mouse control scheme.
#include <cstdint>

#include "kit/host_memory.h"

namespace IVControls {
// The bindings in field order (codes: virtual keys 1..254, 0 unbound, 510 wheel up, 511 wheel down).
enum BindingIndex : int {
  kRadarZoomKey, kChangeCamera, kEnterExitCar, kWeaponSlot1, kWeaponSlot13 = kWeaponSlot1 + 12, kConvYes, kConvNo,
  kGroupFwd, kGroupBwd, kSprint, kMoveUp, kMoveDown, kMoveLeft, kMoveRight, kJump, kAttack, kAttackMelee,
  kAttackMeleeAlt, kAim, kInteract, kLookBehind, kNextWep, kPrevWep, kSniperZoomUp, kSniperZoomDn, kReload, kDuck,
  kAccelerate, kBrake, kSteerLeft, kSteerRight, kHandbrake, kDrivebyShoot, kHydraulicsF, kHydraulicsB,
  kHydraulicsL, kHydraulicsR, kLeanFwd, kLeanBwd, kLookLeft, kLookRight, kLookBehindVeh, kRadioUp, kRadioDn,
  kRadioOff, kNextWepVeh, kPrevWepVeh, kHorn, kHeadlight, kVehSpecialUp, kVehSpecialDown, kVehSubMission,
  kBmxBunnyHop, kHeliUp, kHeliDn, kHeliTiltLeft, kHeliTiltRight, kHeliFwd, kHeliBwd, kHeliRotLeft, kHeliRotRight,
  kHeliPrimary, kHeliSecondary, kPlanePrimary, kPlaneSecondary, kPlaneLockOn, kPlaneLeanFwd, kPlaneLeanBwd,
  kPlaneRotLeft, kPlaneRotRight, kPlaneLandingGear, kHydraF, kHydraB, kJetpackUp, kJetpackDown, kBindingCount
};
static_assert(kBindingCount == 86);
}  // namespace IVControls

struct CIVControlsSettings {
  // The default key map.
  CIVControlsSettings();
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
  // Seconds of the walk's ramp to a run and back, and whether the sprint key was held last frame.
  double WalkTimer = 0.0;
  uint8_t SprintLatch = 0;
  // The numpad words of the host keyboard record as they stood before this frame's clear: the numpad bindings
  // (hydraulics, the helicopter's and plane's pitch and rudder) read these, so they act.
  int16_t NumpadWords[10] = {};
};

extern CIVControlsSettings g_IVControls;

namespace IVControls {
// A binding held: numpad keys from the host keyboard record as it stood before this frame's clear, the rest
// from the module's key snapshot (the pad's aliases left out).
bool IsBindingDown(int32_t code);
// Held in the previous frame and not in this one (the wheel codes by the host mouse records).
bool IsBindingReleased(int32_t code);
bool IsAnyMoveKeyDown();
// Replacements of the host pad queries at their call sites; the pad record is the method's object. The two
// buttons answer a bool as the game's queries do: its callers read AL alone.
int16_t KIT_THISCALL HydraulicsFrontBackAxis(HostAddr pad);
int16_t KIT_THISCALL HydraulicsLeftRightAxis(HostAddr pad);
bool KIT_THISCALL RadioDownButton(HostAddr pad);
bool KIT_THISCALL HornButton(HostAddr pad);
void Process(CIVControlsSettings* settings);
// The radar-zoom step's part: the radar key's zoom-out falls from 400 until it reaches the host's own zoom.
void RunRadarZoomOut();
// Reads the scheme's key bindings from the section "IVControls" of the main settings file (absolute path) into
// g_IVControls; a key absent or not a number keeps its binding.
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

// "Save Keybinds to .ini": the key map into the main settings file, then "Saved" whatever the write did.
void SaveIvControlsKeymap();
