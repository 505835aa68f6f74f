// The first-person movement's frame and its physics sub-steps.
#include "movement/quake_physics.h"

#include <algorithm>
#include <cmath>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_first_person.h"
#include "kit/host_world.h"
#include "kit/virtual_keys.h"

CVector3 g_vQuakePosition = {0.0f, 0.0f, 10.0f};
bool g_bQuakeInAir = false;
bool g_bQuakeCrouch = false;
bool g_bQuakeSprint = false;
double g_dQuakeCrouchFraction = 0.0;
bool g_bQuakeFullyCrouched = false;
double g_dQuakeJumpCooldown = 0.0;
bool g_bQuakeJumpPressed = false;
float g_fQuakeForwardMove = 0.0f, g_fQuakeSideMove = 0.0f;
float g_fQuakeSpeedFactor = 1.0f;
float g_fQuakeMaxSpeed = static_cast<float>(InchesToMetres(190));
double g_dQuakeEyeHeight = 1.8;
double g_dQuakeStepTime = 1.0;
double g_dQuakeMovementClock = 0.0;
int32_t g_nQuakeStepIndex = 0;
float g_fQuakeBobOffset = 0.0f;
CVector3 g_vQuakeBobVelocity = {0.0f, 0.0f, 0.0f};
double g_dQuakeFallDamage = 0.0;
bool g_bQuakePlayerAlive = true;
HostAddr g_pQuakeAttachedEntity = 0;
CMatrix4 g_mQuakeReferenceFrame = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // the world's
CMatrix4 g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
CVector3 g_vQuakeReferenceVelocity = {0.0f, 0.0f, 0.0f};
CMatrix4 g_mQuakeView = g_mQuakeReferenceFrame;

namespace {

constexpr CMatrix4 kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The world as a reference frame: no rotation, no position, no velocity.
struct CQuakeWorldFrame {
  CMatrix4 matrix;
  CVector3 velocity;
};
CQuakeWorldFrame g_WorldFrame = {kIdentity, {0.0f, 0.0f, 0.0f}};

bool g_bLastJumpHeld = false;
double g_dIdleTimer = 0.0;
bool g_bFirstSubStep = true;
bool g_abInsideExplosion[kExplosionRecords] = {};

constexpr double kEyeHeightStanding = 1.8;  // before the crouch offset of each move
constexpr double kEyeHeightDead = 0.4;
constexpr double kCrouchDownSeconds = 0.4, kStandUpSeconds = 0.2;
constexpr double kCrouchOffsetShare = 0.46875;  // of the eye's base height
constexpr float kInputDeadZone = 0.1f;
constexpr float kCrouchedSpeedFactor = 1.0f / 3.0f;
constexpr double kLeaveGroundSpeed = InchesToMetres(140);
constexpr double kSwimUpSpeed = InchesToMetres(100);
constexpr double kSinkSpeed = InchesToMetres(60);
constexpr double kIdleVehicleSeconds = 0.5;
constexpr float kVehicleSpeedPerSecond = 50.0f;  // host move speeds are per 1/50 s
constexpr float kVoidHeight = -100.0f;
constexpr float kGroundSearchHeight = 2000.0f;
constexpr float kMinExplosionDistance = 0.01f;
constexpr int kVkNoclip = 'V';

// The view's rotation with `position` as its origin.
CMatrix4 ViewAt(const CVector3& position) {
  CMatrix4 m = g_mQuakeView;
  m.SetAxis(CMatrix4::kPosition, position);
  m.m[3][3] = 1.0f;
  return m;
}

CVector3 Level(CVector3 v) {
  v.z = 0.0f;
  return v;
}

// A zero vector normalises to (1, 0, 0) with length 0.
float NormaliseGetLength(CVector3& v) {
  const float length = v.Magnitude();
  if (length == 0.0f) {
    v = {1.0f, 0.0f, 0.0f};
    return 0.0f;
  }
  v.DivideInPlace(length);
  return length;
}

// The wish direction and speed of a wish velocity, capped at the max speed.
float WishDirection(CVector3 wishVelocity, CVector3& direction) {
  direction = wishVelocity;
  float wishSpeed = NormaliseGetLength(direction);
  if (wishSpeed != 0.0f && wishSpeed > g_fQuakeMaxSpeed) wishSpeed = g_fQuakeMaxSpeed;
  return wishSpeed;
}

bool IsExplosionKind(int32_t kind) { return kind == 0 || (kind >= 2 && kind <= 8); }

void DetachForNoclip() {
  g_pQuakeAttachedEntity = 0;
  g_mQuakeReferenceFrame = g_WorldFrame.matrix;
  g_vQuakeReferenceVelocity = g_WorldFrame.velocity;
  g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
}

void SwimUp() { g_vQuakeVelocity.z = static_cast<float>(kSwimUpSpeed); }

void UpdateCrouch() {
  const double old = g_dQuakeCrouchFraction;
  if (g_bQuakeCrouch && old < 1.0) {
    if (g_bQuakeInAir) {
      g_dQuakeCrouchFraction = 1.0;
      g_vQuakePosition.z += static_cast<float>((1.0 - old) * QuakeMovement::GetCrouchOffset());
    } else {
      g_dQuakeCrouchFraction += g_dQuakeStepTime / kCrouchDownSeconds;
      if (g_bQuakeFullyCrouched) g_dQuakeCrouchFraction = 1.0;
    }
  } else if (!g_bQuakeCrouch && old > 0.0) {
    g_dQuakeCrouchFraction -= g_dQuakeStepTime / kStandUpSeconds;
    if (g_bQuakeInAir)
      g_vQuakePosition.z -= static_cast<float>(g_dQuakeStepTime / kStandUpSeconds * QuakeMovement::kEyeBaseHeight * kCrouchOffsetShare);
  }
  g_dQuakeCrouchFraction = std::clamp(g_dQuakeCrouchFraction, 0.0, 1.0);
}

}  // namespace

