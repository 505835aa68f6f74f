#include "trainer/movement_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/host_helpers.h"
#include "core/input.h"
#include "core/keybinds.h"
#include "core/rainbow_cycle.h"
#include "core/script_commands.h"
#include "core/vehicle_clearing.h"
#include "kit/host_entities.h"
#include "kit/host_input.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "trainer/hydraulics.h"
#include "trainer/menu_actions.h"
#include "trainer/trainer_settings_globals.h"

uint8_t g_bHydraulics = 0;
uint8_t g_bSpeedBoostEnabled = 0;
int32_t g_nSpeedBoostSetting = 1;
uint8_t g_bSuperbrakeEnabled = 0;
int32_t g_nSuperbrakeSetting = 0;
uint8_t g_bFastCornerEnabled = 0;
int32_t g_nFastCornerSetting = 0;
uint8_t g_bAdvFastCornerOn = 0;
float g_fAdvFastCornerBase = 0.1f;
float g_fAdvFastCornerMult = 0.01f;
float g_fAdvFastCornerMax = 5.0f;
uint8_t g_bDriveOnWalls = 0;
uint8_t g_bCarHealthLoop = 0;
uint8_t g_bCarFixLoop = 0;
uint8_t g_bSpinnyCar = 0;
int32_t g_nSpinnyCarScale = 1;
uint8_t g_bCarGravityEnabled = 0;
int32_t g_nCarGravitySetting = 0;
uint8_t g_bAirControl = 0;
uint8_t g_bFullGasPedal = 0;
uint8_t g_bBouncyCars = 0;
float g_fBouncyCarsFactor = 1.0f;
uint8_t g_bGravityField = 0;
uint8_t g_bForcefield = 0;
uint8_t g_bFullySimulatedTraffic = 0;
uint8_t g_bCarsNeverLocked = 0;
float g_fRainbowRed = 0.0f, g_fRainbowGreen = 0.0f, g_fRainbowBlue = 0.0f;
int32_t g_nRainbowPhase = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The vehicle kinds Air Control leaves to their own controls.
constexpr int32_t kKindHelicopter = 3, kKindPlane = 4;
constexpr int32_t kDoorsUnlocked = 1;
// A force field reaches this far from the player.
constexpr float kForcefieldRange = 25.0f;

// Half the host time step: the factor the per-frame pushes are scaled by, so they add up the same per game
// second at any frame rate.
float StepFactor() { return static_cast<float>(g_dStep * 0.05); }
float TimeStep() { return static_cast<float>(GetTimeStep()); }

CVector3 ReadVector(HostAddr at) { return kit::Read<CVector3>(at); }
void WriteVector(HostAddr at, const CVector3& v) { kit::Write(at, v); }
CVector3 Axis(HostAddr entity, uint32_t row) { return ReadVector(GetEntityMatrix(entity) + row); }
CVector3 Position(HostAddr entity) { return Axis(entity, kMatrixPosition); }
CVector3 MoveSpeed(HostAddr entity) { return ReadVector(kEntityMoveSpeed.Addr(entity)); }
CVector3 TurnSpeed(HostAddr entity) { return ReadVector(kEntityTurnSpeed.Addr(entity)); }
void AddMoveSpeed(HostAddr entity, const CVector3& v) { WriteVector(kEntityMoveSpeed.Addr(entity), VectorAdd(MoveSpeed(entity), v)); }

// The player drives: he is the driver and the host lets the car's handling act (its wheels hold the road).
bool IsDriving(HostAddr vehicle) {
  const HostAddr ped = GetLocalPlayerPed();
  return ped != 0 && kVehicleDriver.Read(vehicle) == ped && !kVehicleHandlingBlocked(GetPlayerCar());
}

// The car the first five options act on, while the player drives it.
HostAddr DrivenCar() {
  const HostAddr vehicle = PlayerVehicle();
  return vehicle != 0 && IsDriving(vehicle) ? vehicle : 0;
}

// Air Control pushes only while the car does not already turn that way faster than a little.
bool PushAllowed(float input, float rate) { return (rate < 0.02f && input < 0.0f) || (rate > -0.02f && input > 0.0f); }

void PushTurn(HostAddr vehicle, const CVector3& force, const CVector3& axis) {
  const CVector3 at = VectorAdd(ReadVector(kEntityCentreOfMass.Addr(vehicle)), axis);
  kEntityApplyTurnForce(vehicle, force.x, force.y, force.z, at.x, at.y, at.z);
}

}  // namespace

