#include "effects/vehicle_pool_effects.h"

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/script_commands.h"
#include "core/script_fires.h"
#include "core/vehicle_clearing.h"
#include "effects/effect_toolkit.h"
#include "effects/player_gifts.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_motion.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"
#include "kit/pools.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/vehicle_ohko.h"

using namespace vehicle_motion;

// The callbacks in registry order.

// ---- "Spinning Traffic": every other vehicle turns slowly about itself.
// None standing in a hideout is moved, here and in every effect that moves every vehicle: a stored car carried out
// is ordinary traffic, lost for good (core/vehicle_clearing.h).
void SpinningTrafficTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  const HostAddr own = PlayerVehicle();
  ForEachVehicleOutsideHideouts([&](HostAddr vehicle) {
    if (vehicle == own) return;
    WakeFromSimplified(vehicle);
    SetTurnSpeed(vehicle, {0.01f, 0.01f, 0.01f});
  });
}

// ---- "Fully Simulated Traffic": all traffic driven by full physics instead of the simplified kind.
void FullySimulatedTrafficTick(CChaosEffect* effect) {
  if (effect->IsRunning()) WakeTraffic();
}

// ---- "Set all Cars on Fire": every vehicle catches fire, as far as the game's fire table spares fires; out at the
// end.
void SetAllCarsOnFireStart(CChaosEffect* run) {
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (HasFreeFire(kFiresLeftForTheGame)) StartVehicleFire(vehicle, run);
  });
}

// ---- "Burst All Cars' Tyres": every vehicle's tyres burst.
void BurstAllCarsTyresStart(CChaosEffect*) { VehiclePool().ForEach(BurstAllTyres); }

// ---- "Beyblades": every vehicle spins like a top.
void BeybladesTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  ForEachVehicleOutsideHideouts([](HostAddr vehicle) {
    WakeFromSimplified(vehicle);
    CVector3 turn = TurnSpeedOf(vehicle);
    turn.z = 0.1f;
    SetTurnSpeed(vehicle, turn);
  });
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

// ---- "Phantom Traffic": traffic vanishes wherever the game can spare it.
// Traffic the host would not miss vanishes: random traffic and parked cars out of the player's way, as far as the
// game's own clearing would take them (core/vehicle_clearing.h).
constexpr uint8_t kMadeByRandomTraffic = 1, kMadeByCarGenerator = 3;
void PhantomTrafficTick(CChaosEffect* effect) {
  if (!effect->IsRunning()) return;
  VehiclePool().ForEach([](HostAddr vehicle) {
    const uint8_t madeBy = kVehicleOwnership.Read(vehicle);
    if ((madeBy == kMadeByRandomTraffic || madeBy == kMadeByCarGenerator) && !kEntityTestForPhantom(vehicle) &&
        TheGameWouldClear(vehicle))
      QueueVehicleForDeletion(vehicle);
  });
}

