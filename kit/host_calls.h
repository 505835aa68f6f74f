#pragma once
// Host routines, methods and method-table slots, each declared once with its address, name, provenance and
// signature. The module calls them like functions. Mission-script commands: kit/script_runner.h.
//
// How to declare a host routine (one line in the kit header of its area):
//
//   inline constexpr HostFunction<HostAddr()> kGetPlayerPed{0x4A1150, "GetPlayerPed", kGiven};            // cdecl
//   inline constexpr HostFunction<StdCall<int32_t(int32_t)>> kSomeApi{0x4B0000, "SomeApi", kGiven};        // stdcall
//   inline constexpr HostMethod<void(HostAddr camera)> kCameraDeriveValues{0x46EEA0, "CameraDeriveValues", kGiven};  // thiscall
//   inline constexpr HostVirtual<void(HostAddr entity, float x)> kEntitySlot{11, "EntitySlot", kGiven};    // thiscall
//   // A routine whose address differs by version: the 1.0 address, then 1.1 and Steam where known (0: not known,
//   // the call is refused on that version and does nothing, answering zero).
//   inline constexpr HostFunction<void(int32_t)> kVersioned{ByVersion{0x4304B0, 0, 0}, "Versioned", kGiven};
//
// `kGiven` marks what the game's documentation gives, `kDocumented` what the reverse-engineered facts of its
// executables give; `kSimChoice` a value the simulated host picked (listed in
// sim/HOST.md), which the Windows backend refuses. Sites, variables and fields: kit/code_writer.h and
// kit/host_memory.h. The backend behind these calls is chosen by the build (kit/sim/ or kit/win32/).
#include <cstdint>
#include <functional>

#include "kit/conventions.h"
#include "kit/host_memory.h"
#include "kit_backend/calls.h"

// A routine address for every version (the 1.0 address used as it stands), or one per version.
struct ByVersion {
  HostAddr addr100;
  HostAddr addr110 = 0;
  HostAddr addr120 = 0;
};

namespace kit::detail {

template <Convention C, class Sig>
struct HostRoutine;

template <Convention C, class R, class... A>
struct HostRoutine<C, R(A...)> {
  HostAddr addr;  // the 1.0 address
  const char* name;
  Provenance provenance;
  HostAddr addr110 = 0;
  HostAddr addr120 = 0;
  bool versionSelected = false;

  constexpr HostRoutine(HostAddr everyVersion, const char* routineName, Provenance from)
      : addr(everyVersion), name(routineName), provenance(from) {}
  constexpr HostRoutine(ByVersion versions, const char* routineName, Provenance from)
      : addr(versions.addr100), name(routineName), provenance(from), addr110(versions.addr110),
        addr120(versions.addr120), versionSelected(true) {}

  // The address to call on the running version; 0 when the routine may not be called there.
  HostAddr Target() const {
    if (!IsConfirmed(provenance) && !MayUse(provenance, name)) {
      ReportRefused(name, "unconfirmed");
      return 0;
    }
    if (!versionSelected) return addr;
    const HostAddr target = SelectVersionAddress(addr, addr110, addr120);
    if (target == 0) ReportRefused(name, VersionRefusal());
    return target;
  }
  bool Available() const { return Target() != 0; }

  R operator()(A... args) const {
    const HostAddr target = Target();
    if (target == 0) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return backend::Call<C, R, A...>(target, name, args...);
  }
#if KIT_BACKEND_SIM
  // Binds the simulated host's handler to the routine's 1.0 address.
  void Simulate(std::function<R(A...)> handler) const { backend::BindRoutine<C, R, A...>(addr, name, std::move(handler)); }
#endif
};

}  // namespace kit::detail

// A host routine. A plain signature is cdecl; StdCall<Sig> and ThisCall<Sig> name the others.
template <class Form>
struct HostFunction : kit::detail::HostRoutine<kit::CallForm<Form>::convention, typename kit::CallForm<Form>::Signature> {
  using kit::detail::HostRoutine<kit::CallForm<Form>::convention, typename kit::CallForm<Form>::Signature>::HostRoutine;
};

// A method of a host object (thiscall): the object comes first and travels in ECX; the callee pops the rest.
template <class Sig>
struct HostMethod : kit::detail::HostRoutine<kit::Convention::kThisCall, Sig> {
  using kit::detail::HostRoutine<kit::Convention::kThisCall, Sig>::HostRoutine;
};

// A slot of a host object's method table (thiscall); the object's first word points at the table.
template <class Sig>
struct HostVirtual;

template <class R, class... A>
struct HostVirtual<R(HostAddr, A...)> {
  uint32_t slot;
  const char* name;
  Provenance provenance;

  HostAddr Target(HostAddr self) const { return kit::Read<uint32_t>(kit::Read<uint32_t>(self) + slot * 4); }
  R operator()(HostAddr self, A... args) const {
    if (!IsConfirmed(provenance) && !kit::MayUse(provenance, name)) {
      kit::ReportRefused(name, "unconfirmed");
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return kit::backend::Call<kit::Convention::kThisCall, R, HostAddr, A...>(Target(self), name, self, args...);
  }
#if KIT_BACKEND_SIM
  // Binds the implementation that lives at `impl`; the host's method tables point there.
  void SimulateAt(HostAddr impl, std::function<R(HostAddr, A...)> handler) const {
    kit::backend::BindRoutine<kit::Convention::kThisCall, R, HostAddr, A...>(impl, name, std::move(handler));
  }
#endif
};

namespace kit {

// Calls host code at an address taken at run time (a saved call destination), with the form's convention.
template <class Form, class... A>
auto CallHostAddress(HostAddr addr, const char* name, A... args) {
  using Sig = typename CallForm<Form>::Signature;
  return [&]<class R, class... P>(std::type_identity<R(P...)>) -> R {
    return backend::Call<CallForm<Form>::convention, R, P...>(addr, name, static_cast<P>(args)...);
  }(std::type_identity<Sig>{});
}

}  // namespace kit
