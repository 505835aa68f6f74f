#include "trainer/patch_toggles.h"

#include <cstring>
#include <span>

#include "kit/code_writer.h"
#include "kit/host_radio.h"
#include "kit/host_routines.h"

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

void Switch(HostAddr at, bool on, std::span<const uint8_t> patched, std::span<const uint8_t> own) {
  kit::WriteBytes(at, on ? patched : own);
}

void Flip(uint8_t& option) { option = !option; }

uint8_t (*g_pRadioStationRoutine)() = nullptr;

}  // namespace

void ToggleInstantVehicleExit() {
  Flip(g_bInstantVehicleExit);
  if (g_bInstantVehicleExit) {
    kit::WriteBytes(kVehicleExitBranch, kSixNops);
    kit::WriteBytes(kVehicleExitQuery, kReturnTrue);
  } else {
    kit::WriteBytes(kVehicleExitQuery, kVehicleExitQueryOwn);
    kit::WriteBytes(kVehicleExitBranch, kVehicleExitBranchOwn);
  }
}

void ToggleNoVisualWater() {
  Flip(g_bNoVisualWater);
  Switch(kWaterRenderEntry, g_bNoVisualWater, kReturn, kWaterRenderEntryOwn);
}

void ToggleNoDepthLimit() {
  Flip(g_bNoDepthLimit);
  for (HostAddr entry : kDepthLimitEntries) Switch(entry, g_bNoDepthLimit, kReturn, kDepthLimitEntryOwn);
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

void ToggleVehicleQualityOverride() {
  Flip(g_bVehicleQualityOverride);
  kit::WriteBytes(kModelQualityEntry, kModelQualityEntryOwn);
}

void TogglePedQualityOverride() {
  Flip(g_bPedQualityOverride);
  kit::WriteBytes(kModelQualityEntry, kModelQualityEntryOwn);
}

void ToggleMobileRadio() {
  Flip(g_bMobileRadio);
  SetRadioEverywhere(g_bMobileRadio != 0);
}

void SetRadioEverywhere(bool on) {
  Switch(kRadioAllowedEntry, on, kReturnTrue, kRadioAllowedEntryOwn);
  if (!on) return;
  kRadioReset(kMusicManager.Addr());
  InstallRadioStationRoutine();
}

void SetRadioStationRoutine(uint8_t (*routine)()) { g_pRadioStationRoutine = routine; }

void InstallRadioStationRoutine() {
  if (g_pRadioStationRoutine != nullptr) kit::ReplaceRoutine(kRadioStationChoice, g_pRadioStationRoutine);
}
