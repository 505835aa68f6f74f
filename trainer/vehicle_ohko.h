#pragma once
// Vehicle one-hit-kill ("Vehicle OHKO"): a vehicle that loses any health blows up, or is set on fire in easy
// mode; the player's vehicle only, or every vehicle in global mode.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/host_holds.h"
#include "kit/host_memory.h"

// One watched vehicle: the highest health seen, under the model it had then.
struct CVehicleOhkoRecord {
  float m_fHighestHealth;
  HostAddr m_pVehicle;
  int16_t m_nModelIndex;
};
// The watched vehicles; cleared when the feature is off or the player is on foot without global mode.
extern std::vector<std::unique_ptr<CVehicleOhkoRecord>> g_VehicleOhkoRecords;

// "Enabled", "Global Mode", "Easy Mode"; sparing the player's vehicle in global mode is a chaos effect's.
extern uint8_t g_bVehicleOhko, g_bVehicleOhkoGlobal, g_bVehicleOhkoEasy, g_bVehicleOhkoSparePlayer;
// The four switches together, as the effects hold them.
struct VehicleOhkoSwitches {
  bool on, global, easy, sparePlayer;
};
VehicleOhkoSwitches GetVehicleOhkoSwitches();
void SetVehicleOhkoSwitches(const VehicleOhkoSwitches& switches);
// The switches as the one-hit-kill effects hold them and the player's rows set them (core/host_holds.h).
extern SharedHostValue<VehicleOhkoSwitches> g_VehicleOhkoHold;

// Per frame, from the game-logic step.
void UpdateVehicleOhko();
// At the game's restart (a new game or a load): the records are of the vehicles before it; the save's own at the same
// address would be judged by another's health. Every record goes; the first look at each vehicle starts afresh.
void ForgetVehicleOhkoRecordsAtRestart();
// The vehicle's record, made when it has none; a record whose model changed starts again.
CVehicleOhkoRecord& GetVehicleOhkoRecord(HostAddr vehicle);
void CheckVehicleOhko(HostAddr vehicle);
void PunishVehicleOhko(HostAddr vehicle);
