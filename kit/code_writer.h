#pragma once
// Writers of host code: the only way the module changes code bytes. Every write makes the pages writable
// for the write and restores their protection afterwards; where the protection cannot be changed nothing is
// written, the writer answers false (an installer 0) and the log says so once for that address. Calls and jumps
// are real 5-byte E8 / E9 instructions with a 32-bit displacement from the instruction's end.
//
// How to declare a site (one line in kit/host_sites.h or the area's kit header), with the host code the kit
// expects to find there; nothing is written at a site that holds anything else:
//
//   // A call site: the call made there, with its convention (plain = cdecl, ThisCall<>, StdCall<>), and the
//   // host routine the near call reaches (0 where it is not given: then only the E8 is checked).
//   inline constexpr HostSite<ThisCall<bool(HostAddr pad)>> kPadHornSite{0x43E47D, "PadHornSite", kGiven,
//                                                                        kPadHornButton.addr};
//   // A jump site: what the trampoline hands its worker, where the host resumes (0 when the trampoline returns
//   // to the routine's caller instead), the host instructions the 5-byte jump displaces (bytes, and CallTo for
//   // a near call of a host routine), and whether those bytes are given or assumed. The resume address must be
//   // right after the displaced bytes (checked at compile time).
//   inline constexpr HostJumpSite<void()> kScriptParametersSite{0x43DAB9, "ScriptParametersSite", kGiven, 0x43DABE,
//                                                               {CallTo(0x4382E0)}, kGiven};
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
  HostAddr callee = 0;  // the host routine its near call reaches; 0 where that is not given
};

// One piece of the host code a jump displaces: a byte, or a near call (E8 and a displacement, 5 bytes) of a
// host routine, whose displacement follows from where the call stands.
struct HostCodePiece {
  uint32_t value;
  bool call = false;
  consteval HostCodePiece(int byte) : value(static_cast<uint32_t>(byte)) {
    if (byte < 0 || byte > 0xFF) throw "a byte of host code is 0 to 0xFF";
  }
  consteval HostCodePiece(HostAddr routine, bool) : value(routine), call(true) {}
};
consteval HostCodePiece CallTo(HostAddr routine) { return HostCodePiece(routine, true); }

template <class Form>
struct HostJumpSite {
  static constexpr uint8_t kMaxDisplaced = 16;
  HostAddr addr;
  const char* name;
  Provenance provenance;
  HostAddr resume;                  // first host instruction after the displaced ones; 0 when the trampoline returns
  uint8_t displaced = 0;            // bytes of whole host instructions under the jump
  uint8_t code[kMaxDisplaced] = {};  // those instructions as the host holds them
  Provenance codeProvenance;        // kSimChoice: the bytes are assumed (the simulated host's), not given

  consteval HostJumpSite(HostAddr site, const char* siteName, Provenance from, HostAddr resumeAt,
                         std::initializer_list<HostCodePiece> hostCode, Provenance codeFrom)
      : addr(site), name(siteName), provenance(from), resume(resumeAt), codeProvenance(codeFrom) {
    for (const HostCodePiece& piece : hostCode) {
      const int size = piece.call ? 5 : 1;
      if (displaced + size > kMaxDisplaced) throw "a jump site displaces at most 16 bytes";
      if (piece.call) {
        const uint32_t rel = piece.value - (site + displaced + 5);
        code[displaced] = 0xE8;
        for (int i = 0; i < 4; ++i) code[displaced + 1 + i] = static_cast<uint8_t>(rel >> (8 * i));
      } else {
        code[displaced] = static_cast<uint8_t>(piece.value);
      }
      displaced = static_cast<uint8_t>(displaced + size);
    }
    if (displaced < 5) throw "a jump site displaces at least the 5 bytes of the jump";
    if (resumeAt != 0 && resumeAt != site + displaced) throw "a jump site resumes right after its displaced bytes";
  }
  std::span<const uint8_t> Code() const { return {code, displaced}; }
};

