#include "sim/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "kit/host_records.h"
#include "kit/host_world.h"
#include "sim/ped_routines.h"
#include "kit/pools.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/state.h"

namespace sim {
namespace {

std::unordered_map<HostAddr, int32_t>& HighWaters() {
  static std::unordered_map<HostAddr, int32_t> marks;
  return marks;
}

HostAddr Allocate(const HostPool& pool) {
  const int32_t n = pool.Capacity();
  uint8_t* flags = kit::HostPtr<uint8_t>(kPoolFlags.Read(pool.pool));
  for (int32_t i = 0; i < n; ++i) {
    if (flags[i] & kPoolSlotFree) {
      int32_t& mark = HighWaters()[pool.pool];
      mark = std::max(mark, i + 1);
      // Bit 7 clear marks the slot used; the low bits count reuses as the host's do.
      flags[i] = static_cast<uint8_t>((flags[i] + 1) & kPoolSlotUses);
      const HostAddr entity = pool.At(i);
      std::memset(kit::HostPtr(entity), 0, pool.elementSize);
      return entity;
    }
  }
  return 0;
}

// Each pool slot keeps one render matrix in the host heap for every entity that lives in it.
HostAddr RenderMatrixOfSlot(HostAddr entity) {
  static std::unordered_map<HostAddr, HostAddr> matrices;
  HostAddr& m = matrices[entity];
  if (m == 0) m = detail::HeapAlloc(64, 16);
  return m;
}

// And each object slot one RenderWare frame.
HostAddr ObjectFrameOfSlot(HostAddr entity) {
  static std::unordered_map<HostAddr, HostAddr> frames;
  HostAddr& f = frames[entity];
  if (f == 0) f = detail::HeapAlloc(64, 16);
  return f;
}

void PlaceEntity(HostAddr entity, uint8_t type, int16_t model, Vec3 p) {
  const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, p.x, p.y, p.z, 0};
  std::memcpy(kit::HostPtr(kEntityMatrix.Addr(entity)), matrix, sizeof matrix);
  kEntityMethodTable.Write(entity, detail::EntityMethodTable(type));
  kEntityTypeStatus.Write(entity, type);
  kEntityFlags.Write(entity, 0x01);
  kEntityFlagsB.Write(entity, kEntityVisible);
  kEntityModelIndex.Write(entity, model);
  kEntityRenderMatrix.Write(entity, RenderMatrixOfSlot(entity));
  detail::RefreshRenderMatrix(entity);
  detail::UpdateRwFrame(entity);
}

}  // namespace

namespace {
// The host's ped types: the player's, and the male civilian every ped the world makes by itself is.
constexpr int32_t kPedTypePlayer = 0, kPedTypeCivilian = 4;
}  // namespace

HostAddr CreatePed(int16_t model, Vec3 position) {
  const HostAddr ped = Allocate(PedPool());
  if (ped == 0) return 0;
  PlaceEntity(ped, kEntityTypePed, detail::PedModelThroughHost(model), position);
  kPedHealth.Write(ped, 100.0f);
  kPedType.Write(ped, kPedTypeCivilian);
  kEntityClump.Write(ped, detail::PedClumpOfSlot(ped));
  return ped;
}

HostAddr CreateVehicle(int16_t model, Vec3 position) {
  const HostAddr vehicle = Allocate(VehiclePool());
  if (vehicle != 0) detail::BuildVehicle(vehicle, model, position);
  return vehicle;
}

namespace detail {

HostAddr AllocateVehicle() { return Allocate(VehiclePool()); }

void BuildVehicle(HostAddr vehicle, int16_t model, Vec3 position) {
  PlaceEntity(vehicle, kEntityTypeVehicle, model, position);
  kVehicleHealth.Write(vehicle, 1000.0f);
  // A new vehicle can be damaged (and blown up) until a scene or an option says otherwise.
  kVehicleFlags1F7.Write(vehicle, kVehicleCanBeDamaged);
  kEntityMass.Write(vehicle, kVehicleMass);
  kEntityTurnMass.Write(vehicle, kVehicleTurnMass);
  UpdateWheels(vehicle);
  kVehicleHandling.Write(vehicle, HandlingRecord(model));
  const HostAddr info = kit::Read<HostAddr>(kModelInfoTableOperand.Read() + static_cast<uint32_t>(model) * 4);
  if (info != 0) kVehicleKind.Write(vehicle, kModelInfoVehicleType.Read(info));
  kVehicleRadioStation.Write(vehicle, RadioStationOfModel(model));
}

}  // namespace detail

