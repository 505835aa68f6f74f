#include "effects/physics_effects.h"

#include <algorithm>
#include <cmath>

#include "chaos/chaos_effect.h"
#include "chaos/chaos_settings.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/maths.h"
#include "core/pad_presses.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/sounds.h"
#include "core/vehicle_clearing.h"
#include "effects/entity_transforms.h"
#include "effects/player_gifts.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_pool_effects.h"
#include "effects/vehicle_motion.h"
#include "kit/host_entities.h"
#include "kit/host_records.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "movement/quake_movement.h"
#include "trainer/entity_scaling.h"
#include "trainer/force_fields.h"
#include "trainer/movement_options.h"

namespace {

// The host's gravity for one time-step unit, 0.008 (0.016 as the single-precision value the game uses).
constexpr float kGravityPerStep = 10.0f * 0.05f * 0.01600000075995922f;
float GravityStep() { return static_cast<float>(GetTimeStep()) * kGravityPerStep; }

using vehicle_motion::MoveSpeed, vehicle_motion::SetMoveSpeed, vehicle_motion::SetTurnSpeed, vehicle_motion::Row;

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

// The bouncing rule with its strength, held: a run beside another keeps its own when the other ends, and what stood
// before the first (off, at strength 1) comes back after the last.
struct BouncyCars {
  uint8_t on;
  float factor;
};
SharedHostValue<BouncyCars> g_BouncyCarsHold{[] { return BouncyCars{g_bBouncyCars, g_fBouncyCarsFactor}; },
                                             [](const BouncyCars& b) { SetBouncyCars(b.on != 0, b.factor); }};
void BounceCars(const CChaosEffect* effect, float factor) {
  g_BouncyCarsHold.Hold(effect, {.on = 1, .factor = factor});
}

// x and y snapped toward zero onto a grid of 1/steps; z left alone.
CVector3 Quantized(CVector3 p, float steps) {
  p.x = std::trunc(p.x * steps) / steps;
  p.y = std::trunc(p.y * steps) / steps;
  return p;
}

// A vehicle whose snap would put it into a hideout stays.
void QuantizeEverything(float vehicleSteps, float pedSteps) {
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    const CVector3 p = Quantized(kit::Read<CVector3>(kEntityPosition.Addr(vehicle)), vehicleSteps);
    if (!IsPointInHideout(p)) kit::Write(kEntityPosition.Addr(vehicle), p);
  });
  PedPool().ForEach([&](HostAddr ped) {
    kit::Write(kEntityPosition.Addr(ped), Quantized(kit::Read<CVector3>(kEntityPosition.Addr(ped)), pedSteps));
  });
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
// alone; the active ones (vehicles woken) are pushed by them, except a vehicle standing in a hideout.
void Shake(float strength) {
  const auto draw = [&](double scale) { return static_cast<float>((RuntimeRand() - 16383) * scale * strength); };
  const auto shake = [&](HostAddr entity, bool vehicle) {
    CVector3 d;
    d.x = draw(1e-7);
    d.y = draw(1e-7);
    d.z = draw(1e-6);
    if (!IsActivePhysicalEntity(entity) || (vehicle && StandsInHideout(entity))) return;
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
  HoldScalePass(effect, ScalePass::kCars);
  timer += GetFrameSeconds() * speed;
  if (timer > 2.0) timer = 0.0;
  HoldCarHoverHeight(effect, base + swing * LerpSineEased(0.0f, 1.0f, static_cast<float>(timer)));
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
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (!IsActivePhysicalEntity(vehicle)) return;
    WakeFromSimplified(vehicle);
    AddMoveSpeedZ(vehicle, dz);
  });
  PedPool().ForEach([&](HostAddr ped) {
    if (IsActivePhysicalEntity(ped)) AddMoveSpeedZ(ped, dz);
  });
  QuakeMovementAddVelocity(0.0f, 0.0f, dz * 50.0f);
}

