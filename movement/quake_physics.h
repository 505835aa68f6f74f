#pragma once
// The first-person movement's per-frame state and its physics: sub-steps of acceleration, friction, jumping,
// crouching, swimming, noclip, explosion pushes and the reference frame of a vehicle stood on, then the
// collision against the host world through its line test. All in metres, metres per second and seconds.
#include <cstdint>

#include "core/maths.h"
#include "kit/host_memory.h"
#include "movement/quake_movement.h"

// While set, line tests pass through vehicles.
extern uint8_t g_bTraceIgnoreVehicles;
void SetTraceIgnoresVehicles(bool ignore);

// The host's line test from one point to another (buildings, vehicles unless g_bTraceIgnoreVehicles, objects,
// never peds, so the player's own ped never blocks). On a hit it writes the point and the normal and, when the
// slot is given and the thing hit is a vehicle, the vehicle; a miss writes nothing.
bool TraceWorldLine(float x1, float y1, float z1, float x2, float y2, float z2, float* hitPoint, float* hitNormal,
                    HostAddr* vehicle);

// c + (d - c) x (x - a) / (b - a), unclamped; with a = b, d from b on and c below.
float RemapValue(float x, float a, float b, float c, float d);

namespace QuakeMovement {

// ---- inputs ----
float GetForwardInput();
float GetSideInput();
bool IsJumpHeld();
bool IsSprintHeld();
bool IsCrouchHeld();
bool IsPlayerDead();

// ---- derived while moving ----
float GetWishSpeed();
float GetHullHeight();
float GetEyeOffset();
double SmoothStep(double x);
double GetCrouchOffset();

// ---- one frame and its sub-steps ----
void TrackPlayerWhileIdle();
// A driven frame's start: the ped found away from where the sync put him was moved by someone else; the movement
// takes his place as its own.
void FollowPedMovedElsewhere();
void RunPhysicsStep();
void RunNoclipStep();
void PlayerMove();
void BuildMoveInputs();
void WalkMove(float accelerate);
void AirMove();
void WaterMove();
void Accelerate(CVector3 wishDirection, float wishSpeed, float accelerate);
void AirAccelerate(CVector3 wishDirection, float wishSpeed, float accelerate);
void Friction();
void Jump();
void AddGravity(float factor);
// Each explosion pushes once, when the player first finds himself inside it; the first call of a run forgets them.
void ApplyExplosionPushes(bool firstCallOfRun);
void RecoverFromVoid();
void AttachTo(HostAddr vehicle);
void UpdateAttachedReference();
void DetachReference();

// ---- collision ----
float WaterLevelAt(float x, float y);
bool IsFeetInWater();
bool IsWaistInWater();
bool IsEyesInWater();
int GetWaterLevel();
int ClipVelocity(const CVector3& in, const CVector3& normal, CVector3& out, float overbounce);
bool RememberTouchedNormal(const CVector3& normal);
void CollideRay(float dx, float dy, float dz);
void CollideBody(float radius, double airTime);
void MoveAndCollide();
void CategorizePosition();
bool ProbeGround(float x, float y, float z, float wx, float wy, float dz, CVector3& bestPoint, CVector3& bestNormal,
                 HostAddr& vehicle);
bool TraceGroundRay(float x, float y, float z, float dz, float ox, float oy, CVector3& bestPoint, CVector3& bestNormal,
                    HostAddr& vehicle);
bool IsHeadBlocked(float dx, float dy);
bool CanStandUp();

// ---- feel: punch, bob, steps, landings (the hooks the physics calls) ----
void DecayPunch();
float CalcBob();
void UpdateStepSound(const CVector3& velocity);
float ComputeFallDamage();
void CheckWallImpact(const CVector3& oldVelocity, const CVector3& newVelocity);
void CheckFalling();
void PlayLandingKick(float volume, bool hard);

// ---- the player, camera and weapon sync after the physics ----
void SyncPlayerPed();
// The view punch onto a view's rotation (its position stays).
void ApplyViewPunch(CMatrix4& matrix);
// A new press of the left mouse button, or else of a pad's right trigger; never without a local pad.
bool IsFirePressed();
// The allies (script condition 799 with the player) on foot stand two metres behind him, 1.5 apart to his right.
void WarpAllies();
void WarpAlly(HostAddr ped, float offset);

// ---- the first-person weapon model ----
// The model's matrix from the view: offset along the view's right, forward and up, Euler angles in degrees, the
// base field of view; `record` keeps the lag state (the sync's call), the draw's call leaves it.
void ComputeViewmodelMatrix(CMatrix4& out, const CVector3& offset, const CVector3& angles, float fovBase, bool record);
// Once per sync call: the lag state follows the view.
void ComputeViewmodelFrame();

}  // namespace QuakeMovement