namespace kit {

namespace backend {
// Each backend's half of every write: lifts the protection of [addr, addr + size), lets `fill` write the bytes
// there, restores the protection; false, with nothing written, where the protection cannot be lifted.
bool WriteCodeRange(HostAddr addr, size_t size, void (*fill)(std::byte* at, const void* context), const void* context);
}  // namespace backend

bool WriteBytes(HostAddr addr, std::span<const uint8_t> bytes);
inline bool WriteBytes(HostAddr addr, std::initializer_list<uint8_t> bytes) {
  return WriteBytes(addr, std::span<const uint8_t>(bytes.begin(), bytes.size()));
}
// A value written into host code (an instruction's operand).
template <class T>
bool WriteCode(HostAddr addr, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  return WriteBytes(addr, bytes);
}
// Writes `count` no-operation bytes (0x90).
bool WriteNops(HostAddr addr, uint32_t count);
// Logs once for this address that its page protection could not be changed, so nothing was written there.
void ReportUnwritable(HostAddr addr);
// Logs once for this routine that its entry starts with code the kit does not move (`code`: its first bytes).
void ReportUnmovableEntry(const char* name, HostAddr entry, std::span<const uint8_t> code);

// The destination of the E8 call or E9 jump at `site`; 0 when the site holds neither.
HostAddr BranchDestination(HostAddr site);

// Writes a near call to `target` at `site` and returns the destination the call there had before (0 when nothing
// could be written).
HostAddr InstallCall(HostAddr site, HostAddr target);
// Writes a near jump to `target` at `site`.
bool InstallJump(HostAddr site, HostAddr target);

// A byte switch: writes `patched` (on) or the host's own bytes `own` (off) at `at`, but only while the host code
// there is one or the other; anything else (another build of the game, another plug-in's change) is left as it
// stands and the switch is refused, logged once under `name`. Both runs are of one length.
bool SwitchCode(const char* name, HostAddr at, std::span<const uint8_t> own, std::span<const uint8_t> patched, bool on);

// Whether the backend may write at this site; a refusal is logged once.
inline bool MayWriteSite(const char* name, Provenance provenance) {
  if (IsConfirmed(provenance) || MayUse(provenance, name)) return true;
  ReportRefused(name, "unconfirmed");
  return false;
}

// Whether the host code at `site` is a near call, to `callee` unless that is 0.
bool HoldsCall(HostAddr site, HostAddr callee);
// Whether the host code at `site` is exactly `code`.
bool HoldsCode(HostAddr site, std::span<const uint8_t> code);
// The length of the whole instructions a 5-byte jump at a routine's entry covers, decoded from the host's own bytes
// there (kit/x86_decoder.h); 0 when the decoder refuses one of them, which is logged once under `name`.
uint32_t EntryInstructionsLength(HostAddr entry, const char* name);

// Whether a site holds the host code declared for it. Reads only; nothing is logged.
template <class Form>
bool HoldsDeclaredCode(const HostSite<Form>& site) {
  return HoldsCall(site.addr, site.callee);
}
template <class Form>
bool HoldsDeclaredCode(const HostJumpSite<Form>& site) {
  return HoldsCode(site.addr, site.Code());
}

// Whether a call site holds a near call, whatever it names. At a kept call another plug-in may have redirected the
// game's call to its own code first, as the plug-in SDK's events do: the module keeps whatever the call names and
// calls it, so that both run.
template <class Form>
bool HoldsKeptCall(const HostSite<Form>& site) {
  return HoldsCall(site.addr, 0);
}

// Whether the backend may write at this site and it holds the host code declared for it; a refusal is logged
// once. A site that holds anything else (another game build, another plug-in's redirection) is never written.
bool MayInstallAt(const char* name, Provenance provenance, bool holdsDeclaredCode);
template <class Site>
bool MayInstallAt(const Site& site) {
  return MayInstallAt(site.name, site.provenance, HoldsDeclaredCode(site));
}
// The same for a kept call: a near call, whatever it names, is what it needs.
template <class Form>
bool MayKeepCallAt(const HostSite<Form>& site) {
  return MayInstallAt(site.name, site.provenance, HoldsKeptCall(site));
}
// Whether the code declared for a site may be relied on by this backend: a jump site whose displaced bytes are
// only assumed (`kSimChoice`) is not written where unconfirmed declarations are refused, whatever it holds.
template <class Form>
bool MayRelyOnDeclaredCode(const HostSite<Form>&) {
  return true;
}
template <class Form>
bool MayRelyOnDeclaredCode(const HostJumpSite<Form>& site) {
  return IsConfirmed(site.codeProvenance) || MayUse(site.codeProvenance, site.name);
}
template <class Form>
bool MayInstallAt(const HostJumpSite<Form>& site) {
  if (!MayRelyOnDeclaredCode(site)) {
    ReportRefused(site.name, "holding code that is only assumed");
    return false;
  }
  return MayInstallAt(site.name, site.provenance, HoldsDeclaredCode(site));
}

// Installs a module routine at a call site; it must have the site's signature and convention. Returns the
// destination the call had before (0 when the site was refused). A site that already calls the routine takes
// it again.
template <class Form>
HostAddr InstallCall(const HostSite<Form>& site, RoutineFor<Form> routine) {
  const HostAddr target = backend::RoutineAddress<CallForm<Form>::convention>(routine, site.name);
  if (!MayInstallAt(site.name, site.provenance, HoldsCall(site.addr, target) || HoldsDeclaredCode(site))) return 0;
  return InstallCall(site.addr, target);
}

// Installs a module routine at a kept call that calls the destination it answers itself (whatever the call there
// named: the game's routine or another plug-in's code). 0 when the site was refused.
template <class Form>
HostAddr InstallKeptCall(const HostSite<Form>& site, RoutineFor<Form> routine) {
  const HostAddr target = backend::RoutineAddress<CallForm<Form>::convention>(routine, site.name);
  if (!MayKeepCallAt(site)) return 0;
  return InstallCall(site.addr, target);
}

// Replaces a host routine by a module routine of its signature and convention: a jump at the routine's entry.
template <class Form>
void ReplaceRoutine(const HostFunction<Form>& routine, RoutineFor<Form> replacement) {
  if (MayWriteSite(routine.name, routine.provenance))
    InstallJump(routine.addr, backend::RoutineAddress<CallForm<Form>::convention>(replacement, routine.name));
}
// The same for a host method: the replacement takes the object first, in ECX, as the method does.
template <class Sig>
void ReplaceRoutine(const HostMethod<Sig>& routine, RoutineFor<ThisCall<Sig>> replacement) {
  if (MayWriteSite(routine.name, routine.provenance))
    InstallJump(routine.addr, backend::RoutineAddress<Convention::kThisCall>(replacement, routine.name));
}

// Whether the host code at `site` is a near jump to `target`.
bool HoldsJump(HostAddr site, HostAddr target);

// Writes the jump at a jump site to a trampoline made for it (kit/trampolines.h; 0 when it was refused). A site
// that already jumps to that trampoline takes it again.
template <class Form>
void InstallJump(const HostJumpSite<Form>& site, HostAddr trampoline) {
  if (trampoline != 0 && MayRelyOnDeclaredCode(site) &&
      MayInstallAt(site.name, site.provenance, HoldsJump(site.addr, trampoline) || HoldsDeclaredCode(site)))
    InstallJump(site.addr, trampoline);
}

// Replaces the host routine at a jump site that returns to its caller (resume 0) by a module routine of the
// site's form, which then answers the routine's callers itself.
template <class Form>
void InstallRoutineJump(const HostJumpSite<Form>& site, RoutineFor<Form> routine) {
  if (MayInstallAt(site)) InstallJump(site.addr, backend::RoutineAddress<CallForm<Form>::convention>(routine, site.name));
}

// The game's own code under a jump that replaces a host routine whole for a while: the entry's first whole
// instructions as they stood when the jump went in, for the routine's return to the game.
struct ReplacedEntry {
  static constexpr uint32_t kMaxCode = 16;
  HostAddr target = 0;  // the module routine the jump names; 0 while the routine is the game's
  uint32_t length = 0;
  uint8_t code[kMaxCode] = {};
  bool Replaced() const { return target != 0; }
};

// Writes a jump to `target` at `entry` in place of the routine there, taking the bytes it covers from the live code:
// the entry must start with `givenStart` (the bytes the game is known to hold there), its first whole instructions
// are measured by the length decoder (kit/x86_decoder.h) and kept in `saved`, and the rest of them past the jump's
// five bytes become no-operations, so the entry reads whole. Nothing returns into the routine: `target` answers its
// callers. An entry that already jumps to `target` is left as it stands. Refused, with nothing written and false
// answered: other bytes at the start, an entry the decoder does not fully know, a page that cannot be written
// (each logged once).
bool ReplaceEntrySaving(const char* name, HostAddr entry, std::span<const uint8_t> givenStart, HostAddr target,
                        ReplacedEntry& saved);
// Writes the kept bytes back, while the entry still holds the jump to the module's routine; once something else
// stands there (another plug-in's write) it stays, logged once. Either way the routine is the game's again for
// `saved`. False when nothing was written back.
bool GiveEntryBack(const char* name, HostAddr entry, ReplacedEntry& saved);

// Those two for a host method, replaced by a module routine of its signature that takes the object in ECX.
template <class Sig>
bool ReplaceRoutineSaving(const HostMethod<Sig>& routine, std::span<const uint8_t> givenStart,
                          RoutineFor<ThisCall<Sig>> replacement, ReplacedEntry& saved) {
  if (!MayWriteSite(routine.name, routine.provenance)) return false;
  return ReplaceEntrySaving(routine.name, routine.addr, givenStart,
                            backend::RoutineAddress<Convention::kThisCall>(replacement, routine.name), saved);
}
template <class Sig>
bool GiveRoutineBack(const HostMethod<Sig>& routine, ReplacedEntry& saved) {
  return GiveEntryBack(routine.name, routine.addr, saved);
}

}  // namespace kit
