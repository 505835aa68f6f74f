// Script commands on players.
#include "kit/host_records.h"
#include "kit/script_commands.h"
#include "sim/script/runner.h"
#include "sim/state.h"

namespace sim::script {
namespace {

constexpr int32_t kPlayerCount = 1;

// A new ped of model 0 becomes the player's; a ped the player had stays in the world.
void CreatePlayer(int32_t index, float x, float y, float z, int32_t* player) {
  Record(83, index, x, y, z);
  if (index < 0 || index >= kPlayerCount) {
    ++Script().faults;
    return;
  }
  const HostAddr ped = CreatePed(0, {x, y, z});
  if (ped == 0) return;
  kPlayerInfoPed.Write(PlayerInfo(index), ped);
  kPlayerInfoState.Write(PlayerInfo(index), 0);
  *player = index;
}

void BindPlayerCommands() { kScriptCreatePlayer.Simulate(CreatePlayer); }

const detail::BootStep kBoot{"script: players", &BindPlayerCommands};

}  // namespace
}  // namespace sim::script