// ---- "Vehicle OHKO", "Global Vehicle OHKO", "Traffic Explodes when Hit": the trainer's one-hit-kill switches.
// Each run adds its reach, and the switches are what the runs still going ask for together: a run beside another,
// or ending before it, does not switch the other's reach off. The runs hold the switches as one holder, so what
// the others ask for goes in at once when one ends, and the player's own switches come back after the last.
namespace {
enum OhkoReach { kOhkoPlayerCar, kOhkoEveryCar, kOhkoTraffic, kOhkoReaches };
Holders g_OhkoRuns[kOhkoReaches];

void HoldVehicleOhko(const CChaosEffect* effect, OhkoReach reach) {
  g_OhkoRuns[reach].Follow(effect);
  const bool playerCar = g_OhkoRuns[kOhkoPlayerCar].Held(), every = g_OhkoRuns[kOhkoEveryCar].Held(),
             traffic = g_OhkoRuns[kOhkoTraffic].Held();
  g_VehicleOhkoHold.Hold(&g_OhkoRuns, playerCar || every || traffic,
                         {.on = true, .global = every || traffic, .easy = false, .sparePlayer = traffic && !every && !playerCar});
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
// A car the game deletes flags its driver for destruction, and a flagged player is out of the world for good: so a
// car taken is locked, which keeps the game from deleting it as distant traffic, and a mission's car, which its
// mission may delete whenever it likes, is not taken. At the end each car gets back the driver it had, if he still
// sits in it (none else), and its own lock, but the one the player sits at the wheel of stays his; the god-mode
// options go back to what the player had.
namespace {
// A car taken, by its pool slot: the car kept, the ped at its wheel then (his slot's flag byte tells him from a
// later ped in the same slot) and whether it was locked.
struct TakenCar {
  int32_t car = 0;
  HostAddr driver = 0;
  uint8_t driverFlag = 0;
  bool wasLocked = false;
};
constexpr int32_t kTakenCarSlots = 256;  // a pool slot past this is not taken
TakenCar g_aTakenCars[kTakenCarSlots];

bool IsMissionsCar(HostAddr vehicle) { return kVehicleOwnership.Read(vehicle) == kCreatedByMission; }

void SetLocked(HostAddr vehicle, bool locked) {
  const uint8_t flags = kVehicleFlags1F5.Read(vehicle);
  kVehicleFlags1F5.Write(vehicle, static_cast<uint8_t>(locked ? flags | kVehicleLocked : flags & ~kVehicleLocked));
}

TakenCar* TakenEntry(HostAddr vehicle) {
  const int32_t slot = VehiclePool().SlotOf(vehicle);
  return slot >= 0 && slot < kTakenCarSlots ? &g_aTakenCars[slot] : nullptr;
}

void TakeCar(HostAddr vehicle, HostAddr player) {
  TakenCar* taken = TakenEntry(vehicle);
  if (taken == nullptr) return;
  if (KeptVehicle(taken->car) != vehicle) {
    const HostAddr driver = kVehicleDriver.Read(vehicle);
    const HostPool peds = PedPool();
    *taken = {.car = KeepVehicle(vehicle),
              .driver = peds.Contains(driver) ? driver : 0,
              .driverFlag = peds.Contains(driver) ? peds.Flag(peds.SlotOf(driver)) : uint8_t{0},
              .wasLocked = (kVehicleFlags1F5.Read(vehicle) & kVehicleLocked) != 0};
  }
  SetLocked(vehicle, true);
  SetVehicleStatus(vehicle, kStatusPlayer);
  kVehicleDriver.Write(vehicle, player);
}

// The driver the car had, while he is the same ped and still sits in it.
HostAddr DriverToGiveBack(const TakenCar& taken, HostAddr vehicle) {
  const HostPool peds = PedPool();
  const HostAddr driver = taken.driver;
  if (!peds.Contains(driver) || peds.Flag(peds.SlotOf(driver)) != taken.driverFlag) return 0;
  return kPedInVehicle.Read(driver) != 0 && kPedVehicle.Read(driver) == vehicle ? driver : 0;
}

// The game writes the player's status only as he gets in: a car he sits in at its end stays his to drive.
bool IsPlayerAtItsWheel(HostAddr vehicle, HostAddr player) {
  return player != 0 && kVehicleDriver.Read(vehicle) == player && kPedInVehicle.Read(player) != 0 &&
         kPedVehicle.Read(player) == vehicle;
}
}  // namespace

void GiveBackTakenCar(HostAddr vehicle) {
  TakenCar* taken = TakenEntry(vehicle);
  if (taken == nullptr || taken->car == 0 || KeptVehicle(taken->car) != vehicle) return;
  const HostAddr player = GetLocalPlayerPed();
  if (kVehicleDriver.Read(vehicle) == player && !IsPlayerAtItsWheel(vehicle, player))
    kVehicleDriver.Write(vehicle, DriverToGiveBack(*taken, vehicle));
  SetLocked(vehicle, taken->wasLocked);
  SetCarDriverFromPlayer(vehicle);
  *taken = {};
}

void YouControlEveryCarTick(CChaosEffect* effect) {
  GodmodeTick(effect);
  const HostAddr player = GetLocalPlayerPed();
  if (effect->IsRunning() && player != 0) {
    VehiclePool().ForEach([&](HostAddr vehicle) {
      const bool flagged = (kVehicleFlags122.Read(vehicle) & kVehicleFlag122Bit3) != 0;
      if (kVehicleKind.Read(vehicle) == 0 && !flagged && !IsMissionsCar(vehicle) && !StandsInHideout(vehicle))
        TakeCar(vehicle, player);
      else GiveBackTakenCar(vehicle);
    });
    return;
  }
  VehiclePool().ForEach(GiveBackTakenCar);
}

// ---- "Give Random Car a Bomb": a random car fitted with a remote bomb.
void GiveRandomCarABombStart(CChaosEffect*) {
  const HostAddr car = GetRandomVehicle(0);
  if (car != 0 && kVehicleKind.Read(car) == 0) FitRemoteBomb(car);
}

// ---- "Unlock All Cars": every door of the city opens, and stays open after the end.
void UnlockAllCarsTick(CChaosEffect*) { LockEveryVehicle(kDoorsUnlocked); }

// ---- "Launch All Cars": every vehicle, traffic woken first, flies up at once.
constexpr float kLaunchSpeed = 10.0f;
void LaunchAllCarsStart(CChaosEffect* effect) {
  FullySimulatedTrafficTick(effect);
  ForEachVehicleOutsideHideouts([](HostAddr vehicle) {
    CVector3 speed = MoveSpeed(vehicle);
    speed.z = kLaunchSpeed;
    SetMoveSpeed(vehicle, speed);
  });
}

// ---- "Traffic Explodes when Hit": every vehicle but the player's blows up at its first scratch.
void TrafficExplodesWhenHitTick(CChaosEffect* effect) {
  ClearEntityProofs(PlayerVehicle());
  HoldVehicleOhko(effect, kOhkoTraffic);
}

// ---- "Global Car Godmode": every vehicle proof against everything and repaired every frame.
constexpr float kFullVehicleHealth = 1000.0f;
void GlobalCarGodmodeTick(CChaosEffect* effect) {
  const bool running = effect->IsRunning();
  VehiclePool().ForEach([&](HostAddr vehicle) {
    SetEntityProofs(vehicle, running);
    kVehicleHealth.Write(vehicle, kFullVehicleHealth);
    RepairAutomobile(vehicle);
  });
}

// ---- "Teleport All Vehicles to You": every vehicle, his own too, lands on the player.
void TeleportAllVehiclesToYouStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player != 0) PutEveryVehicleAt(GetEntityPosition(player), 0);
}

// ---- "Teleport All Vehicles in Front of You": every other vehicle piles up five units ahead of the player.
constexpr float kPileDistance = 5.0f;
void TeleportAllVehiclesInFrontOfYouStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  if (player == 0) return;
  const CVector3 at = VectorAdd(GetEntityPosition(player), VectorScale(Row(player, kMatrixForward), kPileDistance));
  PutEveryVehicleAt(at, PlayerVehicle());
}

// ---- "Delete All Cars": every vehicle the game's own clearing would take is gone, his own too, with him set down
// where it stood. The rest stays (core/vehicle_clearing.h), and a message names what stayed and why. On foot he is not
// moved: the teleport would bring the nearest vehicle along, onto him, and it may be one that stays.
void DeleteAllCarsStart(CChaosEffect*) {
  if (GetLocalPlayerPed() == 0) return;
  const HostAddr own = PlayerVehicle();
  if (own != 0 && TheGameWouldClear(own)) TeleportPlayer(GetEntityPosition(own), false);
  CKeptVehicles kept;
  VehiclePool().ForEach([&](HostAddr vehicle) {
    if (kept.MayGo(vehicle)) QueueVehicleForDeletion(vehicle);
  });
  kept.ShowMessage();
}
