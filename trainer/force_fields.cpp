/*
 * Changes speeds in the host's entity records to part the player from a vehicle or bring one to
 * him. Both fields take one vehicle per call, pass it through TakeVehicle, measure its distance
 * from the player's ped and leave early when it is out of range. The reverse field adds to the
 * speed of the player or his vehicle, while the magnet overwrites the speed of the vehicle it was
 * given.
 */
#include "trainer/force_fields.h"

#include <cmath>

#include "core/host_helpers.h"
#include "core/vehicle_clearing.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"

namespace {

constexpr float kReverseRange = 30.0f;
constexpr float kMagnetRange = 25.0f;
constexpr float kPushPerStep[] = {0.001f, 0.001f, 0.0005f};
constexpr float kFootLift = 0.5f;

CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(GetEntityMatrix(entity) + kMatrixPosition); }
float Axis(const CVector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& Axis(CVector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A vehicle the fields act on: not the player's own, a live physical entity, and out of the host's cheap
// traffic handling, so that the speeds given to it count.
bool TakeVehicle(HostAddr vehicle) {
  if (vehicle == 0 || vehicle == GetControlledVehicle() || !IsActivePhysicalEntity(vehicle)) return false;
  WakeFromSimplified(vehicle);
  return true;
}

}  // namespace

void ApplyReverseForcefield(HostAddr vehicle) {
  if (!TakeVehicle(vehicle)) return;
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const bool inVehicle = IsPlayerInVehicle();
  const HostAddr target = inVehicle ? GetControlledVehicle() : ped;
  const CVector3 player = Position(ped), source = Position(vehicle);
  float distance = 0.0f;
  Distance(player, source, distance);
  if (distance >= kReverseRange) return;
  const float step = static_cast<float>(GetTimeStep());
  CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(target));
  for (int axis = 0; axis < 3; ++axis) {
    const float d = std::fabs(Axis(player, axis) - Axis(source, axis));
    // The push weakens as d grows. With the vehicle 10 units further along x and a step of 1, the
    // x speed loses (30 - 10) * 0.001 = 0.02. On equal coordinates the sign is -1, so that axis
    // gains speed.
    const float sign = Axis(source, axis) > Axis(player, axis) ? 1.0f : -1.0f;
    Axis(speed, axis) -= (kReverseRange - d) * sign * step * kPushPerStep[axis];
  }
  kit::Write(kEntityMoveSpeed.Addr(target), speed);
  if (!inVehicle && !(kPedStateFlags155.Read(ped) & kPedInAir)) {
    const HostAddr position = GetEntityMatrix(ped) + kMatrixPosition;
    kit::Write(position + 8, kit::Read<float>(position + 8) + kFootLift);
  }
}

// A car standing in a hideout is not drawn out of it, and none is drawn into one where the player stands.
void ApplyMagnetCar(HostAddr vehicle) {
  // The hideout test comes before TakeVehicle, so a car standing in one is not woken.
  if (vehicle == 0 || StandsInHideout(vehicle) || !TakeVehicle(vehicle)) return;
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const CVector3 player = Position(ped), source = Position(vehicle);
  if (IsPointInHideout(player)) return;
  float distance = 0.0f;
  Distance(source, player, distance);
  if (distance >= kMagnetRange) return;
  const float t = static_cast<float>(GetFrameSeconds());
  CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  for (int axis = 0; axis < 2; ++axis) {
    const float d = std::fabs(Axis(source, axis) - Axis(player, axis));
    // The two terms below add up to 25 * sign * t whatever d is: with the player 10 units further
    // along x and t = 0.02, 15 * 0.02 + 10 * 0.02 = 0.5. The old x and y speeds are replaced and z
    // is kept.
    const float sign = Axis(player, axis) > Axis(source, axis) ? 1.0f : -1.0f;
    Axis(speed, axis) = (kMagnetRange - d) * sign * t + (Axis(player, axis) - Axis(source, axis)) * t;
  }
  kit::Write(kEntityMoveSpeed.Addr(vehicle), speed);
}
