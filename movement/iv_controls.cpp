/*
 * Process runs the control scheme for a frame: it keeps a copy of the numpad's words, calls
 * ClearLocalPlayerInput, and then writes the pad's words from a table of key bindings, by one set
 * of rules on foot and another in a vehicle. The codes, switches and timers live in g_IVControls,
 * which the four button and axis queries, the radar zoom and the menu page use as well. Default
 * codes come from the binding table, LoadKeys replaces them with those in the settings file, and
 * SaveKeys writes them back.
 */
#include "movement/iv_controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>
#include <string>

#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/input.h"
#include "core/maths.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/host_entities.h"
#include "kit/host_frontend.h"
#include "kit/host_input.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_weapon_info.h"
#include "kit/pad_words.h"
#include "menu/menu_engine.h"

CIVControlsSettings g_IVControls;

namespace {

using namespace IVControls;

constexpr const char* kSection = "IVControls";
// No group in the menu loop has this number, so a hidden binding gets no row, yet LoadKeys and
// SaveKeys still treat it like the rest.
constexpr int kHidden = -1;
// The order gives the page its sections and indexes kGroupHeadings; a new group goes before
// kGroupCount with its heading at the same place.
enum Group { kGeneral, kOnFoot, kInVehicle, kHelicopter, kPlane, kCombat, kWeapons, kGroupCount };
constexpr const char* kGroupHeadings[kGroupCount] = {"-- General --",    "-- On Foot --", "-- In Vehicle --",
                                                     "-- Helicopter --", "-- Plane --",   "-- Combat --",
                                                     "-- Weapons --"};

// A row's position is also the index of its code in Keys, so a row can't be moved without its
// BindingIndex.
struct Binding {
  // Also the name in the settings file: after a rename, the player's saved code would no longer be
  // found.
  const char* key;
  int32_t code;
  int group;  // kHidden: never shown
  const char* label;
};

// The 86 bindings in field order: the ini key, the default code, the page's group and label.
constexpr Binding kBindings[kBindingCount] = {
    {"radarZoom", 84, kGeneral, "Radar Zoom"},
    {"changeCamera", 86, kGeneral, "Change Camera"},
    {"enterExitCar", 70, kOnFoot, "Enter /Exit Vehicle"},
    {"weaponSlot1", 49, kWeapons, "Unarmed"},
    {"weaponSlot2", 50, kWeapons, "Baseball Bat"},
    {"weaponSlot3", 51, kWeapons, "Pistol"},
    {"weaponSlot4", 52, kWeapons, "Uzi"},
    {"weaponSlot5", 53, kWeapons, "Shotgun"},
    {"weaponSlot6", 54, kWeapons, "AK47"},
    {"weaponSlot7", 55, kWeapons, "M16"},
    {"weaponSlot8", 56, kWeapons, "Sniper Rifle"},
    {"weaponSlot9", 57, kWeapons, "RPG"},
    {"weaponSlot10", 0, kWeapons, "Flamethrower"},
    {"weaponSlot11", 0, kWeapons, "Molotov"},
    {"weaponSlot12", 0, kWeapons, "Grenade"},
    {"weaponSlot13", 0, kWeapons, "Detonator"},
    {"convYes", 89, kHidden, "Conversation Yes"},
    {"convNo", 78, kHidden, "Conversation No"},
    {"groupFwd", 71, kHidden, "Group Forward"},
    {"groupBwd", 72, kHidden, "Group Back"},
    {"sprint", 160, kOnFoot, "Sprint"},
    {"moveUp", 87, kOnFoot, "Move Forward"},
    {"moveDown", 83, kOnFoot, "Move Backwards"},
    {"moveLeft", 65, kOnFoot, "Move Left"},
    {"moveRight", 68, kOnFoot, "Move Right"},
    {"jump", 32, kOnFoot, "Jump"},
    {"attack", 1, kOnFoot, "Attack"},
    {"attackMelee", 1, kCombat, "Punch"},
    {"attackMeleeAlt", 70, kCombat, "Kick (while locked on)"},
    {"aim", 2, kOnFoot, "Free Aim /Melee Lock On"},
    {"interact", 69, kOnFoot, "Action"},
    {"lookBehind", 67, kGeneral, "Look Behind"},
    {"nextWep", 510, kOnFoot, "Next Weapon"},
    {"prevWep", 511, kOnFoot, "Previous Weapon"},
    {"sniperZoomUp", 510, kOnFoot, "Sniper Zoom In"},
    {"sniperZoomDn", 511, kOnFoot, "Sniper Zoom Out"},
    {"reload", 82, kOnFoot, "Reload"},
    {"duck", 162, kOnFoot, "Crouch"},
    {"accelerate", 87, kInVehicle, "Accelerate"},
    {"brake", 83, kInVehicle, "Brake"},
    {"steerLeft", 65, kInVehicle, "Steer Left"},
    {"steerRight", 68, kInVehicle, "Steer Right"},
    {"handbrake", 32, kInVehicle, "Handbrake"},
    {"drivebyShoot", 1, kInVehicle, "Shoot"},
    {"hydraulicsF", 104, kInVehicle, "Hydraulics Front"},
    {"hydraulicsB", 98, kInVehicle, "Hydraulics Back"},
    {"hydraulicsL", 100, kInVehicle, "Hydraulics Left"},
    {"hydraulicsR", 102, kInVehicle, "Hydraulics Right"},
    {"leanFwd", 160, kInVehicle, "Lean Forward"},
    {"leanBwd", 162, kInVehicle, "Lean Back"},
    {"lookLeft", 81, kInVehicle, "Look Left"},
    {"lookRight", 69, kInVehicle, "Look Right"},
    {"lookBehindVeh", 67, kInVehicle, "Look Behind"},
    {"radioUp", 510, kInVehicle, "Next Radio Station"},
    {"radioDn", 511, kInVehicle, "Previous Radio Station"},
    {"radioOff", 88, kInVehicle, "Turn Off Radio"},
    {"nextWepVeh", 81, kInVehicle, "Next Weapon"},
    {"prevWepVeh", 90, kInVehicle, "Previous Weapon"},
    {"horn", 71, kInVehicle, "Horn"},
    {"headlight", 72, kHidden, "Headlight"},
    {"vehSpecialUp", 104, kInVehicle, "Special Control Up"},
    {"vehSpecialDown", 98, kInVehicle, "Special Control Down"},
    {"vehSubMission", 9, kInVehicle, "Sub-Mission"},
    {"bmxBunnyHop", 2, kHidden, "Bunny Hop"},
    {"heliUp", 87, kHelicopter, "Throttle Up"},
    {"heliDn", 83, kHelicopter, "Throttle Down"},
    {"heliTiltLeft", 65, kHelicopter, "Bank Left"},
    {"heliTiltRight", 68, kHelicopter, "Bank Right"},
    {"heliFwd", 104, kHelicopter, "Pitch Forward"},
    {"heliBwd", 98, kHelicopter, "Pitch Back"},
    {"heliRotLeft", 100, kHelicopter, "Rotate Left"},
    {"heliRotRight", 102, kHelicopter, "Rotate Right"},
    {"heliPrimary", 32, kHelicopter, "Shoot"},
    {"heliSecondary", 162, kHelicopter, "Shoot Secondary"},
    {"planePrimary", 160, kPlane, "Shoot"},
    {"planeSecondary", 162, kPlane, "Shoot Secondary"},
    {"planeLockOn", 32, kPlane, "Lock On"},
    {"planeLeanFwd", 104, kPlane, "Pitch Forward"},
    {"planeLeanBwd", 98, kPlane, "Pitch Back"},
    {"planeRotLeft", 100, kPlane, "Rotate Left"},
    {"planeRotRight", 102, kPlane, "Rotate Right"},
    {"planeLandingGear", 9, kPlane, "Landing Gear"},
    {"hydraF", 103, kHidden, "Hydra Thrusters Up"},
    {"hydraB", 97, kHidden, "Hydra Thrusters Down"},
    {"jetpackUp", 160, kHidden, "Throttle Up"},
    {"jetpackDown", 32, kHidden, "Throttle Down"},
};

// The pad's words by the kit's names, qualified: the binding names above share some of them (kHorn, kLookLeft).
using pad_words::PadWord;
constexpr int32_t kHeliKind = 3, kPlaneKind = 4, kBikeKind = 5;
constexpr int32_t kSniperType = 7;
constexpr float kRadarZoomOut = 400.0f;
constexpr uint8_t kNoStation = 11;
constexpr int32_t kRadioClickSound = 159;
constexpr int32_t kWeaponReloading = 2;
// The weapons' animation groups with a reload animation, and the animation each plays.
constexpr int32_t kReloadAnimGroupA = 49, kReloadAnimGroupB = 50, kReloadAnimA = 57, kReloadAnimB = 58;
constexpr uint8_t kPedReloadAnimBits = 0x0C;  // bits 2 and 3 of kPedFlags154

int32_t Code(CIVControlsSettings& s, BindingIndex index) { return s.Keys[index]; }
bool Down(CIVControlsSettings& s, BindingIndex index) { return IsBindingDown(Code(s, index)); }
// Goes straight to IsKeyJustPressed and, unlike Down, does not use the copied numpad words.
bool JustPressed(CIVControlsSettings& s, BindingIndex index) { return IsKeyJustPressed(Code(s, index), true); }

void Write(HostAddr pad, uint32_t word, int16_t value) { pad_words::SetWord(pad, word, value); }
void Press(HostAddr pad, uint32_t word) { Write(pad, word, pad_words::kPressed); }

// The axis of two opposite bindings: the first gives -full, the second +full, both or neither 0.
int16_t Axis(CIVControlsSettings& s, BindingIndex negative, BindingIndex positive, int16_t full) {
  const bool minus = Down(s, negative), plus = Down(s, positive);
  if (minus == plus) return 0;
  return minus ? static_cast<int16_t>(-full) : full;
}

// Entry n belongs to digit n. Digits 1 to 9 are neighbouring 16-bit words, so 3 lies 4 bytes after
// 1, while 0 is read from its own place. Process calls this before ClearLocalPlayerInput, so
// IsBindingDown can answer for codes 96 to 105 afterwards.
void TakeNumpadWords() {
  for (int n = 1; n <= 9; ++n)
    g_IVControls.NumpadWords[n] =
        kit::Read<int16_t>(kKeyboardState + kKeyboardNumpad1.offset + static_cast<uint32_t>(n - 1) * 2);
  g_IVControls.NumpadWords[0] = kit::Read<int16_t>(kKeyboardState + kKeyboardNumpad0.offset);
}

int32_t CurrentWeaponType() {
  const HostAddr weapon = GetPlayerCurrentWeapon();
  return weapon ? kWeaponSlotType.Read(weapon) : -1;
}

// A weapon counts as melee when its fire type is 0. With no weapon the type is -1 and the range
// test answers false, so OnFootRules then uses the ordinary attack key.
bool IsMeleeInHand() {
  const int32_t type = CurrentWeaponType();
  if (type < 0 || type >= kWeaponInfoTypes) return false;
  const HostAddr info = kGetWeaponInfo(type);
  return info != 0 && kWeaponInfoFireType.Read(info) == 0;
}

void TurnOffRadio() {
  kRadioOffFlag.Write(1);
  if (const HostAddr vehicle = GetControlledVehicle()) kVehicleRadioStation.Write(vehicle, kNoStation);
}

// Asks the host's radio for the next station: the retune waits 30 frames, the step skips the station off.
void StepRadioStation() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  kRadioRetuneTimer.Write(30);
  const int32_t station = kVehicleRadioStation.Read(vehicle);
  // Moves the pending step down by one and keeps station + step below 9. From station 5 with no
  // step pending the target is 4; from station 0 the step becomes -1 + 11 = 10, then drops to 8,
  // the highest target allowed.
  int32_t step = kRadioStationStep.Read();
  const bool below = station + step < 1;
  step -= 1;
  if (below) step += 11;
  while (station + step >= 9) step -= 1;
  kRadioStationStep.Write(step);
  kAudioReportFrontendSound(kAudioEngine.Addr(), kFrontendSoundArgument.Read(), kRadioClickSound, 1.0f);
}

