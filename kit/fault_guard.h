#pragma once
// A guard around a host call that may fault. On Windows an exception handler takes the faults raised inside the
// guarded call and passes every other exception on; in the simulated host, a fault raised by a simulated
// routine is caught. Either way the call is abandoned where it faulted and the caller goes on. One thread at a
// time (the game thread's prints): the Windows guard keeps its state in plain words, not per thread.
#include <type_traits>

namespace kit {

// Runs `call(context)`; false when a fault was trapped inside it.
bool CallGuarded(void (*call)(void* context), void* context);

template <class F>
bool CallGuarded(F&& f) {
  return CallGuarded([](void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(); },
                     const_cast<void*>(static_cast<const void*>(&f)));
}

}  // namespace kit
