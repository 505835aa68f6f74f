/*
 * Blows a vehicle up, or sets it on fire, when its health falls below the mark kept in its record.
 * UpdateVehicleOhko picks the vehicles to look at in a frame, CheckVehicleOhko finds a loss
 * through the record from GetVehicleOhkoRecord, and PunishVehicleOhko acts on it. The switches are
 * plain bytes read again on every update, so a change through SetVehicleOhkoSwitches counts from
 * the next one.
 */
#include "trainer/vehicle_ohko.h"

#include <algorithm>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/pools.h"

std::vector<std::unique_ptr<CVehicleOhkoRecord>> g_VehicleOhkoRecords;
uint8_t g_bVehicleOhko = 0, g_bVehicleOhkoGlobal = 0, g_bVehicleOhkoEasy = 0, g_bVehicleOhkoSparePlayer = 0;

namespace {

constexpr float kFullHealth = 1000.0f;
// Easy mode's health: low enough that the host sets the vehicle on fire.
constexpr float kBurningHealth = -10.0f;

// Global mode keeps the records while it runs: those of vehicles the pool no longer holds go, so the list stays
// as long as the pool and a later vehicle at the same address starts afresh.
void DropRecordsOfGoneVehicles(const std::vector<HostAddr>& present) {
  std::erase_if(g_VehicleOhkoRecords, [&](const std::unique_ptr<CVehicleOhkoRecord>& record) {
    return std::find(present.begin(), present.end(), record->m_pVehicle) == present.end();
  });
}

}  // namespace

CVehicleOhkoRecord& GetVehicleOhkoRecord(HostAddr vehicle) {
  const int16_t model = static_cast<int16_t>(GetEntityModelIndex(vehicle));
  for (const auto& record : g_VehicleOhkoRecords) {
    if (record->m_pVehicle != vehicle) continue;
    // Another model at a known address means another vehicle, which must not be judged by the old
    // mark.
    if (record->m_nModelIndex != model) {
      record->m_fHighestHealth = 0.0f;
      record->m_nModelIndex = model;
    }
    return *record;
  }
  // Each record has its own allocation, so the returned reference survives growth of the vector,
  // though not the erasing of that record.
  g_VehicleOhkoRecords.push_back(std::make_unique<CVehicleOhkoRecord>(CVehicleOhkoRecord{0.0f, vehicle, model}));
  return *g_VehicleOhkoRecords.back();
}

void PunishVehicleOhko(HostAddr vehicle) {
  if (!g_bVehicleOhkoEasy) {
    ScriptExplodeVehicle(vehicle);
    return;
  }
  if (kVehicleHealth.Read(vehicle) > kBurningHealth) kVehicleHealth.Write(vehicle, kBurningHealth);
}

void CheckVehicleOhko(HostAddr vehicle) {
  if (ScriptIsDead(vehicle)) return;
  CVehicleOhkoRecord& record = GetVehicleOhkoRecord(vehicle);
  const float health = kVehicleHealth.Read(vehicle);
  if (health > record.m_fHighestHealth) record.m_fHighestHealth = health;
  // Lowering the mark makes one loss count once: 1000 falling to 950 leaves the mark at 950, and a
  // later look at 950 does nothing. A new record starts at 0, so a first look at 600 only raises
  // it.
  if (record.m_fHighestHealth > health) {
    record.m_fHighestHealth = health;
    // A vehicle repaired down to full health lost nothing.
    if (health != kFullHealth) PunishVehicleOhko(vehicle);
  }
}

void UpdateVehicleOhko() {
  if (g_bVehicleOhko && g_bVehicleOhkoGlobal) {
    const HostAddr spared = g_bVehicleOhkoSparePlayer ? GetControlledVehicle() : 0;
    std::vector<HostAddr> present;
    VehiclePool().ForEach([&](HostAddr vehicle) {
      // The spared vehicle is listed too, so its record outlives the clean-up after the walk.
      present.push_back(vehicle);
      if (spared == 0 || vehicle != spared) CheckVehicleOhko(vehicle);
    });
    DropRecordsOfGoneVehicles(present);
  } else if (g_bVehicleOhko && IsPlayerInVehicle()) {
    CheckVehicleOhko(GetControlledVehicle());
  } else {
    g_VehicleOhkoRecords.clear();
  }
}

void ForgetVehicleOhkoRecordsAtRestart() { g_VehicleOhkoRecords.clear(); }

VehicleOhkoSwitches GetVehicleOhkoSwitches() {
  return {.on = g_bVehicleOhko != 0,
          .global = g_bVehicleOhkoGlobal != 0,
          .easy = g_bVehicleOhkoEasy != 0,
          .sparePlayer = g_bVehicleOhkoSparePlayer != 0};
}

void SetVehicleOhkoSwitches(const VehicleOhkoSwitches& switches) {
  g_bVehicleOhko = switches.on;
  g_bVehicleOhkoGlobal = switches.global;
  g_bVehicleOhkoEasy = switches.easy;
  g_bVehicleOhkoSparePlayer = switches.sparePlayer;
}

SharedHostValue<VehicleOhkoSwitches> g_VehicleOhkoHold{GetVehicleOhkoSwitches, SetVehicleOhkoSwitches};