// The weapon must not be null. The range test comes before the info lookup, and the clip needs
// both room and spare rounds: with a clip of 30 and 12 loaded, a total of 12 refuses and 50
// allows. A reload under way refuses another.
bool IsReloadable(HostAddr weapon) {
  const int32_t type = kWeaponSlotType.Read(weapon);
  if (type < 0 || type >= kWeaponInfoTypes || IsMeleeInHand()) return false;
  const int32_t clip = kWeaponInfoClipSize.Read(kGetWeaponInfo(type));
  const int32_t inClip = kWeaponSlotClipAmmo.Read(weapon);
  return clip > 0 && inClip < clip && inClip < kWeaponSlotTotalAmmo.Read(weapon) &&
         kWeaponSlotState.Read(weapon) != kWeaponReloading;
}

// The weapon goes into its reload state for its reload time (a quarter with the fast-reload reward); the two
// animation groups that have a reload animation play it.
void StartReload(HostAddr weapon) {
  const HostAddr info = kGetWeaponInfo(kWeaponSlotType.Read(weapon));
  int32_t time = kWeaponInfoReloadTime.Read(info);
  // Shifting by 2 divides by four: 2000 ms becomes 500.
  if (kPlayerInfoFastReload.Read(GetPlayerInfo(kPlayerInFocus.Read())) != 0) time >>= 2;
  kWeaponSlotState.Write(weapon, kWeaponReloading);
  kWeaponSlotTime.Write(weapon, static_cast<uint32_t>(time) + GetGameTimeMs());
  const int32_t group = kWeaponInfoAnimation.Read(info);
  // State and end time are already written, so weapons outside the two groups still reload, just
  // without the animation.
  if (group != kReloadAnimGroupA && group != kReloadAnimGroupB) return;
  const HostAddr ped = GetLocalPlayerPed();
  kPlayAnimation(kEntityClump.Read(ped), 0, group == kReloadAnimGroupA ? kReloadAnimA : kReloadAnimB, 8.0f);
  kPedAnimStepB(ped);
  kPedAnimStepA(ped);
  kPedFlags154.Write(ped, static_cast<uint8_t>(kPedFlags154.Read(ped) & ~kPedReloadAnimBits));
  kPedTime4D8.Write(ped, GetGameTimeMs());
}

