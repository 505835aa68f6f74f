// Script commands on players.
#include <utility>

#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/pools.h"
#include "kit/script_commands.h"
#include "sim/ped_routines.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/traffic.h"

namespace sim::script {
namespace {

constexpr int32_t kPlayerCount = 1;

bool KnownPlayer(int32_t index) {
  if (index >= 0 && index < kPlayerCount) return true;
  ++Script().faults;
  return false;
}

// A new ped of model 0 becomes the player's; a ped the player had stays in the world.
void CreatePlayer(int32_t index, float x, float y, float z, int32_t* player) {
  Record(83, index, x, y, z);
  if (!KnownPlayer(index)) return;
  // The player's new ped takes a slot of the ped pool as 154 does, without looking whether one is free.
  if (!PedPool().HasFreeSlot()) {
    ++Script().poolFaults;
    return;
  }
  const HostAddr ped = CreatePed(0, {x, y, z});
  if (ped == 0) return;
  kPlayerInfoPed.Write(PlayerInfo(index), ped);
  detail::AttachWantedRecord(ped);
  SetPlayerCanBeDamaged(ped, true);
  kPlayerInfoState.Write(PlayerInfo(index), 0);
  *player = index;
}

void SetPlayerFlag(uint16_t opcode, int32_t index, uint8_t value) {
  Record(opcode, index, value);
  if (KnownPlayer(index)) Script().playerFlags[{index, opcode}] = value;
}

// The count of script passes before a delayed 436 with 1 makes the player unsafe (0: none runs), and whether the
// next 436 with 1 is delayed: the first one after a new game or a load.
constexpr int32_t kPassesBeforeUnsafe = 50;
int32_t g_passesBeforeUnsafe = 0;
bool g_delayMakingUnsafe = false;

// The game's MakePlayerSafe: safe, the player is proof against everything, ignored by everyone, cannot be damaged,
// has no control (pad 0's disabled-controls byte gets the player info's bit) and replays are off; not safe undoes it
// all, clearing the proofs and the ignore flag whoever set them. It writes through the player's ped: with none (his
// record cleared by a teardown) the game writes through a null pointer.
void MakePlayerSafe(int32_t index, bool safe) {
  const HostAddr ped = kPlayerInfoPed.Read(PlayerInfo(index));
  if (ped == 0) {
    ++Script().faults;
    return;
  }
  const uint8_t on = safe ? 1 : 0;
  SetState(ped, 683, on, on, on, on, on);
  SetPlayerCanBeDamaged(ped, !safe);
  SetAllCarsCanBeDamaged(!safe);
  Script().playerFlags[{index, 959}] = on;
  const HostAddr pad = kPads.Addr();
  const uint8_t reasons = kPadDisabledControls.Read(pad);
  kPadDisabledControls.Write(pad, safe ? reasons | kPadControlsOffByPlayerInfo : reasons & ~kPadControlsOffByPlayerInfo);
  kReplaysEnabled.Write(safe ? 0 : 1);
}

// 0 makes the player safe, 1 undoes it; the first 1 after a new game or a load only starts the count of passes.
void GivePlayerControl(int32_t index, uint8_t value) {
  if (index < 0 || index >= kPlayerCount) return;
  if (value != 0 && std::exchange(g_delayMakingUnsafe, false)) {
    g_passesBeforeUnsafe = kPassesBeforeUnsafe;
    return;
  }
  MakePlayerSafe(index, value == 0);
}

void SetPlayerControl(int32_t index, uint8_t value) {
  SetPlayerFlag(436, index, value);
  GivePlayerControl(index, value);
}

// Whether the player aims at the ped: the simulated host has no aiming, so a test says so.
bool PedQueryC(int32_t index, HostAddr ped) {
  Record(1111, index, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  return KnownPlayer(index) && p != 0 && Answer(1111, index, ScriptHandle(p));
}

void BindPlayerCommands() {
  kScriptCreatePlayer.Simulate(CreatePlayer);
  kScriptSetPlayerIgnored.Simulate([](int32_t index, uint8_t value) { SetPlayerFlag(959, index, value); });
  kScriptPlayerSetFlag.Simulate(SetPlayerControl);
  kScriptPedQueryC.Simulate(PedQueryC);
}

const detail::BootStep kBoot{"script: players", &BindPlayerCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void SetPlayerControlByScript(uint8_t value) {
  Script().playerFlags[{0, 436}] = value;
  script::GivePlayerControl(0, value);
}

}  // namespace sim

namespace sim::detail {

void DelayMakingPlayerUnsafeAtNextControl() { script::g_delayMakingUnsafe = true; }

void MakePlayerUnsafeAtResurrection() {
  if (script::g_passesBeforeUnsafe == 0) script::MakePlayerSafe(0, false);
}

void CountDownToMakePlayerUnsafe() {
  if (script::g_passesBeforeUnsafe > 0 && --script::g_passesBeforeUnsafe == 0) script::MakePlayerSafe(0, false);
}

}  // namespace sim::detail
