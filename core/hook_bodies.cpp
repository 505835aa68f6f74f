#include "core/hook_bodies.h"

#include "kit/host_routines.h"
#include "kit/host_vars.h"

uint8_t g_bFullGasPedal = 0;
uint8_t g_bSkipAutosaveTrigger = 0;

void Render3DPass() {}
void SwapBoundTexture() {}
float CameraStep() { return kCameraQueryC(kTheCamera.Addr()); }
void RadarZoomStep() {}
void PostRenderStep() {}
void ApplyEntityScaling() {}
void ForceFullGasPedal() {}
void OnAutosaveTrigger() {}
