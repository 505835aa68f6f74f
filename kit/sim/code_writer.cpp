// Host code writers of the simulated host. The game image's code range is read-only after boot, as on
// Windows; a writer lifts the protection for its write and restores it, under one lock so that two writers
// never see each other's window.
#include "kit/code_writer.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "sim/state.h"

namespace kit {
namespace {

std::mutex g_writeLock;

bool InCode(HostAddr addr, size_t size) {
  return addr < sim::detail::kCodeEnd && addr + size > sim::detail::kCodeStart;
}

void Protect(HostAddr addr, size_t size, int protection) {
  const uintptr_t page = 0x1000;
  const uintptr_t first = reinterpret_cast<uintptr_t>(HostPtr(addr)) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(HostPtr(addr)) + size + page - 1) & ~(page - 1);
  if (mprotect(reinterpret_cast<void*>(first), end - first, protection) != 0) {
    std::perror("simulated host: mprotect");
    std::abort();
  }
}

template <class F>
void WriteCodeRange(HostAddr addr, size_t size, F&& write) {
  std::lock_guard lock(g_writeLock);
  // The boot image is the host's own; what is written after it goes into the event log.
  if (sim::detail::CodeProtected()) {
    char event[40];
    std::snprintf(event, sizeof event, "write 0x%06X %zu", addr, size);
    sim::RecordEvent(event);
  }
  const bool code = sim::detail::CodeProtected() && InCode(addr, size);
  if (code) Protect(addr, size, PROT_READ | PROT_WRITE);
  write(HostPtr(addr));
  if (code) Protect(addr, size, PROT_READ);
}

void WriteBranch(uint8_t opcode, HostAddr site, HostAddr target) {
  uint8_t bytes[5] = {opcode};
  const uint32_t rel = target - (site + 5);
  std::memcpy(bytes + 1, &rel, 4);
  WriteBytes(site, bytes);
}

}  // namespace

void WriteBytes(HostAddr addr, std::span<const uint8_t> bytes) {
  WriteCodeRange(addr, bytes.size(), [&](std::byte* p) { std::memcpy(p, bytes.data(), bytes.size()); });
}

void WriteNops(HostAddr addr, uint32_t count) {
  WriteCodeRange(addr, count, [&](std::byte* p) { std::memset(p, 0x90, count); });
}

HostAddr BranchDestination(HostAddr site) {
  const uint8_t opcode = Read<uint8_t>(site);
  if (opcode != 0xE8 && opcode != 0xE9) return 0;
  return site + 5 + Read<uint32_t>(site + 1);
}

HostAddr InstallCall(HostAddr site, HostAddr target) {
  const HostAddr previous = BranchDestination(site);
  WriteBranch(0xE8, site, target);
  return previous;
}

void InstallJump(HostAddr site, HostAddr target) { WriteBranch(0xE9, site, target); }

}  // namespace kit

namespace sim::detail {

namespace {
bool g_codeProtected = false;
}

bool CodeProtected() { return g_codeProtected; }

void ProtectCode() {
  std::lock_guard lock(kit::g_writeLock);
  kit::Protect(kCodeStart, kCodeEnd - kCodeStart, PROT_READ);
  g_codeProtected = true;
}

}  // namespace sim::detail
