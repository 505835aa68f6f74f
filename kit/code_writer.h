#pragma once
// Writers of host code. Every write makes the page writable for the write and restores it afterwards.
// Calls and jumps are real 5-byte E8 / E9 instructions with a 32-bit displacement from the instruction's end.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "kit/host_calls.h"

namespace kit {

void WriteBytes(HostAddr addr, std::span<const uint8_t> bytes);
inline void WriteBytes(HostAddr addr, std::initializer_list<uint8_t> bytes) {
  WriteBytes(addr, std::span<const uint8_t>(bytes.begin(), bytes.size()));
}
// Writes `count` no-operation bytes (0x90).
void WriteNops(HostAddr addr, uint32_t count);

// The destination of the E8 call or E9 jump at `site`; 0 when the site holds neither.
HostAddr BranchDestination(HostAddr site);

// Writes a near call to `target` at `site` and returns the destination the call there had before.
HostAddr InstallCall(HostAddr site, HostAddr target);
// Writes a near jump to `target` at `site`.
void InstallJump(HostAddr site, HostAddr target);

namespace detail {
HostAddr RegisterModuleRoutine(const void* key, Routine routine);
}

// The host address of a module routine, so rel32 targets and previous destinations are real values.
// The same routine always gets the same address.
template <class R, class... A>
HostAddr ModuleRoutine(R (*fn)(A...), const char* name) {
  return detail::RegisterModuleRoutine(reinterpret_cast<const void*>(fn),
                                       detail::MakeRoutine(std::function<R(A...)>(fn), name));
}

// A host address for a closure: the simulated host's form of a trampoline. Each call makes a new one.
template <class R, class... A>
HostAddr ModuleClosure(std::function<R(A...)> fn, const char* name) {
  return detail::RegisterModuleRoutine(nullptr, detail::MakeRoutine(std::move(fn), name));
}

}  // namespace kit

// A host code site that the module redirects, declared with the signature of the call made there
// (for a jump site: the values that the real trampoline takes from registers and stack slots).
template <class Sig>
struct HostSite {
  HostAddr addr;
  const char* name;
};
