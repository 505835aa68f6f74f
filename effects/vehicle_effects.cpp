#include "effects/vehicle_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/queues.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/sounds.h"
#include "effects/effect_toolkit.h"
#include "effects/host_holds.h"
#include "effects/once_per_run.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_motion.h"
#include "kit/code_writer.h"
#include "kit/conventions.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_streaming.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "kit/host_world_effects.h"
#include "kit/pad_words.h"
#include "kit/pools.h"
#include "minigames/deals/distribution_deals.h"
#include "movement/flying_handling.h"
#include "movement/quake_movement.h"
#include "trainer/entity_scaling.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/spawning.h"
#include "trainer/vehicle_ohko.h"

using namespace vehicle_motion;

namespace {

// Host models the spawners make.
constexpr int32_t kModelDodo = 126, kModelRhino = 122, kModelTruck = 93, kModelRainingCar = 111;
constexpr int32_t kExplosionCar = 4, kExplosionGrenade = 0;
constexpr float kHealthBurning = -10.0f;
constexpr uint8_t kBombRemote = 5;
constexpr int32_t kWheels = 4;

// Lights the vehicle where it stands: burning, the proofs off, and a car explosion on it.
void ExplodeVehicleHere(HostAddr vehicle) {
  kVehicleHealth.Write(vehicle, kHealthBurning);
  ClearEntityProofs(vehicle);
  const CVector3 at = GetEntityPosition(vehicle);
  ScriptAddExplosion(at.x, at.y, at.z, kExplosionCar);
}

void BurstAllTyres(HostAddr vehicle) {
  for (int32_t wheel = 0; wheel < kWheels; ++wheel) kVehicleBurstTyre(vehicle, wheel);
}

void FitRemoteBomb(HostAddr vehicle) {
  const uint8_t bomb = kVehicleBombType.Read(vehicle);
  kVehicleBombType.Write(vehicle, static_cast<uint8_t>((bomb & ~kVehicleBombTypeBits) | kBombRemote));
  kVehicleBombOwner.Write(vehicle, GetLocalPlayerPed());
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

// ---- "Spawn Dodo": a Dodo beside the player.
void SpawnDodoStart(CChaosEffect*) { SpawnVehicle(kModelDodo, true); }

// ---- "Spinning Traffic": every other vehicle turns slowly about itself.
void SpinningTrafficTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const HostAddr own = PlayerVehicle();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle == own) return;
    WakeFromSimplified(vehicle);
    SetTurnSpeed(vehicle, {0.01f, 0.01f, 0.01f});
  });
}

// ---- "Fully Simulated Traffic": all traffic driven by full physics instead of the simplified kind.
void FullySimulatedTrafficTick(CChaosEffect* effect) {
  if (effect->IsRunning()) WakeTraffic();
}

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

// ---- "Spawn Random Car": a random car beside the player, and he is put in it.
void SpawnRandomCarStart(CChaosEffect*) {
  int32_t model;
  do model = RuntimeRand() % 5500;
  while (!IsCarModelIndex(model));
  // Left so for the menu's own spawns too.
  SetWarpIntoCar(true);
  SetRemoteIntoCar(false);
  SpawnVehicle(model, false);
}

// ---- "Raining Cars": twenty-five burning cars fall tumbling around the player.
// Twenty-five burning cars fall from 70 to 170 units above the player, tumbling.
void RainingCarsStart(CChaosEffect*) {
  const HostAddr ped = GetLocalPlayerPed();
  if (ped == 0) return;
  for (int car = 0; car < 25; ++car) {
    kRequestModel(kModelRainingCar, 0);
    kLoadRequestedModels(false);
    const CVector3 at = GetEntityPosition(ped);
    const float dx = static_cast<float>(RuntimeRand() % 100 - 50);
    const float dy = static_cast<float>(RuntimeRand() % 100 - 50);
    const float dz = static_cast<float>(RuntimeRand() % 100 + 70);
    const HostAddr vehicle = ScriptCreateVehicle(kModelRainingCar, at.x + dx, at.y + dy, at.z + dz);
    if (vehicle == 0) continue;
    kVehicleHealth.Write(vehicle, kHealthBurning);
    CVector3 turn = TurnSpeedOf(vehicle);
    turn.x += static_cast<float>(RuntimeRand() % 10) * 0.01f;
    turn.y += static_cast<float>(RuntimeRand() % 10) * 0.01f;
    turn.z += static_cast<float>(RuntimeRand() % 10) * 0.01f;
    SetTurnSpeed(vehicle, turn);
    CVector3 move = MoveSpeed(vehicle);
    move.z -= static_cast<float>(RuntimeRand() % 4);
    SetMoveSpeed(vehicle, move);
    ScriptReleaseVehicle(vehicle);
  }
}

