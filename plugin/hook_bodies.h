#pragma once
// The workers that the redirected host sites run: the 3D pass, the camera step, the radar zoom, the post-render
// step, the entity scaling, the full gas pedal, the autosave trigger, the radio station and the driver update.
// The texture swap has its own file (core/texture_swap.h).
#include <cstdint>

#include "kit/conventions.h"
#include "trainer/options_page.h"
#include "trainer/patch_toggles.h"

void Render3DPass();
// Runs after the camera's process routine (which set the drawn field of view itself), from the game's process;
// ends with the camera's derivation of its values.
void CameraStep();
void RadarZoomStep();
void PostRenderStep();
void ApplyEntityScaling();
void ForceFullGasPedal();
void OnAutosaveTrigger();
// Stands in for the host's radio-station choice, a method of the music manager (kit::ReplaceRoutine on
// kRadioStationChoice).
uint8_t KIT_THISCALL SelectRadioStation(HostAddr musicManager);
// Replaces the host's calls of the vehicle's driver update while the flight models fly the player's vehicle.
void KIT_THISCALL VehicleDriverHook(HostAddr vehicle, uint32_t value);
