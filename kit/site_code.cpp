// What a site holds against what is declared for it, on both backends.
#include <cstring>
#include <utility>

#include "kit/code_writer.h"
#include "kit/x86_decoder.h"

namespace kit {

// A callee of 0 accepts a near call to anything; the destination is then not worked out at all.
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
  // The jump needs five bytes but must not cut an instruction in half, so the length runs to the
  // end of a whole one: instructions of 1, 2 and 3 bytes give 6.
  const uint32_t length = x86::WholeInstructionsLength(code, 5);
  if (length == 0) ReportUnmovableEntry(name, entry, code.first(8));
  return length;
}

// Accepts the site in either state, so switching twice the same way rewrites the same bytes. Both
// codes must be equally long, as each has to cover the other.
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

bool ReplaceEntrySaving(const char* name, HostAddr entry, std::span<const uint8_t> givenStart, HostAddr target,
                        ReplacedEntry& saved) {
  // Already replaced: saving again would keep the jump itself as the original code, so `saved`
  // stays as it is.
  if (HoldsJump(entry, target)) return true;
  if (!HoldsCode(entry, givenStart)) {
    ReportRefused(name, "holding other code than declared");
    return false;
  }
  const uint32_t length = EntryInstructionsLength(entry, name);
  if (length == 0 || length > ReplacedEntry::kMaxCode) return false;
  ReplacedEntry taken{.target = target, .length = length};
  std::memcpy(taken.code, HostPtr(entry), length);
  // One write: the jump, then no-operations over the rest of the instructions it cuts.
  uint8_t jump[ReplacedEntry::kMaxCode];
  std::memset(jump, 0x90, length);
  jump[0] = 0xE9;
  // The displacement counts from the end of the five-byte jump: entry 0x401000 and target 0x500000
  // give 0xFEFFB. A target below the entry wraps around to a negative displacement.
  const uint32_t rel = target - (entry + 5);
  std::memcpy(jump + 1, &rel, 4);
  if (!WriteBytes(entry, std::span<const uint8_t>(jump, length))) return false;
  saved = taken;
  return true;
}

bool GiveEntryBack(const char* name, HostAddr entry, ReplacedEntry& saved) {
  // The record is cleared before any check, so after one call, refused or not, the next answers
  // false until the entry is replaced again.
  const ReplacedEntry kept = std::exchange(saved, ReplacedEntry{});
  if (!kept.Replaced()) return false;
  if (!HoldsJump(entry, kept.target)) {
    ReportRefused(name, "written over by other code since the module replaced it, so it is not given back");
    return false;
  }
  return WriteBytes(entry, std::span<const uint8_t>(kept.code, kept.length));
}

}  // namespace kit
