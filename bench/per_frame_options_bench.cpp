// The game-logic step (with what runs after it in the game-process step) with every per-frame option on, beside
// the same step with every option off as the baseline, over a street of 40 peds and 30 cars with the player at
// the wheel of one.
#include <benchmark/benchmark.h>

#include "bench/load_module.h"
#include "kit/pools.h"
#include "plugin/game_logic.h"
#include "sim/world.h"
#include "trainer/menu_actions.h"
#include "trainer/movement_options.h"
#include "trainer/patch_toggles.h"
#include "trainer/player_options.h"

namespace {

uint8_t* const kOptions[] = {
    &g_bAirbreak,       &g_bHydraulics,        &g_bSpeedBoostEnabled, &g_bSuperbrakeEnabled,
    &g_bFastCornerEnabled, &g_bAdvFastCornerOn, &g_bDriveOnWalls,     &g_bCarHealthLoop,
    &g_bCarFixLoop,     &g_bCarNoDamage,       &g_bSpinnyCar,         &g_bCarGravityEnabled,
    &g_bAirControl,     &g_bBouncyCars,        &g_bGravityField,      &g_bForcefield,
    &g_bRainbowTraffic, &g_bCarsNeverLocked,   &g_bFullySimulatedTraffic, &g_bNoTrafficTraction,
    &g_bOneBulletMags,  &g_bTrafficMultiplier, &g_bFreezeWeather,     &g_bFreezeTime,
    &g_bSyncWithSystemTime, &g_bRecoil,        &g_bAlwaysGodMode,     &g_bSpecialGodMode,
    &g_bHealthLoop,     &g_bMirrorControls,    &g_bNeverWanted,       &g_bUnlimitedAmmo,
    &g_bNoReload,       &g_bFreeCamDisablePlayerControl, &g_bNoWastedBullets, &g_bAutoTarget,
    &g_bLeftXInvert,    &g_bLeftYInvert,       &g_bRightXInvert,      &g_bRightYInvert,
    &g_bNumberWeaponSelect, &g_bOneHitKO,      &g_bNoHealthGain,      &g_bNoGodEntities,
    &g_bFreeCutscenes,  &g_bFreeCutsceneCam,   &g_bPedQualityOverride, &g_bVehicleQualityOverride,
    &g_bDisableHints,
};

void FillStreet() {
  static const bool filled = [] {
    LoadModuleIntoHost();
    const sim::Vec3 p = sim::kPlayerStart;
    for (int i = 0; i < 40; ++i) sim::CreatePed(static_cast<int16_t>(1 + i % 89), {p.x - 20 + (i % 20) * 2.0f, p.y + 10 + (i / 20) * 3.0f, p.z});
    for (int i = 0; i < 30; ++i) sim::CreateVehicle(static_cast<int16_t>(90 + i % 50), {p.x - 30 + (i % 10) * 6.0f, p.y + 35 + (i / 10) * 8.0f, p.z});
    // Benchmarks before this one in the process may have filled the vehicle pool: make room for the player's car.
    if (VehiclePool().FreeSlots() == 0) {
      HostAddr last = 0;
      VehiclePool().ForEach([&](HostAddr vehicle) { last = vehicle; });
      sim::RemoveEntity(last);
    }
    sim::SetDriver(sim::CreateVehicle(90, {p.x + 3, p.y, p.z}), sim::PlayerPed());
    sim::RunFrames(1);
    return true;
  }();
  (void)filled;
}

void SetAll(uint8_t value) {
  for (uint8_t* option : kOptions) *option = value;
}

void BM_GameLogicStepEveryOptionOn(benchmark::State& state) {
  FillStreet();
  SetAll(1);
  for (auto _ : state) GameProcessStep();
  SetAll(0);
}
BENCHMARK(BM_GameLogicStepEveryOptionOn)->Unit(benchmark::kMicrosecond);

void BM_BaselineGameLogicStepEveryOptionOff(benchmark::State& state) {
  FillStreet();
  SetAll(0);
  for (auto _ : state) GameProcessStep();
}
BENCHMARK(BM_BaselineGameLogicStepEveryOptionOff)->Unit(benchmark::kMicrosecond);

}  // namespace