namespace {
// Where an entity stacked on the base stands: on the base's roof, along the base's up row.
CVector3 PlaceOnTop(HostAddr entity, HostAddr base) {
  float height = 2.0f;
  if ((kEntityTypeStatus.Read(base) & 7) == kEntityTypeVehicle) {
    CVector3 min, max;
    if (ModelBox(base, min, max)) height = max.z + 0.1f;
    if (ModelBox(entity, min, max)) height -= min.z;
  }
  return VectorAdd(Position(base), VectorScale(Row(base, kMatrixUp), height));
}
}  // namespace

void AttachEntityOnTop(HostAddr entity, HostAddr base) {
  constexpr uint8_t kStatusSimplified = 2;
  const bool entityIsVehicle = (kEntityTypeStatus.Read(entity) & 7) == kEntityTypeVehicle;
  if (entityIsVehicle && (kEntityTypeStatus.Read(entity) >> 3) == kStatusSimplified)
    SetVehicleStatus(entity, kStatusPhysical);
  const CVector3 at = PlaceOnTop(entity, base);
  const HostAddr from = GetEntityMatrix(base), to = GetEntityMatrix(entity);
  for (uint32_t row : kMatrixRows) kit::Write(to + row, kit::Read<CVector3>(from + row));
  SetPosition(entity, at);
  SetMoveSpeed(entity, {});
  SetTurnSpeed(entity, {});
}

// ---- "Invert Current Velocity": the player, or his vehicle, suddenly moves the other way.
void InvertCurrentVelocityStart(CChaosEffect*) {
  const HostAddr mover = IsPlayerInVehicle() ? GetControlledVehicle() : GetLocalPlayerPed();
  if (mover != 0) {
    const CVector3 v = MoveSpeed(mover);
    SetMoveSpeed(mover, {-v.x, -v.y, -v.z});
  }
  QuakeMovementNegateVelocity();
}

// ---- "No Car Gravity": the player's vehicle no longer falls.
void NoCarGravityTick(CChaosEffect* effect) {
  if (!effect->IsRunning() || !IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = GetControlledVehicle()) AddMoveSpeedZ(vehicle, GravityStep());
}

// ---- "No Gravity": nothing falls any more; the player floats when he jumps.
void NoGravityTick(CChaosEffect* effect) { ChangeGravity(effect, 1.0f); }
// ---- "Alien Ray": everything rises into the sky.
void AlienRayTick(CChaosEffect* effect) { ChangeGravity(effect, 2.0f); }
// ---- "X2 Gravity": everything falls twice as hard.
void X2GravityTick(CChaosEffect* effect) { ChangeGravity(effect, -1.0f); }
// ---- "X10 Gravity": everything falls ten times as hard.
void X10GravityTick(CChaosEffect* effect) { ChangeGravity(effect, -9.0f); }

// ---- "Bouncy Cars": cars on their wheels keep jumping.
void BouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 1.0f); }
// ---- "Slightly Bouncy Cars": cars on their wheels keep hopping a little.
void SlightlyBouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 0.25f); }
// ---- "Very Bouncy Cars": cars on their wheels keep jumping high.
void VeryBouncyCarsTick(CChaosEffect* effect) { BounceCars(effect, 4.0f); }

// ---- "GRUG SMASH": the player and the car beside him thrown 25 units up and slammed down.
void GrugSmashStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  // The car beside him is looked for before he is thrown up, out of its reach.
  HostAddr vehicle = kGetPlayerVehicle();
  if (vehicle == 0) vehicle = FindVehicleNearPlayer();
  GrugSmash(player);
  if (vehicle != 0) GrugSmash(vehicle);
}

// ---- "Strong Wind": every vehicle blown along the world's x axis.
// Every tick, the last one too.
void StrongWindTick(CChaosEffect*) {
  const float push = static_cast<float>(GetFrameSeconds()) * kWindPerSecond;
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    WakeFromSimplified(vehicle);
    CVector3 speed = MoveSpeed(vehicle);
    speed.x += push;
    SetMoveSpeed(vehicle, speed);
  });
}

