/*
 * Draws entities at another size, angle and height from a set of global factors. Within a frame
 * the order matters: ResetEntityScales puts the factors back to plain, the stretch and turn calls
 * then multiply and add onto them, and the Scale passes read the result last. Each pass works out
 * a lift and hands its entities to ApplyEntityScale, which has two modes: scaling every entity
 * about its own origin, or scaling the whole scene about one reference point.
 */
#include "trainer/entity_scaling.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/host_helpers.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "trainer/free_camera.h"

uint8_t g_bPlayerScale = 0, g_bPedScale = 0, g_bPlayerCarScale = 0, g_bCarScale = 0, g_bBuildingScale = 0;
CVector3 g_vPlayerScale = {1, 1, 1}, g_vPedScale = {1, 1, 1}, g_vPlayerCarScale = {1, 1, 1}, g_vCarScale = {1, 1, 1},
         g_vBuildingScale = {1, 1, 1}, g_vObjectScale = {1, 1, 1};
CVector3 g_vPlayerRotation = {}, g_vPedRotation = {}, g_vPlayerCarRotation = {}, g_vCarRotation = {},
         g_vBuildingRotation = {}, g_vObjectRotation = {};
float g_fPedScaleHeightFactor = 1.0f, g_fPlayerCarScaleZOffset = 0.6f, g_fCarScaleZOffset = 0.6f,
      g_fBuildingScaleZOffset = 0.0f;
float g_fCarHoverHeight = 0.0f;
uint8_t g_bPlayerScaleFixedLift = 0;
float g_fPlayerScaleFixedLift = 0.0f;
uint8_t g_bFixScaleToPlayer = 0, g_bFixScaleToGround = 0;
float g_fScaleGroundRefZ = 0.0f, g_fScaleGroundZ = 0.0f;
uint8_t g_bBuildingScaleApplied = 0;

