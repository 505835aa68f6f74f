#include "core/patches.h"

#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"

uint8_t g_bMissionScriptsSuspended = 0;
uint8_t g_bNoPhysicalWater = 0;

HostAddr InstallCallHook(HostAddr site, HostAddr routine) { return kit::InstallCall(site, routine); }

void SetMissionScriptsSuspended(bool suspended) {
  g_bMissionScriptsSuspended = suspended;
  kit::WriteBytes(kMissionScriptsEntry, {static_cast<uint8_t>(suspended ? 0xC3 : 0x53)});
}

void SetSaveListPatch(bool on) { kit::WriteBytes(kSaveListBranch, {static_cast<uint8_t>(on ? 0xEB : 0x74)}); }

void SetPauseBlocked(bool blocked) {
  kFrontEndMenuOpen.Write(kFrontEndMenu, 0);
  kit::WriteBytes(kPauseEntry, {static_cast<uint8_t>(blocked ? 0xC3 : 0x53)});
}

void ToggleNoWaterPhysics() {
  g_bNoPhysicalWater = !g_bNoPhysicalWater;
  if (g_bNoPhysicalWater) {
    kit::WriteBytes(kWaterLevelQueryA, {0xB0, 0x00, 0xC3});
    kit::WriteBytes(kWaterLevelQueryB, {0xB0, 0x00, 0xC3});
  } else {
    kit::WriteBytes(kWaterLevelQueryA, {0xD9, 0x05, 0xB0});
    kit::WriteBytes(kWaterLevelQueryB, {0x53, 0x83, 0xEC});
  }
}
