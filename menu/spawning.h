#pragma once
// Spawning from the menu: the typed names and recent lists of the "Spawn" pages, the spawn options, the objects
// spawned from the menu, and the actions the spawn rows call.
#include <cstdint>

#include "kit/host_memory.h"
#include "menu/recent_spawn_name.h"

inline constexpr int kRecentSpawnNames = 16;
inline constexpr int kSpawnedObjectSlots = 4096;

extern char g_szTypedVehicleName[64];
// Shared by ped spawning and the player model: a name typed on one page shows on the other.
extern char g_szTypedPedName[64];
extern char g_szTypedObjectName[64];
// Set by the page to a model-list row's model id just before it declares that row.
extern int g_nMenuListModelId;
extern CRecentSpawnName g_RecentVehicleModels[kRecentSpawnNames];
extern CRecentSpawnName g_RecentPedModels[kRecentSpawnNames];
extern HostAddr g_apSpawnedObjects[kSpawnedObjectSlots];
extern int g_nSelectedObject;

extern int g_nSpawnPedWeapon;
extern uint8_t g_bBodyguards;
extern uint8_t g_bPedStandStill;
extern uint8_t g_bPedGodMode;
extern int g_nPedAccuracy;
extern uint8_t g_bWarpIntoCar;
extern uint8_t g_bRemoteIntoCar;

// The display name of a weapon type for the weapon lists, at most 63 characters.
void GetWeaponSlotName(int weapon, char out[64]);

// ---- row actions ----
void SpawnVehicleFromList();
void SpawnTypedVehicle();
void SpawnRecentVehicle();
void SpawnPedFromList();
void SpawnTypedPed();
void SpawnRecentPed();
void SelectSpawnPedWeapon();
void ClonePlayer();
void ClonePlayerAsPed();
void SetPlayerModelFromList();
void SetPlayerSpecialModelFromList();
void SetPlayerModelTyped();
void SpawnObjectFromList();
void SpawnTypedObject();
void ResetSelectedObjectRotation();
void MakeSelectedObjectDynamic();
void MakeSelectedObjectStatic();
