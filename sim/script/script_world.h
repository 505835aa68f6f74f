#pragma once
// The simulated host's script runner and the world state its commands change, for tests and the runner.
//
// Script handles: an entity's handle is its pool slot times 256 plus the slot's flag byte (the reuse
// count), so a handle kept past a slot's reuse no longer resolves. -1 is no entity. Blips live in the host's
// radar trace table (kit/host_vars.h); a blip's handle is its record's index plus 65536 times the record's
// generation word (+0x20), which changes each time the record is taken, so a handle kept past the record's reuse
// no longer resolves either.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/host_memory.h"
#include "kit/host_vars.h"
#include "sim/geometry.h"
#include "sim/world.h"

namespace sim {

// The handle the runner makes of an entity pointer (ped, vehicle or object pool); -1 when not live.
int32_t ScriptHandle(HostAddr entity);

// A command as the runner received it: opcode and arguments as text, entities as handles.
struct ScriptCall {
  uint16_t opcode;
  std::string args;
};

// What the simulated host knows of a blip: its trace record (whose in-use byte says whether it lives) holds what it
// marks; the settings are kept beside it.
struct ScriptBlip {
  int32_t handle = -1;
  int32_t entity = -1;  // the handle of the entity it follows, or -1 for a point
  Vec3 position{};      // the point, or where the entity stood when the blip was added
  std::map<uint16_t, int32_t> settings;  // by opcode: the last value set
  uint32_t trace = 0;                    // its record in the host's table
};

struct ScriptExplosion {
  Vec3 position;
  int32_t type;
};

struct ScriptBigMessage {
  std::string key;
  int32_t number;  // -1 without a number
  int32_t ms, style;
};

struct ScriptWorld {
  std::vector<ScriptCall> calls;  // every command, in order
  int faults = 0;                 // commands given a stale or wrong handle (the real host would fault)
  int fireFaults = 0;             // script fires started with no free fire in the table

  // Per-entity state that commands set, by (entity handle, opcode): the values of the last call.
  std::map<std::pair<int32_t, uint16_t>, std::vector<int32_t>> entityState;
  std::vector<int32_t> released;  // handles handed back to the host
  std::map<int32_t, std::pair<int32_t, int32_t>> carColours;  // by vehicle handle; (0, 0) when never set

  std::array<ScriptBlip, kRadarBlipCount> traceBlips;  // by trace record
  int blipFaults = 0;                                   // blip commands with every trace in use
  int poolFaults = 0;                                   // create commands into a full pool
  int spaceCleared = 0;  // peds and vehicles deleted where a command placed an entity
  std::vector<ScriptExplosion> explosions;
  std::vector<ScriptBigMessage> bigMessages;
  std::vector<int32_t> passedSignals;
  std::vector<int32_t> missionsStarted;
  int missionsFailed = 0;
  int missionCountFaults = 0;  // missions launched outside the main script's count (the game reads past its table)
  int missingCommandFaults = 0;  // commands past the game's last, 1154: it has none, nothing runs
  bool missionRunning = false;  // what the condition 745 answers
  bool missionIgnoresFail = false;  // the running mission does not take a fail: its record runs on (tests set it)
  bool creditsRolling = false;
  int saveMenusOpened = 0;
  int cameraRestores = 0;
  std::vector<std::vector<float>> markers;  // 929: x, y, z, size
  size_t markersDrawn = 0;                   // the 3D pass draws the markers issued since it last ran
  std::map<uint16_t, std::vector<int32_t>> frameCommands;  // 346, 746, 362: the values of the last call
  std::map<std::pair<int32_t, uint16_t>, int32_t> playerFlags;  // by (player index, opcode)

  int32_t forcedWeather = -1;
  float densityA = 1.0f, densityB = 1.0f;

  // Answers of the conditions that depend on what peds do (736 shooting, 1111 targeted by a player, 799),
  // by (opcode, first argument's handle or player index, second argument's handle or -1); false unless set.
  std::map<std::tuple<uint16_t, int32_t, int32_t>, bool> answers;

