#include "effects/vehicle_spawners.h"

#include "chaos/achievements.h"
#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/runtime_random.h"
#include "core/script_commands.h"
#include "core/sounds.h"
#include "effects/vehicle_effect_helpers.h"
#include "effects/vehicle_motion.h"
#include "effects/world_effects.h"
#include "kit/host_records.h"
#include "kit/host_vars.h"
#include "kit/host_world.h"
#include "kit/pools.h"
#include "trainer/spawning.h"

using namespace vehicle_motion;

namespace {

// Host models the spawners make.
constexpr int32_t kModelDodo = 126, kModelRhino = 122, kModelTruck = 93, kModelRainingCar = 111;

}  // namespace

// The callbacks in registry order.

// ---- "Spawn Dodo": a Dodo beside the player.
void SpawnDodoStart(CChaosEffect*) { SpawnVehicle(kModelDodo, true); }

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
    LoadModelNow(kModelRainingCar, 0);
    const CVector3 at = GetEntityPosition(ped);
    const float dx = static_cast<float>(RuntimeRand() % 100 - 50);
    const float dy = static_cast<float>(RuntimeRand() % 100 - 50);
    const float dz = static_cast<float>(RuntimeRand() % 100 + 70);
    const HostAddr vehicle = ScriptCreateVehicle(kModelRainingCar, at.x + dx, at.y + dy, at.z + dz);
    if (vehicle == 0 && !VehiclePool().HasFreeSlot()) break;  // the rest would not fit either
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

// ---- "Spawn Rhino": a tank beside the player.
void SpawnRhinoStart(CChaosEffect*) {
  if (const HostAddr tank = SpawnVehicle(kModelRhino, true)) kVehicleDoorLock.Write(tank, kDoorsUnlocked);
}

// ---- "Spawn Rhino?": a tank drops on the player's head in slow motion.
constexpr float kRhinoTimeScale = 0.2f;
// A tank drops on the player's head in slow motion.
void SpawnRhinoQuestionStart(CChaosEffect* effect) {
  const HostAddr tank = SpawnVehicle(kModelRhino, true);
  const HostAddr ped = GetLocalPlayerPed();
  if (tank == 0 || ped == 0) return;
  SetEntityPosition(tank, VectorAdd(GetEntityPosition(ped), {0.0f, 0.0f, 8.0f}));
  const HostAddr source = IsPlayerInVehicle() && GetControlledVehicle() != 0 ? GetControlledVehicle() : ped;
  CVector3 move = MoveSpeed(source);
  move.z -= 1.0f;
  SetMoveSpeed(tank, move);
  SetTurnSpeed(tank, TurnSpeedOf(source));
  effect->m_nUserValue = 1;  // the tank came: the run slows the game down
  SpawnRhinoQuestionTick(effect);
}

void SpawnRhinoQuestionTick(CChaosEffect* effect) {
  if (effect->m_nUserValue != 0) HoldTimeScale(effect, kRhinoTimeScale);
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

// ---- "Euro Truck Simulator": a truck beside the player, and he is put in it.
constexpr int32_t kTruckModel = 93;
void EuroTruckSimulatorStart(CChaosEffect*) {
  RestartTruckTimerEuro();
  SetWarpIntoCar(true);
  SpawnVehicle(kTruckModel, false);
}

// ---- "YELLOW CAR": a taxi beside the player, and he is put in it.
constexpr int32_t kTaxiModel = 110;
void YellowCarStart(CChaosEffect*) {
  SetWarpIntoCar(true);
  SpawnVehicle(kTaxiModel, false);
}

// ---- "Why'd you leave the keys upon the": a park table appears in front of the player, standing as he does.
constexpr float kTableDistance = 5.0f;
void WhydYouLeaveTheKeysUponTheStart(CChaosEffect*) {
  const HostAddr player = GetLocalPlayerPed();
  int32_t model = 0;
  if (player == 0 || !FindModelIndexByName("parktable1", model)) return;
  LoadModelNow(model, 0);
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
    if (taxi == 0 && !VehiclePool().HasFreeSlot()) break;  // the rest would not fit either
    if (taxi == 0) continue;
    SetEntityPosition(taxi, at);
    kVehicleHealth.Write(taxi, kTaxiHealth);
  }
  SetWarpIntoCar(true);
}
