#pragma once
// The simulated host's model streamer and what its entity-model routines did, for tests and the runner.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/host_memory.h"

namespace sim {

// Every call the module made to the streamer, in order.
struct StreamerCall {
  enum Kind { kRequest, kLoadRequested, kSetDeletable } kind;
  int32_t model;  // -1 for kLoadRequested
  int32_t flags;  // kRequest only
};
std::vector<StreamerCall>& StreamerCalls();

// A model that never loads: its requests stay pending.
void SetModelLoadFails(int32_t model, bool fails);
bool IsModelLoaded(int32_t model);
// Loads a model at once, without a request (for a scene a test sets up).
void LoadModel(int32_t model);

// The special character model a ped wears (empty: none).
std::string SpecialModelOf(HostAddr ped);

// The host routines over entities that spawning reaches: what they were asked to do.
struct EntityRoutineLog {
  std::map<HostAddr, int32_t> objectives;  // ped: last objective
  std::map<HostAddr, HostAddr> leaders;    // ped: the ped it follows
  std::vector<HostAddr> modelObjectReleases;
  struct RemoteControl {
    HostAddr vehicle, remoteField;
  };
  std::vector<RemoteControl> remoteControls;
  struct CameraControl {
    HostAddr entity;
    int16_t mode, switchType;
    int32_t controller;
  };
  std::vector<CameraControl> cameraControls;
  int faults = 0;  // calls the real host would crash on (a model without its data)
  int goneFaults = 0;      // peds warped near their leader with none, or after the game removed them
  int offScreenWarps = 0;  // WarpPedToNearLeaderOffScreen calls
  std::map<HostAddr, int> pedTeleports;  // ped: times moved by his teleport (method-table slot 11)
  int leadersDropped = 0;  // followers that dropped their leader, out of his reach
  std::set<HostAddr> labelQueryPeds;  // peds PedLabelQuery answers 1 for (a test puts them here)
  int labelQueries = 0;
  int renderMatrixUpdates = 0;  // frames brought up to date (EntityUpdateRwFrame)
};
EntityRoutineLog& EntityRoutines();

namespace detail {
// Special models go through the streamer too: asked for by name, loaded with the requested models.
void RequestSpecialModel(const std::string& name);
bool IsSpecialModelLoaded(const std::string& name);
// A model renamed for a special one: its loaded data removed and the model requested, to load with the next load of
// requested models.
void RequestRenamedModel(int32_t model);
}  // namespace detail

}  // namespace sim
