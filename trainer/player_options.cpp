#include "trainer/player_options.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/input.h"
#include "core/script_commands.h"
#include "core/settings.h"
#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/kept_entity.h"
#include "kit/pad_words.h"
#include "kit/platform.h"
#include "kit/pools.h"
#include "movement/iv_controls.h"
#include "trainer/menu_actions.h"
#include "trainer/patch_toggles.h"

uint8_t g_bOneBulletMags = 0;
uint8_t g_bUnlimitedAmmo = 0;
uint8_t g_bNoReload = 0;
uint8_t g_bNoWastedBullets = 0;
uint8_t g_bAutoTarget = 0;
int32_t g_nAutoTargetCounter = 0;
uint8_t g_bNumberWeaponSelect = 0;
uint8_t g_bRecoil = 0;
int32_t g_nRecoilMultMinX = -2, g_nRecoilMultMinY = 8, g_nRecoilMultMaxX = 2, g_nRecoilMultMaxY = 12;
uint8_t g_bMirrorControls = 0;
uint8_t g_bLeftXInvert = 0, g_bLeftYInvert = 0, g_bRightXInvert = 0, g_bRightYInvert = 0;
uint8_t g_bFreeCamDisablePlayerControl = 0;
uint8_t g_bOneHitKO = 0;
HostBuffer<float> g_fOneHitKoHostValue;
uint8_t g_bNoHealingRunning = 0;
float g_fTrafficMultiplier = 1.0f;
uint8_t g_bNoGodEntities = 0;
uint8_t g_bGodmodeRemoved = 0;
uint8_t g_bFreeCutscenes = 0;
uint8_t g_bFreeCutsceneCam = 0;
uint8_t g_bDisableHints = 0;
int32_t g_nCarQualitySetting = 0;
int32_t g_nPedQualitySetting = 0;

namespace {

using namespace pad_words;
// Every control word but the right stick, which still turns the view.
constexpr PadWord kPlayerControlWords[] = {
    kFire,      kGasOrSprint,      kBrakeOrJump, kEnterExit,  kDpadDown, kDpadLeft,      kDpadRight,
    kDpadUp,    kLeftShoulder1,    kLookLeft,    kStickX,     kStickY,   kChatIndicated, kAimOrHandbrake,
    kLookRight, kChangeCameraView, kHorn,        kLookBehind, kPause};
constexpr int32_t kAutoTargetSteps = 8;
constexpr int32_t kUnlimitedAmmo = 25000, kNoReloadClip = 5;
constexpr int32_t kWeaponKeySlots = 9;
constexpr float kSpecialGodHealth = 999.0f, kFullHealth = 100.0f, kNoHealingCap = 2.0f;
constexpr float kOneHitKoHealth = 0.001f;
// The least health the player gets back when the option ends: clear of the game's threshold, which comes back in
// the same step.
constexpr float kLeastHealthAfterOneHitKo = 2.0f;
// Whether the death thresholds' words point at the module's value: they do from the option's first step on.
bool g_bOneHitKoThresholdsPointed = false;
// The player's own health and armour, as they stood at the option's first step with a player: the game's save
// stores his, not the almost nothing the option holds, and he gets them back when the option ends.
struct OwnHealth {
  HostAddr ped = 0;
  float health = 0.0f, armour = 0.0f;
};
std::optional<OwnHealth> g_OneHitKoOwn;
bool g_bOneHitKoOwnOutForSave = false;
// One game minute lasts one real minute.
constexpr int32_t kRealTimeMsPerGameMinute = 60000;
// The model-quality distances: far enough that every model stays at its best, and the two markers the host
// reads as medium and low.
constexpr float kQualityHigh = 9999.0f, kQualityMedium = -1.0f, kQualityLow = -2.0f;

void NegatePadWord(HostAddr pad, PadWord word) { SetWord(pad, word, -Word(pad, word)); }
void SwapPadWords(HostAddr pad, PadWord a, PadWord b) {
  const int16_t first = Word(pad, a);
  SetWord(pad, a, Word(pad, b));
  SetWord(pad, b, first);
}

// The peds the player's aim could take: alive, and the host's query about the player and the ped holds.
template <class F>
void ForEachAimablePed(F&& f) {
  PedPool().ForEach([&](HostAddr ped) {
    if (ScriptPedQueryC(0, ped) && kPedHealth.Read(ped) > 0.0f) f(ped);
  });
}

}  // namespace

