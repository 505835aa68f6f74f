#include "core/script_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "core/host_helpers.h"
#include "core/log.h"
#include "core/mission_request.h"
#include "core/player_skin.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/kept_entity.h"
#include "kit/pools.h"
#include "kit/script_commands.h"

std::vector<KeptEntity> g_apPedDeletionList;
std::vector<KeptEntity> g_apVehicleDeletionList;

namespace {

// The runner turns a pointer into a script handle by its pool slot; a pointer outside the pools, or to a
// freed slot, would reach the host as a stale handle. An entity kept across frames comes here as its KeptEntity's
// Get(), which is 0 once its slot's id byte moved on: a slot the game gave to another entity is not the one kept.
bool IsLive(HostAddr entity) { return IsInEntityPool(entity); }

// Whether an argument the command takes as an entity names a live one; other arguments pass.
template <class Param, class Arg>
bool LiveIfEntity(Arg arg) {
  if constexpr (kit::script::kIsEntity<Param>) return IsLive(arg);
  else return true;
}

// Runs the command when every entity it is given is live (its signature says which arguments are entities);
// otherwise it does not run and answers false.
template <class R, class... Params, class... Args>
R RunOnLive(const ScriptCommand<R(Params...)>& command, Args... args) {
  static_assert((kit::script::kIsEntity<Params> || ...), "a command that takes an entity");
  if (!(LiveIfEntity<Params>(args) && ...)) return R();
  return command(args...);
}

// The game's create commands take a pool slot, and its blip commands a radar trace, without looking whether one
// is free: into a full table they write past it. So nothing is made there, and the log says so once a table.
bool HasRoom(bool room, bool& logged, const char* line) {
  if (!room && !logged) {
    AppendToLog(line);
    logged = true;
  }
  return room;
}

bool RoomForPed() {
  static bool logged = false;
  return HasRoom(PedPool().HasFreeSlot(), logged, "The game's ped pool is full: no ped is created while it is");
}
bool RoomForVehicle() {
  static bool logged = false;
  return HasRoom(VehiclePool().HasFreeSlot(), logged,
                 "The game's vehicle pool is full: no vehicle is created while it is");
}
bool RoomForObject() {
  static bool logged = false;
  return HasRoom(ObjectPool().HasFreeSlot(), logged,
                 "The game's object pool is full: no object is created while it is");
}

using TraceUse = std::array<bool, kRadarBlipCount>;

HostAddr TraceRecord(uint32_t trace) { return kRadarBlips.Addr() + trace * kRadarBlipSize; }

TraceUse RadarTracesInUse() {
  TraceUse use{};
  for (uint32_t i = 0; i < kRadarBlipCount; ++i) use[i] = kRadarBlipActive.Read(TraceRecord(i)) != 0;
  return use;
}

// A blip the module added: the trace record it took, that record's generation then, and the whole record as the
// module's last command on the blip left it. The game frees a blip itself (its ped gone, the save repair) and the
// next blip command may take the record anew, so the blip is the module's only while the record is in use with the
// generation it had. The game's restart (a new game, a load) frees every record with its generation back to 1, and
// a load then gives the save's records back: from a restart on, the blip is the module's only while its record holds
// exactly the bytes kept (what it marks, its kind and entity or place, stands among them), as a save made while it
// stood gives it back; another blip that took the trace with that generation, the very handle, marks something
// else. A blip a run keeps waits so for as long as the run goes on, since a later load may give it back (beside
// another of its handle the module adds meanwhile); any other is forgotten once it is seen gone.
struct CAddedBlip {
  int32_t handle;
  uint32_t trace;
  uint16_t generation;
  std::array<uint8_t, kRadarBlipSize> record;
  bool sinceRestart = false;
  const void* owner = nullptr;  // what it lasts for (a run), or nothing
};
std::vector<CAddedBlip> g_AddedBlips;

void KeepRecord(CAddedBlip& added) {
  std::memcpy(added.record.data(), kit::HostPtr(TraceRecord(added.trace)), kRadarBlipSize);
}

bool HoldsByGeneration(const CAddedBlip& added) {
  const HostAddr record = TraceRecord(added.trace);
  return kRadarBlipActive.Read(record) != 0 && kRadarBlipGeneration.Read(record) == added.generation;
}

bool Holds(CAddedBlip& added) {
  if (!added.sinceRestart) return HoldsByGeneration(added);
  if (std::memcmp(kit::HostPtr(TraceRecord(added.trace)), added.record.data(), kRadarBlipSize) != 0) return false;
  // A blip the module added there since stands in the trace, whatever it marks.
  for (const CAddedBlip& other : g_AddedBlips)
    if (&other != &added && !other.sinceRestart && other.trace == added.trace && HoldsByGeneration(other)) return false;
  added.sinceRestart = false;  // given back: its own generation again
  return true;
}

// A run's blip from before a restart that a load may still give back.
bool Waits(const CAddedBlip& added) { return added.sinceRestart && added.owner != nullptr; }
bool Gone(CAddedBlip& added) { return !Holds(added) && !Waits(added); }

template <class Add>
int32_t AddBlip(Add add) {
  static bool logged = false;
  int32_t blip = -1;
  if (!kRadarBlips.Available()) return blip;
  const TraceUse before = RadarTracesInUse();
  if (!HasRoom(std::ranges::find(before, false) != before.end(), logged,
               "The radar's 32 blips are all in use: no blip is added while they are"))
    return blip;
  add(&blip);
  if (blip == -1) return blip;
  // A blip of this handle seen before is not in its trace now: the new one is.
  std::erase_if(g_AddedBlips, [&](const CAddedBlip& added) { return added.handle == blip && !Waits(added); });
  const TraceUse after = RadarTracesInUse();
  for (uint32_t i = 0; i < kRadarBlipCount; ++i) {
    if (!before[i] && after[i]) {
      KeepRecord(g_AddedBlips.emplace_back(CAddedBlip{blip, i, kRadarBlipGeneration.Read(TraceRecord(i)), {}}));
      break;
    }
  }
  return blip;
}

// A blip handle the module holds; -1 is a blip that was never added.
bool IsBlip(int32_t blip) { return blip != -1; }

// The module's blip of this handle in its trace now (the latest added first), else none. A handle not held gets no
// command: the game may have handed its record to another blip.
CAddedBlip* Held(int32_t blip) {
  if (!IsBlip(blip)) return nullptr;
  for (auto it = g_AddedBlips.rbegin(); it != g_AddedBlips.rend(); ++it)
    if (it->handle == blip && Holds(*it)) return &*it;
  return nullptr;
}

// Runs a command on the module's blip while it holds its trace; the record as the command left it is kept.
template <class Command>
void ChangeBlip(int32_t blip, Command command) {
  if (CAddedBlip* added = Held(blip)) {
    command();
    KeepRecord(*added);
  }
}

void RemoveHeld(CAddedBlip* added) {
  const int32_t blip = added->handle;
  g_AddedBlips.erase(g_AddedBlips.begin() + (added - g_AddedBlips.data()));
  kScriptRemoveBlip(blip);
}

}  // namespace

