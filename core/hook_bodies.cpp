#include "core/hook_bodies.h"

#include "chaos/chaos_effect.h"
#include "chaos/scheduler.h"
#include "kit/host_routines.h"
#include "kit/host_vars.h"

uint8_t g_bFullGasPedal = 0;
uint8_t g_bSkipAutosaveTrigger = 0;

void Render3DPass() {}
void SwapBoundTexture() {}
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