HostAddr CreateObject(int16_t model, Vec3 position) {
  const HostAddr object = Allocate(ObjectPool());
  if (object == 0) return 0;
  PlaceEntity(object, kEntityTypeObject, model, position);
  return object;
}

HostAddr CreateBuilding(int16_t model, Vec3 position) {
  const HostAddr building = Allocate(BuildingPool());
  if (building == 0) return 0;
  PlaceEntity(building, kEntityTypeBuilding, model, position);
  return building;
}

Vec3 EntityPosition(HostAddr entity) { return kit::Read<Vec3>(kEntityPosition.Addr(entity)); }

void MoveEntity(HostAddr entity, Vec3 position) {
  kit::Write(kEntityPosition.Addr(entity), position);
  detail::RefreshRenderMatrix(entity);
  detail::UpdateRwFrame(entity);
  if (VehiclePool().Contains(entity)) detail::UpdateWheels(entity);
}

void SetEntityHeading(HostAddr entity, float degrees) {
  detail::SetHeading(entity, degrees * 3.14159265358979f / 180.0f);
  detail::RefreshRenderMatrix(entity);
  detail::UpdateRwFrame(entity);
}

void RemoveEntity(HostAddr entity) {
  // The game's ped, vehicle and object destructors free the entity's blips and put out its fire (script byte kept).
  ClearBlipForEntity(entity);
  PutOutFireOn(entity);
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool(), BuildingPool()}) {
    if (pool.Contains(entity)) {
      const uint32_t i = (entity - kPoolObjects.Read(pool.pool)) / pool.elementSize;
      uint8_t* flag = kit::HostPtr<uint8_t>(kPoolFlags.Read(pool.pool) + i);
      *flag |= kPoolSlotFree;
      return;
    }
  }
}

void SetDriver(HostAddr vehicle, HostAddr ped) {
  kVehicleDriver.Write(vehicle, ped);
  SeatPed(ped, vehicle);
}

void SetPassenger(HostAddr vehicle, int seat, HostAddr ped) {
  kit::Write<HostAddr>(kVehiclePassengers.At(vehicle, static_cast<uint32_t>(seat)), ped);
  SeatPed(ped, vehicle);
}

void SeatPed(HostAddr ped, HostAddr vehicle) {
  kPedVehicle.Write(ped, vehicle);
  kPedInVehicle.Write(ped, 1);
  kPedState.Write(ped, kPedStateDriving);
}

void UnseatPed(HostAddr ped) {
  kPedInVehicle.Write(ped, 0);
  kPedState.Write(ped, kPedStateOnFoot);
}

HostAddr VehicleSatIn(HostAddr ped) { return kPedInVehicle.Read(ped) != 0 ? kPedVehicle.Read(ped) : 0; }

namespace {
// Where a ped who gets out stands: beside the driver's door, clear of the car's box and his own.
constexpr float kBesideTheDoor = 2.0f;
}  // namespace

