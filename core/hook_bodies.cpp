#include "core/hook_bodies.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"
#include "kit/host_vehicles.h"
#include "kit/host_world.h"
#include "movement/quake_movement.h"

uint8_t g_bFullGasPedal = 0;
uint8_t g_bSkipAutosaveTrigger = 0;

void Render3DPass() {}
// The camera, radar and post-render options come with the hook bodies; chaos's phases already run here.
float CameraStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_CAMERA);
  return kCameraQueryC(kTheCamera.Addr());
}
void RadarZoomStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_RADAR);
}
void PostRenderStep() {
  if (CanChaosRunNow()) ProcessChaosPhase(EFFECT_PHASE_FILTER);
}
void ApplyEntityScaling() {}
void ForceFullGasPedal() {}
void OnAutosaveTrigger() {}

void KIT_THISCALL VehicleDriverHook(HostAddr vehicle, uint32_t value) {
  // The flight model drives the player's own vehicle; every other one keeps the host's driver.
  if (g_bFlyingHandling && FlyingHandlingAppliesToPlayerVehicle() && kVehicleDriver.Read(vehicle) == kGetPlayerPed()) return;
  kVehicleDriverUpdate(vehicle, value);
}
