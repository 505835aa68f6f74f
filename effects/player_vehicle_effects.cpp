#include "effects/player_vehicle_effects.h"

#include <cstdio>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "core/vehicle_clearing.h"
#include "effects/effect_toolkit.h"
#include "effects/entity_transforms.h"
#include "effects/once_per_run.h"
#include "effects/rocket_hook.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_motion.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/pad_words.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "trainer/entity_scaling.h"
#include "trainer/hydraulics.h"
#include "trainer/movement_options.h"

using namespace vehicle_motion;

namespace {

constexpr int32_t kExplosionGrenade = 0;

// Lights the vehicle where it stands: burning, the proofs off, and a car explosion on it.
void ExplodeVehicleHere(HostAddr vehicle) {
  kVehicleHealth.Write(vehicle, kHealthBurning);
  ClearEntityProofs(vehicle);
  const CVector3 at = GetEntityPosition(vehicle);
  ScriptAddExplosion(at.x, at.y, at.z, kExplosionCar);
}

bool g_bGiveCarABombLatch = true, g_bWrongWayLatch = true;
bool g_bEngineDamageLatch = true, g_bExplodeCarChanceLatch = true;
// The deal-count path of each 1% effect fires once a process.
bool g_bEngineDamageDealFired = false, g_bExplodeCarDealFired = false;

// The roll of a 1% effect: 48 always fires; with enough deals any roll above 50 fires, once.
bool RollOnePercent(bool enoughDeals, bool& dealFired) {
  const int32_t roll = RuntimeRand() % 100;
  if (roll != 48 && !(enoughDeals && roll > 50 && !dealFired)) return false;
  UnlockAchievement("chance_blown");
  dealFired = true;
  return true;
}

// The game's own flying-cars cheat, the trainer's car loops and its flying cars (core/host_holds.h,
// GlobalHold, FlyingHandling::SetupHold): the player may have switched any of them on.

// 0.5554 units a step is 100 km/h by the speedometer's formula.
constexpr float kNeedForSpeedThreshold = 0.5554f;
constexpr float kNeedForSpeedGraceSeconds = 10.0f;
bool g_bNeedForSpeedFast = false;
float g_fNeedForSpeedGrace = 0.0f;

void QueueBigNotice(float y, const char* text) {
  QueueText(kNoticeOutlined, 0.5f, y, static_cast<float>(4.0 * GetInverseAspectRatio()), 4.0f, 255, text);
}

void PunishTooSlow(CChaosEffect* effect, CVector3 at) {
  if (const HostAddr vehicle = PlayerVehicle()) {
    kVehicleHealth.Write(vehicle, kHealthBurning);
    ClearEntityProofs(vehicle);
  } else if (const HostAddr ped = GetLocalPlayerPed()) {
    kPedHealth.Write(ped, 0.0f);
  }
  ScriptAddExplosion(at.x, at.y, at.z, kExplosionGrenade);
  effect->AddElapsed(9999.0f);
}

}  // namespace

// The callbacks in registry order.

// ---- "Explode Car": the player's vehicle blows up.
void ExplodeCarStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) ExplodeVehicleHere(vehicle);
}

// ---- "Explode On Foot": on foot, an explosion where the player stands.
void ExplodeOnFootStart(CChaosEffect*) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0 || IsPlayerInVehicle()) return;
  const CVector3 at = GetEntityPosition(ped);
  ScriptAddExplosion(at.x, at.y, at.z, kExplosionCar);
}

// ---- "Set Car on Fire": the player's vehicle catches fire, put out at the end unless it is wrecked or gone first.
void SetCarOnFireStart(CChaosEffect* run) {
  if (!IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = kGetPlayerVehicle()) StartVehicleFire(vehicle, run);
}

// ---- "Car Speedup": the player's vehicle shoots forward.
void CarSpeedupStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) SetMoveSpeed(vehicle, VectorScale(Row(vehicle, kMatrixForward), 2.0f));
}

