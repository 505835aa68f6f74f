#include "effects/traffic_model_hook.h"

#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "kit/trampolines.h"

int32_t g_nTrafficSwapModel = 0;
void (*g_pfnTrafficModelSwap)() = &KeepTrafficModel;

void KeepTrafficModel() {}

namespace {

// Where the site's call went before the hook: the automobile's constructor.
HostAddr g_nTrafficCarDest = 0;

// The model the host chose for its new traffic car, the constructor's first stack argument, is replaced before the
// constructor takes it.
void TrafficModelHookBody(HostAddr arguments) {
  kit::Write<int32_t>(arguments, g_nTrafficSwapModel);
  g_pfnTrafficModelSwap();
}

}  // namespace

void SetTrafficModelHook(bool on) {
  static HostAddr trampoline = 0;
  const bool installed = trampoline != 0 && kit::BranchDestination(kRandomTrafficCarSite.addr) == trampoline;
  if (on == installed) return;
  if (!on) {
    kit::InstallCall(kRandomTrafficCarSite.addr, g_nTrafficCarDest);  // the host's own call back
    return;
  }
  if (trampoline == 0)
    trampoline = kit::StackArgumentsKeptCallTrampoline(kRandomTrafficCarSite, &TrafficModelHookBody, &g_nTrafficCarDest);
  else if (!kit::MayInstallAt(kRandomTrafficCarSite))
    return;
  if (trampoline != 0) g_nTrafficCarDest = kit::InstallCall(kRandomTrafficCarSite.addr, trampoline);
}