// ---- missions and messages ----
void ScriptMissionPassedSignal(int32_t value) { kScriptMissionPassedSignal(value); }
void ScriptPrintBig(const char* key, int32_t ms, int32_t style) { kScriptPrintBig(key, ms, style); }
void ScriptPrintWithNumberBig(const char* key, int32_t number, int32_t ms, int32_t style) {
  kScriptPrintWithNumberBig(key, number, ms, style);
}
void ScriptFailMission() { FailRunningMission(); }
void ScriptFailMission(const char* failer) { FailRunningMission(failer); }
void ScriptStartMission(int32_t mission) {
  if (mission < 0) {
    static bool logged = false;
    if (!logged) AppendToLog("Mission " + std::to_string(mission) + " not started: missions are numbered from 0");
    logged = true;
  }
  // Checked before the old mission is asked to fail: a mission the game has not got fails none.
  if (!IsMissionInGame(mission)) {
    RefuseMission(mission);
    return;
  }
  // Only a running mission is asked to end: the fail byte would otherwise wait for the next one.
  if (IsMissionRunning()) kScriptFailMission();
  RequestMission(mission);
}
void ScriptRollCredits() { kScriptRollCredits(); }
bool ScriptQueryD() { return kScriptQueryD(); }
void ScriptOpenSaveMenu() { kScriptOpenSaveMenu(); }