// ---- "Honk Boosting": holding the horn drives the player's vehicle forward.
void HonkBoostingTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const HostAddr vehicle = PlayerVehicle(), pad = GetLocalPlayerPad();
  if (vehicle != 0 && pad != 0 && pad_words::Word(pad, pad_words::kHorn) != 0)
    SetMoveSpeed(vehicle, Row(vehicle, kMatrixForward));
}

// ---- "Need for Speed": a speedometer; get above 100 km/h within ten seconds and stay there, or blow up.
void NeedForSpeedTick(CChaosEffect* effect) {
  const HostAddr mover = kGetPlayerEntity();
  const float speed = mover != 0 ? MoveSpeed(mover).Magnitude() : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f KM /H", static_cast<double>(speed) / 0.2777 * 50.0);
  QueueBigNotice(0.3f, text);
  const HostAddr ped = GetLocalPlayerPed();
  const CVector3 at = ped != 0 ? GetEntityPosition(ped) : CVector3{0, 0, 0};
  if (g_bNeedForSpeedFast) {
    QueueBigNotice(0.4f, "STAY ABOVE 100KM /H!");
    if (speed < kNeedForSpeedThreshold) PunishTooSlow(effect, at);
  } else {
    QueueBigNotice(0.4f, "GET ABOVE 100KM /H!");
    if (speed < kNeedForSpeedThreshold) {
      g_fNeedForSpeedGrace += static_cast<float>(GetFrameSeconds());
      if (g_fNeedForSpeedGrace > kNeedForSpeedGraceSeconds) PunishTooSlow(effect, at);
    } else {
      g_bNeedForSpeedFast = true;
    }
  }
  if (effect->IsRunning()) return;
  // A punishment or a forced end leaves the clock far past its end.
  if (effect->GetRemainingSeconds() > -1.0f) UnlockAchievement("nfs_survived");
  g_fNeedForSpeedGrace = 0.0f;
  g_bNeedForSpeedFast = false;
}

// ---- "Random Car Color": the player's vehicle in two random colours.
void RandomCarColorStart(CChaosEffect*) {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0) return;
  const int32_t first = RuntimeRand() % 127;
  const int32_t second = RuntimeRand() % 127;
  ScriptSetCarColours(vehicle, first, second);
}

// ---- "Hydraulics": the player's car bounces on its hydraulics; each car is undone once he no longer drives it.
void HydraulicsTick(CChaosEffect* effect) {
  if (effect->IsRunning() && IsPlayerInCar()) RunHydraulics(GetControlledVehicle());
}

// ---- "Definitive Edition": the player's vehicle spins wildly; the mouse turns the camera as a stick would.
void DefinitiveEditionStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) SetTurnSpeed(vehicle, {10.0f, 10.0f, 10.0f});
}

// The mouse steers the camera through pad 0's right stick, as the remaster's controls were said to.
void DefinitiveEditionTick(CChaosEffect*) {
  const HostAddr pad = kGetPad(0);
  if (pad == 0) return;
  pad_words::SetWord(pad, pad_words::kLookX, static_cast<int16_t>(kMouseMoveX.Read(kMouseRecord) * 10.0f));
  pad_words::SetWord(pad, pad_words::kLookY, static_cast<int16_t>(kMouseMoveY.Read(kMouseRecord) * 10.0f));
}

// ---- "Juiced 2 DS": the player's car always rolls where its nose points.
// The car always moves along its nose, at the speed it has (backwards while reversing).
void Juiced2DsTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr vehicle = GetControlledVehicle();
  if (GetVehicleKind(vehicle) != 0 || kVehicleWheelsOnGround.Read(vehicle) == 0) return;
  float speed = MoveSpeed(vehicle).Magnitude();
  if (kVehicleGasPedal.Read(vehicle) < -0.1f) speed = -speed;
  SetMoveSpeed(vehicle, VectorScale(Row(vehicle, kMatrixForward), speed));
}

// ---- "Stop": the player and his vehicle stop dead.
void StopStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) SetMoveSpeed(vehicle, {0, 0, 0});
  if (const HostAddr ped = GetLocalPlayerPed()) SetMoveSpeed(ped, {0, 0, 0});
  QuakeMovementResetVelocity();
}

