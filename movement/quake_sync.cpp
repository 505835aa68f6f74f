// After the physics: the first-person movement hands its result to the host: the player ped where the movement
// stands, hidden and proof while driven, the frame's fall damage from his health, the weapon model's lag, the
// allies warped behind him, the own rockets, the first-person view written into the host camera.
#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/script_commands.h"
#include "kit/host_entities.h"
#include "kit/host_first_person.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/host_world_effects.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "movement/quake_physics.h"

namespace {

constexpr uint8_t kProofBit = 1 << 1;  // of kEntityProofFlags
constexpr double kMaxPitch = 1.3962634015954636;  // 80 degrees
constexpr float kMouseTurn = 0.001f;              // radians per unit of mouse movement
constexpr float kStickTurn = 0.02f;               // radians per second per unit of stick
constexpr float kPedAboveFeet = 1.0f;
constexpr double kRocketInterval = 0.5;  // seconds
constexpr float kRocketAhead = 2.0f, kRocketBelowEye = 0.2f;
constexpr float kCameraParam = 0.05f;
constexpr float kAllyBehind = 2.0f, kAllySpacing = 1.5f;

void SetBits(HostField<uint8_t> field, HostAddr entity, uint8_t bits, bool on) {
  const uint8_t value = field.Read(entity);
  field.Write(entity, static_cast<uint8_t>(on ? value | bits : value & ~bits));
}

// Visible and not proof, as the host has the ped; hidden and proof while the movement drives him.
void ShowPed(HostAddr ped, bool shown) {
  SetBits(kEntityFlagsB, ped, kEntityVisible, shown);
  SetBits(kEntityFlagsB, ped, kEntityExplosionProof, !shown);
  SetBits(kEntityProofFlags, ped, kProofBit, !shown);
}

bool MayDrive(HostAddr ped) {
  const HostAddr camera = kTheCamera.Addr();
  const HostAddr pad = GetLocalPlayerPad();
  return !kCameraIsBusy(camera) && kCameraGetState(camera) == 0 && (pad == 0 || kPadDisabledControls.Read(pad) == 0) &&
         kHostBusyFlag.Read() == 0 && kPedInVehicle.Read(ped) == 0;
}

void UpdateViewMatrix() {
  const int steps = g_Quake.nQuakePhysicsSteps;
  if (g_Quake.bQuakeRocketLauncher) {
    // One frame's mouse movement counts once over the frame's sync calls.
    g_Quake.dQuakePitch +=
        kit::Read<float>(kMouseRecord + kMouseMoveY.offset) * kMouseTurn * g_Quake.fQuakeMouseSensitivity / steps;
    g_Quake.dQuakeYaw -=
        kit::Read<float>(kMouseRecord + kMouseMoveX.offset) * kMouseTurn * g_Quake.fQuakeMouseSensitivity / steps;
    if (const HostAddr pad = GetLocalPlayerPad(); pad != 0) {
      const double turn = g_Quake.dQuakeStepTime * kStickTurn * g_Quake.fQuakeRightStickSensitivity;
      g_Quake.dQuakePitch -= pad_words::Word(pad, pad_words::kLookY) * turn;
      g_Quake.dQuakeYaw -= pad_words::Word(pad, pad_words::kLookX) * turn;
    }
    g_Quake.dQuakePitch = std::clamp(g_Quake.dQuakePitch, -kMaxPitch, kMaxPitch);
    g_Quake.mQuakeView.SetRotationEuler(static_cast<float>(g_Quake.dQuakePitch), 0.0f,
                                        static_cast<float>(g_Quake.dQuakeYaw));
  } else {
    const HostAddr camera = GetCameraMatrix();
    g_Quake.mQuakeView.SetAxis(CMatrix4::kRight, kit::Read<CVector3>(camera + kMatrixRight).Negated());
    g_Quake.mQuakeView.SetAxis(CMatrix4::kForward, kit::Read<CVector3>(camera + kMatrixForward));
    g_Quake.mQuakeView.SetAxis(CMatrix4::kUp, kit::Read<CVector3>(camera + kMatrixUp));
  }
  g_Quake.mQuakeView.SetAxis(CMatrix4::kPosition,
                             VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, QuakeMovement::GetEyeOffset()}));
  if (g_Quake.nQuakeStepIndex + 1 == steps) QuakeMovement::ApplyViewPunch(g_Quake.mQuakeView);
}

