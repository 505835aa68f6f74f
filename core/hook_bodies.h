#pragma once
// The workers that the redirected host sites run: the 3D pass, the camera step, the radar zoom, the post-render
// step, the entity scaling, the full gas pedal, the autosave trigger, the radio station and the driver update.
// The texture swap has its own file (core/texture_swap.h).
#include <cstdint>

#include "kit/conventions.h"

// "Wheels go brr": the player's vehicle at full gas.
extern uint8_t g_bFullGasPedal;
// "Fake Mission Passed" sets it around its own script command: the autosave trigger ignores that one call.
extern uint8_t g_bSkipAutosaveTrigger;
// "Constant FOV Override" and "FOV Multiplier".
extern uint8_t CamFOVConstantOn;
extern int32_t CamFOVConstant;
extern uint8_t CamFOVMultOn;
extern float CamFOVMult;
// "Radar Zoom Multiplier".
extern uint8_t g_bRadarZoomMultiplier;
extern float g_fRadarZoomMultiplier;
// "Mobile Radio": the radio plays on foot too, on the remembered station.
extern uint8_t g_bMobileRadio;
extern int32_t MobileRadioStation;
// "Mirror Screen": the frame drawn mirrored.
extern uint8_t g_bMirrorScreen;

void Render3DPass();
// Ends with the host camera query and returns its result.
float CameraStep();
void RadarZoomStep();
void PostRenderStep();
void ApplyEntityScaling();
void ForceFullGasPedal();
void OnAutosaveTrigger();
// Stands in for the host's radio-station choice (kit::ReplaceRoutine on kRadioStationChoice).
uint8_t SelectRadioStation();
// Replaces the host's calls of the vehicle's driver update while the flight models fly the player's vehicle.
void KIT_THISCALL VehicleDriverHook(HostAddr vehicle, uint32_t value);
