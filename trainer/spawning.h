#pragma once
// Spawning from the menu: the typed names and recent lists of the "Spawn" pages, the spawn options, the objects
// spawned from the menu, and the actions the spawn rows call.
#include <cstdint>

#include "core/maths.h"
#include "kit/host_memory.h"
#include "kit/kept_entity.h"
#include "trainer/recent_spawn_name.h"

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
// The objects spawned from the menu, by table entry; an entry stays taken after the game deleted its object.
extern KeptEntity g_apSpawnedObjects[kSpawnedObjectSlots];
extern int g_nSelectedObject;

extern int g_nSpawnPedWeapon;
extern uint8_t g_bBodyguards;
extern uint8_t g_bPedStandStill;
extern uint8_t g_bPedGodMode;
extern int g_nPedAccuracy;
extern uint8_t g_bWarpIntoCar;
extern uint8_t g_bRemoteIntoCar;
void SetWarpIntoCar(bool on);
void SetRemoteIntoCar(bool on);

// The display name of a weapon type for the weapon lists, at most 63 characters.
void GetWeaponSlotName(int weapon, char out[64]);
// The weapon lists offer 256 rows, the game a slot for types 0 to 12 only: a row past them, at every press, says
// "No slot for " and its own name on screen; a type the game has a slot for says nothing.
void ShowNoSlotNotice(int weapon);

// ---- spawning next to the player (chaos effects call SpawnVehicle too) ----
// Each loads the model first; 0 when nothing was made: no player ped, a model the streamer did not load, a
// full pool.
// A ped 3 units to the right of the player (or of his vehicle), facing his way, with the spawn options.
HostAddr SpawnPed(int32_t model);
// A vehicle 3 units to the right of the player ped, facing his way. Unless plain, the warp and remote
// options apply. Released to the host either way.
HostAddr SpawnVehicle(int32_t model, bool plain);
// An object 3 units ahead of the player (or of his vehicle) in slot `slot` of the table (-1: the first free
// one); with no free slot, "All object slots filled" and nothing is made.
HostAddr SpawnObject(int32_t model, int slot);
// The object of a table slot while the host still has it; 0 for an empty slot or one the host removed.
HostAddr GetSpawnedObject(int slot);
// At the game's restart (a new game or a load): the table's objects are of the world before, and the save's own may
// stand in their pool slots with the same flag bytes. Every slot is emptied without a command.
void ForgetSpawnedObjectsAtRestart();
void SetPlayerModel(int32_t model);
void SetPlayerSpecialModel(const char* name);
// Puts a name on top of a recent list unless the list already holds it.
void AddRecentPedName(const char* name);
void AddRecentVehicleName(const char* name);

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
// Moves a spawned object through the game's own teleport (its method-table slot): the game draws and collides a
// resting object from its RenderWare frame, which a plain write of its matrix leaves where it was. The rotation
// standing in its matrix goes along. Unlike the script command that places an object, nothing around it is cleared.
void TeleportObject(HostAddr object, CVector3 position);
void MakeSelectedObjectDynamic();
void MakeSelectedObjectStatic();
