// The chase camera's presets: the camera rides behind the player's vehicle, blending from a rest view to a
// speed view by the vehicle's speed.
#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "trainer/free_camera.h"

// Places the camera behind the player's vehicle, working from globals that hold a rest view and a
// fast view. The presets and the off switch change those globals through a shared hold, which is
// built on a getter and a setter for one ChaseCamView. UpdateChaseCamera eases a stored matrix
// towards the vehicle's, blends angle, position and field of view by speed, and writes the result
// to the host camera. While the chase is off or the player has no vehicle, the stored matrix
// copies the current view instead.
uint8_t g_bChaseCam = 0;
float g_fChaseCamFov = 0.0f, g_fChaseCamFovFast = 0.0f;
CVector3 g_vChaseCamOffset = {}, g_vChaseCamOffsetFast = {};
CVector3 g_vChaseCamAngle = {}, g_vChaseCamAngleFast = {};
uint8_t g_bChaseCamFullOffset = 0, g_bChaseCamFollowHeading = 0, g_bChaseCamSmoothed = 0;
CHostMatrix g_mChaseCamSmoothed;

namespace {

// Added to the preset's height in both position modes: a preset height of 2.4 becomes 1.4.
constexpr float kHeightOffset = -1.0f;
// Units per second at which the speed view has taken over.
constexpr float kFullBlendSpeed = 30.0f;
// Widens the blended field of view by a tenth, so a preset of 90 is drawn as 99.
constexpr float kFovFactor = 1.1f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

CVector3 LerpVector(const CVector3& a, const CVector3& b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Where the camera stands for one offset: along the smoothed axes in 3D, or in the horizontal plane of the
// chosen axes plus a height.
CVector3 ChasePosition(const CVector3& at, const CMatrix4& smoothed, const CMatrix4& own, const CVector3& offset) {
  // Full offset overrides the heading choice for the position: the camera follows the smoothed
  // pitch and roll too, with its height measured along the up axis.
  if (g_bChaseCamFullOffset) {
    CVector3 p = at;
    p = VectorAdd(p, VectorScale(smoothed.Axis(CMatrix4::kRight), offset.x));
    p = VectorAdd(p, VectorScale(smoothed.Axis(CMatrix4::kForward), offset.y));
    p = VectorAdd(p, VectorScale(smoothed.Axis(CMatrix4::kUp), offset.z + kHeightOffset));
    return p;
  }
  // The axes' z parts are dropped, so a tilted axis reaches less far: a forward axis whose
  // horizontal part is 0.8 long turns an offset of -5 into 4 units back.
  const CMatrix4& axes = g_bChaseCamFollowHeading ? smoothed : own;
  const CVector3 x = axes.Axis(CMatrix4::kRight), y = axes.Axis(CMatrix4::kForward);
  return {at.x + x.x * offset.x + y.x * offset.y, at.y + x.y * offset.x + y.y * offset.y, at.z + kHeightOffset + offset.z};
}

}  // namespace

const ChaseCamView kChaseCamCanyon1{1, 90.0f, 90.0f, {0, -4.0f, 2.4f}, {0, -5.011f, 2.381f}, {-10.19615f, 0, 0},
                                    {-7.991157f, 0, 0}, 1, 1, 1};
const ChaseCamView kChaseCamCanyon2{1, 79.0f, 83.0f, {0, -4.2f, 1.98f}, {0, -4.2f, 1.98f}, {-6.0f, 0, 0},
                                    {-6.0f, 0, 0}, 1, 1, 1};
// With fullOffset and followHeading both 0, this preset is placed along the camera's own axes and
// keeps the camera's heading, so the vehicle can turn without turning the view.
const ChaseCamView kChaseCamStadium1{1, 75.0f, 76.245f, {0, -5.0f, 3.645264f}, {0, -5.93f, 3.55f}, {-11.18632f, 0, 0},
                                     {-8.6f, 0, 0}, 0, 0, 1};
const ChaseCamView kChaseCamStadium2{1, 75.0f, 75.0f, {0, -4.5f, 2.545264f}, {0, -5.501f, 2.562264f},
                                     {-3.382852f, 0, 0}, {-2.69375f, 0, 0}, 1, 1, 1};

ChaseCamView GetChaseCamView() {
  return {.on = g_bChaseCam,
          .fov = g_fChaseCamFov,
          .fovFast = g_fChaseCamFovFast,
          .offset = g_vChaseCamOffset,
          .offsetFast = g_vChaseCamOffsetFast,
          .angle = g_vChaseCamAngle,
          .angleFast = g_vChaseCamAngleFast,
          .fullOffset = g_bChaseCamFullOffset,
          .followHeading = g_bChaseCamFollowHeading,
          .smoothed = g_bChaseCamSmoothed};
}

// Has to mirror GetChaseCamView field for field: one handled on a single side would be lost when a
// view is read and set back.
void SetChaseCamView(const ChaseCamView& view) {
  g_bChaseCam = view.on;
  g_fChaseCamFov = view.fov;
  g_fChaseCamFovFast = view.fovFast;
  g_vChaseCamOffset = view.offset;
  g_vChaseCamOffsetFast = view.offsetFast;
  g_vChaseCamAngle = view.angle;
  g_vChaseCamAngleFast = view.angleFast;
  g_bChaseCamFullOffset = view.fullOffset;
  g_bChaseCamFollowHeading = view.followHeading;
  g_bChaseCamSmoothed = view.smoothed;
}

SharedHostValue<ChaseCamView> g_ChaseCamHold{GetChaseCamView, SetChaseCamView};

void ApplyChaseCamCanyon1() { g_ChaseCamHold.SetOwn(kChaseCamCanyon1); }
void ApplyChaseCamCanyon2() { g_ChaseCamHold.SetOwn(kChaseCamCanyon2); }
void ApplyChaseCamStadium1() { g_ChaseCamHold.SetOwn(kChaseCamStadium1); }
void ApplyChaseCamStadium2() { g_ChaseCamHold.SetOwn(kChaseCamStadium2); }
void DisableChaseCam() {
  // Starts from the held view and clears its on flag alone, so the offsets, angles and smoothing
  // stay as they were.
  ChaseCamView own = g_ChaseCamHold.Own();
  own.on = 0;
  g_ChaseCamHold.SetOwn(own);
}

void UpdateChaseCamera() {
  const HostAddr camera = GetCameraMatrix();
  const HostAddr vehicle = g_bChaseCam && IsPlayerInVehicle() ? kGetPlayerVehicle() : 0;
  if (vehicle == 0) {
    // Switched on later, the camera starts from the current view.
    g_mChaseCamSmoothed.Assign(camera);
    return;
  }
  const float dt = static_cast<float>(GetFrameSeconds());
  // Copied before the camera is written, so the heading and axes used below are those from before
  // this update's rotation.
  const CMatrix4 own = kit::Read<CMatrix4>(camera);
  const HostAddr vehicleMatrix = kEntityMatrix.Addr(vehicle);
  if (g_bChaseCamSmoothed) {
    // The share of the gap closed this frame, about 0.033 at 60 frames per second. The clamp makes
    // a frame of half a second or longer land on the vehicle's axes instead of overshooting.
    const float t = std::clamp(dt * 2.0f, 0.0f, 1.0f);
    const CMatrix4 target = kit::Read<CMatrix4>(vehicleMatrix);
    CMatrix4 smoothed = g_mChaseCamSmoothed.Rows();
    for (int row : {CMatrix4::kRight, CMatrix4::kForward, CMatrix4::kUp})
      smoothed.SetAxis(row, LerpVector(smoothed.Axis(row), target.Axis(row), t));
    // Stores the three axis rows, 16 bytes apart. The stored position is left alone because the
    // camera's place is worked out from the vehicle's position.
    for (int row : {CMatrix4::kRight, CMatrix4::kForward, CMatrix4::kUp})
      kit::Write(g_mChaseCamSmoothed.Addr() + static_cast<uint32_t>(row) * 16, smoothed.Axis(row));
  } else {
    g_mChaseCamSmoothed.Assign(vehicleMatrix);
  }
  const CMatrix4 smoothed = g_mChaseCamSmoothed.Rows();

  const float heading = HeadingOf(smoothed.Axis(CMatrix4::kForward)) / kRadiansPerDegree;
  const CVector3 speed = kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle));
  // Move speed is in units per 1/50 s.
  const float s = std::clamp(speed.Magnitude() * 50.0f / kFullBlendSpeed, 0.0f, 1.0f);
  // The heading is added to both ends, so the blend leaves it unchanged. At a move speed of 0.3,
  // or 15 units per second, s is 0.5 and Canyon1's pitch is about -9.09 degrees.
  CVector3 angle = LerpVector(VectorAdd({0, 0, heading}, g_vChaseCamAngle), VectorAdd({0, 0, heading}, g_vChaseCamAngleFast), s);
  // Replaces the whole z angle, including any the preset added.
  if (!g_bChaseCamFollowHeading) angle.z = HeadingOf(own.Axis(CMatrix4::kForward)) / kRadiansPerDegree;
  // Comes before the right row is negated below, since that flip has to act on the axes set here.
  kMatrixSetRotation(camera, angle.x * kRadiansPerDegree, angle.y * kRadiansPerDegree, angle.z * kRadiansPerDegree);

  const CVector3 at = GetEntityPosition(vehicle);
  const CVector3 rest = ChasePosition(at, smoothed, own, g_vChaseCamOffset);
  const CVector3 fast = ChasePosition(at, smoothed, own, g_vChaseCamOffsetFast);
  kit::Write(camera + kMatrixPosition, LerpVector(rest, fast, s));
  SetDrawnFov(Lerp(g_fChaseCamFov, g_fChaseCamFovFast, s) * kFovFactor);
  // The host camera's right row points to the viewer's left.
  kit::Write(camera + kMatrixRight, kit::Read<CVector3>(camera + kMatrixRight).Negated());
}
