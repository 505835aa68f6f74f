// The first-person movement's frame and its physics sub-steps.
#include "movement/quake_physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/script_commands.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_first_person.h"
#include "kit/host_world.h"
#include "kit/virtual_keys.h"

namespace {

// The world as a reference frame: no rotation, no position, no velocity.
struct CQuakeWorldFrame {
  CMatrix4 matrix;
  CVector3 velocity;
};
// Stands in as the reference when the player is attached to nothing. Moving into and out of it
// changes neither position nor velocity. Update sets it afresh each frame.
CQuakeWorldFrame g_WorldFrame = {kQuakeIdentity, {0.0f, 0.0f, 0.0f}};

constexpr double kEyeHeightStanding = 1.8;  // before the crouch offset of each move
constexpr double kEyeHeightDead = 0.4;
// Time for the crouch fraction to cover its whole range: 0.1 s on the ground adds 0.25 going down
// and takes off 0.5 getting up.
constexpr double kCrouchDownSeconds = 0.4, kStandUpSeconds = 0.2;
// 0.46875 of 64 inches is 30 inches, so the fully crouched eye sits 34 inches above the feet.
constexpr double kCrouchOffsetShare = 0.46875;  // of the eye's base height
// Applied to each axis by itself: a reading of 12 out of 127 is 0.094 and dropped, 13 is 0.102 and
// kept in full.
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
constexpr float kPedAboveFeet = 1.0f;  // where the sync puts the ped
// Further than the host's own processing carries the ped the movement placed in one frame (its walk on the same
// stick, a sprint at the longest time step, a step up: under a metre), someone else moved him.
constexpr float kMovedElsewhereDistance = 2.0f;

// The view's rotation with `position` as its origin.
CMatrix4 ViewAt(const CVector3& position) {
  CMatrix4 m = g_Quake.mQuakeView;
  m.SetAxis(CMatrix4::kPosition, position);
  m.m[3][3] = 1.0f;
  return m;
}

// Works on a copy and leaves the result shortened: a unit vector pitched 60 degrees keeps a length
// of 0.5. Callers normalise afterwards, or looking up or down would slow the player.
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
  // Keeps diagonals from being faster: forward and side at 190 each make a wish of about 269,
  // which is cut to 190.
  if (wishSpeed != 0.0f && wishSpeed > g_Quake.fQuakeMaxSpeed) wishSpeed = g_Quake.fQuakeMaxSpeed;
  return wishSpeed;
}

bool IsExplosionKind(int32_t kind) { return kind == 0 || (kind >= 2 && kind <= 8); }

// Besides dropping the vehicle, makes the previous frame equal to the current one, so that the
// first physics step after noclip carries the player by nothing.
void DetachForNoclip() {
  g_Quake.QuakeAttachedEntity = 0;
  g_Quake.mQuakeReferenceFrame = g_WorldFrame.matrix;
  g_Quake.vQuakeReferenceVelocity = g_WorldFrame.velocity;
  g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
}

// Sets the vertical speed instead of adding to it, so holding the key over many sub-steps does not
// build up speed. It also overrides the half gravity PlayerMove has just applied.
void SwimUp() { g_Quake.vQuakeVelocity.z = static_cast<float>(kSwimUpSpeed); }

void UpdateCrouch() {
  const double old = g_Quake.dQuakeCrouchFraction;
  if (g_Quake.bQuakeCrouch && old < 1.0) {
    if (g_Quake.bQuakeInAir) {
      g_Quake.dQuakeCrouchFraction = 1.0;
      // The fraction must already be 1 here, since GetCrouchOffset reads it. Crouching from
      // standing in the air lifts the feet by 30 inches while the eye height falls by 30, so the
      // view stays level and only the legs are pulled up.
      g_Quake.vQuakePosition.z += static_cast<float>((1.0 - old) * QuakeMovement::GetCrouchOffset());
    } else {
      g_Quake.dQuakeCrouchFraction += g_Quake.dQuakeStepTime / kCrouchDownSeconds;
      // The latch lets go only below 0.01, so crouching again halfway through standing up drops
      // straight back to the full crouch.
      if (g_Quake.bQuakeFullyCrouched) g_Quake.dQuakeCrouchFraction = 1.0;
    }
  } else if (!g_Quake.bQuakeCrouch && old > 0.0) {
    g_Quake.dQuakeCrouchFraction -= g_Quake.dQuakeStepTime / kStandUpSeconds;
    // In the air the feet go back down while the body stretches, 30 inches spread evenly over the
    // 0.2 seconds, undoing the lift made when crouching.
    if (g_Quake.bQuakeInAir)
      g_Quake.vQuakePosition.z -= static_cast<float>(g_Quake.dQuakeStepTime / kStandUpSeconds *
                                                     QuakeMovement::kEyeBaseHeight * kCrouchOffsetShare);
  }
  // A step seldom lands exactly on the end of the range; 0.995 plus 0.008 would otherwise leave
  // it.
  g_Quake.dQuakeCrouchFraction = std::clamp(g_Quake.dQuakeCrouchFraction, 0.0, 1.0);
}

}  // namespace

