#include "effects/physics_effects.h"

#include <cmath>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "core/host_helpers.h"
#include "core/maths.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/sounds.h"
#include "effects/player_effects.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_effects.h"
#include "effects/vehicle_motion.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "movement/quake_movement.h"
#include "trainer/entity_scaling.h"
#include "trainer/force_fields.h"
#include "trainer/movement_options.h"

namespace {

// The host's gravity for one time-step unit, 0.008 (0.016 as the single-precision value the game uses).
constexpr float kGravityPerStep = 10.0f * 0.05f * 0.01600000075995922f;
float GravityStep() { return static_cast<float>(GetTimeStep()) * kGravityPerStep; }

using vehicle_motion::MoveSpeed, vehicle_motion::SetMoveSpeed, vehicle_motion::SetTurnSpeed, vehicle_motion::Row,
    vehicle_motion::PlayerVehicle;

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

CVector3 Position(HostAddr entity) { return kit::Read<CVector3>(kEntityPosition.Addr(entity)); }
void SetPosition(HostAddr entity, CVector3 p) { kit::Write(kEntityPosition.Addr(entity), p); }

// Every vehicle and then every ped gets three draws of the runtime generator, spent even on entities left
// alone; the active ones (vehicles woken) are pushed by them.
void Shake(float strength) {
  const auto draw = [&](double scale) { return static_cast<float>((RuntimeRand() - 16383) * scale * strength); };
  const auto shake = [&](HostAddr entity, bool vehicle) {
    CVector3 d;
    d.x = draw(1e-7);
    d.y = draw(1e-7);
    d.z = draw(1e-6);
    if (!IsActivePhysicalEntity(entity)) return;
    if (vehicle) WakeFromSimplified(entity);
    SetMoveSpeed(entity, VectorAdd(MoveSpeed(entity), d));
  };
  VehiclePool().ForEach([&](HostAddr vehicle) { shake(vehicle, true); });
  PedPool().ForEach([&](HostAddr ped) { shake(ped, false); });
}

// Both fields keep the player alive while they run, the way "Godmode" does, and let go in the last tick.
void KeepPlayerAlive(CChaosEffect* effect) { GodmodeTick(effect); }

void PullToPlayer(CChaosEffect* effect, float strength) {
  KeepPlayerAlive(effect);
  if (effect->IsRunning()) ApplyGravityField(strength);
}

// Both hovering rows lift every vehicle through the trainer's scaling pass; the height runs up and down over
// a timer period of 2.
void Hover(const CChaosEffect* effect, double& timer, double speed, float base, float swing) {
  const bool running = effect->IsRunning();
  g_bCarScale = running ? 1 : 0;
  timer += GetFrameSeconds() * speed;
  if (timer > 2.0) timer = 0.0;
  g_fCarHoverHeight = running ? base + swing * LerpSineEased(0.0f, 1.0f, static_cast<float>(timer)) : 0.0f;
}
double g_dHoverCarsTimer = 0.0, g_dPpHopTimer = 0.0;

double g_dPacketLossClock = 0.0;  // s of game time not yet checked
constexpr double kPacketLossCheck = 0.1;

// The model's collision box, when it has one.
bool ModelBox(HostAddr entity, CVector3& min, CVector3& max) {
  const HostAddr info = GetModelInfo(GetEntityModelIndex(entity));
  const HostAddr collision = info != 0 ? kModelInfoCollision.Read(info) : 0;
  if (collision == 0) return false;
  min = kit::Read<CVector3>(kCollisionBoxMin.Addr(collision));
  max = kit::Read<CVector3>(kCollisionBoxMax.Addr(collision));
  return true;
}

constexpr uint32_t kMatrixRows[] = {kMatrixRight, kMatrixForward, kMatrixUp, kMatrixPosition};
constexpr int32_t kJengaSkippedModels[] = {140, 141};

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

void AttachEntityOnTop(HostAddr entity, HostAddr base) {
  constexpr uint8_t kStatusSimplified = 2;
  const bool entityIsVehicle = (kEntityTypeStatus.Read(entity) & 7) == kEntityTypeVehicle;
  if (entityIsVehicle && (kEntityTypeStatus.Read(entity) >> 3) == kStatusSimplified)
    SetVehicleStatus(entity, kStatusPhysical);
  float height = 2.0f;
  if ((kEntityTypeStatus.Read(base) & 7) == kEntityTypeVehicle) {
    CVector3 min, max;
    if (ModelBox(base, min, max)) height = max.z + 0.1f;
    if (ModelBox(entity, min, max)) height -= min.z;
  }
  const HostAddr from = GetEntityMatrix(base), to = GetEntityMatrix(entity);
  for (uint32_t row : kMatrixRows) kit::Write(to + row, kit::Read<CVector3>(from + row));
  SetPosition(entity, VectorAdd(Position(entity), VectorScale(Row(base, kMatrixUp), height)));
  SetMoveSpeed(entity, {});
  SetTurnSpeed(entity, {});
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

// ---- shaking ----

void EarthquakeTick(CChaosEffect* effect) {
  if (effect->IsRunning()) Shake(static_cast<float>(GetTimeStep()));
}

void EarthquakeWhileSomeonesPlayingDubstepTick(CChaosEffect* effect) {
  if (effect->IsRunning()) Shake(static_cast<float>(GetTimeStep()) * 5.0f);
}

// ---- the player's vehicle ----

void RelativeCarGravityTick(CChaosEffect* effect) {
  if (!effect->IsRunning() || !IsPlayerInVehicle()) return;
  if (IsPlayerInCar()) {
    const HostAddr car = GetPlayerCar();
    kVehicleFlags4DA.Write(car, kVehicleFlags4DA.Read(car) | 0x01);
  }
  ApplyRelativeVehicleGravity();
}

// The clock stands while he is on foot; a run that ends then leaves the car he left without collision.
void ColliderIHardlyKnowHerTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr vehicle = GetControlledVehicle();
  const uint8_t flags = kEntityFlags.Read(vehicle);
  kEntityFlags.Write(vehicle, effect->IsRunning() ? flags & ~kEntityUsesCollision : flags | kEntityUsesCollision);
}

// ---- fields around the player ----

void GravityFieldTick(CChaosEffect* effect) { PullToPlayer(effect, kFieldStrength); }
void HyperGravityFieldTick(CChaosEffect* effect) { PullToPlayer(effect, 0.005f); }

void ForcefieldTick(CChaosEffect* effect) {
  if (effect->IsRunning()) ApplyForcefield(kFieldStrength);
}

void ReverseForcefieldTick(CChaosEffect*) {
  VehiclePool().ForEach([](HostAddr vehicle) { ApplyReverseForcefield(vehicle); });
}

void MagnetCarsTick(CChaosEffect* effect) {
  KeepPlayerAlive(effect);
  VehiclePool().ForEach([](HostAddr vehicle) { ApplyMagnetCar(vehicle); });
}

// ---- spinning and stopping ----

void PinballTick(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  const HostAddr own = PlayerVehicle();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != own) SetTurnSpeed(vehicle, VectorScale(Row(vehicle, kMatrixUp), 25.0f / 50.0f));
  });
}