void GetOutOfVehicle(HostAddr ped) {
  const HostAddr vehicle = VehicleSatIn(ped);
  if (vehicle == 0) return;
  bool passenger = false;
  for (uint32_t seat = 0; seat < 8; ++seat) {
    const HostAddr at = kVehiclePassengers.At(vehicle, seat);
    if (kit::Read<HostAddr>(at) != ped) continue;
    kit::Write<HostAddr>(at, 0);
    passenger = true;
  }
  if (!passenger && kVehicleDriver.Read(vehicle) == ped) {
    kVehicleDriver.Write(vehicle, 0);
    // The game's exit leaves the car abandoned. It writes that on a wreck too; here a wreck stays wrecked, which is
    // what the simulated host's dead test reads.
    constexpr uint8_t kStatusAbandoned = 4, kStatusWrecked = 5;
    if (EntityStatus(vehicle) != kStatusWrecked) SetEntityStatus(vehicle, kStatusAbandoned);
  }
  UnseatPed(ped);
  kit::Write(kEntityMoveSpeed.Addr(ped), Vec3{0.0f, 0.0f, 0.0f});
  const Vec3 at = EntityPosition(vehicle);
  const Vec3 right = kit::Read<Vec3>(kEntityMatrix.Addr(vehicle) + kMatrixRight);
  MoveEntity(ped, {at.x - right.x * kBesideTheDoor, at.y - right.y * kBesideTheDoor, at.z});
}

void SetRemoteVehicle(HostAddr vehicle) { kPlayerInfoRemoteVehicle.Write(PlayerInfo(0), vehicle); }

HostAddr PlayerInfo(int index) { return kPlayerInfoArray + static_cast<uint32_t>(index) * kPlayerInfoSize; }
HostAddr PlayerPed() { return kPlayerInfoPed.Read(PlayerInfo(0)); }
void SetPlayerPed(HostAddr ped) {
  kPlayerInfoPed.Write(PlayerInfo(0), ped);
  if (ped != 0) kPedType.Write(ped, kPedTypePlayer);
  SetPlayerCanBeDamaged(ped, true);
  detail::AttachWantedRecord(ped);
}

HostLog& Log() {
  static HostLog log;
  return log;
}

namespace {
// Loading tasks may write host memory too: the log takes one event at a time.
std::mutex g_eventsLock;
std::vector<std::string>& EventList() {
  static std::vector<std::string> events;
  return events;
}
}  // namespace

std::vector<std::string> Events() {
  std::lock_guard lock(g_eventsLock);
  return EventList();
}

void RecordEvent(std::string event) {
  std::lock_guard lock(g_eventsLock);
  EventList().push_back(std::move(event));
}

void RecordEvent(const char* prefix, const char* name) { RecordEvent(std::string(prefix) + name); }

namespace detail {
void ClearEvents() {
  std::lock_guard lock(g_eventsLock);
  EventList().clear();
}
}  // namespace detail

namespace detail {
// The simulated host's heap hands the pools the very blocks they had: an old entity's address names the new one's.
void MakePoolsAgain() {
  for (const HostPool& pool : {PedPool(), VehiclePool(), ObjectPool()}) {
    std::memset(kit::HostPtr(kPoolFlags.Read(pool.pool)), kPoolSlotFree, static_cast<size_t>(pool.Capacity()));
    HighWaters().erase(pool.pool);
  }
}

int32_t PoolHighWater(HostAddr pool) {
  const auto it = HighWaters().find(pool);
  return it == HighWaters().end() ? 0 : it->second;
}

void RefreshRenderMatrix(HostAddr entity) {
  const HostAddr render = kEntityRenderMatrix.Read(entity);
  if (render != 0) std::memcpy(kit::HostPtr(render), kit::HostPtr(kEntityMatrix.Addr(entity)), 64);
}

void UpdateRwFrame(HostAddr entity) {
  const HostAddr render = kEntityRenderMatrix.Read(entity);
  if (render != 0 && ObjectPool().Contains(entity)) std::memcpy(kit::HostPtr(ObjectFrameOfSlot(entity)), kit::HostPtr(render), 64);
}

HostAddr DrawnMatrix(HostAddr entity) {
  const HostAddr render = kEntityRenderMatrix.Read(entity);
  return render != 0 && ObjectPool().Contains(entity) ? ObjectFrameOfSlot(entity) : render;
}

HostAddr CollisionMatrix(HostAddr entity) {
  return ObjectPool().Contains(entity) && kEntityRenderMatrix.Read(entity) != 0 ? ObjectFrameOfSlot(entity)
                                                                               : kEntityMatrix.Addr(entity);
}
}  // namespace detail

}  // namespace sim
