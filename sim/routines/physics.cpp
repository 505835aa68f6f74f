// The host's physics step and the routines over vehicles and entities that the trainer's options reach.
#include "sim/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "kit/host_world.h"
#include "sim/geometry.h"
#include "sim/state.h"

namespace sim {
namespace {

constexpr uint8_t kStatusSimplified = 2;
bool g_hostPhysics = true;
// The wheels touch the ground while the bottom of the vehicle's box is this close to it.
constexpr float kWheelReach = 0.1f;
constexpr uint8_t kWheelCount = 4;
// A wheel reading (in 1/128ths of a unit) beyond this would fling the host's wheel away.
constexpr int64_t kWheelReach128 = 4 * 128;
constexpr int32_t kCarKind = 0;

// The integer the processor makes of a float: truncated; a NaN, or a value beyond 32 bits, gives 0x80000000.
uint32_t ProcessorInteger(float v) {
  if (!(std::fabs(v) < 2147483648.0f)) return 0x80000000u;
  return static_cast<uint32_t>(static_cast<int32_t>(v));
}

// The host's wheel step reads each wheel's value (+0x4B8) as a reading in 1/128ths through the code at its
// wheel-read site: the whole part on the stack, the 1/128ths in ECX.
void ReadWheels(HostAddr vehicle) {
  const std::function<uint32_t(uint32_t, uint32_t)> own = [](uint32_t whole, uint32_t parts) { return whole * 128u + parts; };
  for (uint32_t wheel = 0; wheel < kWheelCount; ++wheel) {
    const float value = kit::Read<float>(kVehicleWheelDistances.At(vehicle, wheel));
    const float whole = std::trunc(value);
    const uint32_t reading = detail::RunSite(kWheelReadSite, own, ProcessorInteger(whole), ProcessorInteger((value - whole) * 128.0f));
    if (std::abs(int64_t{static_cast<int32_t>(reading)}) > kWheelReach128) ++Log().wheelFaults;
  }
}

Vec3 ReadVec(HostAddr at) { return kit::Read<Vec3>(at); }
void WriteVec(HostAddr at, Vec3 v) { kit::Write(at, v); }
Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Rodrigues' rotation of v about the unit axis k by the angle.
Vec3 Rotate(Vec3 v, Vec3 k, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Add(Add(Scale(v, c), Scale(Cross(k, v), s)), Scale(k, Dot(k, v) * (1.0f - c)));
}

void Turn(HostAddr entity, float dt) {
  const Vec3 turn = ReadVec(kEntityTurnSpeed.Addr(entity));
  const float rate = std::sqrt(Dot(turn, turn));
  if (rate == 0) return;
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  const Vec3 axis = Scale(turn, 1.0f / rate);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) {
    WriteVec(matrix + row, Rotate(ReadVec(matrix + row), axis, rate * dt));
  }
}

bool InMotion(HostAddr entity) {
  const Vec3 speed = ReadVec(kEntityMoveSpeed.Addr(entity)), turn = ReadVec(kEntityTurnSpeed.Addr(entity));
  return Dot(speed, speed) != 0 || Dot(turn, turn) != 0;
}

// An object, or whatever lies under the whole map: moved as its speeds say.
void Move(HostAddr entity, float dt) {
  const Vec3 speed = ReadVec(kEntityMoveSpeed.Addr(entity));
  if (speed.x != 0 || speed.y != 0 || speed.z != 0) {
    const HostAddr position = kEntityMatrix.Addr(entity) + kMatrixPosition;
    WriteVec(position, Add(ReadVec(position), Scale(speed, dt)));
  }
  Turn(entity, dt);
}

// How far the box reaches from its position along a level direction.
float ReachAlong(HostAddr entity, Vec3 direction, Vec3 min, Vec3 max) {
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  const Vec3 right = ReadVec(matrix + kMatrixRight), ahead = ReadVec(matrix + kMatrixForward);
  const float rl = std::sqrt(Dot(right, right)), al = std::sqrt(Dot(ahead, ahead));
  const float halfX = (max.x - min.x) / 2, halfY = (max.y - min.y) / 2;
  return (rl > 0 ? std::fabs(Dot(direction, right)) / rl * halfX : 0) + (al > 0 ? std::fabs(Dot(direction, ahead)) / al * halfY : 0);
}

// A wall (a face too steep to stand on, met from its front) between where the entity is and where it moves to,
// a step above its feet: it stops short of the wall by its reach and keeps only the speed along it.
void StopAtWalls(HostAddr entity, Vec3 from, Vec3& to, Vec3& speed, Vec3 min, Vec3 max) {
  const float dx = to.x - from.x, dy = to.y - from.y, travel = std::sqrt(dx * dx + dy * dy);
  if (!(travel > 0)) return;
  const Vec3 direction{dx / travel, dy / travel, 0};
  const float reach = ReachAlong(entity, direction, min, max);
  const float height = from.z + min.z + kStepHeight + 0.05f;
  LineHit hit;
  const Vec3 start{from.x, from.y, height}, end{from.x + direction.x * (travel + reach), from.y + direction.y * (travel + reach), height};
  if (!TestLine(start, end, kLineBuildings, hit)) return;
  if (hit.normal.z >= kWalkableNormalZ || Dot(hit.normal, direction) >= 0) return;
  const float allowed = std::max(0.0f, hit.fraction * (travel + reach) - reach);
  to.x = from.x + direction.x * allowed;
  to.y = from.y + direction.y * allowed;
  const float level = std::sqrt(hit.normal.x * hit.normal.x + hit.normal.y * hit.normal.y);
  if (level > 0) {
    const float nx = hit.normal.x / level, ny = hit.normal.y / level, into = speed.x * nx + speed.y * ny;
    if (into < 0) {
      speed.x -= into * nx;
      speed.y -= into * ny;
    }
  }
}

// A ped on foot or a vehicle: it falls unless it stands on a surface, moves as its speeds say, stops at walls, and
// comes to rest on what it lands on, stepping up what is no higher than a step (and down it, while it walks).
void MoveWithContact(HostAddr entity, float dt) {
  // A vehicle without collision meets nothing: it falls through the map and the buildings.
  if (VehiclePool().Contains(entity) && !(kEntityFlags.Read(entity) & kEntityUsesCollision)) {
    const HostAddr speedAt = kEntityMoveSpeed.Addr(entity);
    Vec3 v = ReadVec(speedAt);
    v.z -= kGravity * dt;
    WriteVec(speedAt, v);
    Move(entity, dt);
    return;
  }
  Vec3 min, max;
  EntityBox(entity, min, max);
  const HostAddr position = kEntityMatrix.Addr(entity) + kMatrixPosition;
  const HostAddr speedAt = kEntityMoveSpeed.Addr(entity);
  const Vec3 p = ReadVec(position);
  Vec3 v = ReadVec(speedAt);
  const float bottom = p.z + min.z;
  // Vehicles stand on the map and the buildings; peds on vehicles and objects too.
  const uint8_t groundKinds = PedPool().Contains(entity) ? kLineBuildings | kLineVehicles | kLineObjects : kLineBuildings;
  float ground;
  if (!detail::SurfaceBelow(p.x, p.y, bottom + kStepHeight, ground, groundKinds)) {
    Move(entity, dt);  // under the whole map: nothing to stand on or fall to
    return;
  }
  const bool isPed = PedPool().Contains(entity);
  float swimLine = 0;
  const bool inWater = isPed && detail::SwimLine(p.x, p.y, swimLine);
  // A ped floating at the swim line is held up as if it stood.
  const bool standing = bottom - ground <= kRestHeight || (inWater && p.z <= swimLine + kRestHeight);
  if (!standing) v.z -= kGravity * dt;
  else if (v.z < 0) v.z = 0;
  Vec3 q = Add(p, Scale(v, dt));
  StopAtWalls(entity, p, q, v, min, max);
  bool resting = false;
  if (detail::SurfaceBelow(q.x, q.y, std::max(bottom, q.z + min.z) + kStepHeight, ground, groundKinds)) {
    const float above = q.z + min.z - ground;
    if (above < 0 || (standing && v.z <= 0 && above <= kStepHeight)) {
      q.z = ground - min.z;
      if (v.z < 0) v.z = 0;
    }
    resting = q.z + min.z - ground <= kRestHeight;
  }
  // Water deeper than it stands in: it swims at the surface instead of sinking.
  if (isPed && detail::SwimLine(q.x, q.y, swimLine) && q.z <= swimLine) {
    q.z = swimLine;
    if (v.z < 0) v.z = 0;
    resting = true;
  }
  if (q.x != p.x || q.y != p.y || q.z != p.z) WriteVec(position, q);
  WriteVec(speedAt, v);
  if (isPed) {
    const uint8_t flags = kPedStateFlags155.Read(entity);
    kPedStateFlags155.Write(entity, static_cast<uint8_t>(resting ? flags & ~kPedInAir : flags | kPedInAir));
  }
  Turn(entity, dt);
}

// The lowest point of the vehicle's box: its model's collision box, else 1.0 below its position.
float BoxBottom(HostAddr vehicle) {
  Vec3 min, max;
  EntityBox(vehicle, min, max);
  return EntityPosition(vehicle).z + min.z;
}

// The player record's one shared collision model and the car it names, kept here: the facts give neither field.
struct SharedHydraulics {
  HostAddr car = 0;
  bool made = false;
  Vec3 min{}, max{};
};
SharedHydraulics& Hydraulics() {
  static SharedHydraulics shared;
  return shared;
}

// The game's routine decides by the car's status, not by who drives it: at the player's status (0) the car is
// marked for the shared model, named, and its own collision copied into that model; at any other the mark goes, and
// only that. It is an automobile's routine: on any other kind it writes past the record (a fault).
void VehicleHydraulics(HostAddr vehicle) {
  Physics().hydraulicsSteps.push_back(vehicle);
  if (kVehicleKind.Read(vehicle) != 0) {
    ++Log().hydraulicsFaults;
    return;
  }
  const uint8_t flags = kVehicleFlags1F7.Read(vehicle);
  if (EntityStatus(vehicle) != 0) {
    kVehicleFlags1F7.Write(vehicle, static_cast<uint8_t>(flags & ~kVehicleSpecialCollision));
    return;
  }
  kVehicleFlags1F7.Write(vehicle, static_cast<uint8_t>(flags | kVehicleSpecialCollision));
  SharedHydraulics& shared = Hydraulics();
  shared.car = vehicle;
  if (!detail::ModelBox(kEntityModelIndex.Read(vehicle), shared.min, shared.max)) {
    shared.min = {-1.0f, -2.5f, -1.0f};
    shared.max = {1.0f, 2.5f, 1.0f};
  }
  shared.made = true;
}
// A car's handling acts only while a wheel holds the road.
bool VehicleHandlingBlocked(HostAddr vehicle) { return kVehicleWheelsOnGround.Read(vehicle) == 0; }
void VehicleLeaveSimplified(HostAddr vehicle) { Physics().leftSimplified.push_back(vehicle); }

// The turn a force gives at a point (from the entity's position): point x force over its turn mass.
void EntityApplyTurnForce(HostAddr entity, float fx, float fy, float fz, float px, float py, float pz) {
  const Vec3 force{fx, fy, fz}, point{px, py, pz};
  Physics().turnForces.push_back({entity, force, point});
  const float mass = kEntityTurnMass.Read(entity);
  if (mass <= 0) return;
  const HostAddr turn = kEntityTurnSpeed.Addr(entity);
  WriteVec(turn, Add(ReadVec(turn), Scale(Cross(point, force), 1.0f / mass)));
}

void PedSetCurrentWeapon(HostAddr ped, uint8_t slot) {
  Physics().weaponChanges.push_back(ped);
  kPedCurrentWeaponSlot.Write(ped, slot);
}

// With 0 on the player's ped his wanted level goes.
void PedFrameCall(HostAddr ped, int32_t value) {
  const HostAddr wanted = kPedWanted.Read(ped);
  if (value == 0 && wanted != 0) kWantedLevel.Write(wanted, 0);
}

// The host's damage code reads a factor through these operands: its own 1.0 at boot.
void WriteDamageOperands() {
  const HostAddr own = detail::HeapAlloc(4, 4);
  kit::Write(own, 1.0f);
  for (const HostAddr operand : kOneHitKoOperands) kit::WriteCode<HostAddr>(operand, own);
}

void BindPhysicsRoutines() {
  WriteDamageOperands();
  kit::WriteBytes(kWheelReadSite.addr, kWheelReadSite.Code());
  kVehicleHydraulics.Simulate(VehicleHydraulics);
  kVehicleHandlingBlocked.Simulate(VehicleHandlingBlocked);
  kVehicleLeaveSimplified.Simulate(VehicleLeaveSimplified);
  kEntitySetHeading.Simulate(detail::SetHeading);
  kEntityApplyTurnForce.Simulate(EntityApplyTurnForce);
  kPedSetCurrentWeapon.Simulate(PedSetCurrentWeapon);
  kPedFrameCall.Simulate(PedFrameCall);
}

const detail::BootStep kBoot{"physics routines", &BindPhysicsRoutines};

}  // namespace