// ---- "Wrong Way": the player, or his vehicle, turned round the moment he drives or jumps.
// Once, as soon as he drives or is in the air: the player (and his vehicle) turned round, speed and all.
void WrongWayTick(CChaosEffect* effect) {
  const HostAddr ped = GetLocalPlayerPed();
  const bool inAir = ped != 0 && (kPedStateFlags155.Read(ped) & kPedInAir) != 0;
  OncePerRun(effect, g_bWrongWayLatch, IsPlayerInVehicle() || inAir, [&] {
    for (const HostAddr entity : {PlayerVehicle(), ped}) {
      if (entity == 0) continue;
      TurnEntityAround(entity);
      const CVector3 move = MoveSpeed(entity);
      SetMoveSpeed(entity, {-move.x, -move.y, move.z});
    }
  });
}

// ---- "LET IT RIP": the player's vehicle spins about its own up axis.
void LetItRipTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  if (const HostAddr seat = kGetPlayerVehicle())
    SetTurnSpeed(GetControlledVehicle(), VectorScale(Row(seat, kMatrixUp), 25.0f / 50.0f));
}

// ---- "Bad Flying Cars": the game's own flying-cars cheat.
void BadFlyingCarsTick(CChaosEffect* effect) { g_FlyingCarsHold.Hold(effect, 1); }

// ---- "Give Car a Bomb": the next car the player drives has a remote bomb.
void GiveCarABombTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bGiveCarABombLatch, IsPlayerInCar(), [] { FitRemoteBomb(GetControlledVehicle()); });
}

// ---- "1% chance of engine damage": in the next vehicle, a one-in-a-hundred chance its engine starts smoking.
void OnePercentChanceOfEngineDamageTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bEngineDamageLatch, IsPlayerInVehicle(), [] {
    if (RollOnePercent(HasOver9Deals(), g_bEngineDamageDealFired)) kVehicleHealth.Write(GetControlledVehicle(), 249.0f);
  });
}

// ---- "1% chance of Explode Car": in the next vehicle, a one-in-a-hundred chance it blows up.
void OnePercentChanceOfExplodeCarTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bExplodeCarChanceLatch, IsPlayerInVehicle(), [] {
    if (RollOnePercent(HasOver34Deals(), g_bExplodeCarDealFired)) ScriptExplodeVehicle(GetControlledVehicle());
  });
}

// ---- "Burst Car Tyres": the player's vehicle's tyres burst.
void BurstCarTyresStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) BurstAllTyres(vehicle);
}

// ---- "Pop One Tire": one tyre of the player's vehicle bursts.
void PopOneTireStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) kVehicleBurstTyre(vehicle, RuntimeRand() % kWheels);
}

// ---- "RIP HARDER": the car spins about its own up axis, four times as fast as "LET IT RIP".
constexpr float kRipHarderSpin = 100.0f / 50.0f;  // turn speed along the up row
void RipHarderTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr vehicle = GetControlledVehicle(), seat = kGetPlayerVehicle();
  // A remote-controlled car with the ped on foot has no up row to spin about.
  if (vehicle != 0 && seat != 0) SetTurnSpeed(vehicle, VectorScale(Row(seat, kMatrixUp), kRipHarderSpin));
}

// ---- "Cruise Control": the vehicle rolls along its nose at one fixed speed, unless a car has left the ground.
constexpr float kCruiseSpeed = 0.2f;
void CruiseControlTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0 || (GetVehicleKind(vehicle) == 0 && kVehicleWheelsOnGround.Read(vehicle) == 0)) return;
  SetMoveSpeed(vehicle, VectorScale(Row(vehicle, kMatrixForward), kCruiseSpeed));
}

// ---- "Tesla Mode": the car drives itself, a new random choice of pedal and direction every second, and
// keeps the player locked in.
namespace {
struct TeslaState {
  double timer = 0.0;
  bool gas = false;
  uint8_t steering = 0;  // 0 left, 1 straight, 2 right
};
TeslaState g_Tesla;
constexpr double kTeslaChoiceSeconds = 1.0;
}  // namespace

using namespace pad_words;  // the pad effects below speak in the pad's words

