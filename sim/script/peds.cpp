// Script commands on peds.
#include <algorithm>

#include "kit/host_records.h"
#include "kit/host_weapon_info.h"
#include "kit/script_commands.h"
#include "sim/physics.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/streaming.h"

namespace sim::script {
namespace {

// Weapon types 0..12 each keep to the slot of the same number.
constexpr int32_t kWeaponTypes = 13;

// The game writes the slot of the type without a check, and the weapon made current needs its model's data (the
// weapon info's model; fists have none): either missing corrupts or crashes the game.
bool CanGiveWeapon(int32_t weapon) {
  if (weapon < 0 || weapon >= kWeaponTypes) return false;
  const int32_t model = kWeaponInfoModelIndex.Read(kGetWeaponInfo(weapon));
  return model < 0 || IsModelLoaded(model);
}

void CreatePedCommand(int32_t type, int32_t model, float x, float y, float z, ScriptPed* out) {
  Record(154, type, model, x, y, z);
  if (ModelType(model) != kModelInfoPed || !IsModelLoaded(model)) {
    ++Script().faults;
    return;
  }
  // The game takes a slot without looking whether the pool is full.
  if (!PedPool().HasFreeSlot()) {
    ++Script().poolFaults;
    return;
  }
  const HostAddr ped = CreatePed(static_cast<int16_t>(model), {x, y, z});
  if (ped == 0) return;
  SetState(ped, 154, type);
  kPedType.Write(ped, type);
  *out = Returned(ped);
}

void Release(HostAddr ped) {
  Record(450, Entity{ped});
  if (const HostAddr p = Resolve(ped, kPeds)) Script().released.push_back(ScriptHandle(p));
}

void DeletePed(HostAddr ped) {
  Record(155, Entity{ped});
  if (const HostAddr p = Resolve(ped, kPeds)) DeleteEntity(p);
}

// Sets the ped's health: 0 kills.
void KillPed(HostAddr ped, int32_t value) {
  Record(547, Entity{ped}, value);
  if (const HostAddr p = Resolve(ped, kPeds)) kPedHealth.Write(p, static_cast<float>(value));
}

void GiveWeapon(HostAddr ped, int32_t weapon, int32_t ammunition) {
  Record(434, Entity{ped}, weapon, ammunition);
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  if (!CanGiveWeapon(weapon)) {
    ++Script().faults;
    return;
  }
  const HostAddr slot = kPedWeaponSlots.At(p, static_cast<uint32_t>(weapon), kPedWeaponSlotSize);
  kWeaponSlotType.Write(slot, weapon);
  kWeaponSlotTotalAmmo.Write(slot, kWeaponSlotTotalAmmo.Read(slot) + ammunition);
  // What the game's command does with the slot in hand is not in the facts: the weapon given is in it, and the
  // player's switch keeps it there.
  kPedCurrentWeaponSlot.Write(p, static_cast<uint8_t>(weapon));
  kPedChosenWeaponSlot.Write(p, static_cast<uint8_t>(weapon));
}

// Driver's seat when free, else the first free passenger seat; a full vehicle leaves the ped where he is. As the
// game's, it does not take him out of the car he sat in: that car keeps naming him in his seat.
void WarpIntoVehicle(HostAddr p, HostAddr v) {
  if (kVehicleDriver.Read(v) == 0) {
    kVehicleDriver.Write(v, p);
    // Warped in as the driver: the player's status (0) for him, full physics (3) for anyone else.
    constexpr uint8_t kStatusPlayer = 0, kStatusPhysics = 3;
    SetEntityStatus(v, p == PlayerPed() ? kStatusPlayer : kStatusPhysics);
  } else {
    uint32_t seat = 0;
    while (seat < 8 && kit::Read<HostAddr>(kVehiclePassengers.At(v, seat)) != 0) ++seat;
    if (seat == 8) return;
    kit::Write<HostAddr>(kVehiclePassengers.At(v, seat), p);
  }
  SeatPed(p, v);
  MoveEntity(p, EntityPosition(v));
}

void WarpPedIntoVehicle(HostAddr ped, HostAddr vehicle) {
  Record(874, Entity{ped}, Entity{vehicle});
  const HostAddr p = Resolve(ped, kPeds), v = Resolve(vehicle, kVehicles);
  if (p != 0 && v != 0) WarpIntoVehicle(p, v);
}

// Given a vehicle, its driver and passengers get out the ordinary way (their vehicle pointers kept).
void PedLeaveVehicle(HostAddr entity) {
  Record(1119, Entity{entity});
  const HostAddr e = Resolve(entity, kPeds | kVehicles);
  if (e == 0) return;
  if (PedPool().Contains(e)) {
    GetOutOfVehicle(e);
    return;
  }
  auto leave = [&](HostAddr ped) {
    if (ped != 0 && VehicleSatIn(ped) == e) GetOutOfVehicle(ped);
  };
  for (uint32_t seat = 0; seat < 8; ++seat) leave(kit::Read<HostAddr>(kVehiclePassengers.At(e, seat)));
  leave(kVehicleDriver.Read(e));
}

bool IsPedShooting(HostAddr ped) {
  Record(736, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  return p != 0 && Answer(736, ScriptHandle(p), -1);
}

void SetProofs(HostAddr ped, uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
  Record(683, Entity{ped}, a, b, c, d, e);
  if (const HostAddr p = Resolve(ped, kPeds)) SetState(p, 683, a, b, c, d, e);
}

// Flags kept on the entity; the deals game also sets 919 on its van.
template <uint16_t kOpcode, unsigned kPools>
void SetFlag(HostAddr entity, uint8_t value) {
  Record(kOpcode, Entity{entity}, value);
  if (const HostAddr e = Resolve(entity, kPools)) SetState(e, kOpcode, value);
}

bool IsPedDead(HostAddr ped) {
  Record(280, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  return p == 0 || kPedHealth.Read(p) <= 0.0f;
}

// The ped gives up its objective: a walk to another ped ends where it stands.
void PedCmdC(HostAddr ped) {
  Record(284, Entity{ped});
  const HostAddr p = Resolve(ped, kPeds);
  if (p == 0) return;
  SetState(p, 284, 1);
  kPedObjective.Write(p, 0);
  EntityRoutines().objectives[p] = 0;
}

// Whether the ped sits in the vehicle.
bool PedInVehicle(HostAddr ped, HostAddr vehicle) {
  Record(219, Entity{ped}, Entity{vehicle});
  const HostAddr p = Resolve(ped, kPeds), v = Resolve(vehicle, kVehicles);
  return p != 0 && v != 0 && VehicleSatIn(p) == v;
}

// The ped's objective becomes "GOTO_CHAR_ON_FOOT" (11) with the other as its target: it walks to him (sim
// choice); kept as the other's handle too.
void PedPairCmd(HostAddr ped, HostAddr other) {
  Record(465, Entity{ped}, Entity{other});
  const HostAddr p = Resolve(ped, kPeds), o = Resolve(other, kPeds);
  if (p == 0 || o == 0) return;
  SetState(p, 465, ScriptHandle(o));
  kPedObjective.Write(p, kObjectiveGotoCharOnFoot);
  EntityRoutines().objectives[p] = kObjectiveGotoCharOnFoot;
  SetPedTargetPed(p, o);
}

bool PedVehicleQuery(HostAddr ped, HostAddr other) {
  Record(799, Entity{ped}, Entity{other});
  const HostAddr p = Resolve(ped, kPeds), o = Resolve(other, kPeds);
  return p != 0 && o != 0 && Answer(799, ScriptHandle(p), ScriptHandle(o));
}

void BindPedCommands() {
  kScriptCreatePed.Simulate(CreatePedCommand);
  kScriptReleasePed.Simulate(Release);
  kScriptDeletePed.Simulate(DeletePed);
  kScriptKillPed.Simulate(KillPed);
  kScriptGiveWeapon.Simulate(GiveWeapon);
  kScriptWarpPedIntoVehicle.Simulate(WarpPedIntoVehicle);
  kScriptPedLeaveVehicle.Simulate(PedLeaveVehicle);
  kScriptIsPedShooting.Simulate(IsPedShooting);
  kScriptSetEntityProofs.Simulate(SetProofs);
  kScriptPedSetFlagB.Simulate(SetFlag<919, kPeds | kVehicles>);
  kScriptPedSetFlagC.Simulate(SetFlag<848, kPeds>);
  kScriptPedSetFlagD.Simulate(SetFlag<1080, kPeds>);
  kScriptPedSetFlagE.Simulate(SetFlag<1020, kPeds>);
  kScriptPedQueryB.Simulate(IsPedDead);
  kScriptPedCmdC.Simulate(PedCmdC);
  kScriptPedPairQuery.Simulate(PedInVehicle);
  kScriptPedPairCmd.Simulate(PedPairCmd);
  kScriptPedVehicleQuery.Simulate(PedVehicleQuery);
}

const detail::BootStep kBoot{"script: peds", &BindPedCommands};

}  // namespace
}  // namespace sim::script

namespace sim {

void WarpPlayerIntoVehicleByScript(HostAddr vehicle) {
  if (const HostAddr player = PlayerPed()) script::WarpIntoVehicle(player, vehicle);
}

}  // namespace sim
