// Trampolines for the simulated host: plain C++ with each site's signature. A kept call runs its worker and
// then continues at the saved destination with the host's own arguments; a jump trampoline runs its worker and
// replays what the jump displaced. The Windows build replaces this file with register-saving stubs.
#include "core/trampolines.h"

#include "core/hook_bodies.h"
#include "core/patches.h"
#include "core/plugin.h"
#include "core/game_logic.h"
#include "kit/device.h"
#include "kit/host_routines.h"

HostAddr g_nAutosaveTriggerDest = 0;
HostAddr g_nSaveMenuDest = 0;
HostAddr g_nPostRenderDest = 0;
HostAddr g_nTimedDecayDest = 0;
HostAddr g_nEntityScalingDest = 0;
HostAddr g_nFrameDest = 0;
HostAddr g_nGameProcessDest = 0;

namespace {
void Continue(HostAddr destination, const char* name) { kit::CallAt<void>(destination, name); }
}  // namespace

void World3DRenderHook() {
  Render3DPass();
  kWorld3DRender();  // the previous destination is not kept: always the host's world render
}

void AutosaveTriggerHook() {
  OnAutosaveTrigger();
  Continue(g_nAutosaveTriggerDest, "AutosaveTriggerSite");
}

int32_t SaveMenuHook() {
  SetSaveListPatch(false);
  return kit::CallAt<int32_t>(g_nSaveMenuDest, "SaveMenuSite");
}

void PlayerRespawnHook() {
  EnsurePlayerExists();
  kPlayerRespawnRestore();  // the displaced call
}

void PostRenderHook() {
  PostRenderStep();
  Continue(g_nPostRenderDest, "PostRenderSite");
}

void TimedDecayHook() {
  RadarZoomStep();
  Continue(g_nTimedDecayDest, "TimedDecaySite");
}

void EntityScalingHook() {
  ApplyEntityScaling();
  Continue(g_nEntityScalingDest, "EntityScalingSite");
}

void SetTextureHook(void* device, uint32_t stage, void* texture) {
  g_pTextureToBind = texture;
  SwapBoundTexture();
  kit::DeviceSetTexture(device, stage, g_pTextureToBind);  // the displaced call, with the swapped texture
}

// The displaced loads of the gas pedal run in the host after the worker.
void VehicleGasPedalHook() { ForceFullGasPedal(); }

void FrameHook() {
  ProcessFrame();
  Continue(g_nFrameDest, "FrameSite");
}

void GameProcessHook() {
  GameProcessStep();
  Continue(g_nGameProcessDest, "GameProcessSite");
}

// The worker ends with the host camera query; its result is what the host routine returns.
float CameraProcessHook() { return CameraStep(); }
