#pragma once
// The simulated host's trampolines for sites of any form: closures of the site's own signature that do in C++ what
// the Windows stubs do in machine code (the site's values stand in for the registers and the stack). The forms'
// shared steps are in kit/sim/trampolines.cpp.
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "kit/conventions.h"
#include "kit/host_memory.h"
#include "kit_backend/calls.h"

namespace kit::backend {

// Puts "worker NAME" in the host's event log.
void RecordWorker(const char* name);

// The worker, then the saved destination with the site's own values.
template <class Form>
HostAddr KeptCallTrampoline(const char* name, void (*worker)(), const HostAddr* savedDestination) {
  return [&]<class R, class... A>(std::type_identity<R(A...)>) {
    return ModuleClosure(std::function<R(A...)>([=](A... args) -> R {
                           RecordWorker(name);
                           worker();
                           const detail::HostContinuationScope hostsOwn;
                           return CallAt<R, A...>(*savedDestination, name, args...);
                         }),
                         name);
  }(std::type_identity<typename CallForm<Form>::Signature>{});
}

// The saved destination with the site's own values, then the worker; the destination's result goes back.
template <class Form>
HostAddr WorkerAfterCallTrampoline(const char* name, void (*worker)(), const HostAddr* savedDestination) {
  return [&]<class R, class... A>(std::type_identity<R(A...)>) {
    return ModuleClosure(std::function<R(A...)>([=](A... args) -> R {
                           auto call = [&] {
                             const detail::HostContinuationScope hostsOwn;
                             return CallAt<R, A...>(*savedDestination, name, args...);
                           };
                           if constexpr (std::is_void_v<R>) {
                             call();
                             RecordWorker(name);
                             worker();
                           } else {
                             R result = call();
                             RecordWorker(name);
                             worker();
                             return result;
                           }
                         }),
                         name);
  }(std::type_identity<typename CallForm<Form>::Signature>{});
}

// The call's stack arguments (all but a method's object, which travels in ECX) laid out in host memory as the
// host pushed them, 4 bytes each; the worker gets their address and the saved destination takes them back.
template <class Form>
HostAddr StackArgumentsKeptCallTrampoline(const char* name, void (*worker)(HostAddr arguments),
                                          const HostAddr* savedDestination) {
  constexpr size_t kFirst = CallForm<Form>::convention == Convention::kThisCall ? 1 : 0;
  return [&]<class R, class... A>(std::type_identity<R(A...)>) {
    static_assert(((sizeof(A) <= 4 && std::is_trivially_copyable_v<A>) && ...), "a stack argument is 4 bytes");
    const HostAddr slots = HostArenaAlloc(4 * static_cast<uint32_t>(sizeof...(A)) + 4, 4);
    return ModuleClosure(std::function<R(A...)>([=](A... args) -> R {
                           std::tuple<A...> values{args...};
                           [&]<size_t... I>(std::index_sequence<I...>) {
                             (([&] {
                                if constexpr (I >= kFirst) {
                                  uint32_t slot = 0;
                                  std::memcpy(&slot, &std::get<I>(values), sizeof(std::get<I>(values)));
                                  Write<uint32_t>(slots + 4 * static_cast<uint32_t>(I - kFirst), slot);
                                }
                              }()),
                              ...);
                             RecordWorker(name);
                             worker(slots);
                             (([&] {
                                if constexpr (I >= kFirst) {
                                  const uint32_t slot = Read<uint32_t>(slots + 4 * static_cast<uint32_t>(I - kFirst));
                                  std::memcpy(&std::get<I>(values), &slot, sizeof(std::get<I>(values)));
                                }
                              }()),
                              ...);
                           }(std::index_sequence_for<A...>{});
                           const detail::HostContinuationScope hostsOwn;
                           return std::apply(
                               [&](A... changed) -> R { return CallAt<R, A...>(*savedDestination, name, changed...); },
                               values);
                         }),
                         name);
  }(std::type_identity<typename CallForm<Form>::Signature>{});
}

// The host's own routine behind a jump at its entry: the simulated host runs a routine's bound handler for its
// whole code, so the moved instructions are the handler reached at another address. 0 when no handler is bound.
HostAddr EntryTrampoline(HostAddr entry, uint32_t displaced, const char* name);

// Where the jump at an entry goes: the replacement, with the worker's entry in the event log.
template <class Form>
HostAddr EntryJumpTarget(RoutineFor<Form> replacement, const char* name) {
  return [&]<class R, class... A>(std::type_identity<R(A...)>) {
    return ModuleClosure(std::function<R(A...)>([=](A... args) -> R {
                           RecordWorker(name);
                           return replacement(args...);
                         }),
                         name);
  }(std::type_identity<typename CallForm<Form>::Signature>{});
}

}  // namespace kit::backend