// Every vehicle held upright and unturned while it runs; at its end all of them spin hard.
void PhysicsHaveLeftTheChatTick(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  const bool running = effect->IsRunning();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (!running) {
      SetTurnSpeed(vehicle, {25.0f, 25.0f, 25.0f});
      return;
    }
    const CVector3 at = Position(vehicle);
    kMatrixSetRotation(GetEntityMatrix(vehicle), 0.0f, 0.0f, 0.0f);
    SetPosition(vehicle, at);
  });
}

// ---- hovering ----

void HoverCarsTick(CChaosEffect* effect) { Hover(effect, g_dHoverCarsTimer, 1.0, 1.5f, -1.0f); }
void PpHopTick(CChaosEffect* effect) { Hover(effect, g_dPpHopTimer, 4.0, 0.0f, 1.0f); }

// ---- snapping back ----

// Every 0.1 s of game time the player may be thrown back along his path by 0.1 s, 0.5 s or 1 s of travel.
void PacketLossTick(CChaosEffect*) {
  g_dPacketLossClock += GetFrameSeconds();
  const HostAddr ped = GetLocalPlayerPed();
  for (; g_dPacketLossClock > kPacketLossCheck; g_dPacketLossClock -= kPacketLossCheck) {
    if (ped == 0) continue;
    const HostAddr vehicle = PlayerVehicle();
    const HostAddr mover = vehicle != 0 ? vehicle : ped;
    CVector3 p = Position(mover);
    const CVector3 perSecond = VectorScale(MoveSpeed(mover), 50.0f);
    if (RuntimeRand() % 10 == 2) p = VectorSub(p, VectorScale(perSecond, 0.1f));
    for (int lag = 0; lag < 2; ++lag)
      if (RuntimeRand() % 25 == 2) p = VectorSub(p, VectorScale(perSecond, 0.5f));
    SetPosition(ped, p);
    if (vehicle != 0) SetPosition(vehicle, p);
  }
}

