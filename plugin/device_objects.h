#pragma once
// What the module makes on the game's Direct3D device, around the new engine a resolution change makes: RenderWare
// shuts down (the call at ShutdownRenderWareSite), its engine ends with the device, and a new engine starts with a
// new device (the call at InitialiseRenderWareSite), no Reset between. The same two calls run at the game's start and
// exit.
#include "kit/host_memory.h"

// The saved destinations of the two kept calls.
extern HostAddr g_nShutdownRenderWareDest;
extern HostAddr g_nInitialiseRenderWareDest;

// Before the device ends: everything made on it is released (the overlay's objects, the models' buffers and
// textures, the pictures of the texture swap, the chase and the minigames) and nothing keeps a pointer to it.
void OnRenderWareShutdown();
// Once the new engine stands: the overlay draws on the new device. Everything else is made again at its next use.
void OnRenderWareStart();