void ApplyOneBulletMags() {
  if (!g_bOneBulletMags) return;
  const HostAddr weapon = GetPlayerCurrentWeapon();
  if (weapon != 0 && kWeaponSlotClip.Read(weapon) > 1) kWeaponSlotClip.Write(weapon, 1);
}

// The option holds the densities among their other holders; switched off, what stood before comes back.
void ApplyTrafficMultiplier() { g_DensitiesHold.Hold(&g_bTrafficMultiplier, g_bTrafficMultiplier != 0, g_fTrafficMultiplier); }

void ApplyFreezeWeather() {
  if (g_bFreezeWeather) ScriptForceWeather(g_nFreezeWeatherType);
}

void ApplyFreezeTime() {
  if (g_bFreezeTime) ScriptSetTimeOfDay(g_nFreezeHours, g_nFreezeMinutes);
}

// The host's clock shows the wall clock and runs at its pace; the script command, which the host also
// answers with its own work, only at each full minute.
void ApplySyncWithSystemTime() {
  if (!g_bSyncWithSystemTime) return;
  const kit::SystemTime now = kit::GetLocalTime();
  if (now.second == 0) ScriptSetTimeOfDay(now.hour, now.minute);
  kClockHours.Write(static_cast<uint8_t>(now.hour));
  kClockMinutes.Write(static_cast<uint8_t>(now.minute));
  kClockSeconds.Write(now.second);
  // The player's own rate: "Timelapse" runs the clock fast over it while it lasts.
  g_GameMinuteHold.SetOwn(kRealTimeMsPerGameMinute);
}

void ApplyRecoil() {
  if (g_bRecoil) AddRandomMouseKick(g_nRecoilMultMinX, g_nRecoilMultMinY, g_nRecoilMultMaxX, g_nRecoilMultMaxY);
}

void ApplyAlwaysGodMode() { HoldPlayerImmunity(); }