// Where the ped stands: a metre above the feet. The game drowns a ped whose position is under water, so in the
// movement's water he stands with his feet on its surface; only the camera goes down with the eye.
CVector3 PedPlace() {
  CVector3 feet = g_Quake.vQuakePosition;
  if (g_Quake.bQuakeWater) feet.z = std::max(feet.z, QuakeMovement::WaterLevelAt(feet.x, feet.y));
  return VectorAdd(feet, {0.0f, 0.0f, kPedAboveFeet});
}

void WriteHostCamera() {
  const HostAddr camera = GetCameraMatrix();
  kit::Write(camera + kMatrixRight, g_Quake.mQuakeView.Axis(CMatrix4::kRight).Negated());
  kit::Write(camera + kMatrixForward, g_Quake.mQuakeView.Axis(CMatrix4::kForward));
  kit::Write(camera + kMatrixUp, g_Quake.mQuakeView.Axis(CMatrix4::kUp));
  kit::Write(camera + kMatrixPosition, g_Quake.mQuakeView.Axis(CMatrix4::kPosition));
  SyncCameraFrameMatrix();
  SetDrawnFov(g_Quake.fQuakeFov);
  const HostAddr theCamera = kTheCamera.Addr();
  if (!g_Quake.bQuakeNearClipSet) {
    g_Quake.bQuakeNearClipFlagBefore = kCameraUseNearClipScript.Read(theCamera);
    g_Quake.fQuakeNearClipBefore = kCameraNearClipScript.Read(theCamera);
  }
  kCameraSetParam(theCamera, kCameraParam);
  g_Quake.bQuakeNearClipSet = true;
}

// The host aims the player's rocket by its active sub-camera: for the shot it looks along the view; the ped
// carries the movement's speed (per 1/50 s) into the rocket.
void FireOwnRocket(HostAddr ped) {
  const CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward), up = g_Quake.mQuakeView.Axis(CMatrix4::kUp);
  CVector3 start = VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, static_cast<float>(g_Quake.dQuakeEyeHeight)});
  start.AddInPlace(VectorScale(forward, kRocketAhead));
  start.AddInPlace(VectorScale(up, -kRocketBelowEye));
  // A start inside a wall goes back to where the line from the feet meets it.
  const CVector3 low = VectorAdd(g_Quake.vQuakePosition, {0.0f, 0.0f, static_cast<float>(QuakeMovement::kStepHeight)});
  CVector3 hit{}, normal{};
  if (TraceWorldLine(low.x, low.y, low.z, start.x, start.y, start.z, &hit.x, &normal.x, nullptr))
    start = VectorAdd(hit, {0.0f, 0.0f, static_cast<float>(QuakeMovement::kStepHeight)});
  const HostAddr camera = kTheCamera.Addr();
  const HostAddr sub = kCameraSubCameras.At(camera, kCameraActiveSubCamera.Read(camera), kSubCameraSize);
  const CVector3 savedFront = kit::Read<CVector3>(kSubCameraFront.Addr(sub));
  const CVector3 savedUp = kit::Read<CVector3>(kSubCameraUp.Addr(sub));
  kit::Write(kSubCameraFront.Addr(sub), forward);
  kit::Write(kSubCameraUp.Addr(sub), up);
  kit::Write(kEntityMoveSpeed.Addr(ped), VectorScale(g_Quake.vQuakeVelocity, 1.0f / 50.0f));
  kFireProjectileAt(ped, kWeaponRocket, start.x, start.y, start.z, 1.0f);
  kit::Write(kEntityMoveSpeed.Addr(ped), CVector3{0.0f, 0.0f, 0.0f});
  kit::Write(kSubCameraUp.Addr(sub), savedUp);
  kit::Write(kSubCameraFront.Addr(sub), savedFront);
  g_Quake.dQuakeRocketTimer = 0.0;
}

}  // namespace

