#pragma once
// Trampolines for redirected host sites. Each saves every general-purpose register around its worker, so the
// host's code around the site sees them unchanged; a jump's trampoline, which lands inside a routine, keeps the
// flags too. A kept call's trampoline is made wherever its site holds a near call: what the call names (the game's
// routine, or another plug-in's code that calls it in turn) is the saved destination. Floating-point state is not saved. On Windows they are machine-code stubs; in the simulated host,
// closures that do the same steps in C++. Each answers the host address to install at the site (0 when the backend
// refuses the site).
#include "kit/code_writer.h"
#include "kit_backend/trampolines.h"

namespace kit {

// A kept call of any form: the worker, then on to the saved destination as a jump, so the host's callee runs with
// the host's own return address and arguments (registers and stack as the host left them).
template <class Form>
HostAddr KeptCallTrampoline(const HostSite<Form>& site, void (*worker)(), const HostAddr* savedDestination) {
  if (!MayKeepCallAt(site)) return 0;
  return backend::KeptCallTrampoline<Form>(site.name, worker, savedDestination);
}
// A kept call whose worker gets the address of the call's stack arguments (the first there, each in 4 bytes, as
// the host pushed them) and may change them; then on to the saved destination, which takes them as changed.
template <class Form>
HostAddr StackArgumentsKeptCallTrampoline(const HostSite<Form>& site, void (*worker)(HostAddr arguments),
                                          const HostAddr* savedDestination) {
  if (!MayKeepCallAt(site)) return 0;
  return backend::StackArgumentsKeptCallTrampoline<Form>(site.name, worker, savedDestination);
}
// A kept call of any form whose worker runs after the host's callee: the saved destination with the host's own
// registers and stack arguments, then the worker, then back to the host with the callee's result.
template <class Form>
HostAddr WorkerAfterCallTrampoline(const HostSite<Form>& site, void (*worker)(), const HostAddr* savedDestination) {
  if (!MayKeepCallAt(site)) return 0;
  return backend::WorkerAfterCallTrampoline<Form>(site.name, worker, savedDestination);
}
// A jump: the worker, then the displaced host instructions (a call among them keeps its target), then on at the
// site's resume address; at a site that resumes nowhere (0) the displaced instructions are the routine's exit.
HostAddr JumpTrampoline(const HostJumpSite<void()>& site, void (*worker)());
// A jump at a routine's entry: the worker gets the address of the routine's first stack argument (it may change
// it), then the displaced host instructions, then on at the site's resume address.
HostAddr StackArgumentJumpTrampoline(const HostJumpSite<void(HostAddr firstArgument)>& site,
                                     void (*worker)(HostAddr firstArgument));
// A jump over instructions that compute EAX from the dword at [esp+8] and ECX: the worker computes it in their
// place (the displaced bytes are not run), the other registers kept; then on at the site's resume address.
HostAddr EaxResultJumpTrampoline(const HostJumpSite<uint32_t(uint32_t stackWord, uint32_t ecx)>& site,
                                 uint32_t (*worker)(uint32_t stackWord, uint32_t ecx));

// Puts a module routine in front of a host routine whose first bytes nobody declared: a jump at the routine's
// entry to `replacement`, which then takes every call of the routine (with the host's own return address and
// arguments) and may hand it on to the host's own routine at the address answered: the entry's first whole
// instructions, read from the game when this runs and decoded by kit/x86_decoder.h, replayed, then on into the
// routine. Refused, with nothing written and 0 answered: an unconfirmed routine on this backend, an entry the
// decoder does not fully know (logged once with its bytes), a page that cannot be written. Once per routine.
template <class Form>
HostAddr InstallEntryJump(const HostFunction<Form>& routine, RoutineFor<Form> replacement) {
  if (!MayWriteSite(routine.name, routine.provenance)) return 0;
  const uint32_t displaced = EntryInstructionsLength(routine.addr, routine.name);
  if (displaced == 0) return 0;
  const HostAddr own = backend::EntryTrampoline(routine.addr, displaced, routine.name);
  if (own == 0 || !InstallJump(routine.addr, backend::EntryJumpTarget<Form>(replacement, routine.name))) return 0;
  // The rest of the moved instructions is never run from here: no-operations, so the entry reads whole.
  WriteNops(routine.addr + 5, displaced - 5);
  return own;
}

}  // namespace kit