// ---- one-shot pushes ----

void JumpForwardStart(CChaosEffect*) {
  constexpr uint32_t kPadJump = 14;
  if (IsPlayerInVehicle()) return;
  if (const HostAddr pad = GetLocalPlayerPad()) kit::Write<int16_t>(kPadWord.At(pad, kPadJump), 255);
}

void LiftMeUpStart(CChaosEffect*) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  CVector3 p = Position(ped);
  p.z += 1.0f;
  SetPosition(ped, p);
  if (!g_bChaosDisableDMCAMusic) PlaySoundFile("VelmoraAssets\\lift.mp3", 0, 30.0f);
}

void LiftMeUpTick(CChaosEffect* effect) {
  const HostAddr ped = GetLocalPlayerPed();
  if (!effect->IsRunning() || ped == 0) return;
  const HostAddr vehicle = PlayerVehicle();
  CVector3 speed = MoveSpeed(vehicle != 0 ? vehicle : ped);
  speed.z = 0.08f;
  SetMoveSpeed(vehicle != 0 ? vehicle : ped, speed);
  if (vehicle == 0 && !(kPedStateFlags155.Read(ped) & kPedInAir)) {
    CVector3 p = Position(ped);
    p.z += 0.5f;
    SetPosition(ped, p);
  }
}

// ---- stacking ----

void AttachToNearestCarTick(CChaosEffect* effect) {
  const HostAddr own = PlayerVehicle();
  const HostAddr nearest = FindNearestVehicle(own);
  if (!effect->SetClockRunning(nearest != 0)) return;
  AttachEntityOnTop(own != 0 ? own : GetLocalPlayerPed(), nearest);
}

// Every vehicle but the boats in one tower on the one nearest the player, in slot order.
void JengaTick(CChaosEffect*) {
  const HostAddr nearest = FindNearestVehicle(0);
  if (nearest == 0) return;
  HostAddr below = nearest;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    const int32_t model = GetEntityModelIndex(vehicle);
    if (vehicle == nearest || model == kJengaSkippedModels[0] || model == kJengaSkippedModels[1]) return;
    AttachEntityOnTop(vehicle, below);
    below = vehicle;
  });
}

void AttachNearestPedToYouTick(CChaosEffect*) {
  const HostAddr ped = FindNearestPed();
  if (ped == 0) return;
  if (kPedInVehicle.Read(ped) != 0) ScriptSetEntityCoords(ped, 0.0f, 0.0f, 0.0f);
  AttachEntityOnTop(ped, GetLocalPlayerPed());
}