namespace QuakeMovement {

// ---- inputs ----

float GetForwardInput() {
  const HostAddr pad = GetLocalPlayerPad();
  // The axis is negative when pushed forward, hence the sign: -127 becomes 1.0. Without a pad the
  // input reads as centred.
  return pad != 0 ? -static_cast<float>(kPadAxisJ(pad)) / 127.0f : 0.0f;
}

float GetSideInput() {
  const HostAddr pad = GetLocalPlayerPad();
  return pad != 0 ? static_cast<float>(kPadAxisI(pad)) / 127.0f : 0.0f;
}

bool IsJumpHeld() { return IsPadButtonDown(kPadButtonLeftTrigger) || g_Quake.bQuakeJumpHeld; }
bool IsSprintHeld() { return IsPadButtonDown(kPadButtonRightShoulder) || g_Quake.bQuakePadButtonK; }
bool IsCrouchHeld() { return IsKeyDown(kVkLeftControl, true); }

// Without a ped the answer is false, so the callers go on as for a living player.
bool IsPlayerDead() {
  const HostAddr ped = GetLocalPlayerPed();
  return ped != 0 && kPedHealth.Read(ped) <= 0.0f;
}

// ---- derived while moving ----

float GetWishSpeed() {
  const float speed = g_Quake.bQuakeSprint ? GetSprintSpeed() : GetMoveSpeed();
  // Out of water a full crouch takes away the sprint but leaves a slower walk key alone: sprint
  // 320 with move 190 gives 190, sprint 100 gives 100. BuildMoveInputs then takes a third of it on
  // the ground.
  if (g_Quake.bQuakeFullyCrouched && !IsWaistInWater()) return std::min(speed, GetMoveSpeed());
  return speed;
}

// Follows the crouch flag and not the fraction, so the hull changes between 73 and 37 inches at
// once while the eye glides.
float GetHullHeight() { return static_cast<float>(g_Quake.bQuakeCrouch ? kCrouchedHullHeight : kStandingHullHeight); }
float GetEyeOffset() {
  return static_cast<float>(g_Quake.bQuakeInAir ? g_Quake.dQuakeEyeHeight
                                                : g_Quake.dQuakeEyeHeight + g_Quake.fQuakeBobOffset);
}
double SmoothStep(double x) { return 3 * x * x - 2 * x * x * x; }
// Eases the eye in and out at both ends of a crouch. At a fraction of 0.25, SmoothStep(0.75) is
// 0.84375, so the offset is 0.15625 of 30 inches, about 4.7 inches, returned in metres.
double GetCrouchOffset() {
  return kEyeBaseHeight * kCrouchOffsetShare * (1.0 - SmoothStep(1.0 - g_Quake.dQuakeCrouchFraction));
}

// ---- the frame ----

void Update() {
  ClampSettings();
  g_WorldFrame = {kQuakeIdentity, {0.0f, 0.0f, 0.0f}};
  // Remembered before the flag is cleared, because it decides below whether physics runs. The
  // first frame after switching on therefore only picks up where the player stands, and sub-steps
  // start once a frame has ended with the flag set.
  const bool wasApplied = g_Quake.bQuakeMovementApplied;
  g_Quake.bQuakeMovementApplied = 0;
  g_Quake.bQuakePlayerAlive = true;
  RestorePedCollisionFlag();
  if (g_Quake.bQuakeMovementEnabled && !g_Quake.bQuakeMovementSuspended) {
    const int steps = g_Quake.nQuakePhysicsSteps;
    g_Quake.dQuakeStepTime = GetFrameSeconds() / steps;
    // With auto hop a held key counts in every frame; without it only the frame in which the key
    // goes down counts. The answer is fixed for all sub-steps of the frame, and bLastJumpHeld is
    // updated only after they have run.
    g_Quake.bQuakeJumpPressed = g_Quake.bQuakeAutoHop ? IsJumpHeld() : IsJumpHeld() && !g_Quake.bLastJumpHeld;
    if (wasApplied) {
      FollowPedMovedElsewhere();
      for (int i = 0; i < steps; ++i) {
        g_Quake.nQuakeStepIndex = i;
        DecayPunch();
        if (g_Quake.bQuakeNoclip)
          RunNoclipStep();
        else RunPhysicsStep();
        g_Quake.fQuakeBobOffset = CalcBob();
      }
      g_Quake.dQuakeMovementClock += GetFrameSeconds();
    } else {
      TrackPlayerWhileIdle();
    }
    g_Quake.bLastJumpHeld = IsJumpHeld();
    g_Quake.bQuakePlayerAlive = !IsPlayerDead();
    // Settled before the sync loop and zeroed after it, so the sum covers one frame's sub-steps
    // and is not carried into the next.
    if (!g_Quake.bQuakeFallDamage || g_Quake.dQuakeFallDamage < 0.0) g_Quake.dQuakeFallDamage = 0.0;
    for (int i = 0; i < steps; ++i) {
      g_Quake.nQuakeStepIndex = i;
      SyncPlayerPed();
    }
    g_Quake.dQuakeFallDamage = 0.0;
    if (g_Quake.bQuakeMovementApplied && g_Quake.bQuakeNoclipKey) {
      // The raw query flag is raised around this one key test only; left set, it would change
      // every later key query that looks at it.
      g_bRawKeyQuery = 1;
      const bool noclipKey = IsKeyJustPressed(kVkNoclip, true);
      g_bRawKeyQuery = 0;
      if (noclipKey) g_Quake.bQuakeNoclip = !g_Quake.bQuakeNoclip;
    }
  } else {
    TrackPlayerWhileIdle();
  }
  // Cleared on both paths, so a suspension has to be asked for again in each frame that needs it.
  g_Quake.bQuakeMovementSuspended = 0;
  // Last, because it sets the host branch and the camera from bQuakeMovementApplied as this frame
  // leaves it.
  FinishFrame();
}

void TrackPlayerWhileIdle() {
  // Not driving the player: nothing carries him any more, and the next driven frame starts from where he stands
  // (a vehicle stood on earlier would otherwise move him by all it moved since).
  DetachReference();
  g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
  // Counts up while the player is not driven and is put back to 0 as long as he sits in a vehicle,
  // so a value under half a second means he has just got out.
  g_Quake.dIdleTimer += GetFrameSeconds();
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  g_Quake.vQuakePosition = kit::Read<CVector3>(GetEntityMatrix(ped) + kMatrixPosition);
  if (kPedInVehicle.Read(ped) != 0) g_Quake.dIdleTimer = 0.0;
  if (g_Quake.dIdleTimer < kIdleVehicleSeconds) {
    // Just out of a vehicle: carry on at its speed, from the seat's height.
    if (const HostAddr vehicle = GetControlledVehicle(); vehicle != 0) {
      // Converts the host's move speed to metres per second: 0.6 becomes 30.
      g_Quake.vQuakeVelocity = VectorScale(kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle)), kVehicleSpeedPerSecond);
      g_Quake.vQuakePosition.z += 1.0f;
    }
  } else {
    // The ped stands a metre above the feet.
    g_Quake.vQuakePosition.z -= 1.0f;
    g_Quake.vQuakeVelocity = {0.0f, 0.0f, 0.0f};
  }
}

