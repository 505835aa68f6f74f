// The top-down camera: straight down on the player (or up at him with "Bottom Up"), leading a vehicle by its
// smoothed speed and rising with it.
#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "trainer/free_camera.h"

uint8_t g_bTopDownCamera = 0;
uint8_t g_bTopDownCameraBottomUp = 0;
uint8_t g_bTopDownCameraDynamicAngle = 0;
float g_fTopDownCamSpeedFactor = 0.0f;

namespace {

constexpr float kFov = 70.0f;
constexpr float kLead = 18.0f;
// How much of the player's own place the camera keeps against the lead point: 0.8 to the 4th.
constexpr float kPlaceWeight = 0.8f * 0.8f * 0.8f * 0.8f;
constexpr float kSmoothing = 0.895f;

// The vehicle's speed along its planar heading: up to 1 at 0.9 units a step forward, down to -0.5 reversing.
float TargetSpeedFactor(HostAddr vehicle, const CVector3& forward) {
  static HostBuffer<CVector3> heading;
  *heading = {forward.x, forward.y, 0.0f};
  kVectorNormalise(heading.Addr());
  CVector3 n = *heading;
  const float planar = n.Magnitude2D();
  if (planar != 0.0f) n = VectorScale(n, 1.0f / planar);
  const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  const float e = speed.x * n.x, g = speed.y * n.y;
  const float m = std::sqrt(e * e + g * g);
  return e + g > 0.0f ? std::min(m / 0.9f, 1.0f) : -std::min(m / 1.8f, 0.5f);
}

void PlaceTopDownCamera(const CVector3& forward, const CVector3& at, float k) {
  const HostAddr camera = GetCameraMatrix();
  SetDrawnFov(kFov);
  const CVector3 look = VectorAdd(at, {kLead * forward.x * k, kLead * forward.y * k, 0.0f});
  const CVector3 place = VectorAdd(VectorScale(look, 1.0f - kPlaceWeight), VectorScale(at, kPlaceWeight));
  const float height = (40.0f * k + 30.0f) * (g_bTopDownCameraBottomUp ? -0.8f : 0.8f);
  const float heading = HeadingOf(kit::Read<CVector3>(camera + kMatrixForward));
  // The host camera's right row points to the viewer's left.
  const float side = g_bTopDownCameraBottomUp ? 1.0f : -1.0f;
  kit::Write(camera + kMatrixRight, CVector3{side, 0.0f, 0.0f});
  kit::Write(camera + kMatrixForward, CVector3{0.0f, 0.0f, side});
  kit::Write(camera + kMatrixUp, CVector3{0.0f, 1.0f, 0.0f});
  if (g_bTopDownCameraDynamicAngle) kMatrixRotate(camera, 0.0f, 0.0f, heading);
  kit::Write(camera + kMatrixPosition, VectorAdd(place, {0.0f, 0.0f, height}));
}

}  // namespace

void UpdateTopDownCamera() {
  const HostAddr entity = kGetPlayerEntity();
  if (entity == 0) return;
  const CVector3 forward = kit::Read<CVector3>(kEntityMatrix.Addr(entity) + kMatrixForward);
  const CVector3 at = GetEntityPosition(entity);
  if ((kEntityTypeStatus.Read(entity) & 0x07) == kEntityTypeVehicle) {
    g_fTopDownCamSpeedFactor = kSmoothing * g_fTopDownCamSpeedFactor + (1.0f - kSmoothing) * TargetSpeedFactor(entity, forward);
  } else {
    g_fTopDownCamSpeedFactor = 0.0f;
  }
  PlaceTopDownCamera(forward, at, g_fTopDownCamSpeedFactor);
}

void SetTopDownCamera(bool on) { g_bTopDownCamera = on ? 1 : 0; }
void SetTopDownCameraBottomUp(bool on) { g_bTopDownCameraBottomUp = on ? 1 : 0; }
