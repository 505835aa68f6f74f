#include "trainer/patch_toggles.h"

#include <cstring>
#include <span>

#include "kit/code_writer.h"
#include "kit/host_radio.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_world.h"

uint8_t g_bInstantVehicleExit = 0;
uint8_t g_bMobileRadio = 0;
uint8_t g_bNoVisualWater = 0;
uint8_t g_bNoDepthLimit = 0;
uint8_t g_bNoRadarTexture = 0;
uint8_t g_bVehicleQualityOverride = 0;
uint8_t g_bPedQualityOverride = 0;
uint8_t g_abRadarCodeBackup[kRadarTextureCodeLength] = {};

namespace {

constexpr uint8_t kReturn[] = {0xC3};
constexpr uint8_t kReturnTrue[] = {0xB0, 0x01, 0xC3};
constexpr uint8_t kSixNops[] = {0x90, 0x90, 0x90, 0x90, 0x90, 0x90};

void Switch(const char* name, HostAddr at, bool on, std::span<const uint8_t> patched, std::span<const uint8_t> own) {
  kit::SwitchCode(name, at, own, patched, on);
}

void Flip(uint8_t& option) { option = !option; }

RadioStationRoutine g_pRadioStationRoutine = nullptr;

}  // namespace

void ToggleInstantVehicleExit() {
  Flip(g_bInstantVehicleExit);
  if (g_bInstantVehicleExit) {
    Switch("VehicleExitBranch", kVehicleExitBranch, true, kSixNops, kVehicleExitBranchOwn);
    Switch("VehicleExitQuery", kVehicleExitQuery, true, kReturnTrue, kVehicleExitQueryOwn);
  } else {
    Switch("VehicleExitQuery", kVehicleExitQuery, false, kReturnTrue, kVehicleExitQueryOwn);
    Switch("VehicleExitBranch", kVehicleExitBranch, false, kSixNops, kVehicleExitBranchOwn);
  }
}

void ToggleNoVisualWater() {
  Flip(g_bNoVisualWater);
  Switch("WaterRenderEntry", kWaterRenderEntry, g_bNoVisualWater, kReturn, kWaterRenderEntryOwn);
}

void ToggleNoDepthLimit() {
  Flip(g_bNoDepthLimit);
  for (HostAddr entry : kDepthLimitEntries) Switch("DepthLimitEntries", entry, g_bNoDepthLimit, kReturn, kDepthLimitEntryOwn);
}

void ToggleNoRadarTexture() {
  Flip(g_bNoRadarTexture);
  if (g_bNoRadarTexture) {
    std::memcpy(g_abRadarCodeBackup, kit::HostPtr(kRadarTextureCode), kRadarTextureCodeLength);
    kit::WriteNops(kRadarTextureCode, kRadarTextureCodeLength);
  } else {
    kit::WriteBytes(kRadarTextureCode, g_abRadarCodeBackup);
  }
}

void MendRadarCodeBackup(const std::array<uint8_t, kRadarTextureCodeLength>& hostCode) {
  constexpr uint8_t kNop = 0x90;
  for (uint8_t byte : g_abRadarCodeBackup)
    if (byte != kNop) return;
  std::memcpy(g_abRadarCodeBackup, hostCode.data(), hostCode.size());
}

void ToggleVehicleQualityOverride() {
  Flip(g_bVehicleQualityOverride);
  Switch("ModelQualityEntry", kModelQualityEntry, false, kReturn, kModelQualityEntryOwn);
}

void TogglePedQualityOverride() {
  Flip(g_bPedQualityOverride);
  Switch("ModelQualityEntry", kModelQualityEntry, false, kReturn, kModelQualityEntryOwn);
}

namespace {

// The game's own code under the radio's check while the module answers it.
kit::ReplacedEntry g_RadioCheckCode;

// The radio's "player in a car" check while the radio plays everywhere: yes, unless he has no vehicle while a mission's
// station waits, since at its "just got in" the game writes that station into his vehicle with no check. The game asks
// it wherever it services the radio, also inside the scripts' pass right after a script sent the station, before the
// module's step could settle it.
bool KIT_THISCALL RadioEverywhereCheck(HostAddr musicManager) {
  return kMusicManagerStationSetByScript.Read(musicManager) == 0 || kGetPlayerVehicle() != 0;
}

}  // namespace

SharedHostValue<bool> g_RadioEverywhereHold{IsRadioEverywhere, [](const bool& on) {
                                              if (IsRadioEverywhere() != on) SetRadioEverywhere(on);
                                            }};

void ToggleMobileRadio() {
  Flip(g_bMobileRadio);
  if (g_RadioEverywhereHold.Held()) g_RadioEverywhereHold.SetOwn(g_bMobileRadio != 0);
  else SetRadioEverywhere(g_bMobileRadio != 0);
}

void SetRadioEverywhere(bool on) {
  const HostAddr manager = kMusicManager.Addr();
  if (!on) {
    kit::GiveRoutineBack(kRadioPlayerInCar, g_RadioCheckCode);
    // The game's own check answers from here on: the radio asks its station anew, his car's or none on foot, rather
    // than play on what the module chose until the next pause.
    kMusicManagerPlayerInCar.Write(manager, 0);
    return;
  }
  kit::ReplaceRoutineSaving(kRadioPlayerInCar, kRadioPlayerInCarStart, &RadioEverywhereCheck, g_RadioCheckCode);
  SettleScriptedRadioStation();
  kRadioReset(manager);
  InstallRadioStationRoutine();
}

// While the module's jump stands there: another plug-in's code written over it answers for the game again.
bool IsRadioEverywhere() {
  return g_RadioCheckCode.Replaced() && kit::HoldsJump(kRadioPlayerInCar.addr, g_RadioCheckCode.target);
}

// On foot the check keeps the radio silent while a mission's station waits: once a frame, after the scripts, the
// station is taken for good so that the radio plays everywhere again. In his car it goes into that car, as the game
// would put it there, and the radio asks anew so that it plays now, not at the next pause; on foot it is dropped
// (music only); in a police car it is dropped too, as the game drops it there for the police radio.
void SettleScriptedRadioStation() {
  const HostAddr manager = kMusicManager.Addr();
  if (!IsRadioEverywhere() || kMusicManagerStationSetByScript.Read(manager) == 0) return;
  const HostAddr vehicle = kGetPlayerVehicle();
  if (vehicle != 0 && !kRadioVehicleCheck(manager, vehicle)) {
    kVehicleRadioStation.Write(vehicle, kMusicManagerScriptStation.Read(manager));
    kMusicManagerPlayerInCar.Write(manager, 0);
  }
  kMusicManagerStationSetByScript.Write(manager, 0);
}

void SetRadioStationRoutine(RadioStationRoutine routine) { g_pRadioStationRoutine = routine; }

void InstallRadioStationRoutine() {
  if (g_pRadioStationRoutine != nullptr) kit::ReplaceRoutine(kRadioStationChoice, g_pRadioStationRoutine);
}
