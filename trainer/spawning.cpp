/*
 * Puts peds, vehicles and objects into the world next to the player, and swaps the model the
 * player wears. The row actions take a model id or a name from the menu's globals, resolve a name
 * to an index where one is needed, and hand over to one routine per kind, which loads the model
 * before using it. Spawned objects go into a slot table, and the selected slot decides which one
 * the later object actions touch; peds and vehicles are not remembered here. The spawn options are
 * plain globals read at the moment of each spawn, so changing one leaves earlier spawns alone.
 */
#include "trainer/spawning.h"

#include <cstdio>
#include <cstring>

#include "core/host_helpers.h"
#include "core/player_skin.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "menu/menu_engine.h"
#include "trainer/menu_pages.h"

char g_szTypedVehicleName[64] = {};
char g_szTypedPedName[64] = {};
char g_szTypedObjectName[64] = {};
int g_nMenuListModelId = 0;
CRecentSpawnName g_RecentVehicleModels[kRecentSpawnNames];
CRecentSpawnName g_RecentPedModels[kRecentSpawnNames];
KeptEntity g_apSpawnedObjects[kSpawnedObjectSlots] = {};
int g_nSelectedObject = 0;

int g_nSpawnPedWeapon = 0;
uint8_t g_bBodyguards = 0;
uint8_t g_bPedStandStill = 0;
uint8_t g_bPedGodMode = 0;
int g_nPedAccuracy = 60;
uint8_t g_bWarpIntoCar = 1;
uint8_t g_bRemoteIntoCar = 0;

namespace {

constexpr float kSpawnDistance = 3.0f;
constexpr int32_t kSpawnPedType = 4;
constexpr int32_t kSpawnPedAmmunition = 25000;
constexpr int32_t kKeepModelLoaded = 5;       // request flags of a player model
constexpr uint8_t kStreamFlagKept = 0x01;     // the model was kept loaded before we asked for it
constexpr uint8_t kStatusRemoteControlled = 10;

bool IsModelIndex(int32_t model) { return model >= 0 && model < kModelIndexCount; }

// The index must have passed IsModelIndex: the cast would turn a negative one into a huge offset
// outside the table.
HostAddr StreamInfo(int32_t model) { return kModelStreamInfo.Addr() + static_cast<uint32_t>(model) * kStreamInfoSize; }

// Where the record cannot be read the model counts as kept, so nothing of the host's is made deletable.
uint8_t StreamFlags(int32_t model) {
  return kModelStreamInfo.Available() ? kStreamInfoFlags.Read(StreamInfo(model)) : kStreamFlagKept;
}

// The row argument is added to the matrix address as it stands, so pass one of the kMatrix offsets
// and not a row number. The position is read and written the same way as the three axes.
CVector3 MatrixRow(HostAddr entity, uint32_t row) { return kit::Read<CVector3>(GetEntityMatrix(entity) + row); }
void SetMatrixRow(HostAddr entity, uint32_t row, const CVector3& value) {
  kit::Write(GetEntityMatrix(entity) + row, value);
}

// Peds and objects are placed by the player's vehicle while he sits in one.
HostAddr PlacementSource(HostAddr player) { return IsPlayerInVehicle() ? GetControlledVehicle() : player; }

// Whether the player now drives it by remote.
bool GiveRemoteControlOf(HostAddr vehicle) {
  const uint8_t typeStatus = kEntityTypeStatus.Read(vehicle);
  // The byte holds the type in its low three bits and the status in the five above, so the type
  // has to be masked and kept. A byte of 0x22 (type 2, status 4) becomes 0x52: 10 << 3 is 0x50,
  // plus the type 2.
  kEntityTypeStatus.Write(vehicle, static_cast<uint8_t>((typeStatus & 7) | (kStatusRemoteControlled << 3)));
  kVehicleFlags1F5.Write(vehicle, kVehicleFlags1F5.Read(vehicle) | kVehicleEngineOn);
  const HostAddr info = GetPlayerInfo(GetLocalPlayerIndex());
  if (info == 0) return false;
  kPlayerInfoRemoteVehicle.Write(info, vehicle);
  kGiveRemoteControl(vehicle, kPlayerInfoRemoteVehicle.Addr(info));
  kCameraTakeControl(kTheCamera.Addr(), vehicle, kCameraModeRemoteCar, 1, 0);
  return true;
}

int FirstFreeObjectSlot() {
  // Tests IsSet and not Get, so an entry whose object the host has removed still counts as taken.
  // The result is -1 once all entries are set.
  for (int slot = 0; slot < kSpawnedObjectSlots; ++slot)
    if (!g_apSpawnedObjects[slot].IsSet()) return slot;
  return -1;
}

void AddRecentName(CRecentSpawnName (&list)[kRecentSpawnNames], const char* name) {
  if (name == nullptr) return;
  // The name is cut to the entry size before it is compared, so an overlong name still matches its
  // own shortened entry. The copy also keeps the text intact through the shift below if the caller
  // passed a pointer into the list. A name already listed stays at its place and is not moved to
  // the top.
  char text[sizeof list[0].text];
  std::snprintf(text, sizeof text, "%s", name);
  for (const CRecentSpawnName& entry : list)
    if (entry.used && std::strcmp(entry.text, text) == 0) return;
  // Runs from the end down so that each entry is copied before it is overwritten; the oldest one,
  // at index 15, drops out.
  for (int i = kRecentSpawnNames - 1; i > 0; --i) list[i] = list[i - 1];
  std::memcpy(list[0].text, text, sizeof text);
  list[0].used = 1;
}

void SpawnNamedVehicle(const char* name) {
  int32_t model;
  // The model variable is set by the lookup, so it is used only when that succeeds. The name joins
  // the recent list whatever the outcome.
  if (FindModelIndexByName(name, model)) SpawnVehicle(model, false);
  AddRecentVehicleName(name);
}

void SpawnNamedPed(const char* name) {
  int32_t model;
  if (FindModelIndexByName(name, model)) SpawnPed(model);
  AddRecentPedName(name);
}

// Flag A on lets the object move; flag C on pins it.
void SetSelectedObjectFlags(uint8_t flagA, uint8_t flagC) {
  const HostAddr object = GetSpawnedObject(g_nSelectedObject);
  if (object == 0) return;
  ScriptObjectSetFlagA(object, flagA);
  ScriptObjectSetFlagC(object, flagC);
}

void SpawnNamedObject(const char* name) {
  int32_t model;
  if (FindModelIndexByName(name, model)) SpawnObject(model, -1);
}

}  // namespace

