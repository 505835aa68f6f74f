// Script commands on radar blips. Each blip holds a record of the host's radar trace table, as in the game: a
// blip command takes the first record not in use, and one given a full table counts a host fault instead of
// writing past it.
#include <cstring>

#include "kit/host_vars.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

// The display word a new blip shows with (sim choice; 395 sets it).
constexpr int16_t kShownDisplay = 2;
constexpr int32_t kHandleUseStep = 0x10000;

HostAddr TraceRecord(uint32_t trace) { return kRadarBlips.Addr() + trace * kRadarBlipSize; }

ScriptBlip* FindBlip(int32_t handle) {
  const uint32_t trace = static_cast<uint32_t>(handle) % kHandleUseStep;
  if (handle >= 0 && trace < kRadarBlipCount && kRadarBlipActive.Read(TraceRecord(trace)) != 0 &&
      Script().traceBlips[trace].handle == handle)
    return &Script().traceBlips[trace];
  ++Script().faults;
  return nullptr;
}

// Takes the first free trace record for a new blip; with none free the game would write past its table.
void AddBlip(int32_t entity, Vec3 position, int32_t* blip) {
  ScriptWorld& w = Script();
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace) {
    const HostAddr record = TraceRecord(trace);
    if (kRadarBlipActive.Read(record) != 0) continue;
    std::memset(kit::HostPtr(record), 0, kRadarBlipSize);
    kRadarBlipActive.Write(record, 1);
    kRadarBlipTrace.Write(record, kShownDisplay);
    const int32_t handle = static_cast<int32_t>(trace) + ++w.traceUses[trace] * kHandleUseStep;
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
  if (ScriptBlip* b = FindBlip(blip)) std::memset(kit::HostPtr(TraceRecord(b->trace)), 0, kRadarBlipSize);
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

std::vector<ScriptBlip> ScriptBlips() {
  std::vector<ScriptBlip> live;
  for (uint32_t trace = 0; trace < kRadarBlipCount; ++trace)
    if (kRadarBlipActive.Read(script::TraceRecord(trace)) != 0) live.push_back(Script().traceBlips[trace]);
  return live;
}

}  // namespace sim
