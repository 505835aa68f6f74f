// Host memory: one contiguous, zero-filled 4 GiB reservation; pages cost only when touched.
#include <sys/mman.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "sim/state.h"

namespace sim::detail {
namespace {
std::atomic<std::byte*> g_base{nullptr};
std::mutex g_arenaLock;
HostAddr g_arenaTop = kArenaStart;
}  // namespace

void ReserveMemory() {
  constexpr size_t kSize = size_t{1} << 32;
  void* p = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) {
    std::fprintf(stderr, "simulated host: cannot reserve 4 GiB of address space\n");
    std::abort();
  }
  // The first 64 KiB stay unmapped, as on Windows, so a null host pointer faults.
  mprotect(p, 0x10000, PROT_NONE);
  g_base.store(static_cast<std::byte*>(p), std::memory_order_release);
}

bool MemoryReserved() { return g_base.load(std::memory_order_acquire) != nullptr; }

HostAddr HeapAlloc(uint32_t size, uint32_t align) {
  State& s = S();
  HostAddr at = (s.heapTop + align - 1) & ~(align - 1);
  if (at + size > kHeapEnd) {
    std::fprintf(stderr, "simulated host: host heap exhausted\n");
    std::abort();
  }
  s.heapTop = at + size;
  return at;
}

}  // namespace sim::detail

namespace kit {

std::byte* HostBase() {
  std::byte* base = sim::detail::g_base.load(std::memory_order_acquire);
  if (base == nullptr) [[unlikely]] {
    sim::Boot();
    base = sim::detail::g_base.load(std::memory_order_acquire);
  }
  return base;
}

HostAddr HostArenaAlloc(uint32_t size, uint32_t align) {
  HostBase();
  std::lock_guard lock(sim::detail::g_arenaLock);
  HostAddr at = (sim::detail::g_arenaTop + align - 1) & ~(align - 1);
  if (at + size > sim::detail::kArenaEnd) {
    std::fprintf(stderr, "simulated host: module arena exhausted\n");
    std::abort();
  }
  sim::detail::g_arenaTop = at + size;
  return at;
}

}  // namespace kit
