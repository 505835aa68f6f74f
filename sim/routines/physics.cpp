// The host's physics step and the routines over vehicles and entities that the trainer's options reach.
#include "sim/physics.h"

#include <cmath>

#include "kit/code_writer.h"
#include "kit/host_entities.h"
#include "kit/host_patches.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "kit/host_world.h"
#include "sim/geometry.h"
#include "sim/state.h"

namespace sim {
namespace {

constexpr uint8_t kStatusSimplified = 2;
// The wheels touch the ground while the bottom of the vehicle's box is this close to it.
constexpr float kWheelReach = 0.1f;
constexpr uint8_t kWheelCount = 4;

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

void Move(HostAddr entity, float dt) {
  const Vec3 speed = ReadVec(kEntityMoveSpeed.Addr(entity));
  const Vec3 turn = ReadVec(kEntityTurnSpeed.Addr(entity));
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  if (speed.x != 0 || speed.y != 0 || speed.z != 0) {
    WriteVec(matrix + kMatrixPosition, Add(ReadVec(matrix + kMatrixPosition), Scale(speed, dt)));
  }
  const float rate = std::sqrt(Dot(turn, turn));
  if (rate == 0) return;
  const Vec3 axis = Scale(turn, 1.0f / rate);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) {
    WriteVec(matrix + row, Rotate(ReadVec(matrix + row), axis, rate * dt));
  }
}

// The lowest point of the vehicle's box.
float BoxBottom(HostAddr vehicle) {
  Vec3 min, max;
  EntityBox(vehicle, min, max);
  return EntityPosition(vehicle).z + min.z;
}


void VehicleHydraulics(HostAddr vehicle) { Physics().hydraulicsSteps.push_back(vehicle); }
// A car's handling acts only while a wheel holds the road.
bool VehicleHandlingBlocked(HostAddr vehicle) { return kVehicleWheelsOnGround.Read(vehicle) == 0; }
void VehicleLeaveSimplified(HostAddr vehicle) { Physics().leftSimplified.push_back(vehicle); }

// The turn a force gives at a point (from the entity's position): point x force over its mass.
void EntityApplyTurnForce(HostAddr entity, float fx, float fy, float fz, float px, float py, float pz) {
  const Vec3 force{fx, fy, fz}, point{px, py, pz};
  Physics().turnForces.push_back({entity, force, point});
  const float mass = kEntityMass.Read(entity);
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

PhysicsLog& Physics() {
  static PhysicsLog log;
  return log;
}

namespace detail {
void SetHeading(HostAddr entity, float heading) {
  const float c = std::cos(heading), s = std::sin(heading);
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  WriteVec(matrix + kMatrixRight, {c, s, 0});
  WriteVec(matrix + kMatrixForward, {-s, c, 0});
  WriteVec(matrix + kMatrixUp, {0, 0, 1});
}

void UpdateWheels(HostAddr vehicle) {
  const Vec3 p = EntityPosition(vehicle);
  const float bottom = BoxBottom(vehicle);
  const bool touching = std::abs(bottom - GroundBelow(p.x, p.y, bottom + kWheelReach)) <= kWheelReach;
  kVehicleWheelsOnGround.Write(vehicle, touching ? kWheelCount : 0);
}

void StepPhysics() {
  const float dt = kTimeStep.Read();
  PedPool().ForEach([&](HostAddr ped) { Move(ped, dt); });
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (EntityStatus(vehicle) != kStatusSimplified) Move(vehicle, dt);
    UpdateWheels(vehicle);
  });
  ObjectPool().ForEach([&](HostAddr object) { Move(object, dt); });
}
}  // namespace detail

}  // namespace sim
