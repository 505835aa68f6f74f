#pragma once
// What every host declaration carries besides its address: where the address comes from, and how the host
// routine behind it is called.
//
// Provenance: `kGiven` for what the game's own documentation gives us; `kDocumented` for what the public
// reverse-engineering of the game's executables documents (the game's facts, not our guess); `kSimChoice` for a
// value that the simulated host picked where nothing is known (each listed in sim/HOST.md). The simulated host
// uses all three; the Windows backend refuses a `kSimChoice` declaration (a call returns zero, a read gives zero,
// a write does nothing, a site is not written) and logs it once, so an unconfirmed address never touches the
// real game.
//
// Calling conventions: a plain signature is cdecl (the caller pops). `ThisCall<Sig>` passes the first
// argument, the host object, in ECX and the callee pops the stack arguments; `StdCall<Sig>` has the callee pop
// them. On the 32-bit Windows build each form is a distinct function-pointer type, so a module routine
// installed at a site with the wrong convention does not compile; elsewhere the conventions do not exist and
// only the signature is checked.
#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define KIT_CDECL __attribute__((cdecl))
#define KIT_STDCALL __attribute__((stdcall))
#define KIT_THISCALL __attribute__((thiscall))
#else
#define KIT_CDECL
#define KIT_STDCALL
#define KIT_THISCALL
#endif

using HostAddr = uint32_t;

enum class Provenance : uint8_t { kGiven, kSimChoice, kDocumented };
inline constexpr Provenance kGiven = Provenance::kGiven;
inline constexpr Provenance kSimChoice = Provenance::kSimChoice;
inline constexpr Provenance kDocumented = Provenance::kDocumented;

// Whether a declaration's value is known of the real game, so that every backend may use it.
constexpr bool IsConfirmed(Provenance provenance) { return provenance != kSimChoice; }

template <class Sig>
struct Cdecl;
template <class Sig>
struct ThisCall;
template <class Sig>
struct StdCall;

namespace kit {

enum class Convention : uint8_t { kCdecl, kThisCall, kStdCall };

// The convention and plain signature of a declaration's signature form.
template <class Form>
struct CallForm {
  static constexpr Convention convention = Convention::kCdecl;
  using Signature = Form;
};
template <class Sig>
struct CallForm<Cdecl<Sig>> : CallForm<Sig> {};
template <class Sig>
struct CallForm<ThisCall<Sig>> {
  static constexpr Convention convention = Convention::kThisCall;
  using Signature = Sig;
};
template <class Sig>
struct CallForm<StdCall<Sig>> {
  static constexpr Convention convention = Convention::kStdCall;
  using Signature = Sig;
};

// The native pointer type of a routine of this convention and signature.
template <Convention C, class Sig>
struct NativeRoutine;
template <class R, class... A>
struct NativeRoutine<Convention::kCdecl, R(A...)> {
  using type = R(KIT_CDECL*)(A...);
};
template <class R, class... A>
struct NativeRoutine<Convention::kStdCall, R(A...)> {
  using type = R(KIT_STDCALL*)(A...);
};
template <class R, class Self, class... A>
struct NativeRoutine<Convention::kThisCall, R(Self, A...)> {
  static_assert(sizeof(Self) == 4, "a method's first argument is its host object, passed in ECX");
  using type = R(KIT_THISCALL*)(Self, A...);
};

// What a module routine must be to stand at a site of this signature form.
template <class Form>
using RoutineFor = typename NativeRoutine<CallForm<Form>::convention, typename CallForm<Form>::Signature>::type;

}  // namespace kit
