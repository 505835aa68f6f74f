// The script runner's handle scheme and the world state the script commands keep.
#include <algorithm>
#include <vector>

#include "kit/host_records.h"
#include "kit/host_script.h"
#include "sim/geometry.h"
#include "sim/script/runner.h"
#include "sim/state.h"
#include "sim/traffic.h"

namespace sim {
namespace {

int32_t HandleIn(const HostPool& pool, HostAddr entity) {
  if (!pool.Contains(entity)) return -1;
  const int32_t slot = static_cast<int32_t>((entity - kPoolObjects.Read(pool.pool)) / pool.elementSize);
  return slot * 256 + kit::Read<uint8_t>(kPoolFlags.Read(pool.pool) + static_cast<uint32_t>(slot));
}

HostAddr EntityAt(const HostPool& pool, int32_t handle) {
  if (handle < 0) return 0;
  const int32_t slot = handle / 256;
  if (slot >= pool.Capacity()) return 0;
  const uint8_t flag = kit::Read<uint8_t>(kPoolFlags.Read(pool.pool) + static_cast<uint32_t>(slot));
  if (flag != (handle & 0xFF)) return 0;  // freed (bit 7) or reused since
  return pool.At(slot);
}

// The game's handle routines. A pointer outside the pool has no handle here; the game's routine would work one
// out of its offset all the same.
void BindHandleRoutines() {
  kPedHandle.Simulate([](HostAddr ped) { return HandleIn(PedPool(), ped); });
  kPedOfHandle.Simulate([](int32_t handle) { return EntityAt(PedPool(), handle); });
  kVehicleHandle.Simulate([](HostAddr vehicle) { return HandleIn(VehiclePool(), vehicle); });
  kVehicleOfHandle.Simulate([](int32_t handle) { return EntityAt(VehiclePool(), handle); });
  kObjectHandle.Simulate([](HostAddr object) { return HandleIn(ObjectPool(), object); });
  kObjectOfHandle.Simulate([](int32_t handle) { return EntityAt(ObjectPool(), handle); });
}

const detail::BootStep kBoot{"script: handles", &BindHandleRoutines};

}  // namespace

int32_t ScriptHandle(HostAddr entity) {
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()}) {
    const int32_t handle = HandleIn(pool, entity);
    if (handle >= 0) return handle;
  }
  return -1;
}

ScriptWorld& Script() {
  static ScriptWorld world;
  return world;
}

std::vector<int32_t> ScriptState(HostAddr entity, uint16_t opcode) {
  auto it = Script().entityState.find({ScriptHandle(entity), opcode});
  return it == Script().entityState.end() ? std::vector<int32_t>{} : it->second;
}

void SetScriptAnswer(uint16_t opcode, int32_t first, HostAddr other, bool answer) {
  Script().answers[{opcode, first, other ? ScriptHandle(other) : -1}] = answer;
}

namespace script {

int ModelType(int32_t model) {
  if (model < 0 || model >= 5500) return -1;
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
  return info ? kModelInfoType.Read(info) : 0;
}

void LeaveVehicle(HostAddr ped) {
  const HostAddr vehicle = kPedVehicle.Read(ped);
  if (vehicle == 0) return;
  if (kVehicleDriver.Read(vehicle) == ped) kVehicleDriver.Write(vehicle, 0);
  for (uint32_t i = 0; i < 8; ++i) {
    if (kit::Read<HostAddr>(kVehiclePassengers.At(vehicle, i)) == ped) kit::Write<HostAddr>(kVehiclePassengers.At(vehicle, i), 0);
  }
  kPedVehicle.Write(ped, 0);
  UnseatPed(ped);
}

void DeleteEntity(HostAddr entity) {
  if (PedPool().Contains(entity)) {
    if (entity == PlayerPed()) ++Script().faults;
    LeaveVehicle(entity);
    RemoveEntity(entity);
    return;
  }
  if (VehiclePool().Contains(entity)) {
    CountAircraftDeletion(entity);
    // The vehicle's destructor flags its driver for destruction, whatever car he sits in now; the passengers go
    // with it here too.
    DestroyOccupant(kVehicleDriver.Read(entity));
    for (uint32_t i = 0; i < 8; ++i) DestroyOccupant(kit::Read<HostAddr>(kVehiclePassengers.At(entity, i)));
  }
  RemoveEntity(entity);
}

void DestroyOccupant(HostAddr ped) {
  if (ped == 0) return;
  // A seat naming a ped who has gone: the game's destructor would flag freed memory.
  if (!PedPool().Contains(ped)) {
    ++Log().staleOccupantFaults;
    return;
  }
  if (ped == PlayerPed()) {
    // Taken out of his own car and out of the world; nothing clears the flag, so the play is lost. The simulated
    // host counts it and keeps him, so that what follows can still be looked at.
    ++Log().playersLost;
    LeaveVehicle(ped);
    return;
  }
  LeaveVehicle(ped);
  RemoveEntity(ped);
}

namespace {

bool Overlap(HostAddr a, HostAddr b) {
  Vec3 aLo, aHi, bLo, bHi;
  EntityWorldBounds(a, aLo, aHi);
  EntityWorldBounds(b, bLo, bHi);
  return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z && bLo.z <= aHi.z;
}

}  // namespace

void ClearSpaceAround(HostAddr entity) {
  std::vector<HostAddr> cleared;
  PedPool().ForEach([&](HostAddr ped) {
    const bool random = ped != PlayerPed() && kPedCreator.Read(ped) != kCreatedByMission && VehicleSatIn(ped) == 0;
    if (ped != entity && random && Overlap(entity, ped)) cleared.push_back(ped);
  });
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != entity && IsDeletableTraffic(vehicle) && Overlap(entity, vehicle)) cleared.push_back(vehicle);
  });
  for (const HostAddr gone : cleared) {
    ++Script().spaceCleared;
    RemoveFromInterestingVehicleList(gone);
    DeleteEntity(gone);
  }
}

bool Answer(uint16_t opcode, int32_t first, int32_t second) {
  auto it = Script().answers.find({opcode, first, second});
  return it != Script().answers.end() && it->second;
}

HostAddr Resolve(HostAddr entity, unsigned pools) {
  const HostPool all[] = {PedPool(), VehiclePool(), ObjectPool()};
  for (int i = 0; i < 3; ++i) {
    if ((pools & (1u << i)) == 0) continue;
    const int32_t handle = HandleIn(all[i], entity);
    if (handle >= 0) return EntityAt(all[i], handle);
  }
  ++Script().faults;
  return 0;
}

HostAddr Returned(HostAddr entity) {
  if (entity == 0) return 0;
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()}) {
    const int32_t handle = HandleIn(pool, entity);
    if (handle >= 0) return EntityAt(pool, handle);
  }
  return 0;
}

}  // namespace script
}  // namespace sim
