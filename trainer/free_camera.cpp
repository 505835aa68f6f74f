/*
 * Flies a camera from the keyboard and mouse by writing its position, and optionally its rotation,
 * into the host camera's matrix. UpdateFreeCamera does a whole step: speed from the keys,
 * rotation, movement along the resulting axes, then the write and the sync. The remaining
 * functions turn the camera matrix directly or adjust the globals that hold the camera scale and
 * its rotations.
 */
#include "trainer/free_camera.h"

#include <cmath>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"

CVector3 g_vFreeCamPosition = {0.0f, 0.0f, 0.0f};
uint8_t g_bFreeCamera = 0;
float g_fFreeCamFov = 45.0f;
CVector3 g_vFreeCamMouseRotation = {0.0f, 0.0f, 0.0f};
float g_fFreeCamSpeed = 0.1f;
uint8_t g_bFreeCamSpeedIncrease = 1;
float g_fFreeCamSpeedStatic = 1.0f;
uint8_t g_bFreeCamCustomMouseRot = 0;

uint8_t g_bCameraScale = 0;
CVector3 g_vCameraScale = {1.0f, 1.0f, 1.0f};
CVector3 g_vCameraRotation = {0.0f, 0.0f, 0.0f};
CVector3 g_vCameraRelativeRotation = {0.0f, 0.0f, 0.0f};

namespace {

constexpr float kRestSpeed = 0.1f, kSpeedGrowth = 5.0f, kMouseTurn = 0.001f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

}  // namespace

void UpdateFreeCamera() {
  const float dt = static_cast<float>(GetFrameSeconds());
  const bool up = IsKeyDown(g_nKeyFreeCamUp, true), down = IsKeyDown(g_nKeyFreeCamDn, true);
  const bool forward = IsKeyDown(g_nKeyFreeCamForward, true), back = IsKeyDown(g_nKeyFreeCamBack, true);
  const bool left = IsKeyDown(g_nKeyFreeCamLeft, true), right = IsKeyDown(g_nKeyFreeCamRight, true);
  // Growth compounds: with dt = 0.02 each step multiplies the speed by 1.1, so 0.1 becomes 0.11,
  // and about 11.7 after a second. The order matters: releasing all keys drops it back to 0.1, and
  // the static speed, when chosen, overrides both.
  g_fFreeCamSpeed *= kSpeedGrowth * dt + 1.0f;
  if (!(up || down || forward || back || left || right)) g_fFreeCamSpeed = kRestSpeed;
  if (!g_bFreeCamSpeedIncrease) g_fFreeCamSpeed = g_fFreeCamSpeedStatic;
  const float step = dt * g_fFreeCamSpeed;

  CVector3& position = g_vFreeCamPosition;
  if (up) position.z += step;
  if (down) position.z -= step;

  const HostAddr camera = GetCameraMatrix();
  if (g_bFreeCamCustomMouseRot) {
    CVector3& r = g_vFreeCamMouseRotation;
    // The angles accumulate without a limit; 100 counts of mouse movement turn by 0.1 radian. Only
    // y is held in degrees, hence its conversion below.
    r.x += kMouseMoveY.Read(kMouseRecord) * kMouseTurn;
    r.z -= kMouseMoveX.Read(kMouseRecord) * kMouseTurn;
    kMatrixSetRotation(camera, r.x, r.y * kRadiansPerDegree, r.z);
    // The host camera's right row points to the viewer's left.
    CVector3 side = kit::Read<CVector3>(camera + kMatrixRight);
    side.x = -side.x;
    side.y = -side.y;
    kit::Write(camera + kMatrixRight, side);
  }
  // Read after the mouse rotation, so that movement follows the new view. The right row points to
  // the viewer's left, which is why left adds it and right subtracts it.
  const CMatrix4 axes = kit::Read<CMatrix4>(camera);
  const CVector3 ahead = VectorScale(axes.Axis(CMatrix4::kForward), step);
  const CVector3 aside = VectorScale(axes.Axis(CMatrix4::kRight), step);
  if (back) position = VectorSub(position, ahead);
  if (forward) position = VectorAdd(position, ahead);
  if (left) position = VectorAdd(position, aside);
  if (right) position = VectorSub(position, aside);

  SetDrawnFov(g_fFreeCamFov);
  // The position goes in before the sync, so that the sync comes after every change to the matrix.
  kit::Write(camera + kMatrixPosition, position);
  SyncCameraFrameMatrix();
}

void TurnCamera(float x, float y, float z) {
  static HostBuffer<CMatrix4> rotation;
  kMatrixSetRotation(rotation.Addr(), x, y, z);
  const HostAddr camera = GetCameraMatrix();
  CMatrix4 turned;
  MatrixMultiply(turned, kit::Read<CMatrix4>(camera), *rotation);
  // Only the three axis rows, 16 bytes each, are copied back; the product's position row is
  // dropped.
  for (int row : {CMatrix4::kRight, CMatrix4::kForward, CMatrix4::kUp})
    kit::Write(camera + static_cast<uint32_t>(row) * 16, turned.Axis(row));
}

// Height is ignored. Facing +x gives atan2(-1, 0), about -1.57, and facing -x gives +1.57.
float HeadingOf(const CVector3& forward) { return std::atan2(-forward.x, forward.y); }

void SetFreeCamSpeedStatic(float speed) { g_fFreeCamSpeedStatic = speed; }

void SetCameraScale(bool on) { g_bCameraScale = on ? 1 : 0; }

// Factors multiply what is already there: two calls with 2 on an axis scaled 1 leave it at 4, and
// a factor of 1 changes nothing.
void StretchCameraScale(CVector3 factors) {
  CVector3& s = g_vCameraScale;
  s = {s.x * factors.x, s.y * factors.y, s.z * factors.z};
}

// Degrees add up over calls and are not wrapped at 360.
void TurnCameraScale(CVector3 degrees) {
  CVector3& r = g_vCameraRotation;
  r = {r.x + degrees.x, r.y + degrees.y, r.z + degrees.z};
}

void TurnCameraRelative(CVector3 degrees) {
  CVector3& r = g_vCameraRelativeRotation;
  r = {r.x + degrees.x, r.y + degrees.y, r.z + degrees.z};
}
