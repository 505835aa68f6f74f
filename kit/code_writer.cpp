// The writers' backend-neutral half: what is written (bytes, no-operations, a near call or jump: an opcode and a
// 32-bit displacement from the instruction's end) and the log of a refused write are the same on both backends;
// only lifting and restoring the protection around the write is the backend's.
#include "kit/code_writer.h"

#include <cstring>

namespace kit {
namespace {

bool WriteCodeRange(HostAddr addr, size_t size, void (*fill)(std::byte* at, const void* context), const void* context) {
  const bool written = backend::WriteCodeRange(addr, size, fill, context);
  if (!written) ReportUnwritable(addr);
  return written;
}

bool WriteBranch(uint8_t opcode, HostAddr site, HostAddr target) {
  uint8_t bytes[5] = {opcode};
  const uint32_t rel = target - (site + 5);
  std::memcpy(bytes + 1, &rel, 4);
  return WriteBytes(site, bytes);
}

}  // namespace

bool WriteBytes(HostAddr addr, std::span<const uint8_t> bytes) {
  return WriteCodeRange(
      addr, bytes.size(),
      [](std::byte* at, const void* context) {
        const auto& bytes = *static_cast<const std::span<const uint8_t>*>(context);
        std::memcpy(at, bytes.data(), bytes.size());
      },
      &bytes);
}

bool WriteNops(HostAddr addr, uint32_t count) {
  return WriteCodeRange(
      addr, count, [](std::byte* at, const void* context) { std::memset(at, 0x90, *static_cast<const uint32_t*>(context)); },
      &count);
}

HostAddr BranchDestination(HostAddr site) {
  const uint8_t opcode = Read<uint8_t>(site);
  if (opcode != 0xE8 && opcode != 0xE9) return 0;
  return site + 5 + Read<uint32_t>(site + 1);
}

HostAddr InstallCall(HostAddr site, HostAddr target) {
  const HostAddr previous = BranchDestination(site);
  return WriteBranch(0xE8, site, target) ? previous : 0;
}

bool InstallJump(HostAddr site, HostAddr target) { return WriteBranch(0xE9, site, target); }

}  // namespace kit
