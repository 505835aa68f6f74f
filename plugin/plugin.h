#pragma once
// The plug-in object and the frame work it drives.
#include <cstdint>

#include "core/module.h"
#include "kit/host_memory.h"
#include "kit/platform.h"


// The single plug-in object: its constructor subscribes to the device-reset notifications and installs
// every redirection and the patch block. Nothing is undone at unload. On another game version than 1.0, or with
// any site it writes holding other code than the kit declares, it installs nothing (one line in the general
// log says why) and the module stays off.
class CTrainerPlugin {
 public:
  CTrainerPlugin();
};

// Builds the plug-in object once; the module entry runs it when the loader maps the module.
void StartTrainerPlugin();
inline constexpr uint32_t kDllProcessDetach = 0, kDllProcessAttach = 1;
// The module entry, as the loader calls it: on process attach it starts the plug-in; on detach it notes whether
// the process exits (`reserved` set), before the runtime destroys the module's globals; always success.
extern "C" int KIT_STDCALL DllMain(void* module, uint32_t reason, void* reserved);

extern uint8_t g_bFirstFrame;
// The last view and projection transforms the host set on its device, as it passed them.
extern float g_mCapturedView[16];
extern float g_mCapturedProjection[16];

void OnDeviceLost();
void OnDeviceReset();
void ProcessFrame();
void FirstFrameInit();
// Replaces the host's device SetTransform call; nonzero when the host call succeeded.
int32_t SetTransformHook(int32_t type, HostAddr matrix);
void MoneyPickupHook(float x, float y, float z, uint32_t type, uint8_t flag, uint32_t amount);