namespace {

constexpr double kPi = 3.141592653589793;
// A ground lookup this close to 0 found nothing.
constexpr float kNoGround = 0.0001f;
constexpr uint32_t kRows[] = {kMatrixRight, kMatrixForward, kMatrixUp};

// Keeps the underside at its height when the origin stands `base` above it. With base 0.6, scale 2
// lifts by 0.6, scale 0.5 lowers by 0.3, and a mirrored -1 gives 0 because only the size counts.
float Lift(float zScale, float base) { return std::fabs(zScale) * base - base; }

// The root is taken of the size and the sign put back, so -4 gives -2 and a mirrored axis stays
// mirrored instead of becoming NaN.
float SignedRoot(float v) { return v == 0.0f ? 0.0f : std::copysign(std::sqrt(std::fabs(v)), v); }

// Turns the matrix about its own position.
void RotateInPlace(HostAddr matrix, const CVector3& degrees) {
  const auto radians = [](float d) { return static_cast<float>(d * kPi / 180.0); };
  // Saved before the turn and written back after it, so the entity stays in place whatever the
  // rotation does to the position row.
  const CVector3 position = kit::Read<CVector3>(matrix + kMatrixPosition);
  kMatrixRotate(matrix, radians(degrees.x), radians(degrees.y), radians(degrees.z));
  kit::Write(matrix + kMatrixPosition, position);
}

// The point the world-scaling mode scales about: the camera, else the player, else his vehicle, with its
// height taken from the ground below (cached) or just under him on foot.
CVector3 ScalingReference(HostAddr playerPed, HostAddr playerVehicle) {
  // Later lines override earlier ones. The vehicle counts only while the ped's own vehicle field
  // is set.
  CVector3 reference = kit::Read<CVector3>(GetCameraMatrix() + kMatrixPosition);
  if (playerPed != 0) reference = GetEntityPosition(playerPed);
  if (playerVehicle != 0 && playerPed != 0 && kPedVehicle.Read(playerPed) != 0) reference = GetEntityPosition(playerVehicle);
  if (g_bFixScaleToGround) {
    const float asked = reference.z;
    // This runs once per scaled entity, so the ground is looked up again only when the reference
    // height has changed; the other entities of the frame reuse the stored result.
    if (asked == g_fScaleGroundRefZ) {
      reference.z = g_fScaleGroundZ;
    } else {
      const float ground = ScriptGetGroundZ(reference.x, reference.y, reference.z);
      // A failed lookup falls back on the stored height, so the scene does not jump to a centre at
      // height 0.
      reference.z = std::fabs(ground) < kNoGround ? g_fScaleGroundZ : ground;
    }
    g_fScaleGroundRefZ = asked;
  } else if (playerVehicle == 0) {
    reference.z -= 1.0f;
  }
  g_fScaleGroundZ = reference.z;
  return reference;
}

// `skip` leaves out an entity that has a pass of its own; the building passes give 0 as they have
// none.
void ScalePool(const HostPool& pool, HostAddr skip, const CVector3& scale, const CVector3& rotation, float lift) {
  pool.ForEach([&](HostAddr entity) {
    if (entity != skip) ApplyEntityScale(entity, scale, rotation, lift);
  });
}

// The vehicles with factors of their own this frame; emptied with the frame's reset.
struct OneVehicleStretch {
  HostAddr vehicle;
  CVector3 factors;
};
// Holds at most one entry per vehicle, because StretchOneVehicle merges repeated calls.
std::vector<OneVehicleStretch> g_OneVehicleStretches;

CVector3 Times(CVector3 a, CVector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

void ApplyEntityScale(HostAddr entity, CVector3 s, CVector3 r, float lift) {
  // The player passes hand over the player's ped or vehicle unchecked, so 0 has to be dropped
  // here.
  if (entity == 0) return;
  const HostAddr render = kEntityRenderMatrix.Read(entity);
  if (render == 0) return;
  const HostAddr own = kEntityMatrix.Addr(entity);
  // Starts again from the entity's plain matrix. Without this a factor of 2 would act on last
  // frame's result wherever the host does not refresh it, giving 4, then 8.
  kMatrixUpdateRW(own);

  // About its own origin: each factor multiplies a whole row, which stretches the entity along its
  // own axes whatever its heading. The lift comes after the turn and goes straight into the
  // height, so it stays vertical.
  if (!g_bFixScaleToPlayer && !g_bFixScaleToGround) {
    const float factors[] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i) kit::Write(render + kRows[i], VectorScale(kit::Read<CVector3>(render + kRows[i]), factors[i]));
    RotateInPlace(render, r);
    kit::Write(render + kMatrixPosition + 8, kit::Read<float>(render + kMatrixPosition + 8) + lift);
  } else {
    // The player and his vehicle stand at the scaling's centre: they keep the plain copy.
    const HostAddr playerPed = kGetPlayerPed(), playerVehicle = kGetPlayerVehicle();
    if (entity == playerPed || (playerVehicle != 0 && entity == playerVehicle)) return;
    for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp, kMatrixPosition})
      kit::Write(render + row, kit::Read<CVector3>(own + row));
    // This mode applies the signed root of each factor, to size and distance alike: a scale of 4
    // draws an entity twice as large and twice as far from the reference.
    const CVector3 root = {SignedRoot(s.x), SignedRoot(s.y), SignedRoot(s.z)};
    // Multiplies by component, not by row, so the stretch follows the world's axes. Positions
    // below get the same factors, which keeps neighbouring entities of one scale joined however
    // each is turned.
    for (uint32_t row : kRows) {
      const CVector3 v = kit::Read<CVector3>(render + row);
      kit::Write(render + row, CVector3{v.x * root.x, v.y * root.y, v.z * root.z});
    }
    RotateInPlace(render, r);
    const CVector3 reference = ScalingReference(playerPed, playerVehicle);
    CVector3 p = kit::Read<CVector3>(render + kMatrixPosition);
    // Equals reference + (p - reference) * root. With the reference at 10, p at 14 and root 2: 14
    // - (10 - 14) * 1 = 18, so a distance of 4 becomes 8.
    p = {p.x - (reference.x - p.x) * (root.x - 1.0f), p.y - (reference.y - p.y) * (root.y - 1.0f),
         p.z - (reference.z - p.z) * (root.z - 1.0f)};
    // Only the buildings' lift is kept in this mode.
    if (lift == g_fBuildingScaleZOffset) p.z += lift;
    kit::Write(render + kMatrixPosition, p);
  }
  // Has to follow the last write, so that the frame is updated from the finished matrix.
  kEntityUpdateRwFrame(entity);
}

void ScalePlayerPed() {
  if (!g_bPlayerScale) return;
  // The computed lift uses the same base as the other peds, so SetPedScaleHeightFactor affects the
  // player too.
  const float lift = g_bPlayerScaleFixedLift ? g_fPlayerScaleFixedLift : Lift(g_vPlayerScale.z, g_fPedScaleHeightFactor);
  ApplyEntityScale(kGetPlayerPed(), g_vPlayerScale, g_vPlayerRotation, lift);
}

void ScalePedPool() {
  if (!g_bPedScale) return;
  // The player is left out because ApplyEntityScale starts afresh each time: a second call would
  // replace what ScalePlayerPed did.
  ScalePool(PedPool(), kGetPlayerPed(), g_vPedScale, g_vPedRotation, Lift(g_vPedScale.z, g_fPedScaleHeightFactor));
}

void ScalePlayerVehicle() {
  if (!g_bPlayerCarScale) return;
  ApplyEntityScale(kGetPlayerVehicle(), g_vPlayerCarScale, g_vPlayerCarRotation,
                   Lift(g_vPlayerCarScale.z, g_fPlayerCarScaleZOffset));
}

void ScaleVehiclePool() {
  if (!g_bCarScale) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    CVector3 scale = g_vCarScale;
    for (const OneVehicleStretch& own : g_OneVehicleStretches)
      if (own.vehicle == vehicle) scale = Times(scale, own.factors);
    // The lift comes from the combined scale: a pass z of 2 and an own factor of 1.5 give 3, so
    // with base 0.6 the lift is 1.2. The hover height is added even at plain scale.
    ApplyEntityScale(vehicle, scale, g_vCarRotation, Lift(scale.z, g_fCarScaleZOffset) + g_fCarHoverHeight);
  });
}

