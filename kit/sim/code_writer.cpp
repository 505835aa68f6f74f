// Host code writers of the simulated host. The game image's code range is read-only after boot, as on
// Windows; a writer lifts the protection for its write and restores it, under one lock so that two writers
// never see each other's window. A range whose protection cannot be lifted (mprotect fails, or a test made it so)
// is not written, as on Windows.
#include "kit/code_writer.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "sim/sim.h"
#include "sim/state.h"

namespace kit {
namespace {

std::mutex g_writeLock;
std::vector<std::pair<HostAddr, HostAddr>> g_unwritable;  // [start, end) ranges whose protection stays

bool InCode(HostAddr addr, size_t size) {
  return addr < sim::detail::kCodeEnd && addr + size > sim::detail::kCodeStart;
}

bool Protect(HostAddr addr, size_t size, int protection) {
  const uintptr_t page = 0x1000;
  const uintptr_t first = reinterpret_cast<uintptr_t>(HostPtr(addr)) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(HostPtr(addr)) + size + page - 1) & ~(page - 1);
  return mprotect(reinterpret_cast<void*>(first), end - first, protection) == 0;
}

bool Unwritable(HostAddr addr, size_t size) {
  for (const auto& [start, end] : g_unwritable)
    if (addr < end && addr + size > start) return true;
  return false;
}

}  // namespace

bool backend::WriteCodeRange(HostAddr addr, size_t size, void (*fill)(std::byte* at, const void* context),
                             const void* context) {
  std::lock_guard lock(g_writeLock);
  // The boot image is the host's own; what is written after it goes into the event log.
  const bool code = sim::detail::CodeProtected() && InCode(addr, size);
  if (Unwritable(addr, size) || (code && !Protect(addr, size, PROT_READ | PROT_WRITE))) return false;
  if (sim::detail::CodeProtected()) {
    char event[40];
    std::snprintf(event, sizeof event, "write 0x%06X %zu", addr, size);
    sim::RecordEvent(event);
  }
  fill(HostPtr(addr), context);
  if (code && !Protect(addr, size, PROT_READ)) {
    std::perror("simulated host: mprotect");
    std::abort();
  }
  return true;
}

}  // namespace kit

namespace sim {

void SetCodeUnwritable(HostAddr addr, uint32_t size) {
  std::lock_guard lock(kit::g_writeLock);
  kit::g_unwritable.emplace_back(addr, addr + size);
}

}  // namespace sim

namespace sim::detail {

namespace {
bool g_codeProtected = false;
}

bool CodeProtected() { return g_codeProtected; }

void ProtectCode() {
  std::lock_guard lock(kit::g_writeLock);
  if (!kit::Protect(kCodeStart, kCodeEnd - kCodeStart, PROT_READ)) {
    std::perror("simulated host: mprotect");
    std::abort();
  }
  g_codeProtected = true;
}

}  // namespace sim::detail
