// Entities, the host pools, projection to the screen, the line test and the water query.
#include <cstddef>

#include "core/host_helpers.h"
#include "core/runtime_random.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/pools.h"

namespace {

CVector3 EntityPosition(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }

// The entity of the pool nearest to the player ped; a strictly smaller distance wins, so ties keep the
// earlier slot.
HostAddr NearestInPool(const HostPool& pool, HostAddr skip) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return 0;
  const CVector3 origin = EntityPosition(player);
  HostAddr nearest = 0;
  float best = 9999.0f;
  pool.ForEach([&](HostAddr entity) {
    if (entity == skip) return;
    float distance;
    Distance(EntityPosition(entity), origin, distance);
    if (distance < best) {
      best = distance;
      nearest = entity;
    }
  });
  return nearest;
}

}  // namespace

HostAddr GetEntityMatrix(HostAddr entity) { return kEntityMatrix.Addr(entity); }

int32_t GetEntityModelIndex(HostAddr entity) { return kEntityModelIndex.Read(entity); }

void SetEntityModelIndex(HostAddr entity, int32_t modelIndex) {
  kEntityModelIndex.Write(entity, static_cast<int16_t>(modelIndex));
}

CVector3 GetEntityPosition(HostAddr entity) { return kit::Read<CVector3>(kEntityGetPosition(entity)); }

void SetEntityPosition(HostAddr entity, CVector3 position) {
  if (entity == 0) return;
  kit::Write(kEntityPosition.Addr(entity), position);
}

void WakeFromSimplified(HostAddr vehicle) {
  constexpr uint8_t kStatusSimplified = 2, kStatusPhysics = 3;  // bits 3-7 of the type byte
  const uint8_t type = kEntityTypeStatus.Read(vehicle);
  if ((type >> 3) != kStatusSimplified) return;
  kVehicleLeaveSimplified(vehicle);
  kEntityTypeStatus.Write(vehicle, static_cast<uint8_t>((type & 7) | (kStatusPhysics << 3)));
}

bool IsActivePhysicalEntity(HostAddr entity) {
  const uint8_t flags = kEntityFlags.Read(entity);
  const uint8_t type = kEntityTypeStatus.Read(entity) & 7;
  return (flags & 0x01) && !(flags & 0x04) && (type == kEntityTypeVehicle || type == kEntityTypePed || type == kEntityTypeObject);
}

bool IsInObjectPool(HostAddr entity) { return ObjectPool().Contains(entity); }
bool IsInVehiclePool(HostAddr entity) { return VehiclePool().Contains(entity); }
bool IsInPedPool(HostAddr entity) { return PedPool().Contains(entity); }

HostAddr FindNearestVehicle(HostAddr skip) { return NearestInPool(VehiclePool(), skip); }

HostAddr FindNearestPed() { return NearestInPool(PedPool(), GetLocalPlayerPed()); }

HostAddr FindVehicleNearPlayer() {
  if (IsPlayerInVehicle()) return 0;
  const HostAddr vehicle = FindNearestVehicle(0);
  if (vehicle == 0) return 0;
  float distance;
  Distance(EntityPosition(vehicle), EntityPosition(GetLocalPlayerPed()), distance);
  return distance < 4.0f ? vehicle : 0;
}

HostAddr GetRandomVehicle(int32_t kind) {
  const HostPool pool = VehiclePool();
  int32_t count = 0;
  pool.ForEach([&](HostAddr vehicle) {
    if (kind == -1 || GetVehicleKind(vehicle) == kind) ++count;
  });
  if (count == 0) return 0;
  int32_t pick = RuntimeRand() % count;
  HostAddr chosen = 0;
  pool.ForEach([&](HostAddr vehicle) {
    if (chosen != 0 || !(kind == -1 || GetVehicleKind(vehicle) == kind)) return;
    if (pick-- == 0) chosen = vehicle;
  });
  return chosen;
}

void ApplyRelativeVehicleGravity() {
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  const float step = static_cast<float>(GetTimeStep()) * 10.0f * 0.05f * -0.016f;
  CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  speed.z -= step;
  const CVector3 up = kit::Read<CVector3>(GetEntityMatrix(vehicle) + kMatrixUp);
  speed.AddInPlace(VectorScale(up, step));
  kit::Write(kEntityMoveSpeed.Addr(vehicle), speed);
}

void Distance(const CVector3& a, const CVector3& b, float& out) { out = VectorSub(a, b).Magnitude(); }

float DistanceBetween(const CVector3& a, const CVector3& b) { return VectorSub(a, b).Magnitude(); }

bool WorldToScreenPoint(const CVector3& world, CVector3& screen) {
  struct Exchange {
    CVector3 world, screen;
    float scaleX, scaleY;
  };
  static HostBuffer<Exchange> exchange;
  const HostAddr at = exchange.Addr();
  exchange->world = world;
  exchange->screen = screen;  // what the host leaves alone stays the caller's
  const bool visible = kWorldToScreen(at, at + 12, at + 24, at + 28, false);
  screen = exchange->screen;
  return visible;
}

bool TraceLine(const CVector3& from, const CVector3& to, bool buildings, bool vehicles, bool peds, bool objects,
               CLineHit* hit) {
  struct Exchange {
    CVector3 from, to;
    // The host's collision point record, filled on a hit: the point at +0 and the normal at +16 are what is read;
    // its whole size is not known, so it has room to spare.
    uint8_t colPoint[64];
    HostAddr entity;
  };
  static HostBuffer<Exchange> exchange;
  const HostAddr at = exchange.Addr();
  const HostAddr colPoint = at + offsetof(Exchange, colPoint);
  exchange->from = from;
  exchange->to = to;
  exchange->entity = 0;
  if (!kTestLineOfSight(at + offsetof(Exchange, from), at + offsetof(Exchange, to), colPoint,
                        at + offsetof(Exchange, entity), buildings, vehicles, peds, objects, false, false, false))
    return false;
  if (hit != nullptr)
    *hit = {kit::Read<CVector3>(kColPointPosition.Addr(colPoint)), kit::Read<CVector3>(kColPointNormal.Addr(colPoint)),
            exchange->entity};
  return true;
}

namespace {
// The game's water table: 128 by 128 cells of 32 units from -2048 on either axis, which its query reads without a
// bound check.
constexpr float kWaterTableOrigin = 2048.0f, kWaterTableSize = 4096.0f;
bool InWaterTable(float coord) { return coord + kWaterTableOrigin >= 0.0f && coord + kWaterTableOrigin < kWaterTableSize; }
}  // namespace

bool QueryWaterLevel(float x, float y, float z, float* level, uint8_t flag) {
  // Past the table's edge the game would read outside it: there is no water out there.
  if (!InWaterTable(x) || !InWaterTable(y)) return false;
  static HostBuffer<float> out;
  if (level) *out = *level;
  const bool found = kWaterLevelQuery(x, y, z, out.Addr(), flag);
  if (level) *level = *out;
  return found;
}