// The ped faces where the camera looks while the host's pad handler aims and fires from the vehicle; his matrix
// is his own again after it (the headings stay the camera's).
void FullDrivebyStep(HostAddr pad) {
  const HostAddr ped = GetLocalPlayerPed();
  const HostAddr matrix = GetEntityMatrix(ped);
  // The whole matrix is saved because the camera's axes and position overwrite the ped's until the
  // host's handler has run.
  const CMatrix4 saved = kit::Read<CMatrix4>(matrix);
  const HostAddr camera = kCameraMatrix.Addr(kTheCamera.Addr());
  for (const uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp, kMatrixPosition})
    kit::Write(matrix + row, kit::Read<CVector3>(camera + row));
  const CVector3 forward = kit::Read<CVector3>(camera + kMatrixForward);
  // Facing +x gives atan2(-1, 0), a quarter turn below 0, which the next line turns into three
  // quarters of a full turn, so the heading stays between 0 and 2 pi.
  float heading = std::atan2(-forward.x, forward.y);  // the host's: 0 faces +y, turning left
  if (heading < 0.0f) heading += 2.0f * std::numbers::pi_v<float>;
  kPedHeadingCurrent.Write(ped, heading);
  kPedHeading.Write(ped, heading);
  kPadActionVehicle.Write(GetControlledVehicle());
  kPedHandlePad(ped, pad);
  kPadActionVehicle.Write(0);
  kit::Write(matrix, saved);
}