namespace QuakeMovement {

// ---- inputs ----

float GetForwardInput() {
  const HostAddr pad = GetLocalPlayerPad();
  return pad != 0 ? -static_cast<float>(kPadAxisJ(pad)) / 127.0f : 0.0f;
}

float GetSideInput() {
  const HostAddr pad = GetLocalPlayerPad();
  return pad != 0 ? static_cast<float>(kPadAxisI(pad)) / 127.0f : 0.0f;
}

bool IsJumpHeld() { return IsPadButtonDown(kPadButtonLeftTrigger) || g_bQuakeJumpHeld; }
bool IsSprintHeld() { return IsPadButtonDown(kPadButtonRightShoulder) || g_bQuakePadButtonK; }
bool IsCrouchHeld() { return IsKeyDown(kVkLeftControl, true); }

bool IsPlayerDead() {
  const HostAddr ped = GetLocalPlayerPed();
  return ped != 0 && kPedHealth.Read(ped) <= 0.0f;
}

// ---- derived while moving ----

float GetWishSpeed() {
  const float speed = g_bQuakeSprint ? GetSprintSpeed() : GetMoveSpeed();
  if (g_bQuakeFullyCrouched && !IsWaistInWater()) return std::min(speed, GetMoveSpeed());
  return speed;
}

float GetHullHeight() { return static_cast<float>(g_bQuakeCrouch ? kCrouchedHullHeight : kStandingHullHeight); }
float GetEyeOffset() { return static_cast<float>(g_bQuakeInAir ? g_dQuakeEyeHeight : g_dQuakeEyeHeight + g_fQuakeBobOffset); }
double SmoothStep(double x) { return 3 * x * x - 2 * x * x * x; }
double GetCrouchOffset() { return kEyeBaseHeight * kCrouchOffsetShare * (1.0 - SmoothStep(1.0 - g_dQuakeCrouchFraction)); }

// ---- the frame ----

void Update() {
  ClampSettings();
  g_WorldFrame = {kIdentity, {0.0f, 0.0f, 0.0f}};
  const bool wasApplied = g_bQuakeMovementApplied;
  g_bQuakeMovementApplied = 0;
  g_bQuakePlayerAlive = true;
  RestorePedCollisionFlag();
  if (g_bQuakeMovementEnabled && !g_bQuakeMovementSuspended) {
    const int steps = g_nQuakePhysicsSteps;
    g_dQuakeStepTime = GetFrameSeconds() / steps;
    g_bQuakeJumpPressed = g_bQuakeAutoHop ? IsJumpHeld() : IsJumpHeld() && !g_bLastJumpHeld;
    if (wasApplied) {
      for (int i = 0; i < steps; ++i) {
        g_nQuakeStepIndex = i;
        DecayPunch();
        if (g_bQuakeNoclip) RunNoclipStep();
        else RunPhysicsStep();
        g_fQuakeBobOffset = CalcBob();
      }
      g_dQuakeMovementClock += GetFrameSeconds();
    } else {
      TrackPlayerWhileIdle();
    }
    g_bLastJumpHeld = IsJumpHeld();
    g_bQuakePlayerAlive = !IsPlayerDead();
    if (!g_bQuakeFallDamage || g_dQuakeFallDamage < 0.0) g_dQuakeFallDamage = 0.0;
    for (int i = 0; i < steps; ++i) {
      g_nQuakeStepIndex = i;
      SyncPlayerPed();
    }
    g_dQuakeFallDamage = 0.0;
    if (g_bQuakeMovementApplied && g_bQuakeNoclipKey) {
      g_bRawKeyQuery = 1;
      const bool noclipKey = IsKeyJustPressed(kVkNoclip, true);
      g_bRawKeyQuery = 0;
      if (noclipKey) g_bQuakeNoclip = !g_bQuakeNoclip;
    }
  } else {
    TrackPlayerWhileIdle();
  }
  g_bQuakeMovementSuspended = 0;
  FinishFrame();
}

void TrackPlayerWhileIdle() {
  g_dIdleTimer += GetFrameSeconds();
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  g_vQuakePosition = kit::Read<CVector3>(GetEntityMatrix(ped) + kMatrixPosition);
  if (kPedInVehicle.Read(ped) != 0) g_dIdleTimer = 0.0;
  if (g_dIdleTimer < kIdleVehicleSeconds) {
    // Just out of a vehicle: carry on at its speed, from the seat's height.
    if (const HostAddr vehicle = GetControlledVehicle(); vehicle != 0) {
      g_vQuakeVelocity = VectorScale(kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle)), kVehicleSpeedPerSecond);
      g_vQuakePosition.z += 1.0f;
    }
  } else {
    // The ped stands a metre above the feet.
    g_vQuakePosition.z -= 1.0f;
    g_vQuakeVelocity = {0.0f, 0.0f, 0.0f};
  }
}