// ---- player ----
int32_t ScriptCreatePlayer(int32_t index, float x, float y, float z) {
  int32_t player = -1;
  if (!RoomForPed()) return player;
  kScriptCreatePlayer(index, x, y, z, &player);
  return player;
}
void ScriptCreatePlayerAt(int32_t index, float x, float y, float z) { ScriptCreatePlayer(index, x, y, z); }
void ScriptSetPlayerIgnored(int32_t index, uint8_t value) { kScriptSetPlayerIgnored(index, value); }
void ScriptPlayerSetFlag(int32_t index, uint8_t value) { kScriptPlayerSetFlag(index, value); }
bool ScriptPedQueryC(int32_t index, HostAddr ped) { return RunOnLive(kScriptPedQueryC, index, ped); }

// ---- peds ----
HostAddr ScriptCreatePed(int32_t type, int32_t model, float x, float y, float z) {
  if (!RoomForPed()) return 0;
  // A ped of model 0 would wear the player's skin while the skin holds that model's name.
  if (model == 0 && !RestorePlayerModelName()) return 0;
  ScriptPed ped;
  kScriptCreatePed(type, model, x, y, z, &ped);
  return ped;
}
void ScriptReleasePed(HostAddr ped) { RunOnLive(kScriptReleasePed, ped); }
void ScriptDeletePed(HostAddr ped) { RunOnLive(kScriptDeletePed, ped); }
void ScriptKillPed(HostAddr ped, int32_t value) { RunOnLive(kScriptKillPed, ped, value); }
void ScriptGiveWeapon(HostAddr ped, int32_t weapon, int32_t ammunition) {
  if (IsLive(ped) && PrepareWeaponType(weapon)) kScriptGiveWeapon(ped, weapon, ammunition);
}
void ScriptRemoveAllWeapons(HostAddr ped) {
  if (IsLive(ped)) kPedRemoveAllWeapons(ped);
}
void ScriptWarpPedIntoVehicle(HostAddr ped, HostAddr vehicle) { RunOnLive(kScriptWarpPedIntoVehicle, ped, vehicle); }
void ScriptPedLeaveVehicle(HostAddr ped) { RunOnLive(kScriptPedLeaveVehicle, ped); }
bool ScriptIsPedShooting(HostAddr ped) { return RunOnLive(kScriptIsPedShooting, ped); }
int32_t ScriptSetPedOnFire(HostAddr ped) {
  int32_t fire = -1;
  RunOnLive(kScriptSetPedOnFire, ped, &fire);
  return fire;
}
void ScriptSetEntityProofs(HostAddr ped, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5) {
  RunOnLive(kScriptSetEntityProofs, ped, proof1, proof2, proof3, proof4, proof5);
}
void ScriptPedSetFlagB(HostAddr ped, uint8_t value) { RunOnLive(kScriptPedSetFlagB, ped, value); }
void ScriptPedSetFlagC(HostAddr ped, uint8_t value) { RunOnLive(kScriptPedSetFlagC, ped, value); }
void ScriptPedSetFlagD(HostAddr ped, uint8_t value) { RunOnLive(kScriptPedSetFlagD, ped, value); }
void ScriptPedSetFlagE(HostAddr ped, uint8_t value) { RunOnLive(kScriptPedSetFlagE, ped, value); }
bool ScriptPedQueryB(HostAddr ped) { return RunOnLive(kScriptPedQueryB, ped); }
void ScriptPedCmdC(HostAddr ped) { RunOnLive(kScriptPedCmdC, ped); }
bool ScriptPedPairQuery(HostAddr ped, HostAddr other) { return RunOnLive(kScriptPedPairQuery, ped, other); }
void ScriptPedPairCmd(HostAddr ped, HostAddr other) { RunOnLive(kScriptPedPairCmd, ped, other); }
bool ScriptPedVehicleQuery(HostAddr ped, HostAddr other) { return RunOnLive(kScriptPedVehicleQuery, ped, other); }
int32_t ScriptPedGetValue(HostAddr ped) {
  return AddBlip([&](int32_t* blip) { RunOnLive(kScriptPedGetValue, ped, blip); });
}
bool ScriptPedRequestSpecialModel(HostAddr ped, const char* name) {
  return name != nullptr && IsLive(ped) && kScriptPedRequestSpecialModel.TryRun(ped, name);
}
void ScriptPedApplySpecialModel(HostAddr ped) { RunOnLive(kScriptPedApplySpecialModel, ped); }

