#include "effects/ped_model_hook.h"

#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "kit/trampolines.h"

int32_t g_nPedModelOverride = 0;

namespace {

// The model argument as the host passes it: only a non-zero low byte is replaced, as the host's own test reads it.
void PedModelHookBody(HostAddr modelArgument) {
  if ((kit::Read<int32_t>(modelArgument) & 0xFF) != 0) kit::Write<int32_t>(modelArgument, g_nPedModelOverride);
}

}  // namespace

void SetPedModelHook(bool on) {
  static HostAddr trampoline = 0;
  const bool installed = trampoline != 0 && kit::BranchDestination(kPedModelSite.addr) == trampoline;
  if (on == installed) return;
  if (!on) {
    kit::WriteBytes(kPedModelSite.addr, kPedModelSite.Code());
    return;
  }
  if (trampoline == 0) trampoline = kit::StackArgumentJumpTrampoline(kPedModelSite, &PedModelHookBody);
  kit::InstallJump(kPedModelSite, trampoline);
}