void ResetRun() {
  g_bFirstSubStep = true;
  for (bool& inside : g_abInsideExplosion) inside = false;
  DetachReference();
  g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
}

void RunPhysicsStep() {
  const HostAddr attachedBefore = g_pQuakeAttachedEntity;
  if (g_pQuakeAttachedEntity == 0) {
    g_mQuakeReferenceFrame = g_WorldFrame.matrix;
    if (g_bFirstSubStep) g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
    g_vQuakeReferenceVelocity = g_WorldFrame.velocity;
  } else {
    UpdateAttachedReference();
  }
  const bool firstSubStep = g_bFirstSubStep;
  g_bFirstSubStep = false;
  // Carried by the reference frame's movement since the last sub-step.
  g_vQuakePosition.AddInPlace(VectorSub(g_mQuakeReferenceFrame.Axis(CMatrix4::kPosition),
                                        g_mQuakePrevReferenceFrame.Axis(CMatrix4::kPosition)));
  CMatrix4 inverse, local;
  MatrixInvertRigid(g_mQuakeReferenceFrame, inverse);
  MatrixMultiply(local, inverse, ViewAt(g_vQuakePosition));
  g_vQuakePosition = local.Axis(CMatrix4::kPosition);
  g_vQuakeVelocity = VectorSub(g_vQuakeVelocity, g_vQuakeReferenceVelocity);
  g_vQuakeBobVelocity = g_vQuakeVelocity;
  PlayerMove();
  CMatrix4 world;
  MatrixMultiply(world, g_mQuakeReferenceFrame, ViewAt(g_vQuakePosition));
  g_vQuakePosition = world.Axis(CMatrix4::kPosition);
  ApplyExplosionPushes(firstSubStep);
  if (!IsWaistInWater()) AddGravity(1.0f);
  RecoverFromVoid();
  CategorizePosition();
  g_vQuakeVelocity.AddInPlace(g_vQuakeReferenceVelocity);
  g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
  // A new reference frame starts carrying from where it stands now.
  if (g_pQuakeAttachedEntity != attachedBefore) g_mQuakePrevReferenceFrame = g_mQuakeReferenceFrame;
}