void TeslaModeTick(CChaosEffect* effect) {
  const bool inVehicle = IsPlayerInVehicle();
  const HostAddr pad = GetLocalPlayerPad();
  if (effect->SetClockRunning(inVehicle) && pad != 0) {
    SetWords(pad, {kStickX, kGasOrSprint, kBrakeOrJump, kAimOrHandbrake, kDpadLeft, kDpadRight}, 0);
    g_Tesla.timer += GetFrameSeconds();
    if (g_Tesla.timer > kTeslaChoiceSeconds) {
      g_Tesla.gas = (RuntimeRand() & 1) != 0;
      g_Tesla.steering = static_cast<uint8_t>(RuntimeRand() % 3);
      g_Tesla.timer = 0.0;
    }
    SetWord(pad, kGasOrSprint, g_Tesla.gas ? kPressed : 0);
    SetWord(pad, kBrakeOrJump, g_Tesla.gas ? 0 : kPressed);
    if (g_Tesla.steering == 0) SetWord(pad, kDpadLeft, kPressed);
    if (g_Tesla.steering == 2) SetWord(pad, kDpadRight, kPressed);
  }
  // The vehicle pointer outlives his stay in it: the last call unlocks the car he left.
  if (const HostAddr vehicle = GetControlledVehicle())
    kVehicleDoorLock.Write(vehicle, effect->IsRunning() && inVehicle ? kDoorsLockedWithPlayer : kDoorsUnlocked);
}

// ---- "Half Steering": every steering input counts half.
void HalfSteeringTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0) return;
  for (uint32_t word : {kStickX, kDpadLeft, kDpadRight})
    SetWord(pad, word, static_cast<int16_t>(Word(pad, word) * 0.5));
}

// ---- "Reverse Gear": the gas pedal brakes (and so reverses); the gas does nothing.
void ReverseGearTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0) return;
  if (Word(pad, kBrakeOrJump) < Word(pad, kGasOrSprint)) SetWord(pad, kBrakeOrJump, Word(pad, kGasOrSprint));
  SetWord(pad, kGasOrSprint, 0);
}

// ---- "Random Tire Popping": every 0.1 s a tyre bursts or all four are whole again; whole at the end. Cars only.
namespace {
constexpr double kTirePopPeriod = 0.1;
double g_dTirePopTimer = 0.0;

void MendAllTyres(HostAddr car) {
  for (int32_t wheel = 0; wheel < kWheels; ++wheel) kSetWheelStatus(kVehicleDamage.Addr(car), wheel, kWheelIntact);
}
}  // namespace

void RandomTirePoppingTick(CChaosEffect* effect) {
  if (!IsPlayerInCar()) return;
  const HostAddr car = GetControlledVehicle();
  g_dTirePopTimer += GetFrameSeconds();
  if (!effect->IsRunning()) {
    MendAllTyres(car);
    return;
  }
  if (g_dTirePopTimer <= kTirePopPeriod) return;
  g_dTirePopTimer = 0.0;
  if (RuntimeRand() % 2 == 1) {
    kVehicleBurstTyre(car, RuntimeRand() % kWheels);
  } else {
    MendAllTyres(car);
  }
}

// ---- "Wheels go brr": the player's vehicle at full gas; the clock runs only while he is in one.
void WheelsGoBrrTick(CChaosEffect* effect) {
  SetFullGasPedal(effect->IsRunning());
  effect->SetClockRunning(IsPlayerInVehicle());
}

// ---- "SA Vehicle Air Control": the trainer's air control while it runs.
void SaVehicleAirControlTick(CChaosEffect* effect) { GlobalHold<g_bAirControl, SetAirControl>().Hold(effect, 1); }

// ---- "Car Godmode": the trainer's car health and fix loops while it runs.
void CarGodmodeTick(CChaosEffect* effect) {
  HoldCarFixLoop(effect);
  GlobalHold<g_bCarHealthLoop, SetCarHealthLoop>().Hold(effect, 1);
}

void HoldCarFixLoop(const CChaosEffect* run) { GlobalHold<g_bCarFixLoop, SetCarFixLoop>().Hold(run, 1); }

