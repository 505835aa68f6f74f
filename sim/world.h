#pragma once
// The simulated world: entities in the host pools, the player, the camera. For the simulated host's own
// use and for tests that set up a scene.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/host_memory.h"

namespace sim {

struct Vec3 {
  float x, y, z;
};

// Creates an entity in the first free slot of its pool; 0 when the pool is full.
HostAddr CreatePed(int16_t model, Vec3 position);
HostAddr CreateVehicle(int16_t model, Vec3 position);
HostAddr CreateObject(int16_t model, Vec3 position);
// Buildings stand with their base at the position; the host never moves them, so their render matrices
// change only here and by the module.
HostAddr CreateBuilding(int16_t model, Vec3 position);
Vec3 EntityPosition(HostAddr entity);
// Moves an entity, or turns it to a heading in degrees about the up axis (0 faces +y), keeping the rest.
void MoveEntity(HostAddr entity, Vec3 position);
void SetEntityHeading(HostAddr entity, float degrees);
// Frees the entity's pool slot.
void RemoveEntity(HostAddr entity);
// Puts a ped into a vehicle as its driver (his vehicle pointer and in-vehicle byte set).
void SetDriver(HostAddr vehicle, HostAddr ped);
// Puts a ped into one of a vehicle's eight passenger seats.
void SetPassenger(HostAddr vehicle, int seat, HostAddr ped);
// What every way into a seat writes of the ped (his seat is the caller's): his vehicle pointer, his in-vehicle byte,
// and his state (+0x224) driving, the game's for anyone sitting in a vehicle; and every way out: the byte cleared and
// the state back to the one a ped is made with here (0), the game's states of getting out not being modelled.
void SeatPed(HostAddr ped, HostAddr vehicle);
void UnseatPed(HostAddr ped);
inline constexpr int32_t kPedStateOnFoot = 0;
// The vehicle the ped sits in: his vehicle pointer (+0x310) while his in-vehicle byte (+0x314) is set, else 0. The
// game's ordinary exit keeps the pointer, so the pointer alone says only where he last sat.
HostAddr VehicleSatIn(HostAddr ped);
// The ped gets out as the game's ordinary exit does: out of his seat (a passenger out of his passenger seat only,
// so a driver field naming him stays) and beside the driver's door, his in-vehicle byte cleared and his vehicle
// pointer kept.
void GetOutOfVehicle(HostAddr ped);
// The vehicle player-info 0 controls by remote (0: none).
void SetRemoteVehicle(HostAddr vehicle);

HostAddr PlayerPed();               // player-info 0's ped
HostAddr PlayerInfo(int index);     // the record
void SetPlayerPed(HostAddr ped);

// ---- the host camera ----
// What the host camera's busy query answers (a cut-scene or a camera transition); false at boot.
void SetCameraBusy(bool busy);
// Every frame the host camera follows the player: behind and above him (or his vehicle), facing his heading.
// A fixed camera stays at a point looking at another until the camera follows the player again.
void FixCamera(Vec3 position, Vec3 lookAt);
void CameraFollowsPlayer();
// Which of its three follow views the camera takes: 0 the default, 1 farther back, 2 nearer; the game's camera
// buttons step it (the up cycle to the next, the down cycle to the one before).
int CameraFollowView();
// The near clips the camera's modes set of their own each frame (metres): following the player on foot, and in a
// vehicle; a fixed camera keeps the game's 0.9.
inline constexpr float kFollowPedNearClip = 0.7f;
inline constexpr float kCarFollowNearClip = 0.9f;
// The field of view the host gives its camera (the active sub-camera's own) every frame, in degrees across the
// screen width (70 at boot); the camera's process draws with it unless the module's camera step, after it, sets
// another for the frame.
void SetCameraFov(float degrees);
// What the host camera's state query answers (0 in normal play, 2 while loading); 0 at boot.
void SetCameraState(int32_t state);
// The screen fully faded, as the game's fade leaves it: the game draws no world and runs no 2D pass (the module's
// frame work, its HUD and radar) while it is; the screen is black. Which answer of the state query goes with it is
// not known: the two are set apart.
void SetScreenFullyFaded(bool faded);
// The HUD's help-text line (the text the 2D pass looks up every frame, "MOUSE SETTINGS"): printed only when asked
// for; off at boot.
void ShowHudTextLine(bool shown);
// Whether a live car burns, as a car's engine fire: below 250 health (a damaged engine drains it that far).
bool EngineBurns(HostAddr vehicle);

// Where the player stands at boot.
inline constexpr Vec3 kPlayerStart{811.875f, -939.9375f, 35.75f};
// Where a wasted or busted player is back on his feet (the game's hospital or police station), on the island's land.
inline constexpr Vec3 kPlayerRestart{700.0f, -870.0f, 35.75f};

// Where the camera's last process found the player looking (the game's drive-by fires only to a side).
enum class DriveByLook : uint8_t { kAhead, kLeft, kRight };

// What the simulated host's routines did, for tests and the runner.
struct MoneyPickup {
  float x, y, z;
  uint32_t type;
  uint8_t flag;
  uint32_t amount;
};
struct HostLog {
  int gameProcess = 0, cameraDerivations = 0, worldRenders = 0, postRenders = 0, timedDecays = 0, entityRenders = 0;
  int frameEnds = 0, autosaveTriggers = 0, saveMenus = 0, respawns = 0, scriptParameterReads = 0, craneUpdates = 0;
  int failedMissionRestarts = 0;  // the player stood again after a failed critical mission (597)
  int remoteControlEnds = 0;
  // The game's count of random cars, as far as the module moves it: 451 counts a script car the first time, the
  // remote car taken back is counted again, and its removal takes one off (its traffic makes that many fewer).
  int randomCars = 0;
  std::vector<HostAddr> carsToRemove;  // the remote cars taken back, removed at the next world step
  // Peds a car's blow-up flagged for removal, each with its handle then: gone at the next world step.
  struct PedToRemove {
    HostAddr ped;
    int32_t handle;
  };
  std::vector<PedToRemove> pedsToRemove;
  uint32_t remoteModeUntil = 0;        // the game's remote mode (and its fade) lasts till then after a take-back
  // The player flagged for destruction with a vehicle that named him in a seat: taken out of the world, the play
  // lost (a host fault); seats of deleted vehicles that named a ped who had gone (a host fault).
  int playersLost = 0, staleOccupantFaults = 0;
  int aircraftDeleted = 0;  // helicopters and planes deleted: the game's tables keep pointing at them
  int distantCarsRemoved = 0;  // traffic the game deleted for its distance from the player
  int carsBlownUp = 0;         // cars the game's BlowUpCar blew up (a burning car's time run out)
  int radioResets = 0;
  int cameraHolds = 0;  // CameraQueryD
  int cameraProcessesWithoutPlayer = 0;  // the camera's process following a player who is not there
  int pedFlagActions = 0;   // PedFlagAction calls
  float cameraParam = 0.0f;  // the value CameraSetParam last set
  std::map<int32_t, std::array<float, 16>> transforms;  // by transform type: the last matrix set
  std::map<int32_t, int> transformCounts;
  std::vector<void*> boundTextures;  // set on the device this frame, in bind order
  std::vector<HostAddr> textureBinds;  // RenderWare's texture binds this frame, in call order
  int textKeyOverflows = 0;  // missing text keys of 17 characters or more (the game overruns its stack)
  int textureBindFaults = 0;           // binds of a texture RenderWare does not have, or on a stage past the device's
  std::vector<MoneyPickup> pickups;
  std::vector<HostAddr> vehicleFixes;  // vehicles handed to the host's repair routine, in call order
  int repairFaults = 0;                // of them, vehicles that are no automobile (kind +0x284 not 0)
  int hydraulicsFaults = 0;            // hydraulics steps on a vehicle that is no automobile
  int clockFaults = 0;                 // clock updates that found a game minute of 0 ms (the game divides by it)
  struct TyreBurst {
    HostAddr vehicle;
    int32_t wheel;
  };
  std::vector<TyreBurst> tyreBursts;  // VehicleBurstTyre, in call order
  int weaponInfoFaults = 0;             // weapon info asked for a type past the host's table
  int wheelFaults = 0;  // wheel readings beyond a wheel's reach (a removed wheel read without the wheel hook)
  std::vector<uint8_t> effectsVolumes, musicVolumes;  // volumes handed to the host's audio object, in call order
  struct DriverUpdate {
    HostAddr vehicle;
    uint32_t value;
  };
  std::vector<DriverUpdate> driverUpdates;  // the host's driver updates that ran, in call order
  std::u16string lastLookedUpText;
  int16_t hydraulicsFB = 0, hydraulicsLR = 0;
  bool radioDown = false, horn = false;
  float gasPedalRead = 0.0f;
  float radarZoom = 0.0f;    // the zoom the radar was drawn with this frame
  uint8_t radioStation = 0;  // what the radio plays: its choice at the last "just got in" (11 none, 10 police)
  std::vector<std::string> cheats;  // the host's cheat routines run, by name, in call order
  int radioRetunes = 0;
  std::vector<int32_t> frontendSounds;  // AudioReportFrontendSound, the sounds in call order
  int lineTests = 0;  // calls of the host's line test
  float farClip = 1000.0f;  // the render camera's, as `CameraSetFarClip` last set it
  float drawnFarClip = 1000.0f;  // the far clip the last scene was drawn with (at least 1.0)
  struct PointLight {
    HostAddr entity;
    Vec3 position;
    float halfSize;
    uint8_t red, green, blue;
  };
  std::vector<PointLight> pointLights;  // asked for in this frame; the 3D pass draws them
  int newGames = 0;                     // new games the host started
  int poolsShutDowns = 0;               // its pools freed (CPools::ShutDown: a new game's shutdown)
  int newGamesOutOfPlay = 0;            // the restart flag found set out of play or at the first start: a host fault
  struct Projectile {
    HostAddr owner, object;  // the object flies until it explodes; 0 then
    int32_t weapon;
    Vec3 start, direction;
    Vec3 last;  // where the last step left it
  };
  std::vector<Projectile> projectiles;  // every one fired, in order
  std::vector<Vec3> projectileExplosions;
  // The game's drive-by: every shot, in order, to the side the camera looked, from beside the car outwards.
  struct DriveByShot {
    HostAddr ped, vehicle;
    DriveByLook side;
    Vec3 from, direction;
    uint32_t time;  // the game time it was fired at
  };
  std::vector<DriveByShot> driveByShots;
  int worldAdds = 0;       // entities the host's WorldAdd added to the world
  int worldAddFaults = 0;  // adds of an entity already in the world (the real host would corrupt its lists)
  int waterQueryFaults = 0;  // water queries past the water table's edge (the real host reads outside the table)
};
HostLog& Log();

// One ordered log of what happened in and to the host, for tests of order. From boot to the first frame: the
// module's device-reset subscriptions and its writes to host memory through the code writers. Each frame
// empties it and then records its steps: "input update", "site <name>" for every site the host runs, what a
// site gave back ("<name> returned <value>"), "worker <site>" when a trampoline calls the module's worker,
// "host <routine>" for the host routines behind the sites, "script <opcode> <args>" for every script command,
// every code write, "hud" and "present".
std::vector<std::string> Events();
void RecordEvent(std::string event);
// The same for a prefix and a name, joined out of line: inlined into every site, GCC 12 warns of a string overrun
// that is not there.
void RecordEvent(const char* prefix, const char* name);

// Timed messages handed to the host's message display, oldest first.
struct ShownMessage {
  std::u16string text;  // as it stood when the message was handed over
  HostAddr buffer;      // where the host keeps reading it
  uint32_t ms;
  uint16_t flag;
  uint32_t shownAt = 0;  // the host's game time (ms) when it was handed over
};
// The host draws the last message handed over, from its buffer, until its time has passed (sim/HOST.md).
std::vector<ShownMessage>& ShownMessages();

// Water: rectangles with a level; the host's water query answers from the highest that holds the point. The sea
// covers the whole map at kSeaLevel, over its floor at 0.0: a ped standing on that floor has the water over his
// position and drowns, as the game's peds do in its sea.
inline constexpr float kSeaLevel = 1.5f;
void AddWater(float minX, float minY, float maxX, float maxY, float level);
void ClearWater();
// The archive directory: a name the host's directory lookup finds.
void AddArchiveEntry(const std::string& name, uint32_t offset, uint32_t size);
// Model information by name (-1 when none).
int32_t ModelByName(const std::string& name);

// The host's text table: gives a key (1 to 7 characters) this text, adding the key in key order when it is new.
void SetHostText(const std::string& key, const std::u16string& text);


}  // namespace sim