// ---- "Floating Point Inaccuracy": vehicles and peds jump between positions a tenth and a twentieth apart.
void FloatingPointInaccuracyTick(CChaosEffect*) { QuantizeEverything(10.0f, 20.0f); }
// ---- "Extreme Floating Point Inaccuracy": vehicles and peds jump between positions half a unit and a tenth apart.
void ExtremeFloatingPointInaccuracyTick(CChaosEffect*) { QuantizeEverything(2.0f, 10.0f); }

// ---- shaking ----

// ---- "Earthquake": every vehicle and ped shaken at random.
void EarthquakeTick(CChaosEffect* effect) {
  if (effect->IsRunning()) Shake(static_cast<float>(GetTimeStep()));
}

// ---- "Earthquake while someone's playing dubstep": the earthquake, five times as hard.
void EarthquakeWhileSomeonesPlayingDubstepTick(CChaosEffect* effect) {
  if (effect->IsRunning()) Shake(static_cast<float>(GetTimeStep()) * 5.0f);
}

// ---- the player's vehicle ----

// ---- "Relative Car Gravity": the player's car is pulled toward its own floor, so it drives up walls.
void RelativeCarGravityTick(CChaosEffect* effect) {
  if (!effect->IsRunning() || !IsPlayerInVehicle()) return;
  if (IsPlayerInCar()) {
    const HostAddr car = GetPlayerCar();
    kVehicleFlags4DA.Write(car, kVehicleFlags4DA.Read(car) | 0x01);
  }
  ApplyRelativeVehicleGravity();
}

// ---- "Collider? I hardly know her": the player's vehicle passes through everything; the clock runs only in one.
// The car he drives has no collision while it runs; the clock stands while he is on foot. The run keeps that car
// in its user word: the car he leaves, or drives at the end, gets its collision back at once and is put back on
// the ground, so that it is not lost under the map.
namespace {
CVector3 g_vColliderLostAt{};  // where the kept car stood when it lost its collision
// A ground lookup this close to 0 found nothing.
constexpr float kNoGround = 0.0001f;

// Under every surface, a car with its collision back would fall for ever: it goes onto the highest ground under
// it that is no higher than where it lost its collision (or than it is now), or, with nothing under it, onto the
// ground where it lost it. Above the ground it is left to land there.
void PutBackOnTheGround(HostAddr vehicle) {
  const HostAddr matrix = GetEntityMatrix(vehicle);
  const float depth = ModelBoxDepth(GetEntityModelIndex(vehicle), kit::Read<CMatrix4>(matrix));
  CVector3 p = Position(vehicle);
  float ground = ScriptGetGroundZ(p.x, p.y, std::max(p.z, g_vColliderLostAt.z));
  if (p.z - depth >= ground) return;
  if (std::fabs(ground) < kNoGround) {
    p = g_vColliderLostAt;
    ground = ScriptGetGroundZ(p.x, p.y, p.z);
  }
  p.z = ground + depth;
  SetPosition(vehicle, p);
  CVector3 speed = MoveSpeed(vehicle);
  speed.z = std::max(speed.z, 0.0f);
  SetMoveSpeed(vehicle, speed);
}
}  // namespace
void ColliderIHardlyKnowHerTick(CChaosEffect* effect) {
  const bool inVehicle = effect->SetClockRunning(IsPlayerInVehicle());
  const HostAddr vehicle = inVehicle && effect->IsRunning() ? GetControlledVehicle() : 0;
  const HostAddr kept = KeptVehicle(effect->m_nUserValue);
  if (kept != 0 && kept != vehicle) {
    SetEntityCollision(kept, true);
    PutBackOnTheGround(kept);
  }
  if (vehicle != 0 && vehicle != kept) g_vColliderLostAt = Position(vehicle);
  if (vehicle != 0) SetEntityCollision(vehicle, false);
  effect->m_nUserValue = KeepVehicle(vehicle);
}

// ---- fields around the player ----

// ---- "Gravity Field": peds and vehicles pulled toward the player; he cannot die meanwhile.
void GravityFieldTick(CChaosEffect* effect) { PullToPlayer(effect, kFieldStrength); }
// ---- "Hyper Gravity Field": a much stronger pull toward the player; he cannot die meanwhile.
void HyperGravityFieldTick(CChaosEffect* effect) { PullToPlayer(effect, 0.005f); }