// ---- "Vehicle-Mounted Rockets": each press of the fire button launches a pair of rockets from beside the car's nose,
// along its heading (effects/rocket_hook.h).
namespace {
bool g_bRocketFireHeld = false;  // one pair a press, however long it is held
constexpr uint8_t kRocketProof = 0x02;  // bit 1 of byte +0x53; the other is the explosion proof of byte +0x52
}  // namespace

void VehicleMountedRocketsTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0 || !kPadButtonE(pad)) {
    g_bRocketFireHeld = false;
    return;
  }
  if (g_bRocketFireHeld) return;
  g_bRocketFireHeld = true;
  const HostAddr vehicle = GetControlledVehicle();
  if (vehicle == 0) return;
  FireRocketPair(vehicle);
  // Two of the five proof bits, written only when firing: they stay after the effect.
  const bool running = effect->IsRunning();
  const uint8_t proofs = kEntityProofFlags.Read(vehicle), flagsB = kEntityFlagsB.Read(vehicle);
  kEntityProofFlags.Write(vehicle, running ? proofs | kRocketProof : proofs & ~kRocketProof);
  kEntityFlagsB.Write(vehicle, running ? flagsB | kEntityExplosionProof : flagsB & ~kEntityExplosionProof);
}

// ---- "Rota(to)ry Engines": the player's car is drawn turning about z, the faster the faster it drives.
namespace {
struct RotaryState {
  double degrees = 0.0;
  HostAddr vehicle = 0;
};
RotaryState g_Rotary;
}  // namespace
constexpr double kRotaryDegreesPerSpeed = 2500.0;  // per second at one unit per step
void ForgetRotaryCarAtRestart() { g_Rotary = RotaryState{}; }
void RotatoryEnginesTick(CChaosEffect* effect) {
  const bool running = effect->SetClockRunning(IsPlayerInVehicle());
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle != g_Rotary.vehicle) g_Rotary.degrees = 0.0;
  // The player car's scaling switch is held while the car turns, and let go on foot and at the end.
  const bool turning = vehicle != 0 && running && effect->IsRunning();
  HoldScalePass(effect, ScalePass::kPlayerCar, turning);
  if (turning) {
    g_Rotary.degrees += GetFrameSeconds() * MoveSpeed(vehicle).Magnitude() * kRotaryDegreesPerSpeed;
    // The game-logic step puts the rotation back to 0 before every frame's effects.
    TurnScalePass(ScalePass::kPlayerCar, {0.0f, 0.0f, static_cast<float>(g_Rotary.degrees)});
  } else {
    g_Rotary.degrees = 0.0;
  }
  g_Rotary.vehicle = vehicle;
}

// ---- "Ignite Car": the player's car starts burning.
constexpr float kBurningHealth = -10.0f;
void IgniteCarStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = kGetPlayerVehicle()) kVehicleHealth.Write(vehicle, kBurningHealth);
}

// ---- "Good Flying Cars": the flying handling's SA flight model with SA line 7, without height limits; the
// player's own flying setup back after it.
constexpr int32_t kSAFlightModel = 4;
constexpr int kGoodFlyingLine = 7;
void GoodFlyingCarsTick(CChaosEffect* effect) {
  const CFlyingHandlingLine* line = &g_aSABuiltLines[kGoodFlyingLine - 1];
  FlyingHandling::SetupHold().Hold(effect, {.on = 1,
                                             .affectedByPhysics = 1,
                                             .useHeightLimits = 0,
                                             .flightModel = kSAFlightModel,
                                             .saHeliLine = line,
                                             .saPlaneLine = line});
}

// ---- "Delete Car": the player is set down where his vehicle was, and it is gone; one the game's own clearing would
// keep (a mission's, locked, an aircraft, in a hideout: core/vehicle_clearing.h) stays, and he in it.
void DeleteCarStart(CChaosEffect*) {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0 || !TheGameWouldClear(vehicle)) return;
  TeleportPlayer(GetEntityPosition(vehicle), false);
  QueueVehicleForDeletion(vehicle);
}