namespace {

// What "Always God Mode" holds: the player's immunity, with his own value to give back, and the car he sits in proofed
// and undamageable, with its own proof bits and flag to give back. His own is what the game's own writes leave him:
// taken when the hold begins, then every write of the game's seen since, since the game keeps writing it by its rules
// while the hold stands (a mission's safe scene and its end, a respawn, a load's new player). While he is not playing
// (wasted, busted, a failed critical mission) his own is forgotten: the game stands him up again with its own, taken
// at the first step he plays.
struct ImmunityHold {
  bool held = false;
  HostAddr ped = 0;
  std::optional<uint8_t> ownCanBeDamaged;
  bool madeSafe = false;  // pad 0's bit of SET_PLAYER_CONTROL 0 as the last step saw it
  KeptEntity car;  // kept with its slot's id byte: a car the game deleted since gets nothing back
  uint8_t carProofs = 0, carFlagsB = 0;  // the car's +0x53 and +0x52 as the hold found them, or a mission set since
  bool carCanBeDamaged = true;  // the car's own bCanBeDamaged, or what SET_PLAYER_CONTROL wrote on every car since
};
ImmunityHold g_ImmunityHold;
bool g_bOwnImmunityOutForSave = false;  // his own stands in his record for a save, the hold's to come back

uint8_t Bit(uint8_t flags, uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

// SET_PLAYER_CONTROL 0 stands: the game made him safe for a mission's scene (his immunity 0 until its 1).
bool PlayerMadeSafeByScript() {
  const HostAddr pad = kGetPad(0);
  return pad != 0 && (kPadDisabledControls.Read(pad) & kPadControlsOffByPlayerInfo) != 0;
}

bool CarCanBeDamaged(HostAddr car) { return (kVehicleFlags1F7.Read(car) & kVehicleCanBeDamaged) != 0; }
void SetCarCanBeDamaged(HostAddr car, bool can) {
  const uint8_t flags = kVehicleFlags1F7.Read(car);
  kVehicleFlags1F7.Write(car, static_cast<uint8_t>(can ? flags | kVehicleCanBeDamaged : flags & ~kVehicleCanBeDamaged));
}

// The game's writes since the last step, over the hold's 0s: a 1 standing is the game's (SET_PLAYER_CONTROL 1, on
// him and on every car; a respawn; a load's new player); SET_PLAYER_CONTROL 0, which writes 0 on him and every car,
// shows as pad 0's bit newly set.
void TakeGameWritesAsOwn(HostAddr ped) {
  const bool madeSafe = PlayerMadeSafeByScript();
  const bool newlyMadeSafe = madeSafe && !g_ImmunityHold.madeSafe;
  g_ImmunityHold.madeSafe = madeSafe;
  if (const HostAddr car = g_ImmunityHold.car.Get()) {
    if (CarCanBeDamaged(car)) g_ImmunityHold.carCanBeDamaged = true;
    if (newlyMadeSafe) g_ImmunityHold.carCanBeDamaged = false;
  }
  if (ped == 0) return;
  std::optional<uint8_t>& own = g_ImmunityHold.ownCanBeDamaged;
  if (!IsPlayerPlaying()) {
    own.reset();
  } else if (!own) {
    own = kPlayerCanBeDamaged.Read(ped);
  } else {
    if (kPlayerCanBeDamaged.Read(ped) != 0) own = 1;
    if (newlyMadeSafe) own = 0;
  }
}

// The car's own back: its flag as it or the game's SET_PLAYER_CONTROL left it, and its five proofs (bullet, fire,
// explosion, collision, melee) as they were. A mission's car keeps the proofs it stands with: a mission that proofs
// the car it made with all five writes what the hold writes, which nothing in memory tells apart, and would lose
// them (a mission's 684 that clears bits was taken as its own at the step after it).
void GiveBackCar() {
  const HostAddr car = g_ImmunityHold.car.Get();
  g_ImmunityHold.car.Forget();
  if (car == 0) return;
  SetCarCanBeDamaged(car, g_ImmunityHold.carCanBeDamaged);
  if (kVehicleOwnership.Read(car) == kCreatedByMission) return;
  const uint8_t proofs = g_ImmunityHold.carProofs;
  ScriptSetVehicleProofs(car, Bit(proofs, kEntityBulletProof), Bit(proofs, kEntityFireProof),
                         Bit(g_ImmunityHold.carFlagsB, kEntityExplosionProof), Bit(proofs, kEntityCollisionProof),
                         Bit(proofs, kEntityMeleeProof));
}

bool HasAllProofs(HostAddr car) {
  return (kEntityProofFlags.Read(car) & kEntityOtherProofs) == kEntityOtherProofs &&
         (kEntityFlagsB.Read(car) & kEntityExplosionProof) != 0;
}

void TakeCarProofsAsOwn(HostAddr car) {
  g_ImmunityHold.carProofs = kEntityProofFlags.Read(car);
  g_ImmunityHold.carFlagsB = kEntityFlagsB.Read(car);
}

// An exploding car kills whoever sits in it past every immunity, unless the car itself cannot be damaged: the car he
// sits in is proofed and undamageable, every step. Proofs missing since the last step are a mission's SET_CAR_PROOFS,
// the car's own from then on.
void HoldCar(HostAddr car) {
  if (car == 0 || car != g_ImmunityHold.car.Get()) {
    GiveBackCar();
    if (car != 0) {
      g_ImmunityHold.car = KeptEntity(car);
      TakeCarProofsAsOwn(car);
      g_ImmunityHold.carCanBeDamaged = CarCanBeDamaged(car);
    }
  } else if (!HasAllProofs(car)) {
    TakeCarProofsAsOwn(car);
  }
  if (car == 0) return;
  ScriptSetVehicleProofs(car, 1, 1, 1, 1, 1);
  SetCarCanBeDamaged(car, false);
}

// The player the hold began on gets his own value back, if he is still the player (a new game made another) and
// plays (else the game writes his as it stands him up again).
void LetGoPlayerImmunity() {
  const HostAddr ped = g_ImmunityHold.ped;
  const bool stillHim = ped != 0 && ped == GetLocalPlayerPed();
  TakeGameWritesAsOwn(stillHim ? ped : 0);
  if (stillHim && g_ImmunityHold.ownCanBeDamaged) kPlayerCanBeDamaged.Write(ped, *g_ImmunityHold.ownCanBeDamaged);
  GiveBackCar();
  g_ImmunityHold = {};
}

}  // namespace

// The game has no god-mode command for a ped (SET_CHAR_INVINCIBLE does nothing): the player gets the game's own
// immunity, held every step, since the game sets it again at a respawn and with SET_PLAYER_CONTROL. "Remove Godmode
// from Entities" and "Remove Godmode from Everyone" take it while they stand.
void HoldPlayerImmunity() {
  const bool wanted = g_bAlwaysGodMode && !g_bNoGodEntities && !g_bGodmodeRemoved;
  const HostAddr ped = wanted ? GetLocalPlayerPed() : 0;
  if (g_ImmunityHold.held && g_ImmunityHold.ped != ped) LetGoPlayerImmunity();
  if (ped == 0) return;
  if (!g_ImmunityHold.held) {
    g_ImmunityHold = {};
    g_ImmunityHold.held = true;
    g_ImmunityHold.ped = ped;
    g_ImmunityHold.madeSafe = PlayerMadeSafeByScript();
  }
  TakeGameWritesAsOwn(ped);
  kPlayerCanBeDamaged.Write(ped, 0);
  HoldCar(IsPlayerInVehicle() ? GetControlledVehicle() : 0);
}

bool PlayerImmunityHeld() { return g_ImmunityHold.held; }

// The player and his car after a new game or a load are the new world's: nothing is given back to what stands at
// the old addresses, and the next step takes his own value from the new player.
void ForgetPlayerImmunityAtRestart() {
  g_ImmunityHold = {};
  g_bOwnImmunityOutForSave = false;
}

// The game's save stores the player's whole record, his immunity with it: his own goes in for the save, and the
// hold's comes back once it is written.
void PutOwnImmunityForSave() {
  const HostAddr ped = GetLocalPlayerPed();
  if (!g_ImmunityHold.held || ped == 0 || ped != g_ImmunityHold.ped || g_bOwnImmunityOutForSave) return;
  TakeGameWritesAsOwn(ped);
  if (!g_ImmunityHold.ownCanBeDamaged) return;
  kPlayerCanBeDamaged.Write(ped, *g_ImmunityHold.ownCanBeDamaged);
  g_bOwnImmunityOutForSave = true;
}
void PutImmunityBackAfterSave() {
  if (!std::exchange(g_bOwnImmunityOutForSave, false)) return;
  HoldPlayerImmunity();
}

void ApplySpecialGodMode() {
  const HostAddr ped = GetLocalPlayerPed();
  if (g_bSpecialGodMode && ped != 0) kPedHealth.Write(ped, kSpecialGodHealth);
}

void ApplyHealthLoop() {
  const HostAddr ped = GetLocalPlayerPed();
  if (g_bHealthLoop && ped != 0) kPedHealth.Write(ped, kFullHealth);
}

void ApplyMirrorControls() {
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_bMirrorControls || pad == 0) return;
  NegatePadWord(pad, kLookX);
  NegatePadWord(pad, kStickX);
  kMouseMoveX.Write(kMouseRecord, -kMouseMoveX.Read(kMouseRecord));
  SwapPadWords(pad, kDpadLeft, kDpadRight);
  if (IsPlayerInVehicle()) SwapPadWords(pad, kLookRight, kLookLeft);
}

