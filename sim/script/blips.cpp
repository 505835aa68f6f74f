// Script commands on radar blips.
#include <algorithm>

#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

ScriptBlip* FindBlip(int32_t handle) {
  auto& blips = Script().blips;
  auto it = std::find_if(blips.begin(), blips.end(), [&](const ScriptBlip& b) { return b.handle == handle; });
  if (it != blips.end()) return &*it;
  ++Script().faults;
  return nullptr;
}

void AddBlipForCoord(float x, float y, float z, int32_t* blip) {
  Record(394, x, y, z);
  ScriptWorld& w = Script();
  w.blips.push_back({w.nextBlip, -1, {x, y, z}, {}});
  *blip = w.nextBlip++;
}

template <uint16_t kOpcode>
void SetBlip(int32_t blip, int32_t value) {
  Record(kOpcode, blip, value);
  if (ScriptBlip* b = FindBlip(blip)) b->settings[kOpcode] = value;
}

void RemoveBlip(int32_t blip) {
  Record(356, blip);
  if (ScriptBlip* b = FindBlip(blip)) Script().blips.erase(Script().blips.begin() + (b - Script().blips.data()));
}

void BindBlipCommands() {
  kScriptAddBlipForCoord.Simulate(AddBlipForCoord);
  kScriptSetBlipParam.Simulate(SetBlip<360>);
  kScriptBlipCmdA.Simulate(SetBlip<395>);
  kScriptBlipCmdB.Simulate(SetBlip<357>);
  kScriptRemoveBlip.Simulate(RemoveBlip);
}

const detail::BootStep kBoot{"script: blips", &BindBlipCommands};

}  // namespace
}  // namespace sim::script