void GetWeaponSlotName(int weapon, char out[64]) {
  // Types 0 to 13 have their name looked up; others get a numbered label, so 20 reads "Weapon 20".
  if (weapon >= 14 || weapon < 0) {
    std::snprintf(out, 64, "Weapon %d", weapon);
    return;
  }
  const char* name = GetWeaponName(weapon);
  std::snprintf(out, 64, "%s", name != nullptr && name[0] != '\0' ? name : "(unnamed)");
}

void ShowNoSlotNotice(int weapon) {
  // The cast keeps the comparison signed, so a negative type returns here as well.
  if (weapon < static_cast<int>(kPedWeaponSlotCount)) return;
  // The longest notice fits: 12 characters of "No slot for ", 63 of name and the terminator make
  // 76 of the 80 bytes.
  char name[64], text[80];
  GetWeaponSlotName(weapon, name);
  std::snprintf(text, sizeof text, "No slot for %s", name);
  ShowQuickMessage(text);
}

HostAddr SpawnPed(int32_t model) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || !IsModelIndex(model) || !LoadModelNow(model, 0)) return 0;
  // Created at the origin and then placed by writing its matrix: the three axes are copied from
  // the source, and the position is the source's plus 3 units along its right axis. With the
  // source at x = 10 and a right axis of (1, 0, 0) the ped stands at x = 13.
  const HostAddr ped = ScriptCreatePed(kSpawnPedType, model, 0.0f, 0.0f, 0.0f);
  if (ped == 0) return 0;
  const HostAddr source = PlacementSource(player);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) SetMatrixRow(ped, row, MatrixRow(source, row));
  SetMatrixRow(ped, kMatrixPosition,
               VectorAdd(MatrixRow(source, kMatrixPosition), VectorScale(MatrixRow(source, kMatrixRight), kSpawnDistance)));
  ScriptGiveWeapon(ped, g_nSpawnPedWeapon, kSpawnPedAmmunition);
  // The field is one byte, so the option has to stay within 0 to 255; 300 would be stored as 44.
  kPedWeaponAccuracy.Write(ped, static_cast<uint8_t>(g_nPedAccuracy));
  ScriptPedSetFlagD(ped, 1);
  ScriptPedSetFlagE(ped, 0);
  if (g_bPedGodMode) {
    ScriptSetEntityProofs(ped, 1, 1, 1, 1, 1);
    ScriptSetGodFlag(ped, 1);
  }
  // A ped that stands still or follows stays the script's; any other goes back to the host.
  if (g_bPedStandStill) {
    ScriptPedSetFlagC(ped, 1);
  } else if (g_bBodyguards) {
    kPedSetObjective(ped, kObjectiveFollowLeader);
    kPedSetLeader(ped, player);
  } else {
    ScriptReleasePed(ped);
  }
  return ped;
}

