// Register-saving trampolines on Windows: machine-code stubs (kit/x86_stubs.h) in executable memory of the
// module's own, made once per site at installation.
#include <windows.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "kit/trampolines.h"
#include "kit/x86_stubs.h"

namespace kit {
namespace {

// Executable memory for stubs, allocated in pages and never freed (the redirections stay for the process).
template <class Build>
HostAddr PlaceStub(Build&& build) {
  // Each caller passes a lambda of its own type, so each gets its own copy of these statics: its
  // own lock and its own 64 KB block.
  static std::mutex lock;
  static uint8_t* top = nullptr;
  static uint8_t* end = nullptr;
  std::lock_guard guard(lock);
  // Room is judged before the stub is built, so a stub has to fit in 64 bytes.
  constexpr size_t kMaxStub = 64;
  if (top == nullptr || top + kMaxStub > end) {
    // Writable as well as executable, since WorkerAfterCallStub stores the return address in a
    // word behind its own code at run time.
    top = static_cast<uint8_t*>(VirtualAlloc(nullptr, 0x10000, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (top == nullptr) return 0;
    end = top + 0x10000;
  }
  // The address is settled before building, because the stub's relative branches are counted from
  // where it stands.
  const HostAddr at = static_cast<HostAddr>(reinterpret_cast<uintptr_t>(top));
  const std::vector<uint8_t> code = build(at);
  std::memcpy(top, code.data(), code.size());
  FlushInstructionCache(GetCurrentProcess(), top, code.size());
  // The next stub starts on a 16-byte boundary: one of 30 bytes takes 32.
  top += (code.size() + 15) & ~size_t{15};
  return at;
}

HostAddr Address(const void* p) { return static_cast<HostAddr>(reinterpret_cast<uintptr_t>(p)); }
template <class R>
HostAddr Address(R (*fn)()) {
  return static_cast<HostAddr>(reinterpret_cast<uintptr_t>(fn));
}
// Copies the bytes as they are now, so it must run before a jump is written over the site.
std::vector<uint8_t> SiteBytes(HostAddr site, uint32_t length) {
  const uint8_t* p = HostPtr<uint8_t>(site);
  return {p, p + length};
}

}  // namespace

namespace backend {

// The stub jumps through the word at savedDestination on every call, so that word must outlive it.
HostAddr KeptCallStubAt(void (*worker)(), const HostAddr* savedDestination) {
  return PlaceStub([&](HostAddr at) { return x86::KeptCallStub(at, Address(worker), Address(savedDestination)); });
}

HostAddr WorkerAfterCallStubAt(void (*worker)(), const HostAddr* savedDestination) {
  return PlaceStub([&](HostAddr at) { return x86::WorkerAfterCallStub(at, Address(worker), Address(savedDestination)); });
}

// The worker gets the address of the first stack argument, before the host routine has read any.
HostAddr StackArgumentsKeptCallStubAt(void (*worker)(HostAddr arguments), const HostAddr* savedDestination) {
  const HostAddr entry = static_cast<HostAddr>(reinterpret_cast<uintptr_t>(worker));
  return PlaceStub(
      [&](HostAddr at) { return x86::StackArgumentsKeptCallStub(at, entry, Address(savedDestination)); });
}

// The bytes are replayed unchanged, so they must be whole instructions that do not depend on their
// position. With 6 bytes moved from 0x401000, the stub jumps back to 0x401006.
HostAddr EntryTrampoline(HostAddr entry, uint32_t displaced, const char*) {
  const auto moved = SiteBytes(entry, displaced);
  return PlaceStub([&](HostAddr at) { return x86::EntryReplayStub(at, entry, moved); });
}

}  // namespace backend

// Returns 0 when the site is refused or memory runs out. The worker runs first, then the displaced
// instructions.
HostAddr JumpTrampoline(const HostJumpSite<void()>& site, void (*worker)()) {
  if (!MayInstallAt(site)) return 0;
  const auto displaced = SiteBytes(site.addr, site.displaced);
  return PlaceStub([&](HostAddr at) { return x86::JumpStub(at, Address(worker), site.addr, displaced, site.resume); });
}

HostAddr StackArgumentJumpTrampoline(const HostJumpSite<void(HostAddr firstArgument)>& site,
                                     void (*worker)(HostAddr firstArgument)) {
  if (!MayInstallAt(site)) return 0;
  const auto displaced = SiteBytes(site.addr, site.displaced);
  const HostAddr entry = static_cast<HostAddr>(reinterpret_cast<uintptr_t>(worker));
  return PlaceStub([&](HostAddr at) { return x86::StackArgumentJumpStub(at, entry, site.addr, displaced, site.resume); });
}

// The displaced instructions are not replayed here: the worker stands in for them, and its result
// becomes EAX at the resume address.
HostAddr EaxResultJumpTrampoline(const HostJumpSite<uint32_t(uint32_t stackWord, uint32_t ecx)>& site,
                                 uint32_t (*worker)(uint32_t stackWord, uint32_t ecx)) {
  if (!MayInstallAt(site)) return 0;
  const HostAddr entry = static_cast<HostAddr>(reinterpret_cast<uintptr_t>(worker));
  return PlaceStub([&](HostAddr at) { return x86::EaxResultJumpStub(at, entry, site.resume); });
}

}  // namespace kit
