#include "core/patches.h"

#include <span>

#include "kit/code_writer.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"

uint8_t g_bMissionScriptsSuspended = 0;
uint8_t g_bNoPhysicalWater = 0;
uint8_t g_bPauseBlocked = 0;

HostAddr InstallCallHook(HostAddr site, HostAddr routine) { return routine != 0 ? kit::InstallCall(site, routine) : 0; }

namespace {

constexpr uint8_t kReturn[] = {0xC3};
constexpr uint8_t kShortJump[] = {0xEB};
constexpr uint8_t kReturnFalse[] = {0xB0, 0x00, 0xC3};

// Writes the patched bytes or the host's own ones, while the host code there is one or the other.
void Switch(const char* name, HostAddr at, bool on, std::span<const uint8_t> patched, std::span<const uint8_t> own) {
  kit::SwitchCode(name, at, own, patched, on);
}

// A script asks for its save menu in its pass, before the game step: the menu's process runs at the next frame's start,
// opens the save page and clears the request, and the first step after the page shuts blocks the pause again.
void WritePauseSwitch() {
  const bool saveAsked = kFrontEndSaveMenuActive.Read(kFrontEndMenu) != 0;
  Switch("PauseEntry", kPauseEntry, g_bPauseBlocked && !saveAsked, kReturn, kPauseEntryOwn);
}

}  // namespace

void SetMissionScriptsSuspended(bool suspended) {
  g_bMissionScriptsSuspended = suspended;
  Switch("MissionScriptsEntry", kMissionScriptsEntry, suspended, kReturn, kMissionScriptsEntryOwn);
}

void SetSaveListPatch(bool on) { Switch("SaveListBranch", kSaveListBranch, on, kShortJump, kSaveListBranchOwn); }

void SetPauseBlocked(bool blocked) {
  g_bPauseBlocked = blocked;
  kFrontEndMenuOpen.Write(kFrontEndMenu, 0);
  WritePauseSwitch();
}

void UpdatePauseBlock() {
  if (g_bPauseBlocked) WritePauseSwitch();
}

void ToggleNoWaterPhysics() {
  g_bNoPhysicalWater = !g_bNoPhysicalWater;
  Switch("WaterLevelQueryA", kWaterLevelQueryA, g_bNoPhysicalWater, kReturnFalse, kWaterLevelQueryAOwn);
  Switch("WaterLevelQueryB", kWaterLevelQueryB, g_bNoPhysicalWater, kReturnFalse, kWaterLevelQueryBOwn);
}