void ApplyAirbreak() {
  const HostAddr ped = GetLocalPlayerPed();
  if (!g_bAirbreak || ped == 0) return;
  const HostAddr vehicle = PlayerVehicle();
  const HostAddr entity = vehicle != 0 ? vehicle : ped;
  const HostAddr matrix = GetEntityMatrix(entity);
  const float speed = static_cast<float>(g_nAirbreakSpeed) * 0.01f * StepFactor();
  const float turn = StepFactor() * 2.0f;
  // On foot the player flies through whatever he meets.
  if (vehicle == 0) kEntityFlags.Write(ped, kEntityFlags.Read(ped) & ~kEntityUsesCollision);

  auto turnBy = [&](float amount) {
    if (vehicle == 0) {
      const float heading = kPedHeading.Read(ped) + amount;
      kPedHeading.Write(ped, heading);
      kEntitySetHeading(ped, heading);
    } else {
      ScriptSetHeading(vehicle, ScriptGetHeading(vehicle) + amount * static_cast<float>(180.0 / kPi));
    }
  };
  auto moveAlong = [&](uint32_t row, float amount) {
    const CVector3 axis = ReadVector(matrix + row);
    WriteVector(matrix + kMatrixPosition, VectorAdd(ReadVector(matrix + kMatrixPosition), VectorScale(axis, amount)));
  };
  if (IsKeyDown(g_nKeyAirbreakLeft, true)) turnBy(turn * 0.1f);
  if (IsKeyDown(g_nKeyAirbreakRight, true)) turnBy(-turn * 0.1f);
  if (IsKeyDown(g_nKeyAirbreakForward, true)) moveAlong(kMatrixForward, speed);
  if (IsKeyDown(g_nKeyAirbreakBack, true)) moveAlong(kMatrixForward, -speed);
  if (IsKeyDown(g_nKeyAirbreakUp, true)) moveAlong(kMatrixUp, speed);
  if (IsKeyDown(g_nKeyAirbreakDn, true)) moveAlong(kMatrixUp, -speed);

  // The ped would turn back towards his old heading, and nothing may carry the player on by itself.
  kPedHeadingCurrent.Write(ped, kPedHeading.Read(ped));
  WriteVector(kEntityMoveSpeed.Addr(entity), {0.0f, 0.0f, 0.0f});
  if (vehicle != 0) WriteVector(kEntityTurnSpeed.Addr(vehicle), {0.0f, 0.0f, 0.0f});
}

// Only an automobile: the game's routine writes automobile fields, past the end of a boat's, a bike's or an
// aircraft's record.
void ApplyHydraulics() {
  if (g_bHydraulics && IsPlayerInCar()) RunHydraulics(GetPlayerCar());
}

void ApplySpeedBoost() {
  if (!g_bSpeedBoostEnabled) return;
  const HostAddr car = DrivenCar();
  if (car == 0) return;
  const float boost = static_cast<float>(g_nSpeedBoostSetting) * 0.001f * StepFactor() * kVehicleGasPedal.Read(car);
  AddMoveSpeed(car, VectorScale(Axis(car, kMatrixForward), boost));
}

void ApplySuperbrake() {
  if (!g_bSuperbrakeEnabled) return;
  const HostAddr car = DrivenCar();
  if (car == 0) return;
  float brake = static_cast<float>(g_nSuperbrakeSetting) * 0.001f * StepFactor() * kVehicleBrakePedal.Read(car);
  // In reverse gear the brake pedal is what drives the car backwards: the brake then pushes forwards.
  if (kVehicleGear.Read(car) == 0) brake = -brake;
  AddMoveSpeed(car, VectorScale(Axis(car, kMatrixForward), -brake));
}

void ApplyFastCornering() {
  if (!g_bFastCornerEnabled) return;
  const HostAddr car = DrivenCar();
  if (car == 0) return;
  const float push = static_cast<float>(g_nFastCornerSetting) * 0.001f * StepFactor() * -kVehicleSteering.Read(car);
  AddMoveSpeed(car, VectorScale(Axis(car, kMatrixRight), push));
}

void ApplyAdvancedFastCornering() {
  if (!g_bAdvFastCornerOn) return;
  const HostAddr car = DrivenCar();
  if (car == 0) return;
  // Faster cars corner harder, up to the maximum.
  float push = std::min(g_fAdvFastCornerBase * (MoveSpeed(car).Magnitude() * g_fAdvFastCornerMult), g_fAdvFastCornerMax);
  push = push * 0.01f * StepFactor() * -kVehicleSteering.Read(car);
  AddMoveSpeed(car, VectorScale(Axis(car, kMatrixRight), push));
}