void ForgetWorldAtRestart() {
  DetachReference();
  g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
  const float nowhere = std::numeric_limits<float>::infinity();
  // The distance to any real position is then infinite, so FollowPedMovedElsewhere takes the ped's
  // own position at the first driven frame.
  g_Quake.vQuakePedPlacedAt = {nowhere, nowhere, nowhere};  // wherever the ped stands, he was moved elsewhere
  // The new world's player has sat in no vehicle: taken for just out of the old world's, his feet would be where the
  // ped stands, a metre above them, and he would stand that much too high until he fell back.
  g_Quake.dIdleTimer = kIdleVehicleSeconds;
  // The camera starts again without a script near clip: the one before the movement was of the world before.
  g_Quake.bQuakeNearClipFlagBefore = 0;
  // Kept in step with the flag above, since FinishFrame writes the two back to the camera as a
  // pair.
  g_Quake.fQuakeNearClipBefore = kCameraDefaultNearClip;
}

// The trainer's and the effects' teleports, the game's warps and respawns move the ped the movement drives: he
// stands where they put him and goes on from there at rest, as the host's own teleport leaves a ped, so that no
// speed from before throws him off the spot.
void FollowPedMovedElsewhere() {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  const CVector3 at = kit::Read<CVector3>(GetEntityMatrix(ped) + kMatrixPosition);
  // Measured from where the sync put the ped, not from the simulated feet, so both points are a
  // metre above them. A drift of 1.5 m is ignored; 3 m counts as a move by someone else.
  if (VectorSub(at, g_Quake.vQuakePedPlacedAt).Magnitude() <= kMovedElsewhereDistance) return;
  g_Quake.vQuakePedPlacedAt = at;  // taken once, also while the sync leaves a dead player's ped where it lies
  g_Quake.vQuakePosition = {at.x, at.y, at.z - kPedAboveFeet};
  g_Quake.vQuakeVelocity = {0.0f, 0.0f, 0.0f};
  // Starts as airborne, since the new spot may be above the ground, with the air time counted from
  // here.
  g_Quake.bQuakeInAir = true;
  g_Quake.dQuakeAirTime = 0.0;
  DetachReference();
  g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
}