void BuildMoveInputs() {
  if (!g_bQuakeNoclip) {
    g_fQuakeMaxSpeed = GetWishSpeed();
    g_fQuakeSpeedFactor = g_bQuakeFullyCrouched && !g_bQuakeInAir ? kCrouchedSpeedFactor : 1.0f;
  }
  float forward = GetForwardInput(), side = GetSideInput();
  if (std::fabs(forward) < kInputDeadZone) forward = 0.0f;
  if (std::fabs(side) < kInputDeadZone) side = 0.0f;
  g_fQuakeForwardMove = forward * g_fQuakeMaxSpeed * g_fQuakeSpeedFactor;
  g_fQuakeSideMove = side * g_fQuakeMaxSpeed * g_fQuakeSpeedFactor;
}

void PlayerMove() {
  BuildMoveInputs();
  if (IsPlayerDead()) {
    g_fQuakeForwardMove = g_fQuakeSideMove = 0.0f;
    g_bQuakeSprint = g_bQuakeCrouch = false;
    g_dQuakeEyeHeight = kEyeHeightDead;
  } else {
    if (g_dQuakeCrouchFraction > 0.99) g_bQuakeFullyCrouched = true;
    if (g_dQuakeCrouchFraction < 0.01) g_bQuakeFullyCrouched = false;
    // Fully crouched, a sprint key is let go of; a walk key (sprint below move speed) stays usable.
    if (g_dQuakeCrouchFraction > 0.99 && !g_bQuakeInAir && GetSprintSpeed() > GetMoveSpeed()) g_bQuakeSprint = false;
    if (g_dQuakeJumpCooldown > 0.0) g_dQuakeJumpCooldown -= g_dQuakeStepTime;
    if (g_dQuakeJumpCooldown <= 0.0) g_dQuakeJumpCooldown = 0.0;
    g_dQuakeEyeHeight = kEyeHeightStanding;
    if (!g_bQuakeInAir && g_bQuakeJumpPressed && !IsWaistInWater()) {
      if (GetJumpSpeed() > g_vQuakeVelocity.z) {
        Jump();
        g_dQuakeJumpCooldown = kJumpCooldown;
      }
      g_bQuakeInAir = true;
      DetachReference();
    }
    UpdateCrouch();
    g_dQuakeEyeHeight = kEyeBaseHeight - GetCrouchOffset();
    if (!IsSprintHeld()) g_bQuakeSprint = false;
    else if (!g_bQuakeInAir || g_dQuakeJumpCooldown < 0.01) g_bQuakeSprint = true;
    if (IsCrouchHeld()) g_bQuakeCrouch = true;
    else if (CanStandUp()) g_bQuakeCrouch = false;
    if (!g_bQuakeInAir && g_vQuakeVelocity.z > kLeaveGroundSpeed) g_bQuakeInAir = true;
  }
  if (IsWaistInWater()) {
    g_bQuakeInAir = true;
    AddGravity(0.5f);
    if (IsJumpHeld()) SwimUp();
    WaterMove();
  } else if (g_bQuakeInAir) {
    AirMove();
  } else {
    WalkMove(g_fSvAccelerate);
  }
  UpdateStepSound(g_vQuakeVelocity);
}

void WalkMove(float accelerate) {
  Friction();
  CVector3 forward = g_mQuakeView.Axis(CMatrix4::kForward), right = g_mQuakeView.Axis(CMatrix4::kRight);
  if (!g_bQuakeNoclip) {
    forward.z = 0.0f;
    right.z = 0.0f;
  }
  NormaliseGetLength(forward);
  NormaliseGetLength(right);
  CVector3 wishVelocity = VectorAdd(VectorScale(forward, g_fQuakeForwardMove), VectorScale(right, g_fQuakeSideMove));
  if (!g_bQuakeNoclip) wishVelocity.z = 0.0f;
  CVector3 direction;
  const float wishSpeed = WishDirection(wishVelocity, direction);
  Accelerate(direction, wishSpeed, accelerate);
}

void Accelerate(CVector3 wishDirection, float wishSpeed, float accelerate) {
  const float length = wishDirection.Magnitude();
  if (length > 0.001f) wishDirection.DivideInPlace(length);
  else wishDirection = {0.0f, 0.0f, 0.0f};
  if (length < 1.0f) wishSpeed *= length;
  const float addSpeed = wishSpeed - VectorDot(g_vQuakeVelocity, wishDirection);
  if (addSpeed <= 0.0f) return;
  const float accelSpeed = std::min(static_cast<float>(accelerate * g_dQuakeStepTime * wishSpeed * kSurfaceFriction), addSpeed);
  g_vQuakeVelocity.AddInPlace(VectorScale(wishDirection, accelSpeed));
}