void ApplyDriveOnWalls() {
  if (g_bDriveOnWalls && PlayerVehicle() != 0) ApplyRelativeVehicleGravity();
}

void ApplySpecialCarGodmode() {
  if (!g_bCarHealthLoop) return;
  if (const HostAddr vehicle = PlayerVehicle()) kVehicleHealth.Write(vehicle, 1000.0f);
}

void ApplyCarFixLoop() {
  if (!g_bCarFixLoop || !IsPlayerInCar()) return;
  const HostAddr car = GetPlayerCar();
  if (GetVehicleKind(car) == kKindHelicopter) return;
  kVehicleHealth.Write(car, 1000.0f);
  RepairAutomobile(car);
}

void ApplyCarNoDamage() {
  if (!g_bCarNoDamage) return;
  if (const HostAddr vehicle = PlayerVehicle()) {
    kVehicleFlags1F7.Write(vehicle, kVehicleFlags1F7.Read(vehicle) & ~kVehicleCanBeDamaged);
  }
}

void ApplySpinningCar() {
  if (!g_bSpinnyCar) return;
  if (const HostAddr vehicle = PlayerVehicle()) {
    const float rate = static_cast<float>(g_nSpinnyCarScale) * 0.01f;
    WriteVector(kEntityTurnSpeed.Addr(vehicle), {rate, rate, rate});
  }
}

void ApplyCarGravityModifier() {
  if (!g_bCarGravityEnabled) return;
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0 || kVehicleDriver.Read(vehicle) != GetLocalPlayerPed()) return;
  AddMoveSpeed(vehicle, {0.0f, 0.0f, -static_cast<float>(g_nCarGravitySetting) * 0.001f * StepFactor()});
}

// In the air the sticks turn the car: roll and yaw on the steering, pitch on the hydraulics or pitch axis.
void ApplyAirControl() {
  if (!g_bAirControl) return;
  const HostAddr vehicle = PlayerVehicle();
  const HostAddr pad = GetLocalPlayerPad();
  if (vehicle == 0 || pad == 0 || !kVehicleHandlingBlocked(GetPlayerCar())) return;
  const int32_t kind = GetVehicleKind(vehicle);
  if (kind == kKindHelicopter || kind == kKindPlane) return;

  // Heavy vehicles get more force, but no more than a 3000-unit one would: by the turn mass, which the host divides
  // a turn force by, so every vehicle up to that turns alike.
  const float mass = kEntityTurnMass.Read(vehicle);
  const float k = mass > 0.0f ? mass * std::min(1.0f, 3000.0f / mass) * 0.0007f : 0.0f;
  const float steer = static_cast<float>(kPadAxisC(pad)) / 128.0f;
  const int16_t hydraulics = kPadAxisHydraulicsFB(pad), pitchAxis = kPadAxisE(pad);
  const float pitch = static_cast<float>(std::abs(pitchAxis) > std::abs(hydraulics) ? pitchAxis : hydraulics) / 128.0f;
  const float scale = TimeStep() * k;

  const CVector3 right = Axis(vehicle, kMatrixRight), forward = Axis(vehicle, kMatrixForward), up = Axis(vehicle, kMatrixUp);
  const CVector3 turn = TurnSpeed(vehicle);
  const bool accelerating = kPadAxisF(pad) != 0;
  if (kPadButtonF(pad) != 0) {
    if (PushAllowed(steer, VectorDot(turn, up))) PushTurn(vehicle, VectorScale(right, steer * scale), forward);
  } else if (!accelerating) {
    if (PushAllowed(steer, VectorDot(turn, forward))) PushTurn(vehicle, VectorScale(right, steer * scale), up);
  }
  if (!accelerating && PushAllowed(pitch, VectorDot(turn, right))) PushTurn(vehicle, VectorScale(up, pitch * scale), forward);
}

void ApplyBouncyCars() {
  if (!g_bBouncyCars) return;
  const float jump = 10.0f * g_fBouncyCarsFactor / 50.0f;
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (GetVehicleKind(vehicle) != 0 || kVehicleWheelsOnGround.Read(vehicle) == 0) return;
    kit::Write(kEntityMoveSpeed.Addr(vehicle) + 8, jump);
  });
}

void ApplyGravityField(float strength) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = Position(player);
  const float perFrame = TimeStep() * strength;
  auto pull = [&](HostAddr entity) { AddMoveSpeed(entity, VectorScale(VectorSub(Position(entity), centre), -perFrame)); };
  PedPool().ForEach([&](HostAddr ped) {
    if (IsActivePhysicalEntity(ped)) pull(ped);
  });
  // None drawn into a hideout he stands in.
  if (IsPointInHideout(centre)) return;
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (!IsActivePhysicalEntity(vehicle)) return;
    WakeFromSimplified(vehicle);
    pull(vehicle);
  });
}

