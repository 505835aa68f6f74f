#pragma once
// The workers that the redirected host sites run.
#include <cstdint>

extern uint8_t g_bFullGasPedal;
extern uint8_t g_bSkipAutosaveTrigger;

void Render3DPass();
void SwapBoundTexture();
// Ends with the host camera query and returns its result.
float CameraStep();
void RadarZoomStep();
void PostRenderStep();
void ApplyEntityScaling();
void ForceFullGasPedal();
void OnAutosaveTrigger();