// ---- any entity ----
void ScriptSetEntityCoords(HostAddr entity, float x, float y, float z) {
  RunOnLive(kScriptSetEntityCoords, entity, x, y, z);
}
void ScriptSetHeading(HostAddr entity, float degrees) { RunOnLive(kScriptSetHeading, entity, degrees); }
float ScriptGetHeading(HostAddr entity) {
  float degrees = 0.0f;
  RunOnLive(kScriptGetHeading, entity, &degrees);
  return degrees;
}
bool ScriptIsDead(HostAddr entity) { return !IsLive(entity) || kScriptIsDead(entity); }

// ---- vehicles ----
HostAddr ScriptCreateVehicle(int32_t model, float x, float y, float z) {
  if (!RoomForVehicle()) return 0;
  ScriptVehicle vehicle;
  kScriptCreateVehicle(model, x, y, z, &vehicle);
  return vehicle;
}
void ScriptReleaseVehicle(HostAddr vehicle) { RunOnLive(kScriptReleaseVehicle, vehicle); }
// The game's own clearings take a car off its list of the cars the player last entered first; DELETE_CAR does not, and
// the list keeps the address, so a car the game made there later would never be removed by distance.
void ScriptDeleteVehicle(HostAddr vehicle) {
  if (!IsLive(vehicle)) return;
  kRemoveFromInterestingVehicleList(vehicle);
  kScriptDeleteVehicle(vehicle);
}
void ScriptSetCarColours(HostAddr vehicle, int32_t colour1, int32_t colour2) {
  RunOnLive(kScriptSetCarColours, vehicle, colour1, colour2);
}
int32_t ScriptGetCarColours(HostAddr vehicle) {
  int32_t colour1 = 0, colour2 = 0;
  RunOnLive(kScriptGetCarColours, vehicle, &colour1, &colour2);
  return colour1;
}
int32_t ScriptGetCarColour2(HostAddr vehicle) {
  int32_t colour1 = 0, colour2 = 0;
  RunOnLive(kScriptGetCarColours, vehicle, &colour1, &colour2);
  return colour2;
}
void ScriptSetCarColour1(HostAddr vehicle, int32_t colour) {
  ScriptSetCarColours(vehicle, colour, ScriptGetCarColour2(vehicle));
}
void ScriptSetCarColour2(HostAddr vehicle, int32_t colour) {
  ScriptSetCarColours(vehicle, ScriptGetCarColours(vehicle), colour);
}
void ScriptSetVehicleProofs(HostAddr vehicle, uint8_t proof1, uint8_t proof2, uint8_t proof3, uint8_t proof4, uint8_t proof5) {
  RunOnLive(kScriptSetVehicleProofs, vehicle, proof1, proof2, proof3, proof4, proof5);
}
int32_t ScriptSetVehicleOnFire(HostAddr vehicle) {
  int32_t fire = -1;
  RunOnLive(kScriptSetVehicleOnFire, vehicle, &fire);
  return fire;
}
void ScriptExplodeVehicle(HostAddr vehicle) { RunOnLive(kScriptExplodeVehicle, vehicle); }

// ---- objects ----
HostAddr ScriptCreateObject(int32_t model, float x, float y, float z) {
  if (!RoomForObject()) return 0;
  ScriptObject object;
  kScriptCreateObject(model, x, y, z, &object);
  return object;
}
void ScriptSetObjectCoords(HostAddr object, float x, float y, float z) {
  RunOnLive(kScriptSetObjectCoords, object, x, y, z);
}
void ScriptObjectSetFlagA(HostAddr object, uint8_t value) { RunOnLive(kScriptObjectSetFlagA, object, value); }
void ScriptObjectSetFlagB(HostAddr object, uint8_t value) { RunOnLive(kScriptObjectSetFlagB, object, value); }