// ---- "Set Car on Fire": the player's vehicle catches fire.
void SetCarOnFireStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = kGetPlayerVehicle()) ScriptSetVehicleOnFire(vehicle);
}

// ---- "Car Speedup": the player's vehicle shoots forward.
void CarSpeedupStart(CChaosEffect*) {
  if (const HostAddr vehicle = PlayerVehicle()) SetMoveSpeed(vehicle, VectorScale(Row(vehicle, kMatrixForward), 2.0f));
}

// ---- "Set all Cars on Fire": every vehicle catches fire.
void SetAllCarsOnFireStart(CChaosEffect*) { VehiclePool().ForEach(ScriptSetVehicleOnFire); }

// ---- "Burst All Cars' Tyres": every vehicle's tyres burst.
void BurstAllCarsTyresStart(CChaosEffect*) { VehiclePool().ForEach(BurstAllTyres); }

// ---- "Beyblades": every vehicle spins like a top.
void BeybladesTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    WakeFromSimplified(vehicle);
    CVector3 turn = TurnSpeedOf(vehicle);
    turn.z = 0.1f;
    SetTurnSpeed(vehicle, turn);
  });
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

// ---- "Explode Random Car": a random vehicle blows up.
void ExplodeRandomCarStart(CChaosEffect*) {
  if (const HostAddr car = GetRandomVehicle(0)) {
    kVehicleHealth.Write(car, kHealthBurning);
    const CVector3 at = GetEntityPosition(car);
    ScriptAddExplosion(at.x, at.y, at.z, kExplosionCar);
  }
}

// ---- "Lock all Cars": every vehicle's doors locked; all unlocked at the end.
// Every door unlocked at the end, also those locked before.
void LockAllCarsTick(CChaosEffect* effect) {
  LockEveryVehicle(effect->IsRunning() ? kDoorsLocked : kDoorsUnlocked);
}

// ---- "Random Car Color": the player's vehicle in two random colours.
void RandomCarColorStart(CChaosEffect*) {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0) return;
  const int32_t first = RuntimeRand() % 127;
  const int32_t second = RuntimeRand() % 127;
  ScriptSetCarColours(vehicle, first, second);
}

// ---- "Spawn Rhino": a tank beside the player.
void SpawnRhinoStart(CChaosEffect*) {
  if (const HostAddr tank = SpawnVehicle(kModelRhino, true)) kVehicleDoorLock.Write(tank, kDoorsUnlocked);
}

// ---- "Phantom Traffic": traffic vanishes wherever the game can spare it.
// Traffic the host would not miss vanishes.
void PhantomTrafficTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    const uint8_t ownership = kVehicleOwnership.Read(vehicle);
    if ((ownership == 1 || ownership == 3) && !kEntityTestForPhantom(vehicle)) QueueVehicleForDeletion(vehicle);
  });
}

// ---- "Hydraulics": the player's car bounces on its hydraulics.
void HydraulicsTick(CChaosEffect* effect) {
  if (effect->IsRunning() && IsPlayerInCar()) kVehicleHydraulics(GetControlledVehicle());
}