void ApplyNeverWanted() {
  const HostAddr ped = GetLocalPlayerPed();
  if (g_bNeverWanted && ped != 0) kPedFrameCall(ped, 0);
  HoldNeverWantedCap();
}

// The option holds the wanted cap at 0 among its other holders; switched off, the cap that stood comes back.
void HoldNeverWantedCap() { g_MaxWantedLevelHold.Hold(&g_bNeverWanted, g_bNeverWanted != 0, 0); }

void ApplyUnlimitedAmmo() {
  if (!g_bUnlimitedAmmo) return;
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotTotalAmmo.Write(weapon, kUnlimitedAmmo);
}

void ApplyNoReload() {
  if (!g_bNoReload) return;
  if (const HostAddr weapon = GetPlayerCurrentWeapon()) kWeaponSlotClip.Write(weapon, kNoReloadClip);
}

void ApplyDisablePlayerControl() {
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_bFreeCamDisablePlayerControl || pad == 0) return;
  for (uint32_t word : kPlayerControlWords) SetWord(pad, word, 0);
}

// While any ped stands in the player's aim, the fire button does nothing.
void ApplyNoWastedBullets() {
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_bNoWastedBullets || pad == 0) return;
  ForEachAimablePed([&](HostAddr) { SetWord(pad, kFire, 0); });
}

