// The host's drawing switches, far clip, point lights and projectiles that the world effects reach.
#include <algorithm>
#include <cmath>
#include <set>

#include "kit/code_writer.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world_effects.h"
#include "sim/physics.h"
#include "sim/script/script_world.h"
#include "sim/state.h"
#include "sim/world.h"

namespace sim::detail {
namespace {

// A rocket is an object of this model, moving at the speed along its direction.
constexpr int16_t kProjectileModel = 151;
constexpr float kProjectileRange = 300.0f;

// Turns an entity to face along a direction, its right row level (x for a direction straight up or down).
void PointAlong(HostAddr entity, Vec3 direction) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (length == 0.0f) return;
  const Vec3 f{direction.x / length, direction.y / length, direction.z / length};
  const float level = std::sqrt(f.x * f.x + f.y * f.y);
  const Vec3 r = level > 1e-6f ? Vec3{f.y / level, -f.x / level, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
  const Vec3 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x};
  const HostAddr matrix = kEntityMatrix.Addr(entity);
  kit::Write(matrix + kMatrixRight, r);
  kit::Write(matrix + kMatrixForward, f);
  kit::Write(matrix + kMatrixUp, u);
}

// The way a projectile flies: the local player's on foot along the camera's active sub-camera front (where he
// aims), every other owner's along the owner's forward row.
Vec3 AimOf(HostAddr owner) {
  const bool playerOnFoot = owner == PlayerPed() && kPedVehicle.Read(owner) == 0 && kPedInVehicle.Read(owner) == 0;
  if (!playerOnFoot) return kit::Read<Vec3>(kEntityMatrix.Addr(owner) + kMatrixForward);
  const HostAddr camera = kTheCamera.Addr();
  const HostAddr sub = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  return kit::Read<Vec3>(kSubCameraFront.Addr(sub));
}

// The entities added to the world through WorldAdd and not removed since: a second add of one is a fault (the
// real host would link it into the world's lists twice).
std::set<HostAddr> g_addedToWorld;

// The projectile is made, given its speed, then added to the world through the call at ProjectileWorldAddSite
// (which a module may redirect to place it otherwise first); it flies from where it was when it was added.
void FireProjectileAt(HostAddr owner, int32_t weapon, float x, float y, float z, float speed) {
  RecordEvent("host FireProjectileAt");
  const Vec3 forward = AimOf(owner);
  const HostAddr object = CreateObject(kProjectileModel, {x, y, z});
  if (object == 0) {
    Log().projectiles.push_back({owner, 0, weapon, {x, y, z}, forward, {x, y, z}});
    return;
  }
  PointAlong(object, forward);
  kit::Write(kEntityMoveSpeed.Addr(object), Vec3{forward.x * speed, forward.y * speed, forward.z * speed});
  g_addedToWorld.erase(object);  // a new object in a slot an earlier one may have left
  RunSite(kProjectileWorldAddSite, object);
  const Vec3 at = EntityPosition(object);
  Log().projectiles.push_back({owner, object, weapon, at, kit::Read<Vec3>(kEntityMatrix.Addr(object) + kMatrixForward), at});
}

// The entity joins the world where its matrix puts it: its render matrix follows that matrix.
void WorldAdd(HostAddr entity) {
  if (!g_addedToWorld.insert(entity).second) {
    ++Log().worldAddFaults;
    return;
  }
  ++Log().worldAdds;
  RefreshRenderMatrix(entity);
}

void AddPointLight(HostAddr entity, uint8_t, int32_t, HostAddr position, float frontX, float, float, float, int16_t,
                   uint8_t red, uint8_t green, uint8_t blue, float, float, float, uint8_t, float) {
  Log().pointLights.push_back({entity, kit::Read<Vec3>(position), std::fabs(frontX), red, green, blue});
}

void BindWorldEffectRoutines() {
  kit::WriteBytes(kSkyRenderEntry, kSkyRenderEntryOwn);
  kit::WriteBytes(kPedRenderEntry, kPedRenderEntryOwn);
  kit::WriteBytes(kVehicleRenderEntry, kVehicleRenderEntryOwn);
  kit::WriteBytes(kRenderOperand, kRenderOperandOwn);
  kit::WriteBytes(kLodBranch, kLodBranchOwn);
  kCameraSetFarClip.Simulate([](HostAddr renderCamera, float distance) {
    RecordEvent("host CameraSetFarClip");
    Log().farClip = distance;
    return renderCamera;
  });
  kAddPointLight.Simulate(AddPointLight);
  kFireProjectileAt.Simulate(FireProjectileAt);
  kWorldAdd.Simulate(WorldAdd);
  WriteCall(kProjectileWorldAddSite.addr, kWorldAdd.addr);
}

const BootStep kBoot{"world effect routines", &BindWorldEffectRoutines};

}  // namespace
}  // namespace sim::detail

namespace sim::detail {

void StepProjectiles() {
  for (HostLog::Projectile& p : Log().projectiles) {
    if (p.object == 0) continue;
    const Vec3 at = EntityPosition(p.object);
    const float dx = at.x - p.start.x, dy = at.y - p.start.y, dz = at.z - p.start.z;
    // The ground under where it flew from this step: a step may take it through the ground's face.
    const float ground = GroundBelow(at.x, at.y, std::max(at.z, p.last.z));
    p.last = at;
    if (at.z > ground && dx * dx + dy * dy + dz * dz < kProjectileRange * kProjectileRange) continue;
    Log().projectileExplosions.push_back({at.x, at.y, std::max(at.z, ground)});
    RemoveEntity(p.object);
    g_addedToWorld.erase(p.object);
    p.object = 0;
  }
}

void RemoveAllProjectiles() {
  for (HostLog::Projectile& p : Log().projectiles) {
    if (p.object == 0) continue;
    RemoveEntity(p.object);
    g_addedToWorld.erase(p.object);
    p.object = 0;
  }
}

}  // namespace sim::detail