// ---- "Spawn Rhino?": a tank drops on the player's head in slow motion.
// A tank drops on the player's head in slow motion.
void SpawnRhinoQuestionStart(CChaosEffect*) {
  const HostAddr tank = SpawnVehicle(kModelRhino, true);
  const HostAddr ped = GetLocalPlayerPed();
  if (tank == 0 || ped == 0) return;
  SetEntityPosition(tank, VectorAdd(GetEntityPosition(ped), {0.0f, 0.0f, 8.0f}));
  const HostAddr source = IsPlayerInVehicle() && GetControlledVehicle() != 0 ? GetControlledVehicle() : ped;
  CVector3 move = MoveSpeed(source);
  move.z -= 1.0f;
  SetMoveSpeed(tank, move);
  SetTurnSpeed(tank, TurnSpeedOf(source));
  kTimeScale.Write(0.2f);
}

void SpawnRhinoQuestionTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) kTimeScale.Write(1.0f);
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

// ---- "You've been struck by": a truck comes head-on at the player.
// A truck comes head-on to where the player will be 50 steps from now.
void YouveBeenStruckByStart(CChaosEffect*) {
  const HostAddr truck = SpawnVehicle(kModelTruck, true);
  const HostAddr ped = GetLocalPlayerPed();
  if (truck == 0 || ped == 0) return;
  const HostAddr seat = IsPlayerInVehicle() ? kGetPlayerVehicle() : 0;
  const CVector3 speed = MoveSpeed(seat != 0 ? seat : ped);
  CVector3 at = GetEntityPosition(ped);
  VectorMulAdd(at, 50.0f, speed, at);
  at.z += 1.0f;
  SetEntityPosition(truck, at);
  SetMoveSpeed(truck, speed.Negated());
  TurnEntityAround(truck);
  CVector3 move = MoveSpeed(truck);
  move.z -= 0.04f;
  SetMoveSpeed(truck, move);
  PlaySoundFile("VelmoraAssets\\truck.mp3", 0, 100.0f);
  RestartTruckTimerStruck();
}

// ---- "Vehicle OHKO", "Global Vehicle OHKO", "Traffic Explodes when Hit": the trainer's one-hit-kill switches.
// Each run adds its reach, and the switches are what the runs still going ask for together: a run beside another,
// or ending before it, does not switch the other's reach off.
namespace {
enum OhkoReach { kOhkoPlayerCar, kOhkoEveryCar, kOhkoTraffic, kOhkoReaches };
RunHolders g_OhkoRuns[kOhkoReaches];

void HoldVehicleOhko(const CChaosEffect* effect, OhkoReach reach) {
  g_OhkoRuns[reach].Follow(effect);
  const bool playerCar = g_OhkoRuns[kOhkoPlayerCar].Held(), every = g_OhkoRuns[kOhkoEveryCar].Held(),
             traffic = g_OhkoRuns[kOhkoTraffic].Held();
  SetVehicleOhko(playerCar || every || traffic, every || traffic);
  SetVehicleOhkoSparePlayer(traffic && !every && !playerCar);
}
}  // namespace

void VehicleOhkoTick(CChaosEffect* effect) {
  ClearEntityProofs(PlayerVehicle());
  HoldVehicleOhko(effect, kOhkoPlayerCar);
}

// ---- "Global Vehicle OHKO": every vehicle blows up at its first scratch.
void GlobalVehicleOhkoTick(CChaosEffect* effect) {
  VehiclePool().ForEach(ClearEntityProofs);
  HoldVehicleOhko(effect, kOhkoEveryCar);
}

