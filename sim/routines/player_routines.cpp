// The player, pads, weapons and the entity method tables: what the module's player helpers reach.
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "sim/state.h"
#include "sim/streaming.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

constexpr uint32_t kMethodTableSlots = 32;

struct MethodTables {
  std::array<HostAddr, 5> table{};  // by entity type
  HostAddr teleport = 0;            // one implementation for every type
};

MethodTables& Tables() {
  static MethodTables tables = [] {
    MethodTables t;
    // A routine's entry needs bytes of its own; zeroed heap bytes run the bound handler.
    t.teleport = HeapAlloc(16);
    for (HostAddr& table : t.table) {
      table = HeapAlloc(kMethodTableSlots * 4, 4);
      kit::Write<HostAddr>(table + 11 * 4, t.teleport);
    }
    return t;
  }();
  return tables;
}

HostAddr GetPad(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kPadRecordCount)) return 0;
  return kPads.Addr() + static_cast<uint32_t>(index) * kPadSize;
}

HostAddr GetPlayerPed() { return kPlayerInfoPed.Read(PlayerInfo(kPlayerInFocus.Read())); }
HostAddr GetPlayerVehicle() {
  const HostAddr ped = GetPlayerPed();
  return ped != 0 ? VehicleSatIn(ped) : 0;
}
HostAddr GetPlayerEntity() {
  const HostAddr vehicle = GetPlayerVehicle();
  return vehicle != 0 ? vehicle : GetPlayerPed();
}

bool PlayerIsControllingRemote(HostAddr info) {
  return kPlayerInfoRemoteVehicle.Read(info) != 0 || kTimeInMilliseconds.Read() < Log().remoteModeUntil;
}

// Fists and the bat need no ammunition; anything else needs some left.
bool WeaponSlotIsUsable(HostAddr slot) {
  const int32_t type = kWeaponSlotType.Read(slot);
  return type == 0 || type == 1 || kWeaponSlotTotalAmmo.Read(slot) > 0;
}

HostAddr EntityGetPosition(HostAddr entity) { return kEntityPosition.Addr(entity); }

// The game takes the remote-controlled car back from the player in focus: it is counted as a random car and goes
// at the next world step; remote mode, with its fade, lasts 2 s more.
constexpr uint32_t kRemoteModeAfterTakeBackMs = 2000;
void RemoteVehicleAction() {
  ++Log().remoteControlEnds;
  const HostAddr car = kPlayerInfoRemoteVehicle.Read(PlayerInfo(kPlayerInFocus.Read()));
  if (car == 0) return;
  ++Log().randomCars;
  Log().carsToRemove.push_back(car);
  Log().remoteModeUntil = kTimeInMilliseconds.Read() + kRemoteModeAfterTakeBackMs;
}

// Moves the entity as its class's teleport does: an object's brings its RenderWare matrix and frame up to date
// (what it is drawn and collided with); a ped's leaves his speed as it was, so he arrives still moving; a vehicle's
// stops it.
void EntityTeleport(HostAddr entity, float x, float y, float z) {
  const float position[3] = {x, y, z};
  std::memcpy(kit::HostPtr(kEntityPosition.Addr(entity)), position, sizeof position);
  switch (kEntityTypeStatus.Read(entity) & 7) {
    case kEntityTypeObject:
      RefreshRenderMatrix(entity);
      UpdateRwFrame(entity);
      break;
    case kEntityTypePed: ++EntityRoutines().pedTeleports[entity]; break;
    default: std::memset(kit::HostPtr(kEntityMoveSpeed.Addr(entity)), 0, 12); break;
  }
}

// Pad queries answer the pad's words as they stand: the sprint query and the accelerate axis the gas / sprint
// word; steering and the on-foot left/right axis the left stick's x; pitch and the on-foot up/down axis its y (up
// negative); the brake the brake / jump word; the handbrake the right shoulder's word; the rudder buttons the
// two triggers' words (left, right); the vehicle's fire control the fire word (circle). The button queries answer
// a bool, as the game's do: whether the word is non-zero.
std::function<int16_t(HostAddr)> PadWordQuery(pad_words::PadWord word) {
  return [word](HostAddr pad) { return pad_words::Word(pad, word); };
}
std::function<bool(HostAddr)> PadButtonQuery(pad_words::PadWord word) {
  return [word](HostAddr pad) { return pad_words::Word(pad, word) != 0; };
}

// The on-foot axes: the left stick's word, or half the D-pad's pair (right or down positive) when that is larger,
// so that a D-pad held walks the player as the stick does.
std::function<int16_t(HostAddr)> WalkAxisQuery(pad_words::PadWord stick, pad_words::PadWord negative,
                                               pad_words::PadWord positive) {
  return [=](HostAddr pad) {
    const int16_t axis = pad_words::Word(pad, stick);
    const int dpad = (pad_words::Word(pad, positive) - pad_words::Word(pad, negative)) / 2;
    return std::abs(axis) > std::abs(dpad) ? axis : static_cast<int16_t>(dpad);
  };
}

void BindPlayerRoutines() {
  kGetPad.Simulate(GetPad);
  using namespace pad_words;
  kPadButtonK.Simulate(PadButtonQuery(kGasOrSprint));
  kPadAxisC.Simulate(PadWordQuery(kStickX));
  kPadAxisE.Simulate(PadWordQuery(kStickY));
  kPadAxisF.Simulate(PadWordQuery(kGasOrSprint));
  kPadAxisG.Simulate(PadWordQuery(kBrakeOrJump));
  kPadAxisI.Simulate(WalkAxisQuery(kStickX, kDpadLeft, kDpadRight));
  kPadAxisJ.Simulate(WalkAxisQuery(kStickY, kDpadUp, kDpadDown));
  kPadButtonF.Simulate(PadWordQuery(kAimOrHandbrake));
  kPadButtonG.Simulate(PadButtonQuery(kLookLeft));
  kPadButtonH.Simulate(PadButtonQuery(kLookRight));
  kPadButtonE.Simulate(PadButtonQuery(kFire));
  kGetPlayerPed.Simulate(GetPlayerPed);
  kGetPlayerVehicle.Simulate(GetPlayerVehicle);
  kGetPlayerEntity.Simulate(GetPlayerEntity);
  kPlayerIsControllingRemote.Simulate(PlayerIsControllingRemote);
  kWeaponSlotIsUsable.Simulate(WeaponSlotIsUsable);
  kEntityGetPosition.Simulate(EntityGetPosition);
  kRemoteVehicleAction.Simulate(RemoteVehicleAction);
  kEntityTeleport.SimulateAt(Tables().teleport, EntityTeleport);
}

const BootStep kBoot{"player routines", &BindPlayerRoutines};

}  // namespace

HostAddr EntityMethodTable(uint8_t type) { return type < Tables().table.size() ? Tables().table[type] : 0; }

}  // namespace sim::detail
