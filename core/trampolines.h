#pragma once
// The trampolines of the redirected host sites. Each kept call keeps the destination the call had before.
#include <cstdint>

#include "kit/host_memory.h"

extern HostAddr g_nAutosaveTriggerDest;
extern HostAddr g_nSaveMenuDest;
extern HostAddr g_nPostRenderDest;
extern HostAddr g_nTimedDecayDest;
extern HostAddr g_nEntityScalingDest;
extern HostAddr g_nFrameDest;
extern HostAddr g_nGameProcessDest;

void World3DRenderHook();
void AutosaveTriggerHook();
int32_t SaveMenuHook();
void PlayerRespawnHook();
void PostRenderHook();
void TimedDecayHook();
void EntityScalingHook();
void SetTextureHook(void* device, uint32_t stage, void* texture);
void VehicleGasPedalHook();
void FrameHook();
void GameProcessHook();
float CameraProcessHook();
