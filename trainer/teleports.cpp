#include "trainer/teleports.h"

#include <cmath>
#include <string>

#include "core/host_helpers.h"
#include "core/ini_file.h"
#include "core/log.h"
#include "core/settings.h"
#include "menu/menu_engine.h"
#include "trainer/free_camera.h"

namespace {

constexpr const char* kTeleportsSection = "Teleports";

// The activated row has just raised the depth to its level + 1; outside a menu frame there is no such row.
int ActivatedRowIndex() {
  if (g_nMenuDepth < 1 || g_nMenuDepth > kMenuLevels) return -1;
  return g_anMenuSelection[g_nMenuDepth - 1];
}

// Row i of the saved-teleport pages is slot i + 1; 0 when the row is not one of theirs.
int ActivatedSlot() {
  const int slot = ActivatedRowIndex() + 1;
  return slot >= 1 && slot <= kTeleportSlots ? slot : 0;
}

std::string SlotKey(int slot, char axis) { return "TP" + std::to_string(slot) + axis; }

// The host's world: its sector grid spans x and y from -2000 to 2000. Heights have no bound in the host; the same
// span keeps a hand-edited one from sending the player to the sky's end or far under the map.
constexpr float kWorldEdge = 2000.0f;

// A missing key reads as "0.0". A hand-edited value that does not start with a number, or that gives no
// finite number (nan, inf, beyond the float range) or one outside the world, is not a coordinate.
bool ReadCoordinate(const CIniFile& ini, int slot, char axis, float& out) {
  const std::string text = ini.GetStringStdKey(SlotKey(slot, axis), "0.0");
  float value = 0.0f;
  if (!ParseFloat(text.c_str(), value) || !std::isfinite(value) || std::fabs(value) > kWorldEdge) return false;
  out = value;
  return true;
}

template <int N>
void TeleportToEntry(const CVector3 (&table)[N]) {
  const int index = ActivatedRowIndex();
  if (index >= 0 && index < N) TeleportPlayer(table[index], true);
}

}  // namespace

void LoadTeleportSlot() {
  const int slot = ActivatedSlot();
  if (slot == 0) return;
  CIniFile ini(MakeGamePath(kMainSettingsFile), true);
  if (!ini.HasSection(kTeleportsSection)) return;
  CVector3 position{};
  if (!ReadCoordinate(ini, slot, 'X', position.x) || !ReadCoordinate(ini, slot, 'Y', position.y) ||
      !ReadCoordinate(ini, slot, 'Z', position.z)) {
    AppendToLog("Teleport " + std::to_string(slot) + " in " + kMainSettingsFile + " is not a position");
    return;
  }
  TeleportPlayer(position, true);
}

void SaveTeleportSlot() {
  const int slot = ActivatedSlot();
  const HostAddr ped = GetLocalPlayerPed();
  if (slot == 0 || ped == 0) return;
  // The ped's own position, also in a vehicle: the host keeps it with the vehicle's.
  const CVector3 position = GetEntityPosition(ped);
  // Loaded whole so that the file's other sections are written back with the new slot.
  CIniFile ini(MakeGamePath(kMainSettingsFile), true);
  ini.SelectSection(kTeleportsSection);
  ini.SetValue(SlotKey(slot, 'X'), FixedText(position.x));
  ini.SetValue(SlotKey(slot, 'Y'), FixedText(position.y));
  ini.SetValue(SlotKey(slot, 'Z'), FixedText(position.z));
  // Claiming "Saved" for a file that kept its old contents would lose the slot without a word.
  ShowQuickMessage(ini.Save() ? "Saved" : "Failed to save Trennic.ini");
}

void TeleportToHiddenPackage() { TeleportToEntry(g_avHiddenPackages); }
void TeleportToRampage() { TeleportToEntry(g_avRampages); }
void TeleportToStuntJump() { TeleportToEntry(g_avStuntJumps); }

void TeleportToFreeCamera() { TeleportPlayer(g_vFreeCamPosition, true); }
