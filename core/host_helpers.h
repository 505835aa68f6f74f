#pragma once
// Small free functions over the host's records that the whole module shares: the local player and the
// vehicle he controls, weapons, models, entities and pools, the screen, time, timed messages, the camera.
// Host records cross as HostAddr; 0 is the null entity.
#include <cstdint>

#include "core/maths.h"
#include "kit/device.h"
#include "kit/host_memory.h"

// ---- player and vehicle ----
HostAddr GetPlayerInfo(int32_t index);  // 0 for -1
HostAddr GetLocalPlayerPed();
HostAddr GetLocalPlayerPad();
// The remote-controlled car (with g_bAffectRemoteCars) or the ped's vehicle pointer. That pointer stays set
// after the player gets out, so ask IsPlayerInVehicle whether he sits in it.
HostAddr GetControlledVehicle();
// "Affect Remote Cars" (a trainer setting): vehicle options act on the remote-controlled car while he drives one.
extern uint8_t g_bAffectRemoteCars;
HostAddr GetPlayerCar();
bool IsPlayerInVehicle();
// The vehicle the player sits in or drives by remote; 0 on foot.
HostAddr PlayerVehicle();
bool IsPlayerInCar();
bool IsPlayerWastedOrBusted();
bool IsPlayerBusted();
// The player info's state is the game's playing (0): not wasted, busted or put back after a failed critical
// mission (3). Outside it the game will write his health, armour and immunity as it stands him up again.
bool IsPlayerPlaying();
// The host's mission-attempt statistic.
int32_t GetMissionAttemptCount();
void TeleportPlayer(CVector3 position, bool withVehicle);
void TeleportPlayerXYZ(float x, float y, float z, bool withVehicle);
// The player into the vehicle's seat, out of the car he sat in first: the host's warp leaves that car naming him as
// its driver, and whatever deletes it then takes him out of the world. The camera's mode is set back as he lands.
void WarpPlayerIntoVehicle(HostAddr vehicle);
// Whether the vehicle names the ped in one of its nine seats (driver, passengers), whatever his own pointer says.
bool IsNamedInSeats(HostAddr vehicle, HostAddr ped);
// Before the module deletes a vehicle: the host takes whoever it names in a seat down with it, so the player
// sitting in it is put on foot where it stands, and a seat that still names him while he sits elsewhere is emptied.
void TakePlayerOutOfSeats(HostAddr vehicle);
// Health 0; a player in a vehicle is first put on foot where he sits, so he dies beside it.
void KillPlayerOnFoot();
void ClearLocalPlayerInput();
void AddRandomMouseKick(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

// ---- weapons ----
bool PlayerHasWeaponInSlot(int32_t slot);
bool CanSelectWeaponSlot(int32_t slot);
HostAddr GetPlayerCurrentWeapon();  // the current weapon slot record
HostAddr GetCurrentWeapon();
HostAddr GetCurrentWeaponAmmoTotal();  // the int32 total-ammunition field
int32_t GetPlayerWeaponSlotIndex();
const char* GetWeaponName(int32_t index);
// Whether a ped may be handed the weapon type now: it has a slot for it (types 0 to 12; another is refused, the log
// saying so once) and the weapon's model is loaded, loaded here first as the game's own scripts do. A weapon made
// current puts an instance of that model in the ped's hand, which the host cannot build without the model's data.
bool PrepareWeaponType(int32_t weapon);

// ---- models ----
HostAddr GetModelInfo(int32_t modelIndex);  // no range check
// Requests the model with the streamer's flags and loads every requested model; true once it is loaded. A model
// the streamer has not loaded must never reach the host's entities: it would build them without the model's data.
// Where the streamer's record cannot be read, the load is taken on trust.
bool LoadModelNow(int32_t modelIndex, int32_t flags);
bool IsModelLoaded(int32_t modelIndex);
// Leaves min and max untouched when the model has no collision record.
void GetModelBounds(int32_t modelIndex, CVector3& min, CVector3& max);
// How far the lowest corner of the model's collision box lies below the position of an entity turned as `m`
// (0 when the model has none): the height its position stands above the ground.
float ModelBoxDepth(int32_t modelIndex, const CMatrix4& m);
bool IsModelIndexObject(int32_t modelIndex);
bool IsCarModelIndex(int32_t modelIndex);
bool IsObjectModelName(const char* name);
bool IsVehicleModelName(const char* name);
bool IsPedModelName(const char* name);
bool IsNameInArchiveDirectory(const char* name);
// The host's FindModelByName: true and the model's index when the host knows the name.
bool FindModelIndexByName(const char* name, int32_t& modelIndex);
// 0 for no vehicle; 4 or 3 when the handling flags make it a plane or a helicopter; else its own kind.
int32_t GetVehicleKind(HostAddr vehicle);
// The host's repair (VehicleFix) of an automobile (kind 0) that is no helicopter; false, and nothing done, for
// anything else. The routine is the automobile's: on a boat or any other kind it would write an automobile's damage
// record into that vehicle's own data.
bool RepairAutomobile(HostAddr vehicle);

// ---- entities and pools ----
HostAddr GetEntityMatrix(HostAddr entity);
int32_t GetEntityModelIndex(HostAddr entity);
void SetEntityModelIndex(HostAddr entity, int32_t modelIndex);
// Through the host's own position query (EntityGetPosition); the entity must not be 0.
CVector3 GetEntityPosition(HostAddr entity);
void SetEntityPosition(HostAddr entity, CVector3 position);
bool IsActivePhysicalEntity(HostAddr entity);
// A vehicle of the host's cheap traffic handling (status 2) handed back to full physics (status 3), so that a
// speed given to it counts.
void WakeFromSimplified(HostAddr vehicle);
bool IsInObjectPool(HostAddr entity);
bool IsInVehiclePool(HostAddr entity);
bool IsInPedPool(HostAddr entity);
HostAddr FindNearestVehicle(HostAddr skip);
HostAddr FindNearestPed();
HostAddr FindVehicleNearPlayer();
HostAddr GetRandomVehicle(int32_t kind);  // kind -1: any
void ApplyRelativeVehicleGravity();
void Distance(const CVector3& a, const CVector3& b, float& out);
float DistanceBetween(const CVector3& a, const CVector3& b);
bool WorldToScreenPoint(const CVector3& world, CVector3& screen);
// What the host's line test met first: where, the face's normal there, and the entity (0 for the map).
struct CLineHit {
  CVector3 point, normal;
  HostAddr entity = 0;
};
// The host's line test over the kinds asked for: true when something lies between the two points, and `hit`, when
// given, then says what.
bool TraceLine(const CVector3& from, const CVector3& to, bool buildings, bool vehicles, bool peds, bool objects,
               CLineHit* hit = nullptr);
inline bool IsLineOfSightClear(const CVector3& from, const CVector3& to, bool buildings, bool vehicles, bool peds,
                               bool objects) {
  return !TraceLine(from, to, buildings, vehicles, peds, objects);
}
bool QueryWaterLevel(float x, float y, float z, float* level, uint8_t flag);

// ---- screen, time, weather, messages, camera ----
kit::D3DDevice* GetD3DDevice();  // null before the host made its device
uint32_t GetGameTimeMs();
// The weather showing: the game's old kind until its blend to the new one is half done, then the new one.
int16_t GetWeatherType();
// The host's time step (50 is one second per frame); 0 while the game is paused.
double GetTimeStep();
// The frame factor `step`: the host time step times 10, worked out once per game-logic step for the options.
extern double g_dStep;
// The frame's game seconds; 0 while the game is paused.
double GetFrameSeconds();
// The frame's real seconds, on the performance counter: they run on while the game is paused, for what must keep
// time through a minigame that holds the world (the chat, its vote round and reconnects, the pads' retries).
double GetRealFrameSeconds();
// Where a frame begins and ends for the real seconds: the host's game-process step begins one, the frame work
// ends one.
void NoteFrameStart();
void NoteFrameEnd();
uint32_t GetHostWindow();
void GetScreenSize(int32_t& width, int32_t& height);
// "Trainer Aspect Override" (a trainer setting): the menu's layout uses the value instead of the screen's ratio.
extern uint8_t g_bTrainerAspectOverride;
extern float g_fTrainerAspectValue;
double GetAspectRatio();
double GetInverseAspectRatio();
double MenuEpsilon(...);
void ShowOnScreenMessage(const char* text, int32_t ms, uint16_t flag);
void ShowTimedMessage(const char* text, int32_t ms);
void ShowQuickMessage(const char* text);
HostAddr GetCameraMatrix();
// The active sub-camera's mode word := 0, after the player was put into a vehicle.
void ResetActiveCameraMode();
// The field of view of the active sub-camera, in degrees (the host's CameraFov).
float GetCameraFov();
// The field of view the frame is drawn with := `degrees`, held within kMinDrawnFov..kMaxDrawnFov: past 180 the
// game draws the world upside down. A value that is not a number sets nothing (the camera's own stays drawn).
inline constexpr float kMinDrawnFov = 1.0f, kMaxDrawnFov = 179.0f;
void SetDrawnFov(float degrees);
void SyncCameraFrameMatrix();
// Whether a minigame or the reward picker holds the screen: answered by the minigames' table, which sets the
// query at load (no minigame until then).
bool IsAnyMinigameActive();
void SetMinigameQuery(bool (*query)());
// Whether the game plays a replay back: its world, the pools, the player and the camera, is the replay's until the
// playback ends and writes the game's back as it stood, so nothing of the module acts on it meanwhile.
bool IsReplayPlayingBack();

// ---- small records ----
// Three 64-byte text fields := "1", "0.025", "1".
void InitTextInputTriple(char (*fields)[64]);
// True for the one pointer it holds.
struct MatchesPointer {
  const void* pointer;
  bool operator()(const void* candidate) const { return candidate == pointer; }
};
