// Script commands on radar blips. Each blip holds a record of the host's radar trace table, as in the game: a
// blip command takes the first record not in use, and one given a full table counts a host fault instead of
// writing past it. The record's generation word (+0x20) changes each time the record is taken, and stays when it
// is freed; the handle carries it (sim/HOST.md), so a handle kept past the record's reuse is a fault.
#include <cstring>

#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

// The display word a new blip shows with (sim choice; 395 sets it).
constexpr int16_t kShownDisplay = 2;

// What a trace record holds of its blip besides the words the kit declares, at offsets the simulated host chooses
// (sim/HOST.md; the game's are not known): the kind of blip, the handle of the entity it follows, the place it marks.
// They stand in the record, so a save keeps them and a load gives them back with it.
constexpr uint32_t kTraceKind = 0x00;    // uint32_t: kPointBlip or kPedBlip
constexpr uint32_t kTraceEntity = 0x04;  // int32_t: the entity's handle, -1 for a point
constexpr uint32_t kTracePlace = 0x08;   // three floats: the point, or where the entity stood when the blip was added
constexpr uint32_t kPointBlip = 1, kPedBlip = 2;

HostAddr TraceRecord(uint32_t trace) { return kRadarBlips.Addr() + trace * kRadarBlipSize; }

// The handle layout is the simulated host's own: the record's index in the low 16 bits, its generation above.
int32_t BlipHandle(uint32_t trace, uint16_t generation) {
  return static_cast<int32_t>(trace | static_cast<uint32_t>(generation) << 16);
}

ScriptBlip* FindBlip(int32_t handle) {
  const uint32_t trace = static_cast<uint32_t>(handle) & 0xFFFFu;
  const auto generation = static_cast<uint16_t>(static_cast<uint32_t>(handle) >> 16);
  if (trace < kRadarBlipCount && kRadarBlipActive.Read(TraceRecord(trace)) != 0 &&
      kRadarBlipGeneration.Read(TraceRecord(trace)) == generation)
    return &Script().traceBlips[trace];
  ++Script().faults;
  return nullptr;
}

// Frees the record as the game's blip removal does: every field but the generation.
void ClearTrace(uint32_t trace) {
  const HostAddr record = TraceRecord(trace);
  const uint16_t generation = kRadarBlipGeneration.Read(record);
  std::memset(kit::HostPtr(record), 0, kRadarBlipSize);
  kRadarBlipGeneration.Write(record, generation);
}

// Takes the first free trace record for a new blip; with none free the game would write past its table.
void AddBlip(int32_t entity, Vec3 position, int32_t* blip) {
  ScriptWorld& w = Script();
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace) {
    const HostAddr record = TraceRecord(trace);
    if (kRadarBlipActive.Read(record) != 0) continue;
    // Taken anew: a new generation (0 is never one, so a record never taken answers no handle).
    uint16_t generation = static_cast<uint16_t>(kRadarBlipGeneration.Read(record) + 1);
    if (generation == 0) generation = 1;
    std::memset(kit::HostPtr(record), 0, kRadarBlipSize);
    kRadarBlipGeneration.Write(record, generation);
    kRadarBlipActive.Write(record, 1);
    kRadarBlipTrace.Write(record, kShownDisplay);
    kit::Write<uint32_t>(record + kTraceKind, entity == -1 ? kPointBlip : kPedBlip);
    kit::Write<int32_t>(record + kTraceEntity, entity);
    kit::Write<Vec3>(record + kTracePlace, position);
    const int32_t handle = BlipHandle(trace, generation);
    w.traceBlips[trace] = {handle, entity, position, {}, trace};
    *blip = handle;
    return;
  }
  ++w.blipFaults;
}

void AddBlipForCoord(float x, float y, float z, int32_t* blip) {
  Record(394, x, y, z);
  AddBlip(-1, {x, y, z}, blip);
}

// A blip that follows the ped.
void AddBlipForPed(HostAddr ped, int32_t* blip) {
  Record(391, Entity{ped});
  if (const HostAddr p = Resolve(ped, kPeds)) AddBlip(ScriptHandle(p), EntityPosition(p), blip);
}

template <uint16_t kOpcode>
void SetBlip(int32_t blip, int32_t value) {
  Record(kOpcode, blip, value);
  ScriptBlip* b = FindBlip(blip);
  if (b == nullptr) return;
  b->settings[kOpcode] = value;
  // The size and the display are the record's own words.
  if (kOpcode == 360) kRadarBlipKind.Write(TraceRecord(b->trace), static_cast<int16_t>(value));
  if (kOpcode == 395) kRadarBlipTrace.Write(TraceRecord(b->trace), static_cast<int16_t>(value));
}

void RemoveBlip(int32_t blip) {
  Record(356, blip);
  if (ScriptBlip* b = FindBlip(blip)) ClearTrace(b->trace);
}

void BindBlipCommands() {
  kScriptAddBlipForCoord.Simulate(AddBlipForCoord);
  kScriptPedGetValue.Simulate(AddBlipForPed);
  kScriptSetBlipParam.Simulate(SetBlip<360>);
  kScriptBlipCmdA.Simulate(SetBlip<395>);
  kScriptBlipCmdB.Simulate(SetBlip<357>);
  kScriptRemoveBlip.Simulate(RemoveBlip);
}

const detail::BootStep kBoot{"script: blips", &BindBlipCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void ClearBlipForEntity(HostAddr entity) {
  const int32_t handle = ScriptHandle(entity);
  if (handle == -1) return;
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace)
    if (kRadarBlipActive.Read(script::TraceRecord(trace)) != 0 &&
        kit::Read<int32_t>(script::TraceRecord(trace) + script::kTraceEntity) == handle)
      script::ClearTrace(trace);
}

// What each trace in use holds, the entity and place as its record has them.
std::vector<ScriptBlip> ScriptBlips() {
  std::vector<ScriptBlip> live;
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace) {
    const HostAddr record = script::TraceRecord(trace);
    if (kRadarBlipActive.Read(record) == 0) continue;
    ScriptBlip blip = Script().traceBlips[trace];
    blip.entity = kit::Read<int32_t>(record + script::kTraceEntity);
    blip.position = kit::Read<Vec3>(record + script::kTracePlace);
    live.push_back(blip);
  }
  return live;
}

void ReInitialiseRadarTraces() {
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace) {
    const HostAddr record = script::TraceRecord(trace);
    std::memset(kit::HostPtr(record), 0, kRadarBlipSize);
    kRadarBlipGeneration.Write(record, 1);
    Script().traceBlips[trace] = {};
  }
}

}  // namespace sim