void RunPhysicsStep() {
  // Compared at the end to notice a change of vehicle during this sub-step.
  const HostAddr attachedBefore = g_Quake.QuakeAttachedEntity;
  if (g_Quake.QuakeAttachedEntity == 0) {
    g_Quake.mQuakeReferenceFrame = g_WorldFrame.matrix;
    if (g_Quake.bFirstSubStep) g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
    g_Quake.vQuakeReferenceVelocity = g_WorldFrame.velocity;
  } else {
    UpdateAttachedReference();
  }
  const bool firstSubStep = g_Quake.bFirstSubStep;
  g_Quake.bFirstSubStep = false;
  // Carried by the reference frame's movement since the last sub-step.
  g_Quake.vQuakePosition.AddInPlace(VectorSub(g_Quake.mQuakeReferenceFrame.Axis(CMatrix4::kPosition),
                                              g_Quake.mQuakePrevReferenceFrame.Axis(CMatrix4::kPosition)));
  CMatrix4 inverse, local;
  MatrixInvertRigid(g_Quake.mQuakeReferenceFrame, inverse);
  MatrixMultiply(local, inverse, ViewAt(g_Quake.vQuakePosition));
  g_Quake.vQuakePosition = local.Axis(CMatrix4::kPosition);
  // Relative to what the player stands on from here, so friction slows him to the vehicle's speed
  // and not to rest in the world: 20 m/s on a vehicle doing 20 m/s is 0.
  g_Quake.vQuakeVelocity = VectorSub(g_Quake.vQuakeVelocity, g_Quake.vQuakeReferenceVelocity);
  g_Quake.vQuakeBobVelocity = g_Quake.vQuakeVelocity;
  PlayerMove();
  CMatrix4 world;
  MatrixMultiply(world, g_Quake.mQuakeReferenceFrame, ViewAt(g_Quake.vQuakePosition));
  g_Quake.vQuakePosition = world.Axis(CMatrix4::kPosition);
  ApplyExplosionPushes(firstSubStep);
  // Swimmers are left out because PlayerMove has already given them their half share of gravity.
  if (!IsWaistInWater()) AddGravity(1.0f);
  // Comes before CategorizePosition so that the ground is judged at the recovered position.
  RecoverFromVoid();
  CategorizePosition();
  g_Quake.vQuakeVelocity.AddInPlace(g_Quake.vQuakeReferenceVelocity);
  g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
  // A new reference frame starts carrying from where it stands now.
  if (g_Quake.QuakeAttachedEntity != attachedBefore) g_Quake.mQuakePrevReferenceFrame = g_Quake.mQuakeReferenceFrame;
}

void BuildMoveInputs() {
  // In noclip the caller has already set speed and factor, and they must not be overwritten by the
  // walking values.
  if (!g_Quake.bQuakeNoclip) {
    g_Quake.fQuakeMaxSpeed = GetWishSpeed();
    g_Quake.fQuakeSpeedFactor = g_Quake.bQuakeFullyCrouched && !g_Quake.bQuakeInAir ? kCrouchedSpeedFactor : 1.0f;
  }
  float forward = GetForwardInput(), side = GetSideInput();
  if (std::fabs(forward) < kInputDeadZone) forward = 0.0f;
  if (std::fabs(side) < kInputDeadZone) side = 0.0f;
  // Half a push at 190 in/s, fully crouched on the ground, gives 0.5 x 190 / 3, about 32 in/s.
  g_Quake.fQuakeForwardMove = forward * g_Quake.fQuakeMaxSpeed * g_Quake.fQuakeSpeedFactor;
  g_Quake.fQuakeSideMove = side * g_Quake.fQuakeMaxSpeed * g_Quake.fQuakeSpeedFactor;
}

