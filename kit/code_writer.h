#pragma once
// Writers of host code: the only way the module changes code bytes. Every write makes the pages writable
// for the write and restores their protection afterwards. Calls and jumps are real 5-byte E8 / E9
// instructions with a 32-bit displacement from the instruction's end.
//
// How to declare a site (one line in kit/host_sites.h or the area's kit header):
//
//   // A call site: the call made there, with its convention (plain = cdecl, ThisCall<>, StdCall<>).
//   inline constexpr HostSite<ThisCall<int16_t(HostAddr pad)>> kPadHornSite{0x43E47D, "PadHornSite", kGiven};
//   // A jump site: what the trampoline hands its worker, then where the host resumes and how many bytes of
//   // whole host instructions the 5-byte jump displaces (checked at compile time: resume = site + displaced;
//   // resume 0 when the trampoline returns to the routine's caller instead).
//   inline constexpr HostJumpSite<void()> kPlayerRespawnSite{0x43DAB9, "PlayerRespawnSite", kGiven, 0x43DABE, 5};
//
// and install a module routine with one typed line; a routine of another signature or convention does not
// compile:  kit::InstallCall(kPadHornSite, &IVControls::HornButton);
// Register-saving trampolines for kept calls and jumps come from kit/trampolines.h.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "kit/host_calls.h"

template <class Form>
struct HostSite {
  HostAddr addr;
  const char* name;
  Provenance provenance;
};

template <class Form>
struct HostJumpSite {
  HostAddr addr;
  const char* name;
  Provenance provenance;
  HostAddr resume;    // first host instruction after the displaced ones; 0 when the trampoline returns
  uint8_t displaced;  // bytes of whole host instructions under the jump

  consteval HostJumpSite(HostAddr site, const char* siteName, Provenance from, HostAddr resumeAt, uint8_t length)
      : addr(site), name(siteName), provenance(from), resume(resumeAt), displaced(length) {
    if (length < 5) throw "a jump site displaces at least the 5 bytes of the jump";
    if (resumeAt != 0 && resumeAt != site + length) throw "a jump site resumes right after its displaced bytes";
  }
};

namespace kit {

void WriteBytes(HostAddr addr, std::span<const uint8_t> bytes);
inline void WriteBytes(HostAddr addr, std::initializer_list<uint8_t> bytes) {
  WriteBytes(addr, std::span<const uint8_t>(bytes.begin(), bytes.size()));
}
// A value written into host code (an instruction's operand).
template <class T>
void WriteCode(HostAddr addr, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  WriteBytes(addr, bytes);
}
// Writes `count` no-operation bytes (0x90).
void WriteNops(HostAddr addr, uint32_t count);

// The destination of the E8 call or E9 jump at `site`; 0 when the site holds neither.
HostAddr BranchDestination(HostAddr site);

// Writes a near call to `target` at `site` and returns the destination the call there had before.
HostAddr InstallCall(HostAddr site, HostAddr target);
// Writes a near jump to `target` at `site`.
void InstallJump(HostAddr site, HostAddr target);

// Whether the backend may write at this site; a refusal is logged once.
inline bool MayWriteSite(const char* name, Provenance provenance) {
  if (provenance == kGiven || MayUse(provenance, name)) return true;
  ReportRefused(name, "unconfirmed");
  return false;
}

// Installs a module routine at a call site; it must have the site's signature and convention. Returns the
// destination the call had before (0 when the site was refused).
template <class Form>
HostAddr InstallCall(const HostSite<Form>& site, RoutineFor<Form> routine) {
  if (!MayWriteSite(site.name, site.provenance)) return 0;
  return InstallCall(site.addr, backend::RoutineAddress(routine, site.name));
}

// Replaces a host routine by a module routine of its signature and convention: a jump at the routine's entry.
template <class Form>
void ReplaceRoutine(const HostFunction<Form>& routine, RoutineFor<Form> replacement) {
  if (MayWriteSite(routine.name, routine.provenance)) InstallJump(routine.addr, backend::RoutineAddress(replacement, routine.name));
}

// Writes the jump at a jump site to a trampoline made for it (kit/trampolines.h).
template <class Form>
void InstallJump(const HostJumpSite<Form>& site, HostAddr trampoline) {
  if (trampoline != 0 && MayWriteSite(site.name, site.provenance)) InstallJump(site.addr, trampoline);
}

// Replaces the host routine at a jump site that returns to its caller (resume 0) by a module routine of the
// site's form, which then answers the routine's callers itself.
template <class Form>
void InstallRoutineJump(const HostJumpSite<Form>& site, RoutineFor<Form> routine) {
  if (MayWriteSite(site.name, site.provenance)) InstallJump(site.addr, backend::RoutineAddress(routine, site.name));
}

}  // namespace kit