// From the current slot one step at a time (wrapping) to the first the player may select.
void StepWeaponSlot(CIVControlsSettings& s, int step) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const int count = static_cast<int>(kPedWeaponSlotCount);
  int slot = kPedCurrentWeaponSlot.Read(ped);
  // As many tries as there are slots: the last one comes back to the starting slot, so the search
  // ends even when nothing can be selected.
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the remainder from going negative: from slot 0 a step of -1 lands on
    // count - 1.
    slot = (slot + step + count) % count;
    if (CanSelectWeaponSlot(slot)) {
      SelectWeaponSlot(&s, slot);
      return;
    }
  }
}

// Movement comes first, then look-behind and horn for each kind, then the weapons. A kind that is
// neither heli nor plane takes the car's keys.
void VehicleRules(CIVControlsSettings& s, HostAddr pad) {
  const int32_t kind = GetVehicleKind(GetControlledVehicle());
  // In a plane this word belongs to the landing gear key, so sub-mission is left out there.
  if (kind != kPlaneKind && Down(s, kVehSubMission)) Press(pad, PadWord::kLookBehind);
  if (kind == kHeliKind) {
    // Weak controls reach 96 of 128, three quarters of the full deflection.
    const int16_t w = s.IVWeakHeliControls ? 96 : 128;
    if (Down(s, kHeliUp)) Press(pad, PadWord::kGasOrSprint);
    if (Down(s, kHeliDn)) Press(pad, PadWord::kBrakeOrJump);
    // The axis is written when it is not 0, so with no key down or with both the word keeps what
    // it held.
    if (const int16_t bank = Axis(s, kHeliTiltLeft, kHeliTiltRight, w)) Write(pad, PadWord::kStickX, bank);
    if (const int16_t pitch = Axis(s, kHeliFwd, kHeliBwd, w)) Write(pad, PadWord::kStickY, pitch);
    const bool left = Down(s, kHeliRotLeft), right = Down(s, kHeliRotRight);
    // Opposite keys cancel, because both look words together are what the look-behind key writes
    // further down.
    if (left != right) Press(pad, left ? PadWord::kLookLeft : PadWord::kLookRight);
  } else if (kind == kPlaneKind) {
    if (Down(s, kAccelerate)) Press(pad, PadWord::kGasOrSprint);
    if (Down(s, kBrake)) Press(pad, PadWord::kBrakeOrJump);
    if (const int16_t steer = Axis(s, kSteerLeft, kSteerRight, 128)) Write(pad, PadWord::kStickX, steer);
    if (Down(s, kPlaneLockOn)) Press(pad, PadWord::kAimOrHandbrake);
    if (const int16_t pitch = Axis(s, kPlaneLeanFwd, kPlaneLeanBwd, 128)) Write(pad, PadWord::kStickY, pitch);
    if (Down(s, kPlaneRotLeft)) Press(pad, PadWord::kLookLeft);
    if (Down(s, kPlaneRotRight)) Press(pad, PadWord::kLookRight);
    if (Down(s, kPlaneLandingGear)) Press(pad, PadWord::kLookBehind);
  } else {
    if (Down(s, kAccelerate)) Press(pad, PadWord::kGasOrSprint);
    if (Down(s, kBrake)) Press(pad, PadWord::kBrakeOrJump);
    if (const int16_t steer = Axis(s, kSteerLeft, kSteerRight, 128)) Write(pad, PadWord::kStickX, steer);
    if (Down(s, kHandbrake)) Press(pad, PadWord::kAimOrHandbrake);
    if (const int16_t lean = Axis(s, kLeanFwd, kLeanBwd, 128)) Write(pad, PadWord::kStickY, lean);
    if (kind != kBikeKind) {
      if (const int16_t special = Axis(s, kVehSpecialUp, kVehSpecialDown, 128)) Write(pad, PadWord::kLookY, special);
    }
  }
  if (Down(s, kLookBehindVeh)) {
    Press(pad, PadWord::kLookLeft);
    Press(pad, PadWord::kLookRight);
  }
  if (Down(s, kHorn)) Press(pad, PadWord::kHorn);
  if (kind == kHeliKind) {
    if (Down(s, kHeliPrimary)) Press(pad, PadWord::kFire);
    if (Down(s, kHeliSecondary)) Press(pad, PadWord::kAimOrHandbrake);
  } else if (kind == kPlaneKind) {
    if (Down(s, kPlanePrimary)) Press(pad, PadWord::kFire);
    if (Down(s, kPlaneSecondary)) Press(pad, PadWord::kAimOrHandbrake);
  } else {
    if (Down(s, kDrivebyShoot)) Press(pad, PadWord::kFire);
    // The fire word is written before this, so the host's handler finds it. The camera gives the
    // direction here, and the look keys are not read.
    if (s.FullDriveby) {
      FullDrivebyStep(pad);
    } else {
      if (Down(s, kLookLeft)) Press(pad, PadWord::kLookLeft);
      if (Down(s, kLookRight)) Press(pad, PadWord::kLookRight);
    }
  }
  if (s.VehicleWepSwitch) {
    if (JustPressed(s, kNextWepVeh)) StepWeaponSlot(s, 1);
    if (JustPressed(s, kPrevWepVeh)) StepWeaponSlot(s, -1);
  }
}