void PlayerMove() {
  // Uses the sprint and crouch flags of the previous sub-step, as both are updated further down; a
  // key change reaches the speed one sub-step later.
  BuildMoveInputs();
  if (IsPlayerDead()) {
    g_Quake.fQuakeForwardMove = g_Quake.fQuakeSideMove = 0.0f;
    g_Quake.bQuakeSprint = g_Quake.bQuakeCrouch = false;
    g_Quake.dQuakeEyeHeight = kEyeHeightDead;
  } else {
    // Between 0.01 and 0.99 the latch keeps its last value, so it does not flicker while the
    // player moves between the two poses.
    if (g_Quake.dQuakeCrouchFraction > 0.99) g_Quake.bQuakeFullyCrouched = true;
    if (g_Quake.dQuakeCrouchFraction < 0.01) g_Quake.bQuakeFullyCrouched = false;
    // Fully crouched, a sprint key is let go of; a walk key (sprint below move speed) stays usable.
    if (g_Quake.dQuakeCrouchFraction > 0.99 && !g_Quake.bQuakeInAir && GetSprintSpeed() > GetMoveSpeed())
      g_Quake.bQuakeSprint = false;
    if (g_Quake.dQuakeJumpCooldown > 0.0) g_Quake.dQuakeJumpCooldown -= g_Quake.dQuakeStepTime;
    if (g_Quake.dQuakeJumpCooldown <= 0.0) g_Quake.dQuakeJumpCooldown = 0.0;
    g_Quake.dQuakeEyeHeight = kEyeHeightStanding;
    if (!g_Quake.bQuakeInAir && g_Quake.bQuakeJumpPressed && !IsWaistInWater()) {
      // A jump must not slow a faster climb: if the player already rises at more than the jump
      // speed, he only leaves the ground and keeps his speed.
      if (GetJumpSpeed() > g_Quake.vQuakeVelocity.z) {
        Jump();
        // The jump test does not look at this cooldown, so hops can follow each other freely; it
        // delays starting to sprint in mid-air.
        g_Quake.dQuakeJumpCooldown = kJumpCooldown;
      }
      g_Quake.bQuakeInAir = true;
      DetachReference();
    }
    // Runs before the eye height is set, which depends on the fraction, and still works from the
    // crouch flag of the previous sub-step.
    UpdateCrouch();
    g_Quake.dQuakeEyeHeight = kEyeBaseHeight - GetCrouchOffset();
    if (!IsSprintHeld())
      g_Quake.bQuakeSprint = false;
    else if (!g_Quake.bQuakeInAir || g_Quake.dQuakeJumpCooldown < 0.01)
      g_Quake.bQuakeSprint = true;
    // Letting go of the key is not enough under a low ceiling: the player stays crouched until
    // CanStandUp agrees.
    if (IsCrouchHeld())
      g_Quake.bQuakeCrouch = true;
    else if (CanStandUp())
      g_Quake.bQuakeCrouch = false;
    if (!g_Quake.bQuakeInAir && g_Quake.vQuakeVelocity.z > kLeaveGroundSpeed) g_Quake.bQuakeInAir = true;
  }
  if (IsWaistInWater()) {
    // A swimmer counts as airborne, which keeps the ground jump and the crouched ground speed out
    // of play.
    g_Quake.bQuakeInAir = true;
    AddGravity(0.5f);
    if (IsJumpHeld()) SwimUp();
    WaterMove();
  } else if (g_Quake.bQuakeInAir) {
    AirMove();
  } else {
    WalkMove(g_Quake.fSvAccelerate);
  }
  UpdateStepSound(g_Quake.vQuakeVelocity);
}

void WalkMove(float accelerate) {
  // Friction comes first and acceleration then makes up the loss. At 190 in/s with the defaults
  // and a step of 1/300 s, friction takes 2.5 and acceleration may add up to 6.3 but is held to
  // the missing 2.5, so the speed holds steady.
  Friction();
  CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward), right = g_Quake.mQuakeView.Axis(CMatrix4::kRight);
  // Walking flattens the axes before normalising, so looking down costs no speed. Noclip keeps
  // their height and flies where the view points.
  if (!g_Quake.bQuakeNoclip) {
    forward.z = 0.0f;
    right.z = 0.0f;
  }
  NormaliseGetLength(forward);
  NormaliseGetLength(right);
  CVector3 wishVelocity =
      VectorAdd(VectorScale(forward, g_Quake.fQuakeForwardMove), VectorScale(right, g_Quake.fQuakeSideMove));
  if (!g_Quake.bQuakeNoclip) wishVelocity.z = 0.0f;
  CVector3 direction;
  const float wishSpeed = WishDirection(wishVelocity, direction);
  Accelerate(direction, wishSpeed, accelerate);
}