void Friction() {
  const float speed = g_vQuakeVelocity.Magnitude();
  if (speed < InchesToMetres(0.1)) return;
  const double drop = g_fSvFriction * kSurfaceFriction * std::max<double>(speed, kStopSpeed) * g_dQuakeStepTime;
  const float newSpeed = static_cast<float>(std::max(speed - drop, 0.0));
  if (newSpeed != speed) g_vQuakeVelocity.ScaleInPlace(newSpeed / speed);
}

void AirMove() {
  CVector3 forward = Level(g_mQuakeView.Axis(CMatrix4::kForward)), right = Level(g_mQuakeView.Axis(CMatrix4::kRight));
  NormaliseGetLength(forward);
  NormaliseGetLength(right);
  const CVector3 wishVelocity =
      Level(VectorAdd(VectorScale(forward, g_fQuakeForwardMove), VectorScale(right, g_fQuakeSideMove)));
  CVector3 direction;
  const float wishSpeed = WishDirection(wishVelocity, direction);
  AirAccelerate(direction, wishSpeed, g_fSvAirAccelerate);
}

// The add-speed test takes at most the air cap, the push the whole wish speed: turning in the air gains speed
// while a straight push never adds more than the cap.
void AirAccelerate(CVector3 wishDirection, float wishSpeed, float accelerate) {
  const float capped = std::min(wishSpeed, GetAirSpeedCap());
  const float addSpeed = capped - VectorDot(g_vQuakeVelocity, wishDirection);
  if (addSpeed <= 0.0f) return;
  const float accelSpeed = std::min(static_cast<float>(accelerate * wishSpeed * g_dQuakeStepTime * kSurfaceFriction), addSpeed);
  g_vQuakeVelocity.AddInPlace(VectorScale(wishDirection, accelSpeed));
}

void WaterMove() {
  const CVector3 forward = g_mQuakeView.Axis(CMatrix4::kForward), right = g_mQuakeView.Axis(CMatrix4::kRight);
  CVector3 wishVelocity = VectorAdd(VectorScale(forward, g_fQuakeForwardMove), VectorScale(right, g_fQuakeSideMove));
  if (IsJumpHeld()) wishVelocity.z += g_fQuakeMaxSpeed;
  else if (g_fQuakeForwardMove != 0.0f || g_fQuakeSideMove != 0.0f)
    wishVelocity.z += std::clamp(g_fQuakeForwardMove * forward.z * 2.0f, 0.0f, g_fQuakeMaxSpeed);
  else
    wishVelocity.z -= static_cast<float>(kSinkSpeed);
  CVector3 direction = wishVelocity;
  float wishSpeed = NormaliseGetLength(direction);
  if (wishSpeed > g_fQuakeMaxSpeed) {
    wishVelocity.ScaleInPlace(g_fQuakeMaxSpeed / wishSpeed);
    wishSpeed = g_fQuakeMaxSpeed;
  }
  wishSpeed *= 0.8f;
  const float speed = g_vQuakeVelocity.Magnitude();
  float newSpeed = 0.0f;
  if (speed != 0.0f) {
    newSpeed = static_cast<float>(speed - speed * g_dQuakeStepTime * g_fSvFriction * kSurfaceFriction);
    g_vQuakeVelocity.ScaleInPlace(newSpeed / speed);
  }
  const float addSpeed = wishSpeed - newSpeed;
  if (wishSpeed < 0.1f || addSpeed <= 0.0f) return;
  direction = wishVelocity;
  NormaliseGetLength(direction);
  const float accelSpeed = std::min(static_cast<float>(g_fSvAccelerate * wishSpeed * g_dQuakeStepTime * kSurfaceFriction), addSpeed);
  g_vQuakeVelocity.AddInPlace(VectorScale(direction, accelSpeed));
}