// ---- "You Control Every Car": every car steers with the player's pad; he cannot be hurt meanwhile.
// Every car takes the player's pad, and he cannot be hurt meanwhile; at the end each car goes back to whoever
// sits in it, and both god-mode options end off.
void YouControlEveryCarTick(CChaosEffect* effect) {
  const HostAddr player = GetLocalPlayerPed();
  if (effect->IsRunning()) {
    if (!g_bAlwaysGodMode) ToggleAlwaysGodMode();
    if (!g_bHealthLoop) ToggleHealthLoop();
    VehiclePool().ForEach([&](HostAddr vehicle) {
      const bool flagged = (kVehicleFlags122.Read(vehicle) & kVehicleFlag122Bit3) != 0;
      if (kVehicleKind.Read(vehicle) == 0 && !flagged) {
        SetVehicleStatus(vehicle, kStatusPlayer);
        kVehicleDriver.Write(vehicle, player);
      } else if (flagged && kVehicleDriver.Read(vehicle) == player) {
        HandBackCar(vehicle);
      }
    });
    return;
  }
  if (g_bAlwaysGodMode) ToggleAlwaysGodMode();
  if (g_bHealthLoop) ToggleHealthLoop();
  VehiclePool().ForEach([](HostAddr vehicle) {
    if (kVehicleKind.Read(vehicle) != 0) return;
    kVehicleDriver.Write(vehicle, 0);
    HandBackCar(vehicle);
  });
}

// ---- "Bad Flying Cars": the game's own flying-cars cheat.
void BadFlyingCarsTick(CChaosEffect* effect) { kFlyingCarsFlag.Write(effect->IsRunning() ? 1 : 0); }

// ---- "Give Random Car a Bomb": a random car fitted with a remote bomb.
void GiveRandomCarABombStart(CChaosEffect*) {
  const HostAddr car = GetRandomVehicle(0);
  if (car != 0 && kVehicleKind.Read(car) == 0) FitRemoteBomb(car);
}

// ---- "WHEELSONLYPLEASE": cars drawn as their wheels only, the game's own cheat.
void WheelsOnlyPleaseTick(CChaosEffect* effect) { kWheelsOnlyFlag.Write(effect->IsRunning() ? 1 : 0); }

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