// ---- "Forcefield": peds and vehicles near the player pushed away from him.
void ForcefieldTick(CChaosEffect* effect) {
  if (effect->IsRunning()) ApplyForcefield(kFieldStrength);
}

// ---- "Reverse Forcefield": the player is knocked away from every vehicle that comes near him.
void ReverseForcefieldTick(CChaosEffect*) {
  VehiclePool().ForEach([](HostAddr vehicle) { ApplyReverseForcefield(vehicle); });
}

// ---- "Magnet Cars": nearby vehicles steer straight at the player; he cannot die meanwhile.
void MagnetCarsTick(CChaosEffect* effect) {
  KeepPlayerAlive(effect);
  VehiclePool().ForEach([](HostAddr vehicle) { ApplyMagnetCar(vehicle); });
}

// ---- spinning and stopping ----

// ---- "Pinball": all traffic spins like pinballs around the player's vehicle.
void PinballTick(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  const HostAddr own = PlayerVehicle();
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (vehicle != own) SetTurnSpeed(vehicle, VectorScale(Row(vehicle, kMatrixUp), 25.0f / 50.0f));
  });
}

// ---- "Physics have left the chat": every vehicle held level and unturned; at the end they all spin wildly.
// Every vehicle held upright and unturned while it runs; at its end all of them spin hard.
void PhysicsHaveLeftTheChatTick(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  const bool running = effect->IsRunning();
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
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

// ---- "Hover Cars": every vehicle drawn bobbing slowly above the road.
void HoverCarsTick(CChaosEffect* effect) { Hover(effect, g_dHoverCarsTimer, 1.0, 1.5f, -1.0f); }
// ---- "ppHop": every vehicle drawn hopping quickly up and down.
void PpHopTick(CChaosEffect* effect) { Hover(effect, g_dPpHopTimer, 4.0, 0.0f, 1.0f); }

// ---- snapping back ----

// ---- "Packet Loss": the player is now and then thrown back along his path, as on a bad connection.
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

// ---- "Jump Forward": on foot, the player jumps.
void JumpForwardStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) QueuePadPress(pad_words::kBrakeOrJump);
}

// ---- "Lift Me Up": the player (or his vehicle) lifted steadily into the air, to music.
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

// ---- "Attach to Nearest Car": the player, or his vehicle, rides on the roof of the nearest car.
void AttachToNearestCarTick(CChaosEffect* effect) {
  const HostAddr own = PlayerVehicle();
  const HostAddr nearest = FindNearestVehicle(own);
  if (!effect->SetClockRunning(nearest != 0)) return;
  AttachEntityOnTop(own != 0 ? own : GetLocalPlayerPed(), nearest);
}

// ---- "Jenga": every vehicle but the boats stacked in one tower on the one nearest the player.
// Every vehicle but the boats in one tower on the one nearest the player, in slot order; one standing in a hideout
// stays out of it, and the tower rises no further where its next floor would be inside one.
void JengaTick(CChaosEffect*) {
  const HostAddr nearest = FindNearestVehicle(0);
  if (nearest == 0) return;
  HostAddr below = nearest;
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    const int32_t model = GetEntityModelIndex(vehicle);
    if (vehicle == nearest || model == kJengaSkippedModels[0] || model == kJengaSkippedModels[1]) return;
    if (IsPointInHideout(PlaceOnTop(vehicle, below))) return;
    AttachEntityOnTop(vehicle, below);
    below = vehicle;
  });
}

// ---- "Attach Nearest Ped to You": the nearest ped stands on the player's head.
void AttachNearestPedToYouTick(CChaosEffect*) {
  const HostAddr ped = FindNearestPed();
  if (ped == 0) return;
  if (kPedInVehicle.Read(ped) != 0) ScriptSetEntityCoords(ped, 0.0f, 0.0f, 0.0f);
  AttachEntityOnTop(ped, GetLocalPlayerPed());
}
