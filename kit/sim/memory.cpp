// Host memory as the kit sees it in the simulated host: host addresses are offsets into the 4 GiB reservation that
// the simulated host makes (sim/memory.cpp), and the module's arena is a region of it.
#include "kit/host_memory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "sim/sim.h"
#include "sim/state.h"

namespace {

std::atomic<std::byte*> g_base{nullptr};
std::mutex g_arenaLock;
HostAddr g_arenaTop = sim::detail::kArenaStart;

}  // namespace

namespace sim::detail {

void SetMemoryBase(std::byte* base) { g_base.store(base, std::memory_order_release); }

}  // namespace sim::detail

namespace kit {

std::byte* HostBase() {
  std::byte* base = g_base.load(std::memory_order_acquire);
  if (base == nullptr) [[unlikely]] {
    sim::Boot();
    base = g_base.load(std::memory_order_acquire);
  }
  return base;
}

HostAddr HostArenaAlloc(uint32_t size, uint32_t align) {
  HostBase();
  std::lock_guard lock(g_arenaLock);
  HostAddr at = (g_arenaTop + align - 1) & ~(align - 1);
  if (at + size > sim::detail::kArenaEnd) {
    std::fprintf(stderr, "simulated host: module arena exhausted\n");
    std::abort();
  }
  g_arenaTop = at + size;
  return at;
}

}  // namespace kit
