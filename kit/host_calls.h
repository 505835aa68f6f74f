#pragma once
// Host routines, methods, method-table slots and mission-script commands, each declared once with its
// address (or opcode) and signature. The module calls them like functions; the simulated host binds a
// handler to the same declaration, so the compiler checks the signature on both sides.
//
// In the simulated host a call first decodes the bytes at the routine's entry, as the processor would:
// C3 returns at once, B0 xx C3 returns xx, E9 rel32 continues at the jump's target; anything else runs the
// handler bound to that address. A call with no handler aborts naming the routine and its address.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "kit/host_memory.h"

namespace kit::detail {

struct Routine {
  const std::type_info* signature = nullptr;
  std::shared_ptr<void> callable;  // std::function<signature>
  const char* name = "";
};

void BindRoutine(HostAddr addr, Routine routine);
// A copy, so a routine may be rebound while it runs.
bool FindRoutine(HostAddr addr, Routine& out);
void BindScriptCommand(uint16_t opcode, Routine routine);
bool FindScriptCommand(uint16_t opcode, Routine& out);
[[noreturn]] void MissingRoutine(const char* what, uint32_t addr, const char* name);
[[noreturn]] void WrongSignature(const char* what, uint32_t addr, const char* name, const std::type_info& wanted,
                                 const std::type_info& bound);

template <class R, class... A>
Routine MakeRoutine(std::function<R(A...)> fn, const char* name) {
  return Routine{&typeid(R(A...)), std::make_shared<std::function<R(A...)>>(std::move(fn)), name};
}

template <class R, class... A>
R Invoke(const Routine& r, const char* what, uint32_t addr, const char* name, A... args) {
  if (*r.signature != typeid(R(A...))) WrongSignature(what, addr, name, typeid(R(A...)), *r.signature);
  return (*static_cast<std::function<R(A...)>*>(r.callable.get()))(args...);
}

}  // namespace kit::detail

namespace kit {

// Calls the code at a host address with the given signature, honouring the bytes written at its entry.
template <class R, class... A>
R CallAt(HostAddr addr, const char* name, A... args) {
  const uint8_t* code = HostPtr<uint8_t>(addr);
  if (code[0] == 0xC3) {
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  if (code[0] == 0xB0 && code[2] == 0xC3) {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_arithmetic_v<R>) return static_cast<R>(code[1]);
    else return R{};
  }
  if (code[0] == 0xE9) {
    const HostAddr target = addr + 5 + Read<uint32_t>(addr + 1);
    return CallAt<R, A...>(target, name, args...);
  }
  detail::Routine routine;
  if (!detail::FindRoutine(addr, routine)) detail::MissingRoutine("host routine", addr, name);
  return detail::Invoke<R, A...>(routine, "host routine", addr, name, args...);
}

}  // namespace kit

template <class Sig>
struct HostFunction;

// A host routine (cdecl on Windows).
template <class R, class... A>
struct HostFunction<R(A...)> {
  HostAddr addr;
  const char* name;

  R operator()(A... args) const { return kit::CallAt<R, A...>(addr, name, args...); }
  void Simulate(std::function<R(A...)> handler) const {
    kit::detail::BindRoutine(addr, kit::detail::MakeRoutine(std::move(handler), name));
  }
};

// A method of a host object (thiscall on Windows): the object comes first.
template <class Sig>
struct HostMethod;

template <class R, class... A>
struct HostMethod<R(HostAddr, A...)> {
  HostAddr addr;
  const char* name;

  R operator()(HostAddr self, A... args) const { return kit::CallAt<R, HostAddr, A...>(addr, name, self, args...); }
  void Simulate(std::function<R(HostAddr, A...)> handler) const {
    kit::detail::BindRoutine(addr, kit::detail::MakeRoutine(std::move(handler), name));
  }
};

// A slot of a host object's method table; the object's first word points at the table.
template <class Sig>
struct HostVirtual;

template <class R, class... A>
struct HostVirtual<R(HostAddr, A...)> {
  uint32_t slot;
  const char* name;

  HostAddr Target(HostAddr self) const { return kit::Read<uint32_t>(kit::Read<uint32_t>(self) + slot * 4); }
  R operator()(HostAddr self, A... args) const {
    return kit::CallAt<R, HostAddr, A...>(Target(self), name, self, args...);
  }
  // Binds the implementation that lives at `impl`; the host's method tables point there.
  void SimulateAt(HostAddr impl, std::function<R(HostAddr, A...)> handler) const {
    kit::detail::BindRoutine(impl, kit::detail::MakeRoutine(std::move(handler), name));
  }
};

// A mission-script command, run at once on the calling thread by opcode. Condition commands return their
// truth value; outputs are native pointers that the runner fills.
template <class Sig>
struct ScriptCommand;

template <class R, class... A>
struct ScriptCommand<R(A...)> {
  uint16_t opcode;
  const char* name;

  R operator()(A... args) const {
    kit::detail::Routine routine;
    if (!kit::detail::FindScriptCommand(opcode, routine)) kit::detail::MissingRoutine("script command", opcode, name);
    return kit::detail::Invoke<R, A...>(routine, "script command", opcode, name, args...);
  }
  void Simulate(std::function<R(A...)> handler) const {
    kit::detail::BindScriptCommand(opcode, kit::detail::MakeRoutine(std::move(handler), name));
  }
};
