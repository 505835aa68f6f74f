// Host memory on Windows: the module lives in the game's own 32-bit address space, so host addresses are
// pointers (base 0). The host arena is ordinary memory that is never freed.
#include <windows.h>

#include <cstdlib>
#include <mutex>

#include "kit/host_memory.h"

namespace kit {

std::byte* HostBase() { return nullptr; }

HostAddr HostArenaAlloc(uint32_t size, uint32_t align) {
  static std::mutex lock;
  static uintptr_t top = 0, end = 0;
  std::lock_guard guard(lock);
  uintptr_t at = (top + align - 1) & ~static_cast<uintptr_t>(align - 1);
  if (top == 0 || at + size > end) {
    const size_t chunk = size + align > 0x100000 ? size + align : 0x100000;
    auto* block = static_cast<uint8_t*>(VirtualAlloc(nullptr, chunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (block == nullptr) std::abort();
    top = reinterpret_cast<uintptr_t>(block);
    end = top + chunk;
    at = (top + align - 1) & ~static_cast<uintptr_t>(align - 1);
  }
  top = at + size;
  return static_cast<HostAddr>(at);
}

// Only what is known of the real game is used there.
bool MayUse(Provenance provenance, const char*) { return IsConfirmed(provenance); }

}  // namespace kit
