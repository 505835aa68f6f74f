#pragma once
// The Windows side of host calls: a host routine is called at its real address with its real calling
// convention. The host's script interpreter entry and its handle conversion are not known, so mission-script
// commands are refused here (each logged once, answering zero).
#include <cstdint>
#include <type_traits>

#include "kit/conventions.h"
#include "kit/host_memory.h"

#define KIT_BACKEND_SIM 0

namespace kit::backend {

template <Convention C, class R, class... A>
R Call(HostAddr addr, const char*, A... args) {
  using Pointer = typename NativeRoutine<C, R(A...)>::type;
  return reinterpret_cast<Pointer>(static_cast<uintptr_t>(addr))(args...);
}

template <class R, class... A>
R RunScriptCommand(uint16_t, const char* name, Provenance, A...) {
  ReportRefused(name, "a script command, and the host's script interpreter entry is unconfirmed");
  if constexpr (std::is_void_v<R>) return;
  else return R{};
}

// A module routine stands at its own address.
template <class Fn>
HostAddr RoutineAddress(Fn* fn, const char*) {
  return static_cast<HostAddr>(reinterpret_cast<uintptr_t>(fn));
}

}  // namespace kit::backend