void ApplyForcefield(float strength) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 centre = Position(player);
  const float perFrame = TimeStep() * strength;
  auto pushIfNear = [&](HostAddr entity) {
    const CVector3 away = VectorSub(Position(entity), centre);
    if (away.Magnitude() < kForcefieldRange) AddMoveSpeed(entity, VectorScale(away, perFrame));
  };
  PedPool().ForEach([&](HostAddr ped) {
    if (IsActivePhysicalEntity(ped)) pushIfNear(ped);
  });
  // Every car of the cheap traffic handling is woken, near or far.
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (!IsActivePhysicalEntity(vehicle)) return;
    WakeFromSimplified(vehicle);
    pushIfNear(vehicle);
  });
}

// Black, then blue, magenta, red, yellow, green, cyan, blue again; a phase that has reached its end hands on
// to the next in the same step.
void UpdateRainbowColour() {
  const float rate = static_cast<float>(g_nRainbowSpeed) * StepFactor();
  AdvanceRainbowCycle(g_nRainbowPhase, g_fRainbowRed, g_fRainbowGreen, g_fRainbowBlue, rate);
}

void ApplyFullySimulatedTraffic() {
  if (g_bFullySimulatedTraffic) WakeTraffic();
}

void WakeTraffic() {
  const HostAddr controlled = GetControlledVehicle();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != controlled) WakeFromSimplified(vehicle);
  });
}

// The game paints each of a car's two colours from the colour table only when its index differs from the one its
// model was last painted with: each rainbow car's model forgets both every frame, so the entry's new colour shows
// on both.
void ApplyRainbowTraffic() {
  if (!g_bRainbowTraffic) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    kVehicleColour1.Write(vehicle, kRainbowCarColour);
    kVehicleColour2.Write(vehicle, kRainbowCarColour);
    const HostAddr info = GetModelInfo(GetEntityModelIndex(vehicle));
    if (info == 0) return;
    kModelInfoPaintedColour1.Write(info, kUnpaintedColour);
    kModelInfoPaintedColour2.Write(info, kUnpaintedColour);
  });
}

void ApplyCarsNeverLocked() {
  if (!g_bCarsNeverLocked) return;
  VehiclePool().ForEach([](HostAddr vehicle) { kVehicleDoorLock.Write(vehicle, kDoorsUnlocked); });
}

void ApplyMiddleMouseFly() {
  if (!g_bMMB) return;
  // The middle button also looks left and right in a vehicle; flying must not turn the view.
  const HostAddr pad = GetLocalPlayerPad();
  if (pad != 0 && IsPlayerInVehicle() && kMouseMiddleButton.Read(kMouseRecord) != 0) {
    pad_words::SetWords(pad, {pad_words::kLookLeft, pad_words::kLookRight}, 0);
  }
  if (IsKeyDown(g_nKeyMiddleMouseButton, true)) ApplyFlyVelocity(false);
}

void WriteRainbowCarColour() {
  const HostAddr entry = kCarColourTable.Addr() + static_cast<uint32_t>(kRainbowCarColour) * kCarColourSize;
  const uint8_t rgb[3] = {static_cast<uint8_t>(g_fRainbowRed), static_cast<uint8_t>(g_fRainbowGreen),
                          static_cast<uint8_t>(g_fRainbowBlue)};
  for (uint32_t i = 0; i < 3; ++i) kit::Write(entry + i, rgb[i]);
}

void ApplyNoTrafficTraction() {
  if (!g_bNoTrafficTraction) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    const HostAddr info = GetModelInfo(GetEntityModelIndex(vehicle));
    if (info != 0 && kModelInfoVehicleType.Read(info) == 0) kVehicleTraction.Write(vehicle, 0.0f);
  });
}

void SetCarHealthLoop(bool on) { g_bCarHealthLoop = on ? 1 : 0; }
void SetCarFixLoop(bool on) { g_bCarFixLoop = on ? 1 : 0; }
void SetAirControl(bool on) { g_bAirControl = on ? 1 : 0; }
void SetFullGasPedal(bool on) { g_bFullGasPedal = on ? 1 : 0; }

void SetBouncyCars(bool on, float factor) {
  g_bBouncyCars = on ? 1 : 0;
  g_fBouncyCarsFactor = factor;
}
