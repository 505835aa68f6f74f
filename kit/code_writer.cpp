#include "kit/code_writer.h"

#include <cstring>

namespace kit {

// The simulated host has no page protection; the Windows backend wraps these writes in VirtualProtect.
void WriteBytes(HostAddr addr, std::span<const uint8_t> bytes) {
  std::memcpy(HostPtr(addr), bytes.data(), bytes.size());
}

void WriteNops(HostAddr addr, uint32_t count) { std::memset(HostPtr(addr), 0x90, count); }

HostAddr BranchDestination(HostAddr site) {
  const uint8_t opcode = Read<uint8_t>(site);
  if (opcode != 0xE8 && opcode != 0xE9) return 0;
  return site + 5 + Read<uint32_t>(site + 1);
}

namespace {
void WriteBranch(uint8_t opcode, HostAddr site, HostAddr target) {
  uint8_t bytes[5] = {opcode};
  const uint32_t rel = target - (site + 5);
  std::memcpy(bytes + 1, &rel, 4);
  WriteBytes(site, bytes);
}
}  // namespace

HostAddr InstallCall(HostAddr site, HostAddr target) {
  const HostAddr previous = BranchDestination(site);
  WriteBranch(0xE8, site, target);
  return previous;
}

void InstallJump(HostAddr site, HostAddr target) { WriteBranch(0xE9, site, target); }

}  // namespace kit
