/*
 * Keeps the typed names, recent lists, object slots and options of the spawn pages as plain
 * globals, and turns a weapon number into a printable name for the weapon lists.
 */
#include "menu/spawning.h"

#include <cstdio>

#include "core/host_helpers.h"

char g_szTypedVehicleName[64] = {};
char g_szTypedPedName[64] = {};
char g_szTypedObjectName[64] = {};
int g_nMenuListModelId = 0;
CRecentSpawnName g_RecentVehicleModels[kRecentSpawnNames];
CRecentSpawnName g_RecentPedModels[kRecentSpawnNames];
HostAddr g_apSpawnedObjects[kSpawnedObjectSlots] = {};
int g_nSelectedObject = 0;

int g_nSpawnPedWeapon = 0;
uint8_t g_bBodyguards = 0;
uint8_t g_bPedStandStill = 0;
uint8_t g_bPedGodMode = 0;
int g_nPedAccuracy = 60;
uint8_t g_bWarpIntoCar = 1;
uint8_t g_bRemoteIntoCar = 0;

void GetWeaponSlotName(int weapon, char out[64]) {
  // The range is checked before the name lookup, so 14 gives "Weapon 14" and -1 gives "Weapon -1".
  if (weapon >= 14 || weapon < 0) {
    std::snprintf(out, 64, "Weapon %d", weapon);
    return;
  }
  const char* name = GetWeaponName(weapon);
  // The null test must come first, as the second test reads the first character; a longer name is
  // cut to 63 characters plus the terminator.
  std::snprintf(out, 64, "%s", name != nullptr && name[0] != '\0' ? name : "(unnamed)");
}

// The spawning itself comes with its own feature; the rows already call these by name.
void SpawnVehicleFromList() {}
void SpawnTypedVehicle() {}
void SpawnRecentVehicle() {}
void SpawnPedFromList() {}
void SpawnTypedPed() {}
void SpawnRecentPed() {}
void SelectSpawnPedWeapon() {}
void ClonePlayer() {}
void ClonePlayerAsPed() {}
void SetPlayerModelFromList() {}
void SetPlayerSpecialModelFromList() {}
void SetPlayerModelTyped() {}
void SpawnObjectFromList() {}
void SpawnTypedObject() {}
void ResetSelectedObjectRotation() {}
void MakeSelectedObjectDynamic() {}
void MakeSelectedObjectStatic() {}