void ScaleBuildingPool() {
  if (g_bBuildingScale) {
    ScalePool(BuildingPool(), 0, g_vBuildingScale, g_vBuildingRotation, g_fBuildingScaleZOffset);
  } else if (g_bBuildingScaleApplied) {
    // The host never refreshes a building's render matrix: give them their plain ones back once.
    ScalePool(BuildingPool(), 0, {1, 1, 1}, {0, 0, 0}, 0.0f);
  }
  // Remembers this call's state, so the restore above runs only in the first call after switching
  // off.
  g_bBuildingScaleApplied = g_bBuildingScale;
}

void ForgetOneVehicleStretchesAtRestart() { g_OneVehicleStretches.clear(); }

void ResetEntityScales() {
  for (CVector3* scale : {&g_vPlayerScale, &g_vPedScale, &g_vPlayerCarScale, &g_vCarScale, &g_vBuildingScale,
                          &g_vObjectScale, &g_vCameraScale})
    *scale = {1.0f, 1.0f, 1.0f};
  for (CVector3* rotation : {&g_vPlayerRotation, &g_vPedRotation, &g_vPlayerCarRotation, &g_vCarRotation,
                             &g_vBuildingRotation, &g_vObjectRotation, &g_vCameraRotation, &g_vCameraRelativeRotation})
    *rotation = {0.0f, 0.0f, 0.0f};
  g_OneVehicleStretches.clear();
}

namespace {

// Holds references, so writing through a returned copy changes the globals themselves.
struct PassState {
  uint8_t& on;
  CVector3& scale;
  CVector3& rotation;
};

// Whatever has no case of its own ends at the buildings' state. A new pass needs a case here and
// in ScalePassHold, or it would act on the buildings.
PassState StateOf(ScalePass pass) {
  switch (pass) {
    case ScalePass::kPlayer: return {g_bPlayerScale, g_vPlayerScale, g_vPlayerRotation};
    case ScalePass::kPeds: return {g_bPedScale, g_vPedScale, g_vPedRotation};
    case ScalePass::kPlayerCar: return {g_bPlayerCarScale, g_vPlayerCarScale, g_vPlayerCarRotation};
    case ScalePass::kCars: return {g_bCarScale, g_vCarScale, g_vCarRotation};
    case ScalePass::kBuildings: break;
  }
  return {g_bBuildingScale, g_vBuildingScale, g_vBuildingRotation};
}

}  // namespace

void SetScalePass(ScalePass pass, bool on) { StateOf(pass).on = on ? 1 : 0; }
bool IsScalePassOn(ScalePass pass) { return StateOf(pass).on != 0; }

// The global is a template argument fixed at compile time, so StateOf cannot supply it and the
// switch is repeated.
SharedHostValue<uint8_t>& ScalePassHold(ScalePass pass) {
  switch (pass) {
    case ScalePass::kPlayer: return GlobalHold<g_bPlayerScale>();
    case ScalePass::kPeds: return GlobalHold<g_bPedScale>();
    case ScalePass::kPlayerCar: return GlobalHold<g_bPlayerCarScale>();
    case ScalePass::kCars: return GlobalHold<g_bCarScale>();
    case ScalePass::kBuildings: break;
  }
  return GlobalHold<g_bBuildingScale>();
}

// Several effects in one frame compound: 2 and then 0.5 leave the scale at 1, and two mirrorings
// by -1 cancel out.
void StretchScalePass(ScalePass pass, CVector3 factors) {
  CVector3& s = StateOf(pass).scale;
  s = Times(s, factors);
}

void StretchOneVehicle(HostAddr vehicle, CVector3 factors) {
  for (OneVehicleStretch& own : g_OneVehicleStretches) {
    if (own.vehicle == vehicle) {
      own.factors = Times(own.factors, factors);
      return;
    }
  }
  g_OneVehicleStretches.push_back({vehicle, factors});
}

// Angles add up without wrapping; 350 and 20 make 370, which turns the same as 10.
void TurnScalePass(ScalePass pass, CVector3 degrees) {
  CVector3& r = StateOf(pass).rotation;
  r = {r.x + degrees.x, r.y + degrees.y, r.z + degrees.z};
}

void SetPedScaleHeightFactor(float base) { g_fPedScaleHeightFactor = base; }
void SetCarScaleZOffset(float base) { g_fCarScaleZOffset = base; }
void SetBuildingScaleZOffset(float base) { g_fBuildingScaleZOffset = base; }
void SetCarHoverHeight(float height) { g_fCarHoverHeight = height; }

void SetPlayerFixedLift(bool on, float lift) {
  g_fPlayerScaleFixedLift = lift;
  g_bPlayerScaleFixedLift = on ? 1 : 0;
}

// Either switch selects the scene-wide mode. With both on, the ground lookup decides the reference
// height.
void SetFixScaleToPlayer(bool on) { g_bFixScaleToPlayer = on ? 1 : 0; }
void SetFixScaleToGround(bool on) { g_bFixScaleToGround = on ? 1 : 0; }