// The walk magnitude: a walk by default, a run and then a sprint on the sprint key, easing back to a walk.
int16_t WalkMagnitude(CIVControlsSettings& s, HostAddr pad) {
  int16_t m = pad_words::kPressed;
  const double seconds = GetFrameSeconds();
  // Without the walk option movement is at full magnitude and the sprint key acts at once.
  if (!s.Walk) {
    if (Down(s, kSprint)) Press(pad, PadWord::kGasOrSprint);
    return m;
  }
  if (Down(s, kSprint)) {
    s.SprintLatch = 1;
    // While the key is held m stays at full, a run; after half a second of it the sprint word
    // joins in. The timer stops growing at about 2.
    if (s.WalkTimer < 2.0) s.WalkTimer += seconds;
    if (s.WalkTimer > 0.5) Press(pad, PadWord::kGasOrSprint);
  } else {
    // A release after a real sprint sets the timer to 2 once, which gives a second at full
    // magnitude and then a second of easing. A shorter tap starts down from where the timer
    // stands.
    if (s.SprintLatch && s.WalkTimer > 0.5) s.WalkTimer = 2.0;
    s.SprintLatch = 0;
    s.WalkTimer -= seconds;
    if (s.WalkTimer <= 1.0) {
      if (s.WalkTimer < 0.0) s.WalkTimer = 0.0;
      // In the last second the timer is the share between the two ends: 1.0 gives 255, 0.5 gives
      // 159 and 0 gives the walk's 64.
      m = static_cast<int16_t>(Lerp(64.0f, 255.0f, static_cast<float>(s.WalkTimer)));
    }
  }
  // Standing still forgets the run, so the next steps begin at a walk unless sprint is held.
  if (!IsAnyMoveKeyDown()) {
    s.WalkTimer = 0.0;
    m = 0;
  }
  return m;
}