// Presses the two target-switch buttons in turn: next, release, previous, release; a step per aimable ped.
void ApplyAutoChangeAutoaimTarget() {
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_bAutoTarget || pad == 0) return;
  ForEachAimablePed([&](HostAddr) {
    const int32_t phase = g_nAutoTargetCounter / 2;
    SetWord(pad, kLookRight, phase == 0 ? kPressed : 0);
    SetWord(pad, kLookLeft, phase == 2 ? kPressed : 0);
    g_nAutoTargetCounter = (g_nAutoTargetCounter + 1) % kAutoTargetSteps;
  });
}

void ApplyStickInversions() {
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0) return;
  if (g_bLeftXInvert) NegatePadWord(pad, kStickX);
  if (g_bRightXInvert) NegatePadWord(pad, kLookX);
  if (g_bLeftYInvert) NegatePadWord(pad, kStickY);
  if (g_bRightYInvert) NegatePadWord(pad, kLookY);
}

void ApplyNumberKeyWeaponSelect() {
  const HostAddr pad = GetLocalPlayerPad();
  if (!g_bNumberWeaponSelect || pad == 0 || kPadDisabledControls.Read(pad) != 0) return;
  for (int32_t slot = 0; slot < kWeaponKeySlots; ++slot) {
    if (IsKeyDown(g_anWeaponSlotKeys[slot], true)) IVControls::SelectWeaponSlot(&g_IVControls, slot);
  }
}