namespace QuakeMovement {

void ApplyViewPunch(CMatrix4& matrix) {
  if (!g_Quake.bQuakeViewPunch) return;
  constexpr float kRadians = 3.14159265358979f / 180.0f;
  CMatrix4 rotation = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  rotation.RotateEuler(g_Quake.vQuakePunchAngle.y * kRadians, g_Quake.vQuakePunchAngle.x * kRadians,
                       g_Quake.vQuakePunchAngle.z * kRadians);
  const CVector3 position = matrix.Axis(CMatrix4::kPosition);
  MatrixMultiply(matrix, matrix, rotation);
  matrix.SetAxis(CMatrix4::kPosition, position);
}

void SyncPlayerPed() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  if (!MayDrive(ped)) {
    ShowPed(ped, true);
    return;
  }
  g_Quake.bQuakeMovementApplied = 1;
  ShowPed(ped, false);
  // The frame's fall damage is taken once, by the frame's first sync call.
  if (g_Quake.dQuakeFallDamage != 0.0) {
    kPedHealth.Write(ped, static_cast<float>(kPedHealth.Read(ped) - g_Quake.dQuakeFallDamage));
    g_Quake.dQuakeFallDamage = 0.0;
  }
  ComputeViewmodelFrame();
  if (g_Quake.bQuakeWarpAllies) WarpAllies();
  if (kPedHealth.Read(ped) > 0.0f) {
    const CVector3 position = PedPlace();
    if (g_Quake.bQuakeRocketLauncher) {
      kEntityTeleport(ped, position.x, position.y, position.z);
    } else {
      kit::Write(GetEntityMatrix(ped) + kMatrixPosition, position);
      if ((kPedFlags158.Read(ped) & kPedCrouching) != 0 && !g_Quake.bQuakeCrouch) kPedFlagAction(ped);
      SetBits(kPedFlags158, ped, kPedCrouching, g_Quake.bQuakeCrouch);
      SetBits(kPedFlags15B, ped, 1 << 0, false);
      SetBits(kPedStateFlags155, ped, kPedInAir, false);
      SetBits(kPedFlags15C, ped, 1 << 4, false);
      // The host routine at 0x4B0A80 alone sees the collision bit, through the hooks the switch wrote.
      SetBits(kEntityFlags, ped, kEntityUsesCollision, false);
      g_Quake.bQuakePedCollisionHook = 1;
    }
    kit::Write(kEntityMoveSpeed.Addr(ped), CVector3{0.0f, 0.0f, 0.0f});
    kit::Write(kPedVector90.Addr(ped), CVector3{0.0f, 0.0f, 0.0f});
    const CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward);
    const float heading = std::atan2(-forward.x, forward.y);
    kPedHeadingCurrent.Write(ped, heading);
    kPedHeading.Write(ped, heading);
    kMatrixSetRotation(GetEntityMatrix(ped), 0.0f, 0.0f, heading);
    kit::Write(GetEntityMatrix(ped) + kMatrixPosition, position);
    g_Quake.vQuakePedPlacedAt = position;
  }
  g_Quake.dQuakeRocketTimer += g_Quake.dQuakeStepTime;
  if (g_Quake.bQuakeRocketLauncher && IsFirePressed() && g_Quake.dQuakeRocketTimer > kRocketInterval)
    FireOwnRocket(ped);
  UpdateViewMatrix();
  WriteHostCamera();
}

bool IsFirePressed() {
  if (GetLocalPlayerPad() == 0) return false;
  if (kMouseLeftButton.Read(kMouseRecord) != 0 && kMouseLeftButton.Read(kMouseRecordPrev) == 0) return true;
  return IsPadButtonJustPressed(kPadButtonRightTrigger);
}

void WarpAllies() {
  const HostAddr player = GetLocalPlayerPed();
  float offset = 0.0f;
  PedPool().ForEach([&](HostAddr ped) {
    if (!ScriptPedVehicleQuery(ped, player) || kPedInVehicle.Read(ped) != 0) return;
    WarpAlly(ped, offset);
    offset += kAllySpacing;
  });
}

void WarpAlly(HostAddr ped, float offset) {
  const CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward),
                 right = g_Quake.mQuakeView.Axis(CMatrix4::kRight);
  const CVector3 at{g_Quake.vQuakePosition.x - forward.x * kAllyBehind + right.x * offset,
                    g_Quake.vQuakePosition.y - forward.y * kAllyBehind + right.y * offset,
                    g_Quake.vQuakePosition.z + 1.0f + right.z * offset};
  kit::Write(GetEntityMatrix(ped) + kMatrixPosition, at);
  kit::Write(kEntityMoveSpeed.Addr(ped), CVector3{0.0f, 0.0f, 0.0f});
}

}  // namespace QuakeMovement
