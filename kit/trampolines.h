#pragma once
// Trampolines for redirected host sites. Each saves every general-purpose register around its worker, so the
// host's code around the site sees them unchanged; a jump's trampoline, which lands inside a routine, keeps the
// flags too. Floating-point state is not saved. On Windows they are machine-code stubs; in the simulated host,
// closures that do the same steps in C++. Each answers the host address to install at the site (0 when the backend
// refuses the site).
#include "kit/code_writer.h"

namespace kit {

// A kept call: the worker, then on to the saved destination as a jump, so the host's callee runs with the
// host's own return address and stack arguments.
HostAddr KeptCallTrampoline(const HostSite<void()>& site, void (*worker)(), const HostAddr* savedDestination);
// The worker, then a call of the saved destination, then back to the host.
HostAddr CallThenReturnTrampoline(const HostSite<void()>& site, void (*worker)(), const HostAddr* savedDestination);
// A jump: the worker, then the displaced host instructions (a call among them keeps its target), then on at the
// site's resume address; at a site that resumes nowhere (0) the displaced instructions are the routine's exit.
HostAddr JumpTrampoline(const HostJumpSite<void()>& site, void (*worker)());
// A jump at a routine's entry: the worker gets the address of the routine's first stack argument (it may change
// it), then the displaced host instructions, then on at the site's resume address.
HostAddr StackArgumentJumpTrampoline(const HostJumpSite<void(HostAddr firstArgument)>& site,
                                     void (*worker)(HostAddr firstArgument));
// A jump inside a routine: the worker gets the address of the stack slot `offset` bytes above the stack pointer at
// the site (a local of the routine; it may change it), then the displaced host instructions, then on at the
// site's resume address.
HostAddr StackSlotJumpTrampoline(const HostJumpSite<void(HostAddr slot)>& site, uint32_t offset,
                                 void (*worker)(HostAddr slot));
// A jump over instructions that compute EAX from the dword at [esp+8] and ECX: the worker computes it in their
// place (the displaced bytes are not run), the other registers kept; then on at the site's resume address.
HostAddr EaxResultJumpTrampoline(const HostJumpSite<uint32_t(uint32_t stackWord, uint32_t ecx)>& site,
                                 uint32_t (*worker)(uint32_t stackWord, uint32_t ecx));
// The texture bind: the texture about to be bound (ECX) goes to *texture before the worker and is taken back
// from there after it, so the worker may swap it; then the displaced SetTexture call and on at the resume address.
HostAddr TextureBindTrampoline(const HostJumpSite<void(void* device, uint32_t stage, void* texture)>& site,
                               void (*worker)(), void** texture);
// A jump over the tail of a routine that ends with a call (mov ecx, object; call; epilogue): the worker, which makes
// that call itself, then the routine's own epilogue returns to its caller.
HostAddr TailTrampoline(const HostJumpSite<void()>& site, void (*worker)());

}  // namespace kit
