// Host code writers on Windows: each write lifts the page protection, writes, restores the protection and
// flushes the instruction cache, under one lock. A page whose protection cannot be lifted is not written.
#include <windows.h>

#include <mutex>

#include "kit/code_writer.h"

namespace kit {
namespace {

std::mutex g_writeLock;

}  // namespace

bool backend::WriteCodeRange(HostAddr addr, size_t size, void (*fill)(std::byte* at, const void* context),
                             const void* context) {
  std::lock_guard lock(g_writeLock);
  void* at = HostPtr(addr);
  DWORD old = 0;
  if (!VirtualProtect(at, size, PAGE_EXECUTE_READWRITE, &old)) return false;
  fill(static_cast<std::byte*>(at), context);
  DWORD unused = 0;
  VirtualProtect(at, size, old, &unused);
  FlushInstructionCache(GetCurrentProcess(), at, size);
  return true;
}

}  // namespace kit
