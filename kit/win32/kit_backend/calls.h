#pragma once
// The Windows side of host calls: a host routine is called at its real address with its real calling
// convention. Mission-script commands go through the game's interpreter like any routine (kit/script_runner.h).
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

// A module routine stands at its own address (its convention is in its type).
template <class Fn>
HostAddr RoutineAddress(Fn* fn, const char*) {
  return static_cast<HostAddr>(reinterpret_cast<uintptr_t>(fn));
}
template <Convention, class Fn>
HostAddr RoutineAddress(Fn* fn, const char* name) {
  return RoutineAddress(fn, name);
}

}  // namespace kit::backend
