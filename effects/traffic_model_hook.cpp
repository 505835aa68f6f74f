#include "effects/traffic_model_hook.h"

#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "kit/trampolines.h"

int32_t g_nTrafficSwapModel = 0;
void (*g_pfnTrafficModelSwap)() = &KeepTrafficModel;

void KeepTrafficModel() {}

namespace {

// The host's own bytes written back at the site: the jump's five and the three after it.
constexpr uint32_t kRestoredBytes = 8;

// The model the host chose, in its local, is replaced before the host reads it.
void TrafficModelHookBody(HostAddr modelLocal) {
  kit::Write<int32_t>(modelLocal, g_nTrafficSwapModel);
  g_pfnTrafficModelSwap();
}

}  // namespace

void SetTrafficModelHook(bool on) {
  static HostAddr trampoline = 0;
  const bool installed = trampoline != 0 && kit::BranchDestination(kTrafficModelSite.addr) == trampoline;
  if (on == installed) return;
  if (!on) {
    kit::WriteBytes(kTrafficModelSite.addr, kTrafficModelSite.Code().first(kRestoredBytes));
    return;
  }
  if (trampoline == 0)
    trampoline = kit::StackSlotJumpTrampoline(kTrafficModelSite, kTrafficModelLocal, &TrafficModelHookBody);
  kit::InstallJump(kTrafficModelSite, trampoline);
}