// The game's two death thresholds are pointed at a value of almost nothing. The words stay written when the option
// goes off, so the game's own threshold goes back into the value; the player's own health comes back first, in the
// same step, or he would die at the 0.001 he was held at.
namespace {

// What the player's own health and armour are worth given back: never less than a step clear of the threshold.
OwnHealth Returned(const OwnHealth& own) {
  return {own.ped, std::max(own.health, kLeastHealthAfterOneHitKo), own.armour};
}

void WriteHealth(const OwnHealth& values) {
  kPedHealth.Write(values.ped, values.health);
  kPedArmour.Write(values.ped, values.armour);
}

void HoldAtOneHitKoHealth(HostAddr ped) {
  const float health = kPedHealth.Read(ped);
  if (health > kOneHitKoHealth) kPedHealth.Write(ped, kOneHitKoHealth);
  else if (health < kOneHitKoHealth) kPedHealth.Write(ped, 0.0f);
  kPedArmour.Write(ped, 0.0f);
}

// A living player gets back what he had; one the game is to stand up again (wasted, busted, a failed critical
// mission) is the game's to mend, and a player the game made since (a new game, a load) has his own health already.
void GiveBackOwnHealth() {
  const HostAddr ped = GetLocalPlayerPed();
  if (g_OneHitKoOwn && ped != 0 && ped == g_OneHitKoOwn->ped && kPedHealth.Read(ped) > 0.0f && IsPlayerPlaying())
    WriteHealth(Returned(*g_OneHitKoOwn));
  g_OneHitKoOwn.reset();
  g_bOneHitKoOwnOutForSave = false;
}

}  // namespace

void ApplyOneHitKo() {
  if (!g_bOneHitKO) {
    if (g_OneHitKoOwn) GiveBackOwnHealth();
    if (g_bOneHitKoThresholdsPointed) *g_fOneHitKoHostValue = kGameDeathThreshold;
    return;
  }
  g_bOneHitKoThresholdsPointed = true;
  *g_fOneHitKoHostValue = kOneHitKoHostValue;
  for (const HostAddr operand : kOneHitKoOperands) kit::WriteCode<HostAddr>(operand, g_fOneHitKoHostValue.Addr());
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  // Wasted, busted or put back after a failed critical mission, what he had is gone: the game stands him up again
  // with health and armour of its own, his from then on, taken at the first step he plays again.
  if (!IsPlayerPlaying()) {
    g_OneHitKoOwn.reset();
    return;
  }
  if (!g_OneHitKoOwn) g_OneHitKoOwn = OwnHealth{ped, kPedHealth.Read(ped), kPedArmour.Read(ped)};
  HoldAtOneHitKoHealth(ped);
}

void PutOwnHealthForSave() {
  const HostAddr ped = GetLocalPlayerPed();
  if (!g_bOneHitKO || !g_OneHitKoOwn || ped == 0 || ped != g_OneHitKoOwn->ped || g_bOneHitKoOwnOutForSave) return;
  WriteHealth(Returned(*g_OneHitKoOwn));
  g_bOneHitKoOwnOutForSave = true;
}

void PutOneHitKoHealthBackAfterSave() {
  if (!std::exchange(g_bOneHitKoOwnOutForSave, false) || !g_bOneHitKO) return;
  if (const HostAddr ped = GetLocalPlayerPed()) HoldAtOneHitKoHealth(ped);
}

// The player after a new game or a load is the new world's: his health there is his own, taken at the next step.
void ForgetOneHitKoOwnAtRestart() {
  g_OneHitKoOwn.reset();
  g_bOneHitKoOwnOutForSave = false;
}

// Health may fall but never rise; after a death the cap starts again from full health.
void ApplyNoHealthGain() {
  const HostAddr ped = GetLocalPlayerPed();
  if (!g_bNoHealthGain || ped == 0) return;
  if (kPedHealth.Read(ped) > g_fNoHealthGainHealth) kPedHealth.Write(ped, g_fNoHealthGainHealth);
  g_fNoHealthGainHealth = kPedHealth.Read(ped);
  kPedArmour.Write(ped, 0.0f);
  if (g_fNoHealthGainHealth <= 0.0f) g_fNoHealthGainHealth = g_bNoHealingRunning ? kNoHealingCap : kFullHealth;
}

