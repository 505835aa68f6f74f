// The model streamer: one streaming record per model; requests wait until the next load of requested models.
#include <set>

#include "kit/host_streaming.h"
#include "sim/state.h"
#include "sim/streaming.h"

namespace sim {
namespace {

constexpr int32_t kModelCount = 5500;
constexpr uint8_t kStateRequested = 2;
constexpr uint8_t kFlagKept = 0x01;

// Load states and flags live in the host's own records; this holds what those have no place for:
// the calls in order, the models made to fail, and the special models, which go by name.
struct Streamer {
  std::vector<StreamerCall> calls;
  std::set<int32_t> failing;
  std::set<std::string> specialRequested, specialLoaded;
};

Streamer& St() {
  static Streamer streamer;
  return streamer;
}

// Record does no check of its own, so a model number from outside passes here first: -1 would give
// the address one record before the table.
bool InTable(int32_t model) { return model >= 0 && model < kModelCount; }

HostAddr Record(int32_t model) { return kModelStreamInfo.Addr() + static_cast<uint32_t>(model) * kStreamInfoSize; }

void RequestModel(int32_t model, int32_t flags) {
  // Logged ahead of the range check, so a request for a model outside the table still shows in the
  // calls.
  St().calls.push_back({StreamerCall::kRequest, model, flags});
  if (!InTable(model)) return;
  const HostAddr record = Record(model);
  kStreamInfoFlags.Write(record, static_cast<uint8_t>(kStreamInfoFlags.Read(record) | flags));
  // A loaded model keeps its state and only gains the flags; set back to requested, it would count
  // as not loaded until the next load.
  if (kStreamInfoLoadState.Read(record) != kModelLoaded) kStreamInfoLoadState.Write(record, kStateRequested);
}

void LoadRequestedModels(bool) {
  St().calls.push_back({StreamerCall::kLoadRequested, -1, 0});
  for (int32_t model = 0; model < kModelCount; ++model) {
    const HostAddr record = Record(model);
    // A failing model stays requested, so a later load picks it up once SetModelLoadFails has
    // cleared it.
    if (kStreamInfoLoadState.Read(record) == kStateRequested && !St().failing.count(model))
      kStreamInfoLoadState.Write(record, kModelLoaded);
  }
  St().specialLoaded.insert(St().specialRequested.begin(), St().specialRequested.end());
  St().specialRequested.clear();
}

// The model stays loaded: nothing in the simulated world needs the memory back.
void SetModelDeletable(int32_t model) {
  St().calls.push_back({StreamerCall::kSetDeletable, model, 0});
  if (!InTable(model)) return;
  const HostAddr record = Record(model);
  // Only the kept bit goes: flags 0x05 become 0x04.
  kStreamInfoFlags.Write(record, static_cast<uint8_t>(kStreamInfoFlags.Read(record) & ~kFlagKept));
}

// The player's model is loaded and kept from the start.
void BindStreamingRoutines() {
  kStreamInfoLoadState.Write(Record(0), kModelLoaded);
  kStreamInfoFlags.Write(Record(0), kFlagKept);
  kRequestModel.Simulate(RequestModel);
  kLoadRequestedModels.Simulate(LoadRequestedModels);
  kSetModelDeletable.Simulate(SetModelDeletable);
}

const detail::BootStep kBoot{"streaming routines", &BindStreamingRoutines};

}  // namespace

std::vector<StreamerCall>& StreamerCalls() { return St().calls; }

void SetModelLoadFails(int32_t model, bool fails) {
  if (fails) St().failing.insert(model);
  else St().failing.erase(model);
}

bool IsModelLoaded(int32_t model) {
  return InTable(model) && kStreamInfoLoadState.Read(Record(model)) == kModelLoaded;
}

void LoadModel(int32_t model) {
  // Loads at once, past the failing set and without an entry in the calls.
  if (InTable(model)) kStreamInfoLoadState.Write(Record(model), kModelLoaded);
}

namespace detail {
void RequestSpecialModel(const std::string& name) { St().specialRequested.insert(name); }
bool IsSpecialModelLoaded(const std::string& name) { return St().specialLoaded.count(name) != 0; }
void RequestRenamedModel(int32_t model) {
  // Unlike RequestModel, this puts even a loaded model back to requested, so IsModelLoaded is
  // false until the next load; its flags stay.
  if (InTable(model)) kStreamInfoLoadState.Write(Record(model), kStateRequested);
}
}  // namespace detail

}  // namespace sim
