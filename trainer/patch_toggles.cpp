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

SharedHostValue<bool> g_RadioEverywhereHold{IsRadioEverywhere, [](const bool& on) {
                                              if (IsRadioEverywhere() != on) SetRadioEverywhere(on);
                                            }};

void ToggleMobileRadio() {
  Flip(g_bMobileRadio);
  if (g_RadioEverywhereHold.Held()) g_RadioEverywhereHold.SetOwn(g_bMobileRadio != 0);
  else SetRadioEverywhere(g_bMobileRadio != 0);
}

void SetRadioEverywhere(bool on) {
  Switch("RadioAllowedEntry", kRadioAllowedEntry, on, kReturnTrue, kRadioAllowedEntryOwn);
  if (!on) return;
  SettleScriptedRadioStation();
  kRadioReset(kMusicManager.Addr());
  InstallRadioStationRoutine();
}

bool IsRadioEverywhere() {
  return std::memcmp(kit::HostPtr(kRadioAllowedEntry), kReturnTrue, sizeof kReturnTrue) == 0;
}

// Only the game's scripts set the flag, and in every frame they run before the game step and the radio's service runs
// after it: a flag cleared here is clear whenever the radio next looks, whether the player then still sits in his car,
// got out or was taken out by a respawn meanwhile. In a police car the game would keep the station for a later car;
// here it is dropped, since he may leave that car in the very frame the radio looks.
void SettleScriptedRadioStation() {
  const HostAddr manager = kMusicManager.Addr();
  if (!IsRadioEverywhere() || kMusicManagerStationSetByScript.Read(manager) == 0) return;
  const HostAddr vehicle = kGetPlayerVehicle();
  if (vehicle != 0 && !kRadioVehicleCheck(manager, vehicle))
    kVehicleRadioStation.Write(vehicle, kMusicManagerScriptStation.Read(manager));
  kMusicManagerStationSetByScript.Write(manager, 0);
}

void SetRadioStationRoutine(RadioStationRoutine routine) { g_pRadioStationRoutine = routine; }

void InstallRadioStationRoutine() {
  if (g_pRadioStationRoutine != nullptr) kit::ReplaceRoutine(kRadioStationChoice, g_pRadioStationRoutine);
}