void Jump() {
  PlayFootstep(1.0f, kFootstepSurfaceStep);
  g_vQuakeVelocity.z = GetJumpSpeed();
  if (g_nQuakeJumpMode == 0) return;
  CVector3 forward = Level(g_mQuakeView.Axis(CMatrix4::kForward));
  NormaliseGetLength(forward);
  const float share = g_bQuakeSprint || g_bQuakeCrouch ? 0.1f : 0.5f;
  if (g_nQuakeJumpMode == 1) {
    g_vQuakeVelocity.x += forward.x * g_fQuakeForwardMove * share;
    g_vQuakeVelocity.y += forward.y * g_fQuakeForwardMove * share;
    return;
  }
  float boost = std::fabs(g_fQuakeForwardMove * share);
  const float limit = g_fQuakeMaxSpeed * share + g_fQuakeMaxSpeed;
  const float horizontal = g_vQuakeVelocity.Magnitude2D();
  if (horizontal + boost > limit) boost -= horizontal + boost - limit;
  if (g_fQuakeForwardMove < 0.0f) boost = -boost;
  const CVector3 boosted = VectorAdd(g_vQuakeVelocity, VectorScale(forward, boost));
  if (g_nQuakeJumpMode == 3 && boosted.Magnitude() < g_vQuakeVelocity.Magnitude()) return;
  g_vQuakeVelocity = boosted;
}

void RunNoclipStep() {
  DetachForNoclip();
  g_bQuakeCrouch = false;
  g_bQuakeInAir = true;
  g_fQuakeSpeedFactor = 1.0f;
  g_fQuakeMaxSpeed = static_cast<float>(kNoclipSpeed * (IsSprintHeld() ? 2.0 : 1.0));
  BuildMoveInputs();
  WalkMove(static_cast<float>(kNoclipAccelerate));
  g_vQuakeBobVelocity = g_vQuakeVelocity;
  g_vQuakePosition.AddInPlace(VectorScale(g_vQuakeVelocity, static_cast<float>(g_dQuakeStepTime)));
}

void AddGravity(float factor) { g_vQuakeVelocity.z -= static_cast<float>(GetGravity() * g_dQuakeStepTime * factor); }

void ApplyExplosionPushes(bool firstCall) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  if (firstCall)
    for (bool& inside : g_abInsideExplosion) inside = false;
  const CVector3 pedPosition = kit::Read<CVector3>(GetEntityMatrix(ped) + kMatrixPosition);
  for (uint32_t j = 0; j < kExplosionRecords; ++j) {
    const HostAddr record = kExplosionTable.Addr() + j * kExplosionRecordSize;
    bool inside = false;
    if (IsExplosionKind(kExplosionKind.Read(record)) && kExplosionActive.Read(record) != 0) {
      const CVector3 towards = VectorSub(kit::Read<CVector3>(kExplosionPosition.Addr(record)), pedPosition);
      const float radius = kExplosionRadius.Read(record);
      const float distance = towards.Magnitude();
      inside = distance < radius;
      if (inside && !g_abInsideExplosion[j]) {
        const float push = std::min((radius - distance) * 2.0f / radius, 1.0f);
        g_vQuakeVelocity = VectorSub(g_vQuakeVelocity, VectorScale(towards, g_fQuakeExplosionPower * push /
                                                                              std::max(distance, kMinExplosionDistance)));
      }
    }
    g_abInsideExplosion[j] = inside;
  }
}

void RecoverFromVoid() {
  if (g_vQuakePosition.z >= kVoidHeight) return;
  g_vQuakePosition.z = ScriptGetGroundZ(g_vQuakePosition.x, g_vQuakePosition.y, kGroundSearchHeight) + 1.0f;
  g_vQuakeVelocity = {0.0f, 0.0f, 0.0f};
}

// ---- the vehicle stood on ----

void AttachTo(HostAddr vehicle) {
  if (vehicle == 0 || !g_bQuakeAttachments) {
    DetachReference();
    return;
  }
  g_pQuakeAttachedEntity = vehicle;
  UpdateAttachedReference();
}

void UpdateAttachedReference() {
  const HostAddr vehicle = g_pQuakeAttachedEntity;
  if (vehicle == 0 || !IsInVehiclePool(vehicle)) return;
  g_mQuakeReferenceFrame = kit::Read<CMatrix4>(GetEntityMatrix(vehicle));
  g_mQuakeReferenceFrame.m[0][3] = g_mQuakeReferenceFrame.m[1][3] = g_mQuakeReferenceFrame.m[2][3] = 0.0f;
  g_mQuakeReferenceFrame.m[3][3] = 1.0f;
  g_vQuakeReferenceVelocity = VectorScale(kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle)), kVehicleSpeedPerSecond);
}

void DetachReference() {
  g_pQuakeAttachedEntity = 0;
  g_mQuakeReferenceFrame = g_WorldFrame.matrix;
  g_vQuakeReferenceVelocity = g_WorldFrame.velocity;
}

}  // namespace QuakeMovement