void SetEntityStatus(HostAddr entity, uint8_t status) {
  kEntityTypeStatus.Write(entity, static_cast<uint8_t>((kEntityTypeStatus.Read(entity) & 7) | (status << 3)));
}
uint8_t EntityStatus(HostAddr entity) { return kEntityTypeStatus.Read(entity) >> 3; }

void SetHostPhysics(bool on) { g_hostPhysics = on; }

PhysicsLog& Physics() {
  static PhysicsLog log;
  return log;
}

namespace detail {
bool SharedCollisionBox(HostAddr entity, Vec3& min, Vec3& max) {
  const SharedHydraulics& shared = Hydraulics();
  if (!shared.made || (kEntityTypeStatus.Read(entity) & 7) != kEntityTypeVehicle) return false;
  if (!(kVehicleFlags1F7.Read(entity) & kVehicleSpecialCollision)) return false;
  min = shared.min;
  max = shared.max;
  return true;
}

void UpdateWheels(HostAddr vehicle) {
  const Vec3 p = EntityPosition(vehicle);
  const float bottom = BoxBottom(vehicle);
  const bool touching = std::abs(bottom - GroundBelow(p.x, p.y, bottom + kWheelReach)) <= kWheelReach;
  kVehicleWheelsOnGround.Write(vehicle, touching ? kWheelCount : 0);
}

bool HostPhysicsOn() { return g_hostPhysics; }

bool SwimLine(float x, float y, float& z) {
  float level;
  if (!WaterLevelAt(x, y, level)) return false;
  z = level - kSwimDepth;
  return true;
}

bool Swimming(HostAddr ped) {
  const Vec3 p = EntityPosition(ped);
  float line, ground;
  if (!SwimLine(p.x, p.y, line) || p.z > line + kRestHeight) return false;
  Vec3 min, max;
  EntityBox(ped, min, max);
  const bool surface = SurfaceBelow(p.x, p.y, p.z + min.z + kStepHeight, ground, kLineBuildings | kLineVehicles | kLineObjects);
  return !surface || p.z + min.z - ground > kRestHeight;
}

// The peds' buoyancy check: water above his position (his car's, while he sits in one) takes health, whether or not
// he collides; a dead ped takes no more.
void DrownPeds(float dt) {
  const HostAddr player = PlayerPed();
  PedPool().ForEach([&](HostAddr ped) {
    const float health = kPedHealth.Read(ped);
    if (!(health > 0.0f)) return;
    const HostAddr vehicle = kPedVehicle.Read(ped);
    const Vec3 p = EntityPosition(vehicle != 0 ? vehicle : ped);
    float level;
    if (!WaterLevelAt(p.x, p.y, level) || !(level > p.z)) return;
    const float rate = ped == player ? kDrownPerStep * kPlayerDrownShare : kDrownPerStep;
    kPedHealth.Write(ped, std::max(0.0f, health - rate * dt));
  });
}

void StepPhysics() {
  const float dt = kTimeStep.Read();
  const auto moveBody = g_hostPhysics ? &MoveWithContact : &Move;
  if (g_hostPhysics) {
    ControlPlayer(dt);
    WalkPedsToObjectives(dt);
  }
  // Peds in a vehicle ride along with it (the occupants' step after this one).
  PedPool().ForEach([&](HostAddr ped) {
    if (VehicleSatIn(ped) == 0) moveBody(ped, dt);
  });
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (EntityStatus(vehicle) != kStatusSimplified) moveBody(vehicle, dt);
    if (kVehicleKind.Read(vehicle) == kCarKind) ReadWheels(vehicle);
    UpdateWheels(vehicle);
  });
  // The game's step of an object in motion brings its frame up to date; a resting one keeps the frame it has.
  ObjectPool().ForEach([&](HostAddr object) {
    if (!InMotion(object)) return;
    Move(object, dt);
    RefreshRenderMatrix(object);
    UpdateRwFrame(object);
  });
  DrownPeds(dt);
}
}  // namespace detail

}  // namespace sim
