#pragma once
// The simulated script runner's internals, shared by the command handlers of sim/script/.
#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/pools.h"
#include "sim/script/script_world.h"

namespace sim::script {

// The status (bits 3-7 of the entity type byte) of a vehicle that has blown up.
inline constexpr uint8_t kStatusWrecked = 5;

// The explosion type a blown-up vehicle leaves.
inline constexpr int32_t kVehicleExplosion = 4;

enum PoolMask : unsigned { kPeds = 1, kVehicles = 2, kObjects = 4, kAnyEntity = 7 };

// What the runner does with an entity argument: makes a handle of the pointer, then finds the entity of
// that handle in the pools the command expects. A handle that resolves to nothing counts a fault (the
// real host would dereference it) and gives 0.
HostAddr Resolve(HostAddr entity, unsigned pools);
// The handle of an entity the command made, as the runner hands it back, turned into a pointer again.
HostAddr Returned(HostAddr entity);

// The type byte of a model's information record; 0 for a model without one, -1 outside the table.
int ModelType(int32_t model);
// Takes a ped out of the vehicle his pointer names, seat, pointer and in-vehicle byte (866's way).
void LeaveVehicle(HostAddr ped);
// Takes an entity out of the world: a ped leaves his vehicle first (removing the player's ped counts a fault: the
// real host would crash on its next use of him); a vehicle's driver and passengers go with it (DestroyOccupant).
void DeleteEntity(HostAddr entity);
// A ped a deleted vehicle names in a seat: flagged for destruction and removed; the player is taken out of his car
// and counted lost (HostLog::playersLost); a seat naming a ped who has gone counts HostLog::staleOccupantFaults.
void DestroyOccupant(HostAddr ped);
// What 165, 263, 444 and 866 do where they place an entity: every random ped (no mission's, not the player, on foot)
// and every car the game's own clearing may take (IsDeletableTraffic) whose box overlaps the entity's is deleted, a
// car with its driver, taken off the cars the player last entered first. Counted in ScriptWorld::spaceCleared.
void ClearSpaceAround(HostAddr entity);
// The answer a test set for a condition (see ScriptWorld::answers).
bool Answer(uint16_t opcode, int32_t first, int32_t second);

// An entity argument as the runner records it: by handle.
struct Entity {
  HostAddr addr;
};

inline std::string ArgText(Entity e) { return "#" + std::to_string(ScriptHandle(e.addr)); }
inline std::string ArgText(int32_t v) { return std::to_string(v); }
inline std::string ArgText(uint8_t v) { return std::to_string(v); }
inline std::string ArgText(const char* s) { return s ? std::string(s) : std::string("(null)"); }
inline std::string ArgText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

template <class... A>
void Record(uint16_t opcode, A... args) {
  std::string text;
  ((text += (text.empty() ? "" : " ") + ArgText(args)), ...);
  RecordEvent("script " + std::to_string(opcode) + (text.empty() ? "" : " " + text));
  Script().calls.push_back({opcode, text});
}

// Keeps the last values a command set on an entity.
template <class... A>
void SetState(HostAddr entity, uint16_t opcode, A... values) {
  Script().entityState[{ScriptHandle(entity), opcode}] = {static_cast<int32_t>(values)...};
}

}  // namespace sim::script
