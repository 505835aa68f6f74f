#pragma once
// The redirected host sites' saved destinations and the two ordinary routines among the redirections. The
// register-saving trampolines of the kept calls and jumps are made by the kit (kit/trampolines.h).
#include <cstdint>

#include "kit/host_memory.h"

extern HostAddr g_nAutosaveTriggerDest;
extern HostAddr g_nSaveMenuDest;
extern HostAddr g_nPostRenderDest;
extern HostAddr g_nTimedDecayDest;
extern HostAddr g_nEntityScalingDest;
extern HostAddr g_nFrameDest;
extern HostAddr g_nGameProcessDest;
extern HostAddr g_nCameraProcessDest;
extern HostAddr g_nRestartDest;
extern HostAddr g_nPoolsShutDownDest;

// Replaces the call of the host's world render: the 3D pass, then always the host's own routine.
void World3DRenderHook();
// Replaces the save-menu call (the game's work before a save): puts the save-list branch back and the player's own
// values of what the module holds in for the save (plugin/saves.h), then calls the saved destination.
void SaveMenuHook();
