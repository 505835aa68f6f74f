#include "plugin/trampolines.h"

#include "core/patches.h"
#include "kit/host_routines.h"
#include "kit/host_sites.h"
#include "plugin/hook_bodies.h"
#include "plugin/saves.h"

HostAddr g_nAutosaveTriggerDest = 0;
HostAddr g_nSaveMenuDest = 0;
HostAddr g_nPostRenderDest = 0;
HostAddr g_nTimedDecayDest = 0;
HostAddr g_nEntityScalingDest = 0;
HostAddr g_nFrameDest = 0;
HostAddr g_nGameProcessDest = 0;
HostAddr g_nCameraProcessDest = 0;
HostAddr g_nRestartDest = 0;
HostAddr g_nPoolsShutDownDest = 0;

void World3DRenderHook() {
  Render3DPass();
  kWorld3DRender();  // the previous destination is not kept: always the host's world render
}

void SaveMenuHook() {
  SetSaveListPatch(false);
  // The game's save follows this work at once: the values the module holds come back at its next step.
  PutPlayersOwnForSave();
  kit::CallHostAddress<void()>(g_nSaveMenuDest, kSaveMenuSite.name);  // the host's routine answers nothing
}