// ---- "Euro Truck Simulator": a truck beside the player, and he is put in it.
constexpr int32_t kTruckModel = 93;
void EuroTruckSimulatorStart(CChaosEffect*) {
  RestartTruckTimerEuro();
  SetWarpIntoCar(true);
  SpawnVehicle(kTruckModel, false);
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

// ---- "YELLOW CAR": a taxi beside the player, and he is put in it.
constexpr int32_t kTaxiModel = 110;
void YellowCarStart(CChaosEffect*) {
  SetWarpIntoCar(true);
  SpawnVehicle(kTaxiModel, false);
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

// ---- "Unlock All Cars": every door of the city opens, and stays open after the end.
void UnlockAllCarsTick(CChaosEffect*) { LockEveryVehicle(kDoorsUnlocked); }

// ---- "Launch All Cars": every vehicle, traffic woken first, flies up at once.
constexpr float kLaunchSpeed = 10.0f;
void LaunchAllCarsStart(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  VehiclePool().ForEach([](HostAddr vehicle) {
    CVector3 speed = MoveSpeed(vehicle);
    speed.z = kLaunchSpeed;
    SetMoveSpeed(vehicle, speed);
  });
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

// ---- "Why'd you leave the keys upon the": a park table appears in front of the player, standing as he does.
constexpr float kTableDistance = 5.0f;
void WhydYouLeaveTheKeysUponTheStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  int32_t model = 0;
  if (player == 0 || !FindModelIndexByName("parktable1", model)) return;
  kRequestModel(model, 0);
  kLoadRequestedModels(false);
  const HostAddr table = ScriptCreateObject(model, 0.0f, 0.0f, 0.0f);
  if (table == 0) return;
  const CVector3 at = VectorAdd(GetEntityPosition(player), VectorScale(Row(player, kMatrixForward), kTableDistance));
  ScriptSetObjectCoords(table, at.x, at.y, at.z);
  ScriptObjectSetFlagB(table, 1);
  for (uint32_t row : {kMatrixRight, kMatrixForward, kMatrixUp}) SetRow(table, row, Row(player, row));
  SetRow(table, kMatrixPosition, at);
  PlaySoundFile("VelmoraAssets\\table.mp3", 0, 100.0f);
}

// ---- "Need a Taxi?": fifteen burning taxis scattered around and above the player.
constexpr int kTaxiCount = 15;
constexpr int32_t kTaxiScatter = 25;  // units, each axis
constexpr float kTaxiHealth = -500.0f;
void NeedATaxiStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  SetWarpIntoCar(false);
  for (int i = 0; i < kTaxiCount; ++i) {
    // Drawn in this order: x's two, y's two, then z.
    const int32_t x = RuntimeRand() % kTaxiScatter, x2 = RuntimeRand() % kTaxiScatter;
    const int32_t y = RuntimeRand() % kTaxiScatter, y2 = RuntimeRand() % kTaxiScatter;
    const int32_t z = RuntimeRand() % kTaxiScatter;
    const CVector3 offset{static_cast<float>(x - x2), static_cast<float>(y - y2), static_cast<float>(z)};
    const CVector3 at = VectorAdd(GetEntityPosition(player), offset);
    // SpawnVehicle hands each taxi back to the host already.
    const HostAddr taxi = SpawnVehicle(kTaxiModel, false);
    if (taxi == 0) continue;
    SetEntityPosition(taxi, at);
    kVehicleHealth.Write(taxi, kTaxiHealth);
  }
  SetWarpIntoCar(true);
}

// ---- "SA Vehicle Air Control": the trainer's air control while it runs.
void SaVehicleAirControlTick(CChaosEffect* effect) { SetAirControl(effect->IsRunning()); }

// ---- "Brambolt": a fake leak of the player's network details, one line sliding in every second.
constexpr int kBramboltLines = 12;
constexpr std::array<const char*, kBramboltLines> kBramboltText = {
    "IP: 87.143.206.19",     "N: 51.2214",           "S: -3.8841",          "Ss number: 4402918736510042",
    "DMZ: 10.48.211.7",      "MAC: 3C:91:E4:5A:0B:72", "DNS: 84.17.44.190", "ALT: DNS 84.17.46.2",
    "WAN: 172.31.88.240",    "WAN TYPE: private Nat", "GATEWAY: 192.168.7.1", "UPNP: ENABLED"};
namespace {
struct BramboltState {
  bool playSound = true, dealLines = true;
  std::array<double, kBramboltLines> progress{};  // 0..1 each
  std::array<uint8_t, kBramboltLines> kind{};     // how the line comes in: 0 left, 1 right, 2 below, 3 grows
};
BramboltState g_Brambolt;
constexpr float kBramboltSoundVolume = 15.0f;
constexpr float kBramboltTop = 0.2f, kBramboltLineStep = 0.05f;
constexpr float kSlidingTextSize = 3.0f, kOffScreenY = 1.5f;

void DrawSlidingText(double progress, int kind, const char* text, float y) {
  const float t = static_cast<float>(progress);
  float x = 0.5f, size = kSlidingTextSize;
  if (t < 1.0f) {
    switch (kind) {
      case 0:
        x = Lerp(-0.5f, 0.5f, t);
        if (x <= 0.0f) y = kOffScreenY;
        break;
      case 1:
        x = Lerp(1.5f, 0.5f, t);
        if (x >= 1.0f) y = kOffScreenY;
        break;
      case 2: y = Lerp(1.2f, y, t); break;
      case 3: size = Lerp(0.001f, kSlidingTextSize, t); break;
    }
  }
  QueueText(kNoticeOutlined, x, y, static_cast<float>(size * GetInverseAspectRatio()), size, 255, text);
}
}  // namespace

void BramboltTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  if (g_Brambolt.playSound) {
    PlaySoundFile("VelmoraAssets\\dorvic.mp3", 0, kBramboltSoundVolume);
    g_Brambolt.playSound = false;
  }
  if (!running) g_Brambolt.playSound = true;
  if (g_Brambolt.dealLines) {
    g_Brambolt.progress.fill(0.0);
    for (uint8_t& kind : g_Brambolt.kind) kind = static_cast<uint8_t>(RuntimeRand() % 4);
    g_Brambolt.dealLines = false;
  }
  for (double& progress : g_Brambolt.progress) {
    if (progress >= 1.0) continue;
    progress = std::min(1.0, progress + GetFrameSeconds());
    break;
  }
  for (int i = 0; i < kBramboltLines; ++i)
    DrawSlidingText(g_Brambolt.progress[i], g_Brambolt.kind[i], kBramboltText[i], kBramboltTop + kBramboltLineStep * i);
  if (!running) g_Brambolt.dealLines = true;
}

