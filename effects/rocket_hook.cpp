/*
 * Fires a rocket from each side of a vehicle's nose through the host's own projectile routine.
 * FireRocketPair redirects that routine's world-add call, so each FireRocketFrom comes back
 * through RocketCallSiteBody, which places, turns and speeds up the new projectile. The body
 * receives only the projectile, so the vehicle and muzzle must be in the file's shared state
 * before each shot.
 */
#include "effects/rocket_hook.h"

#include <algorithm>

#include "core/host_helpers.h"
#include "core/maths.h"
#include "effects/vehicle_motion.h"
#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_world_effects.h"

using vehicle_motion::MoveSpeed, vehicle_motion::SetMoveSpeed, vehicle_motion::Row;

namespace {

struct RocketHook {
  HostAddr vehicle = 0;        // the car firing, while a pair is fired
  HostAddr refreshTarget = 0;  // where the redirected call went before; 0 while it is not redirected
};
RocketHook g_Rockets;
CVector3 g_vRocketMuzzlePosition{};
constexpr float kMuzzleSideGap = 0.5f;      // units beside the car's box
constexpr float kRocketExtraSpeed = 0.35f;  // units a step on top of the speed the host gave it
constexpr float kRocketSpeed = 1.0f;

void RocketCallSiteBody(HostAddr projectile) {
  CMatrix4 muzzle = kit::Read<CMatrix4>(kEntityMatrix.Addr(g_Rockets.vehicle));
  muzzle.SetAxis(CMatrix4::kPosition, g_vRocketMuzzlePosition);
  const CVector3 given = MoveSpeed(projectile);
  // Taken before the projectile's matrix is overwritten below. Backward or downward speed counts
  // as 0: 0.5 forward and 0.1 up give 0.5 + 0.1 + 0.35 = 0.95, all along the car's heading.
  const float along = std::max(0.0f, VectorDot(given, Row(projectile, kMatrixForward)));
  const float up = std::max(0.0f, VectorDot(given, Row(projectile, kMatrixUp)));
  SetMoveSpeed(projectile, VectorScale(muzzle.Axis(CMatrix4::kForward), along + up + kRocketExtraSpeed));
  kit::Write(kEntityMatrix.Addr(projectile), muzzle);
  kWorldAdd(projectile);  // the host's own add, which this call stands in for
}

void SetRocketCallHook(bool on) {
  // A second switch-on must not get through: it would save this hook as the target to put back.
  if (on && g_Rockets.refreshTarget == 0) {
    g_Rockets.refreshTarget = kit::InstallCall(kProjectileWorldAddSite, &RocketCallSiteBody);
  } else if (!on && g_Rockets.refreshTarget != 0) {
    kit::InstallCall(kProjectileWorldAddSite.addr, g_Rockets.refreshTarget);
    g_Rockets.refreshTarget = 0;
  }
}

void FireRocketFrom(HostAddr vehicle, CVector3 muzzle) {
  g_vRocketMuzzlePosition = muzzle;
  kFireProjectileAt(vehicle, kWeaponRocket, muzzle.x, muzzle.y, muzzle.z, kRocketSpeed);
}

}  // namespace

void FireRocketPair(HostAddr vehicle) {
  CVector3 min{}, max{};
  GetModelBounds(GetEntityModelIndex(vehicle), min, max);
  const CVector3 nose = VectorAdd(GetEntityPosition(vehicle), VectorScale(Row(vehicle, kMatrixForward), max.y));
  const CVector3 right = Row(vehicle, kMatrixRight);
  // Held at 0 for both shots, then put back as found.
  const uint32_t word = kVehicleWord30C.Read(vehicle);
  kVehicleWord30C.Write(vehicle, 0);
  g_Rockets.vehicle = vehicle;
  SetRocketCallHook(true);
  // A box from -1 to 1 across puts the muzzles at -1.5 and 1.5.
  FireRocketFrom(vehicle, VectorAdd(nose, VectorScale(right, min.x - kMuzzleSideGap)));
  FireRocketFrom(vehicle, VectorAdd(nose, VectorScale(right, max.x + kMuzzleSideGap)));
  kVehicleWord30C.Write(vehicle, word);
  SetRocketCallHook(false);
}
