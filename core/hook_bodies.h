#pragma once
// The workers that the redirected host sites run.
#include <cstdint>

#include "kit/conventions.h"

extern uint8_t g_bFullGasPedal;
extern uint8_t g_bSkipAutosaveTrigger;

void Render3DPass();
// Ends with the host camera query and returns its result.
float CameraStep();
void RadarZoomStep();
void PostRenderStep();
void ApplyEntityScaling();
void ForceFullGasPedal();
void OnAutosaveTrigger();
// Replaces the host's calls of the vehicle's driver update while the flight models fly the player's vehicle.
void KIT_THISCALL VehicleDriverHook(HostAddr vehicle, uint32_t value);
