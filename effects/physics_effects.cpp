#include "effects/physics_effects.h"

#include <cmath>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "movement/quake_movement.h"
#include "trainer/movement_options.h"

namespace {

// The host's gravity for one time-step unit, 0.008 (0.016 as the single-precision value the game uses).
constexpr float kGravityPerStep = 10.0f * 0.05f * 0.01600000075995922f;
float GravityStep() { return static_cast<float>(GetTimeStep()) * kGravityPerStep; }

CVector3 MoveSpeed(HostAddr entity) { return kit::Read<CVector3>(kEntityMoveSpeed.Addr(entity)); }
void SetMoveSpeed(HostAddr entity, CVector3 speed) { kit::Write(kEntityMoveSpeed.Addr(entity), speed); }
void AddMoveSpeedZ(HostAddr entity, float z) {
  CVector3 speed = MoveSpeed(entity);
  speed.z += z;
  SetMoveSpeed(entity, speed);
}

// Every active vehicle (woken) and ped rises by `gravities` steps of gravity this tick, the first-person
// movement too.
void ChangeGravity(const CChaosEffect* effect, float gravities) {
  if (effect->IsRunning()) AddVerticalSpeedToActive(GravityStep() * gravities);
}

// The trainer's bouncing rule while running; its strength back to 1 in the last tick.
void BounceCars(const CChaosEffect* effect, float factor) {
  g_bBouncyCars = effect->IsRunning() ? 1 : 0;
  g_fBouncyCarsFactor = effect->IsRunning() ? factor : 1.0f;
}

// x and y snapped toward zero onto a grid of 1/steps; z left alone.
void QuantizeEntityPosition(HostAddr entity, float steps) {
  const HostAddr at = kEntityPosition.Addr(entity);
  CVector3 p = kit::Read<CVector3>(at);
  p.x = std::trunc(p.x * steps) / steps;
  p.y = std::trunc(p.y * steps) / steps;
  kit::Write(at, p);
}

void QuantizeEverything(float vehicleSteps, float pedSteps) {
  VehiclePool().ForEach([&](HostAddr vehicle) { QuantizeEntityPosition(vehicle, vehicleSteps); });
  PedPool().ForEach([&](HostAddr ped) { QuantizeEntityPosition(ped, pedSteps); });
}

constexpr float kGrugLift = 25.0f, kGrugSlam = 2.0f;
void GrugSmash(HostAddr entity) {
  const HostAddr at = kEntityPosition.Addr(entity);
  CVector3 p = kit::Read<CVector3>(at);
  p.z += kGrugLift;
  kit::Write(at, p);
  AddMoveSpeedZ(entity, -kGrugSlam);
}

constexpr float kWindPerSecond = 15.0f / 50.0f;

}  // namespace

void AddVerticalSpeedToActive(float dz) {
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!IsActivePhysicalEntity(vehicle)) return;
    WakeFromSimplified(vehicle);
    AddMoveSpeedZ(vehicle, dz);
  });
  PedPool().ForEach([&](HostAddr ped) {
    if (IsActivePhysicalEntity(ped)) AddMoveSpeedZ(ped, dz);
  });
  QuakeMovementAddVelocity(0.0f, 0.0f, dz * 50.0f);
}

void InvertCurrentVelocityStart(CChaosEffect*) {
  const HostAddr mover = IsPlayerInVehicle() ? GetControlledVehicle() : GetLocalPlayerPed();
  if (mover != 0) {
    const CVector3 v = MoveSpeed(mover);
    SetMoveSpeed(mover, {-v.x, -v.y, -v.z});
  }
  QuakeMovementNegateVelocity();
}

void NoCarGravityTick(CChaosEffect* effect) {
  if (!effect->IsRunning() || !IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = GetControlledVehicle()) AddMoveSpeedZ(vehicle, GravityStep());
}

void NoGravityTick(CChaosEffect* effect) { ChangeGravity(effect, 1.0f); }
void AlienRayTick(CChaosEffect* effect) { ChangeGravity(effect, 2.0f); }
void X2GravityTick(CChaosEffect* effect) { ChangeGravity(effect, -1.0f); }
void X10GravityTick(CChaosEffect* effect) { ChangeGravity(effect, -9.0f); }

void BouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 1.0f); }
void SlightlyBouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 0.25f); }
void VeryBouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 4.0f); }

void GrugSmashStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  // The car beside him is looked for before he is thrown up, out of its reach.
  HostAddr vehicle = kGetPlayerVehicle();
  if (vehicle == 0) vehicle = FindVehicleNearPlayer();
  GrugSmash(player);
  if (vehicle != 0) GrugSmash(vehicle);
}

// Every tick, the last one too.
void StrongWindTick(CChaosEffect*) {
  const float push = static_cast<float>(GetFrameSeconds()) * kWindPerSecond;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    WakeFromSimplified(vehicle);
    CVector3 speed = MoveSpeed(vehicle);
    speed.x += push;
    SetMoveSpeed(vehicle, speed);
  });
}

void FloatingPointInaccuracyTick(CChaosEffect*) { QuantizeEverything(10.0f, 20.0f); }
void ExtremeFloatingPointInaccuracyTick(CChaosEffect*) { QuantizeEverything(2.0f, 10.0f); }

// The rest of this family comes with its own issue; until then these callbacks do nothing.
void EarthquakeTick(CChaosEffect*) {}
void JumpForwardStart(CChaosEffect*) {}
void RelativeCarGravityTick(CChaosEffect*) {}
void ColliderIHardlyKnowHerTick(CChaosEffect*) {}
void GravityFieldTick(CChaosEffect*) {}
void ForcefieldTick(CChaosEffect*) {}
void LiftMeUpStart(CChaosEffect*) {}
void LiftMeUpTick(CChaosEffect*) {}
void PinballTick(CChaosEffect*) {}
void PhysicsHaveLeftTheChatTick(CChaosEffect*) {}
void PacketLossTick(CChaosEffect*) {}
void EarthquakeWhileSomeonesPlayingDubstepTick(CChaosEffect*) {}
void HyperGravityFieldTick(CChaosEffect*) {}
void ReverseForcefieldTick(CChaosEffect*) {}
void MagnetCarsTick(CChaosEffect*) {}
void AttachToNearestCarTick(CChaosEffect*) {}
void PpHopTick(CChaosEffect*) {}
void HoverCarsTick(CChaosEffect*) {}
void JengaTick(CChaosEffect*) {}
void AttachNearestPedToYouTick(CChaosEffect*) {}
