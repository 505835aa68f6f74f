#pragma once
// The Windows side of the trampolines for sites of any form: a machine-code stub (kit/x86_stubs.h) does the same
// whatever the call's form, since it keeps every register and the stack as the host left them.
#include <cstdint>

#include "kit/conventions.h"
#include "kit/host_memory.h"
#include "kit_backend/calls.h"

namespace kit::backend {

HostAddr KeptCallStubAt(void (*worker)(), const HostAddr* savedDestination);
HostAddr WorkerAfterCallStubAt(void (*worker)(), const HostAddr* savedDestination);
HostAddr StackArgumentsKeptCallStubAt(void (*worker)(HostAddr arguments), const HostAddr* savedDestination);

template <class Form>
HostAddr KeptCallTrampoline(const char*, void (*worker)(), const HostAddr* savedDestination) {
  return KeptCallStubAt(worker, savedDestination);
}
template <class Form>
HostAddr WorkerAfterCallTrampoline(const char*, void (*worker)(), const HostAddr* savedDestination) {
  return WorkerAfterCallStubAt(worker, savedDestination);
}
template <class Form>
HostAddr StackArgumentsKeptCallTrampoline(const char*, void (*worker)(HostAddr arguments),
                                          const HostAddr* savedDestination) {
  return StackArgumentsKeptCallStubAt(worker, savedDestination);
}

// The entry's first `displaced` bytes moved into a stub of their own, then a jump to the instruction after them.
HostAddr EntryTrampoline(HostAddr entry, uint32_t displaced, const char* name);

// Where the jump at an entry goes: the replacement itself, which has the routine's convention.
template <class Form>
HostAddr EntryJumpTarget(RoutineFor<Form> replacement, const char* name) {
  return RoutineAddress(replacement, name);
}

}  // namespace kit::backend