void Accelerate(CVector3 wishDirection, float wishSpeed, float accelerate) {
  const float length = wishDirection.Magnitude();
  if (length > 0.001f) wishDirection.DivideInPlace(length);
  else wishDirection = {0.0f, 0.0f, 0.0f};
  if (length < 1.0f) wishSpeed *= length;
  // Only the speed along the wish direction counts. Sideways speed is left alone, and speed beyond
  // the wish is not braked here but by Friction.
  const float addSpeed = wishSpeed - VectorDot(g_Quake.vQuakeVelocity, wishDirection);
  if (addSpeed <= 0.0f) return;
  const float accelSpeed =
      std::min(static_cast<float>(accelerate * g_Quake.dQuakeStepTime * wishSpeed * kSurfaceFriction), addSpeed);
  g_Quake.vQuakeVelocity.AddInPlace(VectorScale(wishDirection, accelSpeed));
}

void Friction() {
  const float speed = g_Quake.vQuakeVelocity.Magnitude();
  if (speed < InchesToMetres(0.1)) return;
  // Below 100 in/s the loss is computed as if at 100, so the player comes to a full stop instead
  // of creeping: at friction 4 he loses 400 in/s each second, and 50 in/s is gone in an eighth of
  // a second.
  const double drop =
      g_Quake.fSvFriction * kSurfaceFriction * std::max<double>(speed, kStopSpeed) * g_Quake.dQuakeStepTime;
  const float newSpeed = static_cast<float>(std::max(speed - drop, 0.0));
  if (newSpeed != speed) g_Quake.vQuakeVelocity.ScaleInPlace(newSpeed / speed);
}

void AirMove() {
  CVector3 forward = Level(g_Quake.mQuakeView.Axis(CMatrix4::kForward)),
           right = Level(g_Quake.mQuakeView.Axis(CMatrix4::kRight));
  NormaliseGetLength(forward);
  NormaliseGetLength(right);
  const CVector3 wishVelocity =
      Level(VectorAdd(VectorScale(forward, g_Quake.fQuakeForwardMove), VectorScale(right, g_Quake.fQuakeSideMove)));
  CVector3 direction;
  const float wishSpeed = WishDirection(wishVelocity, direction);
  AirAccelerate(direction, wishSpeed, g_Quake.fSvAirAccelerate);
}

// The add-speed test takes at most the air cap, the push the whole wish speed: turning in the air gains speed
// while a straight push never adds more than the cap.
void AirAccelerate(CVector3 wishDirection, float wishSpeed, float accelerate) {
  // With a cap of 30, moving at 300 in/s and wishing 190 straight ahead gives 30 - 300, so nothing
  // is added. Wishing sideways, the projection is 0 and a step of 1/300 s adds 14 x 190 / 300,
  // about 8.9 in/s, raising the speed slightly above 300.
  const float capped = std::min(wishSpeed, GetAirSpeedCap());
  const float addSpeed = capped - VectorDot(g_Quake.vQuakeVelocity, wishDirection);
  if (addSpeed <= 0.0f) return;
  const float accelSpeed =
      std::min(static_cast<float>(accelerate * wishSpeed * g_Quake.dQuakeStepTime * kSurfaceFriction), addSpeed);
  g_Quake.vQuakeVelocity.AddInPlace(VectorScale(wishDirection, accelSpeed));
}