// ---- "Car Godmode": the trainer's car health and fix loops while it runs.
void CarGodmodeTick(CChaosEffect* effect) {
  SetCarFixLoop(effect->IsRunning());
  SetCarHealthLoop(effect->IsRunning());
}

// ---- "Traffic Explodes when Hit": every vehicle but the player's blows up at its first scratch.
void TrafficExplodesWhenHitTick(CChaosEffect* effect) {
  ClearEntityProofs(PlayerVehicle());
  HoldVehicleOhko(effect, kOhkoTraffic);
}

// ---- "Vehicle-Mounted Rockets": each press of the fire button launches a pair of rockets from beside the car's nose,
// along its heading. The host's projectile routine places its projectile by the owner and its aim; while the pair
// is fired, the refresh it calls on the new projectile is redirected to put it at the muzzle instead.
namespace {
struct RocketState {
  bool fireHeld = false;  // one pair a press, however long it is held
  HostAddr vehicle = 0;   // the car firing, while a pair is fired
  HostAddr refreshTarget = 0;  // where the redirected call went before; 0 while it is not redirected
};
RocketState g_Rockets;
CVector3 g_vRocketMuzzlePosition{};
constexpr float kMuzzleSideGap = 0.5f;   // units beside the car's box
constexpr float kRocketExtraSpeed = 0.35f;  // units a step on top of the speed the host gave it
constexpr float kRocketSpeed = 1.0f;
constexpr uint8_t kRocketProof = 0x02;  // bit 1 of byte +0x53; the other is the explosion proof of byte +0x52

void RocketCallSiteBody(HostAddr projectile) {
  CMatrix4 muzzle = kit::Read<CMatrix4>(kEntityMatrix.Addr(g_Rockets.vehicle));
  muzzle.SetAxis(CMatrix4::kPosition, g_vRocketMuzzlePosition);
  const CVector3 given = MoveSpeed(projectile);
  const float along = std::max(0.0f, VectorDot(given, Row(projectile, kMatrixForward)));
  const float up = std::max(0.0f, VectorDot(given, Row(projectile, kMatrixUp)));
  SetMoveSpeed(projectile, VectorScale(muzzle.Axis(CMatrix4::kForward), along + up + kRocketExtraSpeed));
  kit::Write(kEntityMatrix.Addr(projectile), muzzle);
  kWorldAdd(projectile);  // the host's own add, which this call stands in for
}

void SetRocketCallHook(bool on) {
  if (on && g_Rockets.refreshTarget == 0) {
    g_Rockets.refreshTarget = kit::InstallCall(kProjectileWorldAddSite, &RocketCallSiteBody);
  } else if (!on && g_Rockets.refreshTarget != 0) {
    kit::InstallCall(kProjectileWorldAddSite.addr, g_Rockets.refreshTarget);
    g_Rockets.refreshTarget = 0;
  }
}

void FireRocketFrom(HostAddr vehicle, CVector3 muzzle) {
  g_vRocketMuzzlePosition = muzzle;
  kFireProjectileAt(vehicle, kWeaponRocket, muzzle.x, muzzle.y, muzzle.z, kRocketSpeed);
}

void FireRocketPair(HostAddr vehicle) {
  CVector3 min{}, max{};
  GetModelBounds(GetEntityModelIndex(vehicle), min, max);
  const CVector3 nose = VectorAdd(GetEntityPosition(vehicle), VectorScale(Row(vehicle, kMatrixForward), max.y));
  const CVector3 right = Row(vehicle, kMatrixRight);
  const uint32_t word = kVehicleWord30C.Read(vehicle);
  kVehicleWord30C.Write(vehicle, 0);
  g_Rockets.vehicle = vehicle;
  SetRocketCallHook(true);
  FireRocketFrom(vehicle, VectorAdd(nose, VectorScale(right, min.x - kMuzzleSideGap)));
  FireRocketFrom(vehicle, VectorAdd(nose, VectorScale(right, max.x + kMuzzleSideGap)));
  kVehicleWord30C.Write(vehicle, word);
  SetRocketCallHook(false);
}
}  // namespace

void VehicleMountedRocketsTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInVehicle())) return;
  const HostAddr pad = GetLocalPlayerPad();
  if (pad == 0 || kPadButtonE(pad) == 0) {
    g_Rockets.fireHeld = false;
    return;
  }
  if (g_Rockets.fireHeld) return;
  g_Rockets.fireHeld = true;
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
void RotatoryEnginesTick(CChaosEffect* effect) {
  const bool running = effect->SetClockRunning(IsPlayerInVehicle());
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle != g_Rotary.vehicle) g_Rotary.degrees = 0.0;
  if (vehicle != 0 && running) {
    g_Rotary.degrees += GetFrameSeconds() * MoveSpeed(vehicle).Magnitude() * kRotaryDegreesPerSpeed;
    SetScalePass(ScalePass::kPlayerCar, true);
    // The game-logic step puts the rotation back to 0 before every frame's effects.
    TurnScalePass(ScalePass::kPlayerCar, {0.0f, 0.0f, static_cast<float>(g_Rotary.degrees)});
  } else {
    g_Rotary.degrees = 0.0;
  }
  g_Rotary.vehicle = vehicle;
}

// ---- "Global Car Godmode": every vehicle proof against everything and repaired every frame.
constexpr float kFullVehicleHealth = 1000.0f;
void GlobalCarGodmodeTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    SetEntityProofs(vehicle, running);
    kVehicleHealth.Write(vehicle, kFullVehicleHealth);
    if (GetVehicleKind(vehicle) == 0) kVehicleFix(vehicle);
  });
}

// ---- "Teleport All Vehicles to You": every vehicle, his own too, lands on the player.
void TeleportAllVehiclesToYouStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = GetEntityPosition(player);
  VehiclePool().ForEach([&](HostAddr vehicle) { SetEntityPosition(vehicle, at); });
}

// ---- "Teleport All Vehicles in Front of You": every other vehicle piles up five units ahead of the player.
constexpr float kPileDistance = 5.0f;
void TeleportAllVehiclesInFrontOfYouStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = VectorAdd(GetEntityPosition(player), VectorScale(Row(player, kMatrixForward), kPileDistance));
  const HostAddr own = PlayerVehicle();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (vehicle != own) SetEntityPosition(vehicle, at);
  });
}

// ---- "Ignite Car": the player's car starts burning.
constexpr float kBurningHealth = -10.0f;
void IgniteCarStart(CChaosEffect*) {
  if (!IsPlayerInVehicle()) return;
  if (const HostAddr vehicle = kGetPlayerVehicle()) kVehicleHealth.Write(vehicle, kBurningHealth);
}

// ---- "Good Flying Cars": the flying handling's SA flight model with SA line 7, without height limits.
constexpr int32_t kSAFlightModel = 4;
constexpr int kGoodFlyingLine = 7;
void GoodFlyingCarsTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  FlyingHandling::SetEnabled(running, running);
  FlyingHandling::SetUseHeightLimits(false);
  FlyingHandling::SetFlightModel(kSAFlightModel);
  FlyingHandling::SelectLineByIndex(running ? kGoodFlyingLine : -1);
}

// ---- "Delete All Cars": the player is set down where he stands and every vehicle is gone.
void DeleteAllCarsStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  TeleportPlayer(GetEntityPosition(player), false);
  VehiclePool().ForEach([](HostAddr vehicle) { QueueVehicleForDeletion(vehicle); });
}

// ---- "Delete Car": the player is set down where his vehicle was, and it is gone.
void DeleteCarStart(CChaosEffect*) {
  const HostAddr vehicle = PlayerVehicle();
  if (vehicle == 0) return;
  TeleportPlayer(GetEntityPosition(vehicle), false);
  QueueVehicleForDeletion(vehicle);
}