void ApplyRemoveGodmodeFromEntities() {
  if (!g_bNoGodEntities) return;
  ObjectPool().ForEach([](HostAddr object) {
    kEntityProofFlags.Write(object, kEntityProofFlags.Read(object) & ~kEntityOtherProofs);
    kEntityFlagsB.Write(object, kEntityFlagsB.Read(object) & ~kEntityExplosionProof);
  });
  VehiclePool().ForEach([](HostAddr vehicle) { ScriptSetVehicleProofs(vehicle, 0, 0, 0, 0, 0); });
  PedPool().ForEach([](HostAddr ped) { ScriptSetEntityProofs(ped, 0, 0, 0, 0, 0); });
}

// The player keeps his controls through cut-scenes. Enter skips one only as the game's own skip does: the game's
// CLEAR_CUTSCENE deletes a cutscene whatever its state, and one deleted before its mission started it crashes the
// game at the mission's next cutscene command (or takes the finale, which the game never lets go). What the game's
// skip checks (the cutscene's state, the camera's fly-by mode, the load finished) is nothing the module can read,
// so it sends no skip of its own and leaves Enter to the game.
void ApplyFreeCutscenes() {
  if (!g_bFreeCutscenes) return;
  if (const HostAddr pad = GetLocalPlayerPad()) kPadDisabledControls.Write(pad, 0);
}

void ApplyFreeCutsceneCamera() {
  if (g_bFreeCutsceneCam) ScriptFrameCmdB();
}

// Player 0's pad, not the local player's: while its look-behind word is held on foot, the left stick and the
// direction buttons are mirrored.
void ApplyPad0Mirror() {
  const HostAddr pad = kGetPad(0);
  if (pad == 0 || Word(pad, kLookBehind) == 0 || IsPlayerInVehicle()) return;
  NegatePadWord(pad, kStickX);
  NegatePadWord(pad, kStickY);
  SwapPadWords(pad, kDpadLeft, kDpadRight);
  SwapPadWords(pad, kDpadUp, kDpadDown);
}

void ApplyModelQualityOverrides() {
  if (!g_bPedQualityOverride && !g_bVehicleQualityOverride) return;
  // The host's own model-quality choice returns at once, so the distances below hold.
  static constexpr uint8_t kReturn[] = {0xC3};
  kit::SwitchCode("ModelQualityEntry", kModelQualityEntry, kModelQualityEntryOwn, kReturn, true);
  if (g_bPedQualityOverride) {
    const auto set = [](float e, float c) {
      kLodDistanceE.Write(e);
      kLodDistanceC.Write(c);
    };
    switch (g_nPedQualitySetting) {
      case 0: set(kQualityHigh, kQualityHigh); break;
      case 1: set(kQualityMedium, kQualityHigh); break;
      case 2: set(kQualityLow, kQualityMedium); break;
      default: break;
    }
  }
  if (g_bVehicleQualityOverride) {
    const auto set = [](float b, float a, float d, float f) {
      kLodDistanceB.Write(b);
      kLodDistanceA.Write(a);
      kLodDistanceD.Write(d);
      kLodDistanceF.Write(f);
    };
    switch (g_nCarQualitySetting) {
      case 0: set(kQualityHigh, kQualityHigh, kQualityHigh, kQualityHigh); break;
      case 1: set(kQualityMedium, kQualityHigh, kQualityMedium, kQualityHigh); break;
      case 2: set(kQualityLow, kQualityMedium, kQualityLow, kQualityMedium); break;
      default: break;
    }
  }
}

void ApplyDisableHints() {
  if (!g_bDisableHints) return;
  kHintStateA.Write(0.0f);
  kHintStateB.Write(0);
}

void SetOneBulletMags(bool on) { g_bOneBulletMags = on ? 1 : 0; }
void SetMirrorControls(bool on) { g_bMirrorControls = on ? 1 : 0; }
void SetOneHitKo(bool on) { g_bOneHitKO = on ? 1 : 0; }
void SetNoHealingRunning(bool running) { g_bNoHealingRunning = running ? 1 : 0; }
void SetGodmodeRemoved(bool removed) {
  g_bGodmodeRemoved = removed ? 1 : 0;
  HoldPlayerImmunity();
}