void WaterMove() {
  const CVector3 forward = g_Quake.mQuakeView.Axis(CMatrix4::kForward),
                 right = g_Quake.mQuakeView.Axis(CMatrix4::kRight);
  CVector3 wishVelocity =
      VectorAdd(VectorScale(forward, g_Quake.fQuakeForwardMove), VectorScale(right, g_Quake.fQuakeSideMove));
  if (IsJumpHeld())
    wishVelocity.z += g_Quake.fQuakeMaxSpeed;
  else if (g_Quake.fQuakeForwardMove != 0.0f || g_Quake.fQuakeSideMove != 0.0f)
    wishVelocity.z += std::clamp(g_Quake.fQuakeForwardMove * forward.z * 2.0f, 0.0f, g_Quake.fQuakeMaxSpeed);
  else
    wishVelocity.z -= static_cast<float>(kSinkSpeed);
  CVector3 direction = wishVelocity;
  float wishSpeed = NormaliseGetLength(direction);
  if (wishSpeed > g_Quake.fQuakeMaxSpeed) {
    wishVelocity.ScaleInPlace(g_Quake.fQuakeMaxSpeed / wishSpeed);
    wishSpeed = g_Quake.fQuakeMaxSpeed;
  }
  wishSpeed *= 0.8f;
  const float speed = g_Quake.vQuakeVelocity.Magnitude();
  float newSpeed = 0.0f;
  if (speed != 0.0f) {
    // Proportional at every speed, without the stop-speed floor of Friction, so a swimmer glides
    // out gradually.
    newSpeed = static_cast<float>(speed - speed * g_Quake.dQuakeStepTime * g_Quake.fSvFriction * kSurfaceFriction);
    g_Quake.vQuakeVelocity.ScaleInPlace(newSpeed / speed);
  }
  // Compares whole speeds and not the part along the wish, so turning in water does not gain speed
  // the way it does in the air.
  const float addSpeed = wishSpeed - newSpeed;
  if (wishSpeed < 0.1f || addSpeed <= 0.0f) return;
  direction = wishVelocity;
  NormaliseGetLength(direction);
  const float accelSpeed = std::min(
      static_cast<float>(g_Quake.fSvAccelerate * wishSpeed * g_Quake.dQuakeStepTime * kSurfaceFriction), addSpeed);
  g_Quake.vQuakeVelocity.AddInPlace(VectorScale(direction, accelSpeed));
}

void Jump() {
  PlayFootstep(1.0f, kFootstepSurfaceStep);
  g_Quake.vQuakeVelocity.z = GetJumpSpeed();
  if (g_Quake.nQuakeJumpMode == 0) return;
  CVector3 forward = Level(g_Quake.mQuakeView.Axis(CMatrix4::kForward));
  NormaliseGetLength(forward);
  const float share = g_Quake.bQuakeSprint || g_Quake.bQuakeCrouch ? 0.1f : 0.5f;
  if (g_Quake.nQuakeJumpMode == 1) {
    // Added on each jump without a limit: a forward move of 190 adds 95 in/s, or 19 while
    // sprinting or crouched.
    g_Quake.vQuakeVelocity.x += forward.x * g_Quake.fQuakeForwardMove * share;
    g_Quake.vQuakeVelocity.y += forward.y * g_Quake.fQuakeForwardMove * share;
    return;
  }
  float boost = std::fabs(g_Quake.fQuakeForwardMove * share);
  const float limit = g_Quake.fQuakeMaxSpeed * share + g_Quake.fQuakeMaxSpeed;
  const float horizontal = g_Quake.vQuakeVelocity.Magnitude2D();
  // Above the limit the boost turns into a brake along the view. With a max of 190 and a share of
  // 0.5 the limit is 285; at 400 the boost of 95 becomes -115, which brings a player facing his
  // motion to 285 but pushes one facing backwards on to 515.
  if (horizontal + boost > limit) boost -= horizontal + boost - limit;
  if (g_Quake.fQuakeForwardMove < 0.0f) boost = -boost;
  const CVector3 boosted = VectorAdd(g_Quake.vQuakeVelocity, VectorScale(forward, boost));
  // The mixed mode takes the boost only where it does not cost speed, so hops made facing forward
  // keep what they gained.
  if (g_Quake.nQuakeJumpMode == 3 && boosted.Magnitude() < g_Quake.vQuakeVelocity.Magnitude()) return;
  g_Quake.vQuakeVelocity = boosted;
}

void RunNoclipStep() {
  DetachForNoclip();
  g_Quake.bQuakeCrouch = false;
  g_Quake.bQuakeInAir = true;
  g_Quake.fQuakeSpeedFactor = 1.0f;
  // Set before BuildMoveInputs, which scales the stick by it: 25.4 m/s, or 50.8 with sprint held.
  g_Quake.fQuakeMaxSpeed = static_cast<float>(kNoclipSpeed * (IsSprintHeld() ? 2.0 : 1.0));
  BuildMoveInputs();
  WalkMove(static_cast<float>(kNoclipAccelerate));
  g_Quake.vQuakeBobVelocity = g_Quake.vQuakeVelocity;
  // Moves the position directly with no collision test, which is what lets the player pass through
  // walls.
  g_Quake.vQuakePosition.AddInPlace(VectorScale(g_Quake.vQuakeVelocity, static_cast<float>(g_Quake.dQuakeStepTime)));
}