HostAddr SpawnVehicle(int32_t model, bool plain) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || !IsModelIndex(model) || !LoadModelNow(model, 0)) return 0;
  // By the ped even while he drives: the new vehicle appears beside him, not beside his car.
  const CVector3 at = VectorAdd(GetEntityPosition(player), VectorScale(MatrixRow(player, kMatrixRight), kSpawnDistance));
  const HostAddr vehicle = ScriptCreateVehicle(model, at.x, at.y, at.z);
  if (vehicle == 0) return 0;
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) SetMatrixRow(vehicle, row, MatrixRow(player, row));
  bool remote = false;
  // Warp and remote control are independent, and with both on the warp comes first.
  if (!plain) {
    if (g_bWarpIntoCar) WarpPlayerIntoVehicle(vehicle);
    if (g_bRemoteIntoCar) remote = GiveRemoteControlOf(vehicle);
  }
  // The game counts a remote car as a random one when it takes it back: released as well, it would count twice.
  if (!remote) ScriptReleaseVehicle(vehicle);
  return vehicle;
}

HostAddr SpawnObject(int32_t model, int slot) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || !IsModelIndex(model) || slot < -1 || slot >= kSpawnedObjectSlots) return 0;
  // The result is held back until the slot is settled, so a full table is reported even when the
  // model did not load.
  const bool loaded = LoadModelNow(model, 0);
  // Only -1 searches for a free slot. A slot named by the caller is not checked, and its entry is
  // replaced by the new object.
  if (slot == -1) slot = FirstFreeObjectSlot();
  if (slot == -1) {
    ShowQuickMessage("All object slots filled");
    return 0;
  }
  if (!loaded) return 0;
  const HostAddr source = PlacementSource(player);
  const CVector3 at =
      VectorAdd(MatrixRow(source, kMatrixPosition), VectorScale(MatrixRow(source, kMatrixForward), kSpawnDistance));
  const HostAddr object = ScriptCreateObject(model, at.x, at.y, at.z);
  if (object == 0) return 0;
  // Stored only after the creation succeeded, so a failed spawn uses up no slot. The object starts
  // out pinned through flag C, and it becomes the selected one.
  g_apSpawnedObjects[slot] = KeptEntity(object);
  ScriptObjectSetFlagC(object, 1);
  ScriptObjectSetFlagB(object, 1);
  g_nSelectedObject = slot;
  return object;
}

HostAddr GetSpawnedObject(int slot) {
  if (slot < 0 || slot >= kSpawnedObjectSlots) return 0;
  return g_apSpawnedObjects[slot].Get();
}

void ForgetSpawnedObjectsAtRestart() {
  for (KeptEntity& object : g_apSpawnedObjects) object.Forget();
}

void SetPlayerModel(int32_t model) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0 || !IsModelIndex(model)) return;
  // A special skin ends here: model 0 takes its own name back first.
  if (!RestorePlayerModelName()) return;
  // Read before the load below, whose keep-loaded request could change these flags; read
  // afterwards, our own request could pass for an earlier one.
  const uint8_t streamFlags = StreamFlags(model);
  const uint16_t kept = kPedWord1D4.Read(player);
  // Must be taken before the index is set to -1 further down, as it is what the player goes back
  // to when the load fails.
  const int32_t previous = GetEntityModelIndex(player);
  kEntityReleaseModelObject(player);
  // A model that did not load would leave the player without a body: he keeps his own.
  const bool loaded = LoadModelNow(model, kKeepModelLoaded);
  SetEntityModelIndex(player, -1);
  kEntitySetModelIndex(player, loaded ? model : previous);
  // Puts back the value saved before the swap, so changing the model does not alter this field.
  kPedWord1D4.Write(player, kept);
  // Gives up the hold on a model that was not kept before this call. Model 0 is exempt, since the
  // special skins are worn through it.
  if (model != 0 && !(streamFlags & kStreamFlagKept)) kSetModelDeletable(model);
}

