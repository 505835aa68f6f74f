// Host code writers on Windows: each write lifts the page protection, writes, restores the protection and
// flushes the instruction cache, under one lock.
#include <windows.h>

#include <cstring>
#include <mutex>

#include "kit/code_writer.h"

namespace kit {
namespace {

std::mutex g_writeLock;

template <class F>
void WriteProtected(HostAddr addr, size_t size, F&& write) {
  std::lock_guard lock(g_writeLock);
  void* at = HostPtr(addr);
  DWORD old = 0;
  if (!VirtualProtect(at, size, PAGE_EXECUTE_READWRITE, &old)) return;
  write(static_cast<std::byte*>(at));
  DWORD unused = 0;
  VirtualProtect(at, size, old, &unused);
  FlushInstructionCache(GetCurrentProcess(), at, size);
}

void WriteBranch(uint8_t opcode, HostAddr site, HostAddr target) {
  uint8_t bytes[5] = {opcode};
  const uint32_t rel = target - (site + 5);
  std::memcpy(bytes + 1, &rel, 4);
  WriteBytes(site, bytes);
}

}  // namespace

void WriteBytes(HostAddr addr, std::span<const uint8_t> bytes) {
  WriteProtected(addr, bytes.size(), [&](std::byte* p) { std::memcpy(p, bytes.data(), bytes.size()); });
}

void WriteNops(HostAddr addr, uint32_t count) {
  WriteProtected(addr, count, [&](std::byte* p) { std::memset(p, 0x90, count); });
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