// ---- blips ----
int32_t ScriptAddBlipForCoord(float x, float y, float z) {
  return AddBlip([&](int32_t* blip) { kScriptAddBlipForCoord(x, y, z, blip); });
}
void ScriptSetBlipParam(int32_t blip, int32_t value) {
  ChangeBlip(blip, [&] { kScriptSetBlipParam(blip, value); });
}
void ScriptBlipCmdA(int32_t blip, int32_t value) {
  ChangeBlip(blip, [&] { kScriptBlipCmdA(blip, value); });
}
void ScriptBlipCmdB(int32_t blip, int32_t value) {
  ChangeBlip(blip, [&] { kScriptBlipCmdB(blip, value); });
}
void ScriptRemoveBlip(int32_t blip) {
  if (CAddedBlip* added = Held(blip)) RemoveHeld(added);
}

// Once a frame, before another blip command can take a trace the game freed or handed on: a blip is forgotten, with
// what a run kept of it, in the frame its record is seen freed or taken.
void ForgetBlipsTakenBack() { std::erase_if(g_AddedBlips, Gone); }

// The world's entities are gone and the radar's traces about to be freed, then maybe given back by a save: every blip
// is held to its record's bytes from here on (see CAddedBlip). The deletion queues name entities of the world before:
// their slots may hold the new game's or the save's own, the player among them.
void ForgetHandlesAtRestart() {
  for (CAddedBlip& added : g_AddedBlips) added.sinceRestart = true;
  g_apPedDeletionList.clear();
  g_apVehicleDeletionList.clear();
}

void KeepBlipFor(const void* owner, int32_t blip) {
  if (owner == nullptr) return;
  if (CAddedBlip* added = Held(blip)) added->owner = owner;
}

void RemoveBlipsOf(const void* owner) {
  if (owner == nullptr) return;
  for (size_t i = g_AddedBlips.size(); i-- > 0;) {
    CAddedBlip& added = g_AddedBlips[i];
    if (added.owner != owner) continue;
    if (Holds(added)) RemoveHeld(&added);
    else g_AddedBlips.erase(g_AddedBlips.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- world ----
float ScriptGetGroundZ(float x, float y, float z) {
  float height = 0.0f;
  kScriptGetGroundZ(x, y, z, &height);
  return height;
}
void ScriptSwapBuildingModel(float x, float y, float z, float radius, int32_t from, int32_t to) {
  kScriptSwapBuildingModel(x, y, z, radius, from, to);
}
void ScriptAddExplosion(float x, float y, float z, int32_t type) { kScriptAddExplosion(x, y, z, type); }
void ScriptRemoveScriptFire(int32_t fire) { kScriptRemoveScriptFire(fire); }
void ScriptSetDensityA(float density) { kScriptSetDensityA(density); }
void ScriptSetDensityB(float density) { kScriptSetDensityB(density); }
void ScriptForceWeather(int32_t weather) { kScriptForceWeather(weather); }
void ScriptSetTimeOfDay(int32_t hours, int32_t minutes) { kScriptSetTimeOfDay(hours, minutes); }

// ---- camera and frame ----
void ScriptRestoreCamera() { kScriptRestoreCamera(); }
void ScriptMenuCmdA(float x, float y, float z, float size) { kScriptMenuCmdA(x, y, z, size); }
void ScriptFrameCmdB() { kScriptFrameCmdB(); }
void ScriptFrameCmdC() { kScriptFrameCmdC(); }

// ---- routines among the wrappers ----
int32_t GetLocalPlayerIndexRaw() { return kPlayerInFocus.Read(); }
int32_t GetLocalPlayerIndex() { return GetLocalPlayerIndexRaw(); }
void QueuePedForDeletion(HostAddr ped) { g_apPedDeletionList.emplace_back(ped); }
void QueueVehicleForDeletion(HostAddr vehicle) { g_apVehicleDeletionList.emplace_back(vehicle); }