void AddGravity(float factor) {
  g_Quake.vQuakeVelocity.z -= static_cast<float>(GetGravity() * g_Quake.dQuakeStepTime * factor);
}

// Each explosion pushes once, when the player comes into its radius; the latches keep the
// following sub-steps from pushing again. Leaving the radius and coming back pushes anew.
void ApplyExplosionPushes(bool firstCall) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  if (firstCall)
    for (bool& inside : g_Quake.abInsideExplosion) inside = false;
  const CVector3 pedPosition = kit::Read<CVector3>(GetEntityMatrix(ped) + kMatrixPosition);
  for (uint32_t j = 0; j < kQuakeExplosionLatches; ++j) {
    const HostAddr record = kExplosionTable.Addr() + j * kExplosionRecordSize;
    bool inside = false;
    if (IsExplosionKind(kExplosionKind.Read(record)) && kExplosionActive.Read(record) != 0) {
      const CVector3 towards = VectorSub(kit::Read<CVector3>(kExplosionPosition.Addr(record)), pedPosition);
      const float radius = kExplosionRadius.Read(record);
      const float distance = towards.Magnitude();
      inside = distance < radius;
      if (inside && !g_Quake.abInsideExplosion[j]) {
        // Full strength over the inner half of the radius, then fading to 0 at the edge: with a
        // radius of 10, a distance of 5 gives 1.0 and 8 gives 0.4, which at a power of 20 is 8 m/s
        // away from the centre.
        const float push = std::min((radius - distance) * 2.0f / radius, 1.0f);
        g_Quake.vQuakeVelocity = VectorSub(
            g_Quake.vQuakeVelocity,
            VectorScale(towards, g_Quake.fQuakeExplosionPower * push / std::max(distance, kMinExplosionDistance)));
      }
    }
    // Written for inactive records too, so a slot used again by a new explosion starts unlatched.
    g_Quake.abInsideExplosion[j] = inside;
  }
}

void RecoverFromVoid() {
  if (g_Quake.vQuakePosition.z >= kVoidHeight) return;
  g_Quake.vQuakePosition.z =
      ScriptGetGroundZ(g_Quake.vQuakePosition.x, g_Quake.vQuakePosition.y, kGroundSearchHeight) + 1.0f;
  // The speed of the long fall must go, or the player would hit the found ground with it.
  g_Quake.vQuakeVelocity = {0.0f, 0.0f, 0.0f};
}

// ---- the vehicle stood on ----

void AttachTo(HostAddr vehicle) {
  if (vehicle == 0 || !g_Quake.bQuakeAttachments) {
    DetachReference();
    return;
  }
  // The entity is stored first because UpdateAttachedReference reads it from there.
  g_Quake.QuakeAttachedEntity = vehicle;
  UpdateAttachedReference();
}

void UpdateAttachedReference() {
  const HostAddr vehicle = g_Quake.QuakeAttachedEntity;
  // A vehicle no longer in the pool is not read; the last known frame and velocity stay in place.
  if (vehicle == 0 || !IsInVehiclePool(vehicle)) return;
  g_Quake.mQuakeReferenceFrame = kit::Read<CMatrix4>(GetEntityMatrix(vehicle));
  // Puts the fourth column into the 0, 0, 0, 1 form of a rigid transform before the matrix is
  // inverted and multiplied.
  g_Quake.mQuakeReferenceFrame.m[0][3] = g_Quake.mQuakeReferenceFrame.m[1][3] = g_Quake.mQuakeReferenceFrame.m[2][3] =
      0.0f;
  g_Quake.mQuakeReferenceFrame.m[3][3] = 1.0f;
  g_Quake.vQuakeReferenceVelocity =
      VectorScale(kit::Read<CVector3>(kEntityMoveSpeed.Addr(vehicle)), kVehicleSpeedPerSecond);
}

// Leaves the previous frame as it was. Callers outside the sub-step copy the new frame over it
// themselves, otherwise the next step would carry the player by the whole distance between the
// vehicle and the world's origin.
void DetachReference() {
  g_Quake.QuakeAttachedEntity = 0;
  g_Quake.mQuakeReferenceFrame = g_WorldFrame.matrix;
  g_Quake.vQuakeReferenceVelocity = g_WorldFrame.velocity;
}

}  // namespace QuakeMovement
