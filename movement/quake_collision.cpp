// The first-person movement's collision: the body as a bundle of line tests against the host world, the
// step-height sweep, the ground probe that steps up ledges and follows the ground down, standing up, water.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "movement/quake_physics.h"

uint8_t g_bTraceIgnoreVehicles = 0;

namespace {

constexpr float kNoHit = 9999.0f;
constexpr float kWalkableNormalZ = 0.7f;
constexpr double kGroundSnapReach = 0.25;  // metres below the feet while on the ground
constexpr double kSpeedCapLimit = 100000;   // inches per second
constexpr double kNoBlockSpeed = InchesToMetres(10);
constexpr double kFootRaySpeed = InchesToMetres(100);
constexpr double kFootRayAirTime = 0.5;
constexpr double kWaterNone = -9999.0;

// The body's horizontal ray ends, in units of the radius r, r / 2 (h) and r / 4 (q), in their fixed orders.
constexpr float kRing[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr float kDiagonals[][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void SetTraceIgnoresVehicles(bool ignore) { g_bTraceIgnoreVehicles = ignore ? 1 : 0; }

bool TraceWorldLine(float x1, float y1, float z1, float x2, float y2, float z2, float* hitPoint, float* hitNormal,
                    HostAddr* vehicle) {
  CLineHit h;
  if (!TraceLine({x1, y1, z1}, {x2, y2, z2}, true, !g_bTraceIgnoreVehicles, false, true, &h)) return false;
  hitPoint[0] = h.point.x, hitPoint[1] = h.point.y, hitPoint[2] = h.point.z;
  hitNormal[0] = h.normal.x, hitNormal[1] = h.normal.y, hitNormal[2] = h.normal.z;
  if (vehicle != nullptr && h.entity != 0 && (kEntityTypeStatus.Read(h.entity) & 7) == kEntityTypeVehicle)
    *vehicle = h.entity;
  return true;
}

namespace QuakeMovement {

namespace {

bool Trace(const CVector3& from, const CVector3& to, CVector3& point, CVector3& normal, HostAddr* vehicle = nullptr) {
  return TraceWorldLine(from.x, from.y, from.z, to.x, to.y, to.z, &point.x, &normal.x, vehicle);
}

// Rays at one height: (0,0) first when asked, then the ring, the diagonals and the given inner rings.
void RayFan(float dz, float r, bool centre, std::initializer_list<float> innerScales, bool ringFirst = true) {
  if (centre) CollideRay(0, 0, dz);
  if (ringFirst)
    for (const auto& o : kRing) CollideRay(o[0] * r, o[1] * r, dz);
  for (const auto& o : kDiagonals) CollideRay(o[0] * r, o[1] * r, dz);
  for (float scale : innerScales)
    for (const auto& o : kDiagonals) CollideRay(o[0] * r * scale, o[1] * r * scale, dz);
}

}  // namespace

// ---- water ----

float WaterLevelAt(float x, float y) {
  float level = 0.0f;
  return QueryWaterLevel(x, y, 0.0f, &level, 1) ? level : static_cast<float>(kWaterNone);
}

bool IsFeetInWater() {
  return g_Quake.bQuakeWater &&
         WaterLevelAt(g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y) > g_Quake.vQuakePosition.z;
}
bool IsWaistInWater() {
  return g_Quake.bQuakeWater && WaterLevelAt(g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y) >
                                    g_Quake.vQuakePosition.z + g_Quake.dQuakeEyeHeight * 0.5;
}
bool IsEyesInWater() {
  return g_Quake.bQuakeWater && WaterLevelAt(g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y) >
                                    g_Quake.vQuakePosition.z + g_Quake.dQuakeEyeHeight;
}

int GetWaterLevel() {
  if (IsEyesInWater()) return 3;
  if (IsWaistInWater()) return 2;
  return IsFeetInWater() ? 1 : 0;
}

// ---- clipping ----

int ClipVelocity(const CVector3& in, const CVector3& normal, CVector3& out, float overbounce) {
  const float backoff = VectorDot(in, normal) * overbounce;
  out = VectorSub(in, VectorScale(normal, backoff));
  // No residual push into the plane.
  const float adjust = VectorDot(out, normal);
  if (adjust < 0.0f) out = VectorSub(out, VectorScale(normal, adjust));
  return (normal.z > 0.0f ? 1 : 0) | (normal.z == 0.0f ? 2 : 0);
}

bool RememberTouchedNormal(const CVector3& normal) {
  for (const CVector3& n : g_Quake.aQuakeTouchedNormals)
    if (n.x == normal.x && n.y == normal.y && n.z == normal.z) return true;
  g_Quake.aQuakeTouchedNormals.push_back(normal);
  return false;
}

void CollideRay(float dx, float dy, float dz) {
  const CVector3 offset{dx, dy, dz};
  const CVector3 centre{g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y,
                        static_cast<float>(g_Quake.vQuakePosition.z + g_Quake.dQuakeEyeHeight * 0.5)};
  CVector3 point, normal;
  if (!Trace(centre, VectorAdd(g_Quake.vQuakeTarget, offset), point, normal)) return;
  if (RememberTouchedNormal(normal)) return;
  const float distance = VectorSub(point, g_Quake.vQuakeTarget).Magnitude();
  if (distance > g_Quake.fBestHitDistance) return;
  // A surface seen from behind: one-sided geometry lets the player through unless both sides block.
  if (g_Quake.vQuakeClipVelocity.Magnitude() > kNoBlockSpeed && VectorDot(g_Quake.vQuakeClipVelocity, normal) > 0.0f) {
    if (!g_Quake.bQuakeDoubleSidedCollisions) return;
    normal = normal.Negated();
  }
  ClipVelocity(g_Quake.vQuakeClipVelocity, normal, g_Quake.vClipOutput, 1.0f);
  g_Quake.vQuakeClipVelocity = g_Quake.vClipOutput;
  g_Quake.vQuakeTarget = VectorSub(point, offset);
  g_Quake.fBestHitDistance = distance;
}

void CollideBody(float r, double airTime) {
  g_Quake.fBestHitDistance = kNoHit;
  const float H = GetHullHeight(), E = static_cast<float>(g_Quake.dQuakeEyeHeight), S = static_cast<float>(kStepHeight);
  // Head: the centre, the ring, the diagonals, then the quarter and half diagonals.
  RayFan(H, r, true, {0.25f, 0.5f});
  // The centre column, then the side columns from the eyes down. None reaches below the step height: a ledge up to
  // it is the ground probe's to step onto (a quarter of the standing eye height is 16 inches, and would stop him
  // at a 17-inch ledge).
  const auto column = [E, S](float share) { return std::max(E * share, S); };
  for (float share : {1.0f, 0.75f, 0.5f, 0.25f}) CollideRay(0, 0, column(share));
  for (const auto* group : {kRing, kDiagonals})
    for (int i = 0; i < 4; ++i)
      for (float share : {1.0f, 0.75f, 0.5f, 0.25f}) CollideRay(group[i][0] * r, group[i][1] * r, column(share));
  for (float scale : {0.5f, 0.25f})
    for (const auto& o : kDiagonals)
      for (float share : {1.0f, 0.75f, 0.5f, 0.25f}) CollideRay(o[0] * r * scale, o[1] * r * scale, column(share));
  // Knees: the half diagonals before the quarter ones.
  RayFan(S, r, true, {0.5f, 0.25f});
  // Feet, only when jumping up under an edge.
  if (g_Quake.vQuakeVelocity.z > kFootRaySpeed && airTime >= kFootRayAirTime &&
      (g_Quake.dQuakeCrouchFraction < 0.01 || g_Quake.dQuakeCrouchFraction > 0.99)) {
    CollideRay(0, 0, 0);
    for (const auto& o : {std::array<float, 2>{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) CollideRay(o[0] * r, o[1] * r, 0);
    RayFan(0, r, false, {0.5f, 0.25f}, false);
  }
}

void MoveAndCollide() {
  g_Quake.dQuakeAirTime = g_Quake.bQuakeInAir ? g_Quake.dQuakeAirTime + g_Quake.dQuakeStepTime : 0.0;
  double cap = kSpeedCapLimit;
  if (g_Quake.bQuakeUseSpeedCap) cap = std::min(kSpeedCapLimit, static_cast<double>(g_Quake.fQuakeSpeedCap));
  const double speed = g_Quake.vQuakeVelocity.Magnitude();
  if (MetresToInches(speed) > cap) g_Quake.vQuakeVelocity.ScaleInPlace(static_cast<float>(InchesToMetres(cap) / speed));

  g_Quake.vQuakeTarget = VectorAdd(g_Quake.vQuakePosition,
                                   VectorScale(g_Quake.vQuakeVelocity, static_cast<float>(g_Quake.dQuakeStepTime)));
  g_Quake.vQuakeClipVelocity = g_Quake.vQuakeVelocity;
  g_Quake.vClipOutput = g_Quake.vQuakeVelocity;
  g_Quake.aQuakeTouchedNormals.clear();
  const float r = static_cast<float>(kBodyRadius);
  CollideBody(r, g_Quake.dQuakeAirTime);
  CheckWallImpact(g_Quake.vQuakeVelocity, g_Quake.vClipOutput);
  g_Quake.vQuakeVelocity = g_Quake.vClipOutput;

  // A sweep at step height keeps the body from passing through thin walls.
  const float S = static_cast<float>(kStepHeight);
  CVector3 direction = VectorSub(g_Quake.vQuakeTarget, g_Quake.vQuakePosition);
  direction.Normalise();
  CVector3 point, normal;
  if (Trace(VectorAdd(g_Quake.vQuakePosition, {0, 0, S}), VectorAdd(g_Quake.vQuakeTarget, {0, 0, S}), point, normal) &&
      VectorDot(normal, direction) < 0.0f)
    g_Quake.vQuakeTarget = {point.x - direction.x * r, point.y - direction.y * r, point.z - S};
  g_Quake.vQuakePosition = g_Quake.vQuakeTarget;
}

void CategorizePosition() {
  const bool wasInAir = g_Quake.bQuakeInAir;
  MoveAndCollide();
  g_Quake.bQuakeInAir = true;
  const float reach = wasInAir ? 0.0f : static_cast<float>(kGroundSnapReach);
  DetachReference();
  const float S = static_cast<float>(kStepHeight), w = static_cast<float>(0.99 * kBodyRadius);
  CVector3 bestPoint{0, 0, -kNoHit}, bestNormal{0, 0, 0};
  HostAddr vehicle = 0;
  ProbeGround(g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y, g_Quake.vQuakePosition.z + S, w, w, -S - reach,
              bestPoint, bestNormal, vehicle);
  if (!(bestNormal.z > kWalkableNormalZ && std::fabs(bestPoint.z) < 99999.0f)) return;
  // Rising away from the ground just found: still in the air.
  if (wasInAir && VectorDot(g_Quake.vQuakeVelocity, bestNormal) > 0.0f) return;
  AttachTo(vehicle);
  g_Quake.vQuakePosition.z = bestPoint.z;
  if (wasInAir) {
    g_Quake.dQuakeFallDamage += ComputeFallDamage();
    ClipVelocity(g_Quake.vQuakeVelocity, bestNormal, g_Quake.vQuakeVelocity, 1.0f);
  } else if (g_Quake.vQuakeVelocity.z <= 0.0f) {
    g_Quake.vQuakeVelocity.z = 0.0f;
  }
  g_Quake.bQuakeInAir = false;
}

bool ProbeGround(float x, float y, float z, float wx, float wy, float dz, CVector3& bestPoint, CVector3& bestNormal,
                 HostAddr& vehicle) {
  bool any = TraceGroundRay(x, y, z, dz, 0, 0, bestPoint, bestNormal, vehicle);
  for (float scale : {1.0f, 0.75f, 0.5f, 0.25f}) {
    const float ax = wx * scale, ay = wy * scale;
    const float offsets[][2] = {{ax, 0}, {0, ay}, {-ax, 0}, {0, -ay}, {ax, ay}, {ax, -ay}, {-ax, ay}, {-ax, -ay}};
    for (const auto& o : offsets) any |= TraceGroundRay(x, y, z, dz, o[0], o[1], bestPoint, bestNormal, vehicle);
  }
  return any;
}

bool TraceGroundRay(float x, float y, float z, float dz, float ox, float oy, CVector3& bestPoint, CVector3& bestNormal,
                    HostAddr& vehicle) {
  CVector3 point, normal;
  if (!Trace({x + ox, y + oy, z}, {x + ox, y + oy, z + dz}, point, normal, &vehicle)) return false;
  if (g_Quake.bQuakeDoubleSidedCollisions && normal.z < 0.0f) normal = normal.Negated();
  if (point.z > bestPoint.z && normal.z > kWalkableNormalZ) {
    bestPoint = point;
    bestNormal = normal;
  }
  return true;
}

// ---- standing up ----

bool IsHeadBlocked(float dx, float dy) {
  const float x = g_Quake.vQuakePosition.x + dx, y = g_Quake.vQuakePosition.y + dy, z = g_Quake.vQuakePosition.z;
  CVector3 point, normal;
  return Trace({x, y, static_cast<float>(z + g_Quake.dQuakeEyeHeight * 0.9)},
               {x, y, static_cast<float>(z + kStandingHullHeight)}, point, normal) &&
         normal.z < 0.0f;
}

bool CanStandUp() {
  const float r = static_cast<float>(kBodyRadius), h = r / 2;
  const float offsets[][2] = {{0, 0}, {r, 0}, {0, r}, {-r, 0}, {0, -r}, {r, r},  {-r, -r},
                              {h, 0}, {0, h}, {-h, 0}, {0, -h}, {h, h}, {-h, -h}};
  for (const auto& o : offsets)
    if (IsHeadBlocked(o[0], o[1])) return false;
  return true;
}

}  // namespace QuakeMovement