void OnFootRules(CIVControlsSettings& s, HostAddr pad) {
  const int16_t m = WalkMagnitude(s, pad);
  const BindingIndex moves[] = {kMoveUp, kMoveDown, kMoveLeft, kMoveRight};
  const uint32_t words[] = {PadWord::kDpadUp, PadWord::kDpadDown, PadWord::kDpadLeft, PadWord::kDpadRight};
  for (size_t i = 0; i < std::size(moves); ++i)
    if (Down(s, moves[i])) Write(pad, words[i], m);
  if (Down(s, kDuck)) Press(pad, PadWord::kHorn);
  if (Down(s, kJump)) Press(pad, PadWord::kBrakeOrJump);
  const bool aiming = Down(s, kAim);
  if (IsMeleeInHand()) {
    if (Down(s, kAttackMelee)) Press(pad, PadWord::kFire);
    // The kick goes out on the enter/exit word, the same one Process presses for kEnterExitCar.
    // Process skips that key on foot while aim is down, so a kick comes from this rule, with melee
    // in hand.
    if (aiming && Down(s, kAttackMeleeAlt)) Press(pad, PadWord::kEnterExit);
  } else if (Down(s, kAttack)) {
    Press(pad, PadWord::kFire);
  }
  if (aiming) {
    Press(pad, PadWord::kAimOrHandbrake);
    // With this weapon aimed, the jump and sprint words serve as zoom.
    if (CurrentWeaponType() == kSniperType) {
      if (Down(s, kSniperZoomUp)) Press(pad, PadWord::kBrakeOrJump);
      if (Down(s, kSniperZoomDn)) Press(pad, PadWord::kGasOrSprint);
    }
  }
  if (Down(s, kInteract)) Press(pad, PadWord::kLeftShoulder1);
  if (Down(s, kLookBehind)) {
    Press(pad, PadWord::kLookBehind);
  } else if (s.LookBehind && IsBindingReleased(Code(s, kLookBehind))) {
    // Runs in the frame the key comes up, because IsBindingReleased looks for the change, not for
    // the key being up.
    ScriptRestoreCamera();
  }
  if (Down(s, kNextWep)) Press(pad, PadWord::kLookRight);
  if (Down(s, kPrevWep)) Press(pad, PadWord::kLookLeft);
  if (JustPressed(s, kReload)) {
    const HostAddr weapon = GetPlayerCurrentWeapon();
    if (weapon != 0 && IsReloadable(weapon)) StartReload(weapon);
  }
}

}  // namespace

CIVControlsSettings::CIVControlsSettings() {
  // These defaults stand until LoadKeys finds a code for the key in the file.
  for (int i = 0; i < kBindingCount; ++i) Keys[i] = kBindings[i].code;
}