void SetPlayerSpecialModel(const char* name) {
  if (name == nullptr || GetLocalPlayerPed() == 0) return;
  // Goes back to model 0 first, which also ends an earlier special skin. The load pass after it
  // deals with requests already waiting, and the second pass, after the request, brings in the
  // named model before the player is dressed.
  SetPlayerModel(0);
  kLoadRequestedModels(false);
  // Dressing a ped the model was never asked for crashes the game: without the request nothing is put on.
  if (!ScriptPedRequestSpecialModel(GetLocalPlayerPed(), name)) return;
  kLoadRequestedModels(false);
  DressPlayerOnceLoaded();
}

void AddRecentPedName(const char* name) { AddRecentName(g_RecentPedModels, name); }
void AddRecentVehicleName(const char* name) { AddRecentName(g_RecentVehicleModels, name); }

// ---- row actions ----
void SpawnVehicleFromList() { SpawnVehicle(g_nMenuListModelId, false); }
void SpawnTypedVehicle() { SpawnNamedVehicle(g_szTypedVehicleName); }
void SpawnRecentVehicle() { SpawnNamedVehicle(g_pMenuActivatedText); }
void SpawnPedFromList() { SpawnPed(g_nMenuListModelId); }
void SpawnTypedPed() { SpawnNamedPed(g_szTypedPedName); }
void SpawnRecentPed() { SpawnNamedPed(g_pMenuActivatedText); }

// A type past the game's 13 is kept as picked (the spawned ped gets nothing), and said so.
void SelectSpawnPedWeapon() {
  // The depth counts from 1 while the selection array counts from 0: at depth 3 the picked row is
  // entry 2. Depth 0 would read entry -1.
  if (g_nMenuDepth < 1 || g_nMenuDepth > kMenuLevels) return;
  g_nSpawnPedWeapon = g_anMenuSelection[g_nMenuDepth - 1];
  ShowNoSlotNotice(g_nSpawnPedWeapon);
}

void ClonePlayer() {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = GetEntityPosition(player);
  ScriptCreatePlayer(0, at.x, at.y, at.z);
}

void ClonePlayerAsPed() {
  // The clone gets model 0, whatever model index the player has now, and the ped spawn options
  // apply to it too. A non-zero result also proves that there is a player ped to copy from.
  const HostAddr clone = SpawnPed(0);
  if (clone == 0) return;
  const HostAddr player = GetLocalPlayerPed();
  for (uint32_t i = 0; i < kPedWeaponSlotCount; ++i) {
    const HostAddr slot = kPedWeaponSlots.At(player, i, kPedWeaponSlotSize);
    ScriptGiveWeapon(clone, kWeaponSlotType.Read(slot), kWeaponSlotTotalAmmo.Read(slot));
  }
  // Written after all the weapons are given, so the player's choice of slot has the last word.
  kPedCurrentWeaponSlot.Write(clone, kPedCurrentWeaponSlot.Read(player));
  kPedHealth.Write(clone, kPedHealth.Read(player));
  kPedArmour.Write(clone, kPedArmour.Read(player));
}

void SetPlayerModelFromList() { SetPlayerModel(g_nMenuListModelId); }
void SetPlayerSpecialModelFromList() { SetPlayerSpecialModel(g_pMenuActivatedText); }
// The typed text is taken as a special model name and never looked up as a model index. It shares
// its buffer with ped spawning.
void SetPlayerModelTyped() { SetPlayerSpecialModel(g_szTypedPedName); }

void SpawnObjectFromList() { SpawnNamedObject(g_pMenuActivatedText); }
void SpawnTypedObject() { SpawnNamedObject(g_szTypedObjectName); }

void ResetSelectedObjectRotation() {
  const HostAddr object = GetSpawnedObject(g_nSelectedObject);
  if (object == 0) return;
  // Saved before the matrix is given its new rotation, so the teleport returns the object to the
  // same spot even if that call touches the position.
  const CVector3 position = MatrixRow(object, kMatrixPosition);
  kMatrixSetRotation(GetEntityMatrix(object), 0.0f, 0.0f, 0.0f);
  TeleportObject(object, position);
}

void TeleportObject(HostAddr object, CVector3 position) { kEntityTeleport(object, position.x, position.y, position.z); }

void MakeSelectedObjectDynamic() { SetSelectedObjectFlags(1, 0); }
void MakeSelectedObjectStatic() { SetSelectedObjectFlags(0, 1); }

void SetWarpIntoCar(bool on) { g_bWarpIntoCar = on ? 1 : 0; }
void SetRemoteIntoCar(bool on) { g_bRemoteIntoCar = on ? 1 : 0; }
