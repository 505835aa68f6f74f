// What a site holds against what is declared for it, on both backends.
#include <cstring>

#include "kit/code_writer.h"
#include "kit/x86_decoder.h"

namespace kit {

bool HoldsCall(HostAddr site, HostAddr callee) {
  return Read<uint8_t>(site) == 0xE8 && (callee == 0 || BranchDestination(site) == callee);
}

bool HoldsJump(HostAddr site, HostAddr target) {
  return Read<uint8_t>(site) == 0xE9 && BranchDestination(site) == target;
}

bool HoldsCode(HostAddr site, std::span<const uint8_t> code) {
  return std::memcmp(HostPtr(site), code.data(), code.size()) == 0;
}

uint32_t EntryInstructionsLength(HostAddr entry, const char* name) {
  // Enough for the jump's five bytes and the longest instruction the decoder knows after four of them.
  constexpr uint32_t kRead = 16;
  const std::span<const uint8_t> code(HostPtr<uint8_t>(entry), kRead);
  const uint32_t length = x86::WholeInstructionsLength(code, 5);
  if (length == 0) ReportUnmovableEntry(name, entry, code.first(8));
  return length;
}

bool SwitchCode(const char* name, HostAddr at, std::span<const uint8_t> own, std::span<const uint8_t> patched, bool on) {
  if (own.size() != patched.size() || (!HoldsCode(at, own) && !HoldsCode(at, patched))) {
    ReportRefused(name, "holding other code than declared");
    return false;
  }
  return WriteBytes(at, on ? patched : own);
}

bool MayInstallAt(const char* name, Provenance provenance, bool holdsDeclaredCode) {
  if (!MayWriteSite(name, provenance)) return false;
  if (holdsDeclaredCode) return true;
  ReportRefused(name, "holding other code than declared");
  return false;
}

}  // namespace kit