namespace IVControls {

bool IsBindingDown(int32_t code) {
  // Numpad codes answer from the copy made by TakeNumpadWords: 97 reads entry 1. Without a ped or
  // pad the raw query below answers instead.
  if (code >= 96 && code <= 105 && GetLocalPlayerPed() != 0 && GetLocalPlayerPad() != 0)
    return g_IVControls.NumpadWords[code - 96] != 0;
  // The flag is raised for this one query and must come down again before returning, since it is
  // shared state.
  g_bRawKeyQuery = 1;
  const bool down = IsKeyDown(code, true);
  g_bRawKeyQuery = 0;
  return down;
}

bool IsBindingReleased(int32_t code) {
  if (code == kKeyWheelUp)
    return kMouseWheelUp.Read(kMouseRecordPrev) != 0 && kMouseWheelUp.Read(kMouseRecord) == 0;
  if (code == kKeyWheelDown)
    return kMouseWheelDown.Read(kMouseRecordPrev) != 0 && kMouseWheelDown.Read(kMouseRecord) == 0;
  // Keeps the index inside the two key tables; code 0, the default of weapon slots 10 to 13, fails
  // here.
  if (code < 1 || code > 254) return false;
  return g_abKeyDownPrev[code] != 0 && g_abKeyDown[code] == 0;
}

bool IsAnyMoveKeyDown() {
  CIVControlsSettings& s = g_IVControls;
  return Down(s, kMoveUp) || Down(s, kMoveDown) || Down(s, kMoveLeft) || Down(s, kMoveRight);
}

// While the scheme is on, the four host queries answer from the bindings; off, the host's own answer stands.
int16_t KIT_THISCALL HydraulicsFrontBackAxis(HostAddr pad) {
  if (!g_IVControls.Enabled) return kPadAxisHydraulicsFB(pad);
  return Axis(g_IVControls, kHydraulicsF, kHydraulicsB, 128);
}
int16_t KIT_THISCALL HydraulicsLeftRightAxis(HostAddr pad) {
  if (!g_IVControls.Enabled) return kPadAxisHydraulicsLR(pad);
  return Axis(g_IVControls, kHydraulicsL, kHydraulicsR, 128);
}
bool KIT_THISCALL RadioDownButton(HostAddr pad) {
  if (!g_IVControls.Enabled) return kPadRadioDownButton(pad);
  return Down(g_IVControls, kRadioDn);
}
// Unlike the other three, the host's own button still counts while the scheme is on.
bool KIT_THISCALL HornButton(HostAddr pad) {
  return (g_IVControls.Enabled && Down(g_IVControls, kHorn)) || kPadHornButton(pad);
}

void Process(CIVControlsSettings* settings) {
  CIVControlsSettings& s = *settings;
  if (!s.Enabled) return;
  TakeNumpadWords();
  ClearLocalPlayerInput();
  const HostAddr pad = GetLocalPlayerPad();
  const bool inVehicle = IsPlayerInVehicle();
  if (pad != 0 && Down(s, kEnterExitCar) && (inVehicle || !Down(s, kAim))) Press(pad, PadWord::kEnterExit);
  // The button the pad's mode reads as the camera's: Select, or the D-pad's up in mode 1.
  if (pad != 0 && Down(s, kChangeCamera)) Press(pad, pad_words::CameraViewWord(kPadMode.Read(pad)));
  if (Down(s, kRadarZoomKey)) {
    // Renewed while the key is held, so RunRadarZoomOut begins its count down from here once it is
    // let go.
    s.RadarZoomValue = kRadarZoomOut;
    s.RadarZoomActive = 1.0f;
  }
  if (s.CycleWeapon && pad != 0 && kPadDisabledControls.Read(pad) == 0) {
    // Relies on the slot bindings being consecutive from kWeaponSlot1. With several keys down the
    // highest slot is asked for last.
    for (int slot = 0; slot < static_cast<int>(kPedWeaponSlotCount); ++slot)
      if (Down(s, static_cast<BindingIndex>(kWeaponSlot1 + slot))) SelectWeaponSlot(&s, slot);
  }
  // The rules below count on both being there; the steps above test the pad themselves where they
  // need it.
  if (pad == 0 || GetLocalPlayerPed() == 0) return;
  if (inVehicle) {
    if (Down(s, kRadioUp)) StepRadioStation();
    if (JustPressed(s, kRadioOff)) TurnOffRadio();
    VehicleRules(s, pad);
  } else {
    OnFootRules(s, pad);
  }
}

void RunRadarZoomOut() {
  constexpr double kZoomOutPerSecond = 300.0;
  CIVControlsSettings& s = g_IVControls;
  if (!s.Enabled || s.RadarZoomActive == 0.0f) return;
  // Falls from 400 at 300 a second and hands the radar back once the host's own zoom is larger: a
  // host zoom of 250 ends it after half a second.
  s.RadarZoomValue = static_cast<float>(s.RadarZoomValue - GetFrameSeconds() * kZoomOutPerSecond);
  if (kRadarZoom.Read() > s.RadarZoomValue)
    s.RadarZoomActive = 0.0f;
  else
    kRadarZoom.Write(s.RadarZoomValue);
}

void LoadKeys(const char* path) {
  // A key missing from the file leaves its code as it is, so the defaults must be in place first.
  for (int i = 0; i < kBindingCount; ++i) ReadIniIntIfPresent(path, kBindings[i].key, g_IVControls.Keys[i], kSection);
}

void SaveKeys(CIVControlsSettings* settings, const char* fileName) {
  CIniFile document(fileName, true);
  document.SelectSection(kSection);
  // Hidden bindings are written too, so they can be changed in the file though not in the menu.
  for (int i = 0; i < kBindingCount; ++i) document.SetValue(kBindings[i].key, std::to_string(settings->Keys[i]));
  // A failed write goes unreported: the menu says "Saved" whatever it does.
  document.Save();
}

void SelectWeaponSlot(CIVControlsSettings*, int32_t slot) {
  // The host's aiming views: a weapon change would leave the view aiming with nothing.
  static constexpr int16_t kAimingModes[] = {7, 8, 34, 38, 39, 41};
  // Ped states in which the host changes no weapon (entering, leaving a car, ...).
  static constexpr int32_t kBusyStates[] = {16, 17, 22};
  constexpr int32_t kLastSlot = static_cast<int32_t>(kPedWeaponSlotCount) - 1;
  if (slot > kLastSlot) slot -= kLastSlot;
  if (slot < 0) slot += kLastSlot;
  const int16_t mode = kCameraMode.Read(kTheCamera.Addr());
  if (std::find(std::begin(kAimingModes), std::end(kAimingModes), mode) != std::end(kAimingModes)) return;
  if (!CanSelectWeaponSlot(slot)) return;
  const HostAddr ped = GetLocalPlayerPed();
  // The choice is recorded even in a busy state; the test below holds back just the switch itself,
  // and skips it when the slot is already in hand.
  kPedChosenWeaponSlot.Write(ped, static_cast<uint8_t>(slot));
  const int32_t state = kPedState.Read(ped);
  if (slot != kPedCurrentWeaponSlot.Read(ped) && std::find(std::begin(kBusyStates), std::end(kBusyStates), state) == std::end(kBusyStates)) {
    kPedSetCurrentWeapon(ped, static_cast<uint8_t>(slot));
  }
}

// Returns whether the page is open. With endLevel false the level stays open, so the caller can
// add rows at level + 1 and then has to end it.
bool BuildMenuPage(int level, int endLevel) {
  if (!MenuSubmenuRow(level, "IV Style Controls", "A complete overhaul of the KB&M control scheme")) return false;
  CIVControlsSettings& s = g_IVControls;
  const int page = level + 1;
  MenuToggleRow(page, "Enabled", &s.Enabled, nullptr);
  MenuToggleRow(page, "Weapon Select Keys", &s.CycleWeapon, nullptr);
  MenuToggleRow(page, "Full Driveby (WIP)", &s.FullDriveby, nullptr);
  MenuToggleRow(page, "IV Walk /Sprint", &s.Walk, nullptr);
  MenuToggleRow(page, "In-Vehicle Weapon Switch", &s.VehicleWepSwitch, nullptr);
  MenuToggleRow(page, "IV Look Behind", &s.LookBehind, nullptr);
  if (MenuSubmenuRow(page, "Key Bindings", nullptr)) {
    const int rows = page + 1;
    // The second level takes over the position and scroll of the first, and both receive the first
    // heading, before the binding rows are added.
    g_anMenuSelection[rows + 1] = g_anMenuSelection[rows];
    g_anMenuScroll[rows + 1] = g_anMenuScroll[rows];
    MenuActionRow(rows, kGroupHeadings[kGeneral], nullptr, nullptr);
    MenuActionRow(rows + 1, kGroupHeadings[kGeneral], nullptr, nullptr);
    for (int group = kGeneral; group < kGroupCount; ++group) {
      if (group != kGeneral) AddKeyBindHeading(rows, kGroupHeadings[group]);
      for (int i = 0; i < kBindingCount; ++i)
        if (kBindings[i].group == group) AddKeyBindRow(rows, kBindings[i].label, &s.Keys[i]);
    }
    MenuEndLevel(rows);
  }
  // Saves the codes alone: the switches above are not among what SaveKeys writes.
  MenuActionRow(page, "Save Keybinds to .ini", SaveIvControlsKeymap, nullptr);
  if (endLevel) MenuEndLevel(page);
  return true;
}

}  // namespace IVControls

void SaveIvControlsKeymap() {
  IVControls::SaveKeys(&g_IVControls, kMainSettingsFile);
  ShowQuickMessage("Saved");
}