  // What a burning ped or vehicle keeps in the game (its fire pointer; a ped's flee), whose offsets are not given:
  // kept here by entity, for the entity of that pool slot flag byte only.
  struct EntityFire {
    uint8_t slotFlag;
    int32_t fire;        // the fire burning it, or -1
    uint32_t fleeUntil;  // game ms
    bool fleeing;
  };
  std::map<HostAddr, EntityFire> entityFires;
};

ScriptWorld& Script();
// The blips whose trace record is in use, in the table's order.
std::vector<ScriptBlip> ScriptBlips();
// Frees the blips that follow the entity, as the game's ped, vehicle and object destructors do.
void ClearBlipForEntity(HostAddr entity);
// Frees every radar trace with its generation word back to 1, as the game's restart does.
void ReInitialiseRadarTraces();

// The game's fire table (kit/host_fires.h): the fires burning, in table order.
struct BurningFire {
  int32_t index;
  HostAddr entity;  // 0 for a fire on no entity
  bool script;
  Vec3 position;
};
std::vector<BurningFire> BurningFires();
// Whether a fire burns on the entity.
bool OnFire(HostAddr entity);
// A fire of the game's own at a point (a molotov's): -1 when the table has no free fire.
int32_t StartGameFire(Vec3 at);
// A fire of the game's own on a ped or vehicle (a car's blow-up starts one on the wreck): -1 when the table has no
// free fire; one already burning the entity stays and no second is started.
int32_t StartGameFireOn(HostAddr entity);
// A mission script's fire at a point, on no entity (the game's StartScriptFire): -1 and a fault when the table has no
// free place, where the game writes through a null pointer.
int32_t StartMissionFire(Vec3 at);
// The places of the table neither burning nor held by a script.
int32_t FreeFirePlaces();
// Every script fire put out and its place freed, as a mission script does through the game's RemoveAllScriptFires.
void RemoveAllScriptFires();
// The fire burning the ped or vehicle put out, its script byte kept, as the game's destructors and respawn do.
void PutOutFireOn(HostAddr entity);
// Every fire burning within the radius across the ground put out, script bytes kept (a respawn's clearing).
void PutOutFiresNear(Vec3 at, float radius);
// The game's fire update, each unpaused frame: a ped's flee that ran out puts his fire out; a fire whose ped or
// vehicle no longer names it goes out, one on a ped or vehicle takes its position, and +0x1C runs 400 ms ahead.
void UpdateFires();

// An explosion of the type at the point: kept in ScriptWorld::explosions and in the game's explosion records.
void AddExplosion(Vec3 at, int32_t type);
// Each frame the explosion records age (sim/HOST.md).
void AgeExplosions();
// The explosions within the radius across the ground end (a respawn's clearing).
void EndExplosionsNear(Vec3 at, float radius);

// The entity state a command left: its values, or empty.
std::vector<int32_t> ScriptState(HostAddr entity, uint16_t opcode);
// Sets the answer of a condition command (see ScriptWorld::answers); `other` is an entity or 0.
void SetScriptAnswer(uint16_t opcode, int32_t first, HostAddr other, bool answer);
// The game's own scripts start a mission, as when the player walks into its marker: only while none runs (false
// then). Not a command of the module's, so not in `calls`; it joins `missionsStarted`. A number outside the main
// script's count starts nothing and counts a fault, as 1047 does.
bool StartMissionAsPlayer(int32_t mission);
// The main script's header in the script space declares `count` missions (80 at boot), and the game's table of
// mission offsets holds that many, as the game takes them at its start.
void DeclareMissionScripts(int32_t count);
int32_t DeclaredMissionScripts();
// The game's scripts set the highest wanted level the player can reach (a mission's cap), through the routine
// their command calls. Not a command of the module's, so not in `calls`.
void SetMaxWantedLevelByScript(int32_t level);
// The game's scripts send SET_PLAYER_CONTROL (436) for player 0, as a mission's scene does: 0 makes him safe (his
// immunity +0x584 0, his proofs, ignored, pad 0's player-info bit 0x20 of +0xDF set: no control), 1 undoes it. Not a
// command of the module's, so not in `calls`; `playerFlags` keeps it as the last 436 he got.
void SetPlayerControlByScript(uint8_t value);
// The game's scripts send SET_CAR_PROOFS (684) for a vehicle, as a mission does for the car it keeps alive: its five
// proof bits as given (`ScriptState(vehicle, 684)` keeps them). Not a command of the module's, so not in `calls`.
void SetCarProofsByScript(HostAddr vehicle, uint8_t bullet, uint8_t fire, uint8_t explosion, uint8_t collision,
                          uint8_t melee);
// The game's scripts warp the player into the vehicle (874), as a mission seats him in its car: the driver's seat when
// free, else the first free passenger seat. Not a command of the module's, so not in `calls`.
void WarpPlayerIntoVehicleByScript(HostAddr vehicle);
// The running mission's script sends RESTART_CRITICAL_MISSION (597): the player info's state 3 (a failed critical
// mission), and 4096 ms of game time later the game puts the player at the point with the heading (degrees), out of
// his car, health 100, armour 0, damageable, his money and weapons kept. Not a command of the module's, so not in
// `calls`.
void RestartCriticalMission(Vec3 at, float headingDegrees);
// The player stands in the mission's marker: the game's own scripts start it in their next run in which no mission
// runs (after a failed one ended in that same run, before the game step sees the mission space free).
void StartMissionAsPlayerAtScriptsRun(int32_t mission);

}  // namespace sim
