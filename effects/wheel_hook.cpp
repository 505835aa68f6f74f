#include "effects/wheel_hook.h"

#include <cstdint>

#include "kit/code_writer.h"
#include "kit/host_sites.h"
#include "kit/trampolines.h"

namespace {

// What the processor makes of a NaN converted to an integer.
constexpr uint32_t kIntegerOfNaN = 0x80000000u;

// The reading the displaced instructions make, a NaN's read as 0.
uint32_t CallSkipHookBody(uint32_t stackWord, uint32_t ecx) {
  const uint32_t reading = stackWord * 128u + ecx;
  return reading == kIntegerOfNaN ? 0 : reading;
}

}  // namespace

void InstallWheelSkipHook() {
  static HostAddr trampoline = 0;
  if (trampoline == 0) trampoline = kit::EaxResultJumpTrampoline(kWheelReadSite, &CallSkipHookBody);
  kit::InstallJump(kWheelReadSite, trampoline);
}
