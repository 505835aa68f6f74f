// The vehicle effects that take wheels off and put them back.
#include "effects/vehicle_wheels.h"

#include <bit>
#include <cstdint>

#include "chaos/chaos_effect.h"
#include "core/host_helpers.h"
#include "core/host_holds.h"
#include "core/runtime_random.h"
#include "effects/once_per_run.h"
#include "effects/wheel_hook.h"
#include "kit/host_records.h"
#include "kit/host_vehicles.h"

namespace {

constexpr int kWheels = 4;
constexpr int kRearWheels[] = {1, 3};
// A removed wheel's value: a NaN.
constexpr uint32_t kRemovedWheelValue = 0xFFC00000u;
constexpr float kFullHealth = 1000.0f;
// ---- "Random Tire Dropping": a wheel falls off, or all come back, this often (s).
constexpr double kTireDropPeriod = 0.1;

bool g_bReinventTheWheelArmed = true;
bool g_bHopeYouPickedAFwdArmed = true;
bool g_bRemoveOneTireArmed = true;
double g_dTireDropTimer = 0.0;

HostAddr WheelStatus(HostAddr vehicle, int wheel) {
  return kVehicleWheelStatus.Addr(vehicle) + static_cast<uint32_t>(wheel);
}

void SetAllWheels(HostAddr vehicle, bool attached) {
  for (int wheel = 0; wheel < kWheels; ++wheel) SetWheelState(vehicle, wheel, attached);
}

}  // namespace

void SetWheelState(HostAddr vehicle, int wheel, bool attached) {
  if (vehicle == 0) return;
  const HostAddr status = WheelStatus(vehicle, wheel);
  const HostAddr value = kVehicleWheelDistances.At(vehicle, static_cast<uint32_t>(wheel));
  if (attached) {
    if (kit::Read<uint8_t>(status) != kWheelMissing) return;
    kit::Write<uint8_t>(status, kWheelIntact);
    kit::Write<float>(value, 0.0f);
  } else {
    kit::Write<uint8_t>(status, kWheelMissing);
    kit::Write<float>(value, std::bit_cast<float>(kRemovedWheelValue));
  }
  InstallWheelSkipHook();
}

// ---- "Fix Car": every wheel back, the host's repair, full health.
void FixCarStart(CChaosEffect*) {
  if (!IsPlayerInCar()) return;
  const HostAddr car = GetControlledVehicle();
  SetAllWheels(car, true);
  RepairAutomobile(car);
  kVehicleHealth.Write(car, kFullHealth);
}

// ---- "Reinvent the wheel", "Hope you picked a FWD", "Remove One Tire": wheels off once, in a car; they stay off.
void ReinventTheWheelTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bReinventTheWheelArmed, IsPlayerInCar(), [] { SetAllWheels(GetControlledVehicle(), false); });
}
void HopeYouPickedAFwdTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bHopeYouPickedAFwdArmed, IsPlayerInCar(), [] {
    for (int wheel : kRearWheels) SetWheelState(GetControlledVehicle(), wheel, false);
  });
}
void RemoveOneTireTick(CChaosEffect* effect) {
  OncePerRun(effect, g_bRemoveOneTireArmed, IsPlayerInCar(),
             [] { SetWheelState(GetControlledVehicle(), RuntimeRand() % kWheels, false); });
}

// ---- "Random Tire Dropping": every 0.1 s a wheel falls off or all come back; all are back at the end.
void RandomTireDroppingTick(CChaosEffect* effect) {
  if (!effect->SetClockRunning(IsPlayerInCar())) return;
  const HostAddr car = GetControlledVehicle();
  g_dTireDropTimer += GetFrameSeconds();
  if (!effect->IsRunning()) {
    SetAllWheels(car, true);
    return;
  }
  if (g_dTireDropTimer <= kTireDropPeriod) return;
  g_dTireDropTimer = 0.0;
  if (RuntimeRand() % 2 == 1) {
    SetWheelState(car, RuntimeRand() % kWheels, false);
  } else {
    SetAllWheels(car, true);
  }
}

// ---- "WHEELSONLYPLEASE": cars drawn as their wheels only, the game's own cheat.
// The player may have typed the cheat himself: his flag comes back after the last run.
void WheelsOnlyPleaseTick(CChaosEffect* effect) { g_WheelsOnlyHold.Hold(effect, 1); }
